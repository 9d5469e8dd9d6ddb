// Every window's form model can be driven from the command line: each class derived
// from FormModel in core (other than a base of further models) has a line in the
// registry of `lathpad-cli form`.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>

namespace {

namespace fs = std::filesystem;

std::string ReadText(const fs::path& file) {
    std::ifstream in(file);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// Class name to its base, for every "class X : public Y" of the core headers.
std::map<std::string, std::string> CoreClassBases() {
    static const std::regex declaration(R"(class\s+(\w+)\s*(?:final\s*)?:\s*public\s+(\w+))");
    std::map<std::string, std::string> bases;
    const fs::path core = fs::path(LATHPAD_SOURCE_DIR) / "core";
    for (const auto& entry : fs::recursive_directory_iterator(core)) {
        if (entry.path().extension() != ".h") continue;
        const std::string text = ReadText(entry.path());
        for (std::sregex_iterator it(text.begin(), text.end(), declaration), end; it != end; ++it)
            bases[(*it)[1]] = (*it)[2];
    }
    return bases;
}

std::set<std::string> WindowModels(const std::map<std::string, std::string>& bases) {
    auto derivesFromFormModel = [&](std::string name) {
        for (auto it = bases.find(name); it != bases.end(); it = bases.find(name)) {
            if (it->second == "FormModel") return true;
            name = it->second;
        }
        return false;
    };
    std::set<std::string> models, baseModels;
    for (const auto& [name, base] : bases) {
        if (!derivesFromFormModel(name)) continue;
        models.insert(name);
        if (base != "FormModel") baseModels.insert(base);
    }
    for (const std::string& base : baseModels) models.erase(base);
    return models;
}

TEST(FormRegistry, EveryWindowModelIsRegistered) {
    const std::set<std::string> models = WindowModels(CoreClassBases());
    ASSERT_FALSE(models.empty()) << "no form models found under core/";
    const std::string registry =
        ReadText(fs::path(LATHPAD_SOURCE_DIR) / "cli" / "FormRegistry.cpp");
    for (const std::string& model : models) {
        const std::regex made("(Make|make_unique)<" + model + ">");
        EXPECT_TRUE(std::regex_search(registry, made))
            << model << " cannot be driven with lathpad-cli form";
    }
}

}  // namespace
