#include "app/CommandLine.h"

#include <cctype>

#include "base/Numbers.h"
#include "base/Text.h"

namespace lathpad {

std::string JoinArguments(const std::vector<std::string>& args) {
    std::string text;
    for (const auto& arg : args) {
        if (!text.empty()) text += ' ';
        text += arg;
    }
    return text;
}

namespace {

// Length of the option word that starts at `slash`, or 0 when the "/" there is part
// of a path. An option word ends at the end of the text, a blank or (after the
// digits of RV=) another "/".
std::size_t OptionWordAt(std::string_view text, std::size_t slash) {
    std::string upper = ToUpper(text.substr(slash + 1));
    auto endsWord = [&](std::size_t len) {
        return len == upper.size() || upper[len] == ' ' || upper[len] == '\t';
    };
    if (upper.starts_with("RV=")) {
        std::size_t len = 3;
        while (len < upper.size() && std::isdigit(static_cast<unsigned char>(upper[len]))) ++len;
        if (len > 3 && (endsWord(len) || upper[len] == '/')) return len + 1;
    }
    for (std::string_view word : {"SCSETUP", "P", "?", "H"}) {
        if (upper.starts_with(word) && endsWord(word.size())) return word.size() + 1;
    }
    return 0;
}

struct OptionWord {
    std::size_t slash;
    std::string word;  // as written, without the "/"
};

std::vector<OptionWord> OptionWords(std::string_view text) {
    std::vector<OptionWord> words;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '/') continue;
        if (std::size_t len = OptionWordAt(text, i); len > 0)
            words.push_back({i, std::string(text.substr(i + 1, len - 1))});
    }
    return words;
}

}  // namespace

CommandLine ParseCommandLine(std::string_view text, bool setupDone) {
    CommandLine cl;
    std::vector<OptionWord> words = OptionWords(text);
    auto hasWord = [&](auto matches) {
        for (const auto& w : words) {
            if (matches(w.word)) return true;
        }
        return false;
    };
    if (!setupDone || hasWord([](const std::string& w) { return ToUpper(w) == "SCSETUP"; })) {
        cl.course = CommandLine::Course::Setup;
        return cl;
    }
    // Help is recognised as written: a lower-case "/h" is not help.
    if (hasWord([](const std::string& w) { return w == "?" || w == "H"; })) {
        cl.course = CommandLine::Course::Help;
        return cl;
    }
    if (auto rv = text.find("RV="); rv != std::string_view::npos) {
        cl.romVersion = static_cast<int>(LeadingValue(text.substr(rv + 3, 3)));
        cl.romVersionGiven = true;
    }
    if (!words.empty() && words.front().slash == 0 && ToUpper(words.front().word) == "P") {
        cl.course = CommandLine::Course::Print;
        cl.file = std::string(text.size() > 3 ? text.substr(3) : std::string_view{});
        StripQuotes(cl.file);
        return cl;
    }
    // The file part runs up to the first option; blanks left between the file and
    // that option are not part of it.
    std::string file(text.substr(0, words.empty() ? text.size() : words.front().slash));
    while (!file.empty() && (file.back() == ' ' || file.back() == '\t')) file.pop_back();
    cl.file = file;
    StripQuotes(cl.file);
    return cl;
}

CommandLine ParseArguments(const std::vector<std::string>& args, bool setupDone,
                           const std::function<bool(const std::string&)>& pathExists) {
    std::vector<std::string> others;
    std::string path;
    for (const std::string& arg : args) {
        std::string unquoted = arg;
        StripQuotes(unquoted);
        if (path.empty() && !unquoted.empty() && pathExists(unquoted))
            path = unquoted;
        else
            others.push_back(arg);
    }
    CommandLine cl = ParseCommandLine(JoinArguments(others), setupDone);
    if (!path.empty() &&
        (cl.course == CommandLine::Course::Normal || cl.course == CommandLine::Course::Print))
        cl.file = path;
    return cl;
}

std::string CommandLineHelpText() {
    std::string text = "lathpad /home/user/CNC/PART.CNC /RV=115";
    text += CrLf;
    text += CrLf;
    text += "/home/user/CNC/PART.CNC   -FILE TO LOAD   MUST BE BEFORE ANY /OPTION";
    text += CrLf;
    text += "/RV=     -TO SET THE ROM VERSION FOR THE T-LINE DATA PAGE";
    text += CrLf;
    text += "                 109  112  115";
    return text;
}

Message PrintParametersMissingMessage(const std::string& folder) {
    return Message{"The LATHPAD parameters in folder " + folder +
                       " are not setup and saved yet. Please Set and Save the Param's with LATHPAD",
                   "LATHPAD Print Error", Icon::Critical, Buttons::Ok, std::nullopt};
}

}  // namespace lathpad
