// The core folders form a stack: a folder includes its own headers and those of the
// folders below it, never of a folder beside or above it, and core never includes Qt,
// the GUI or the command-line tool. docs/architecture.md explains the stack.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

// Lower numbers lie lower in the stack.
const std::map<std::string, int>& CoreLayers() {
    static const std::map<std::string, int> layers = {
        {"base", 0},       {"machine", 1}, {"calc", 2}, {"checks", 2}, {"comm", 2},
        {"datapage", 2},   {"dialogs", 2}, {"help", 2}, {"print", 2},  {"editor", 3},
        {"generators", 3}, {"convert", 4}, {"app", 5},
    };
    return layers;
}

struct Include {
    std::string file;
    int line = 0;
    std::string target;   // as written between the quotes or angle brackets
    bool quoted = false;  // a header of the project, not of the system
};

std::vector<Include> IncludesOf(const fs::path& file, const fs::path& root) {
    static const std::regex directive(R"(^\s*#\s*include\s*(["<])([^">]+)[">])");
    std::vector<Include> found;
    std::ifstream in(file);
    std::string text;
    for (int line = 1; std::getline(in, text); ++line) {
        std::smatch match;
        if (std::regex_search(text, match, directive))
            found.push_back({fs::relative(file, root).string(), line, match[2], match[1] == "\""});
    }
    return found;
}

std::vector<Include> CoreIncludes() {
    const fs::path core = fs::path(LATHPAD_SOURCE_DIR) / "core";
    std::vector<Include> all;
    for (const auto& entry : fs::recursive_directory_iterator(core)) {
        const auto ext = entry.path().extension();
        if (ext != ".h" && ext != ".cpp") continue;
        auto includes = IncludesOf(entry.path(), core);
        all.insert(all.end(), includes.begin(), includes.end());
    }
    return all;
}

std::string FolderOf(const std::string& path) { return path.substr(0, path.find('/')); }

TEST(Layering, EveryCoreFolderHasItsPlaceInTheStack) {
    const fs::path core = fs::path(LATHPAD_SOURCE_DIR) / "core";
    for (const auto& entry : fs::directory_iterator(core)) {
        if (!entry.is_directory()) continue;
        EXPECT_TRUE(CoreLayers().count(entry.path().filename().string()))
            << entry.path().filename() << " is not in the stack of core folders";
    }
}

TEST(Layering, CoreIncludesOnlyItsOwnFolderAndTheFoldersBelow) {
    const auto& layers = CoreLayers();
    std::vector<Include> includes = CoreIncludes();
    ASSERT_FALSE(includes.empty());
    for (const Include& include : includes) {
        if (!include.quoted) continue;
        const std::string from = FolderOf(include.file);
        const std::string to = FolderOf(include.target);
        const auto target = layers.find(to);
        if (target == layers.end()) {
            ADD_FAILURE() << include.file << ":" << include.line << " includes " << include.target
                          << ", which is not part of core";
            continue;
        }
        if (to == from) continue;
        EXPECT_LT(target->second, layers.at(from))
            << include.file << ":" << include.line << " includes " << include.target << ": " << from
            << " may not use " << to;
    }
}

TEST(Layering, CoreUsesNeitherQtNorTheGuiNorTheCommandLineTool) {
    for (const Include& include : CoreIncludes()) {
        EXPECT_FALSE(include.target.starts_with("Q") || include.target.starts_with("qt") ||
                     include.target.starts_with("gui/") || include.target.starts_with("cli/"))
            << include.file << ":" << include.line << " includes " << include.target;
    }
}

}  // namespace
