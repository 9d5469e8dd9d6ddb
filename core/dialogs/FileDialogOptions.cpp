#include "dialogs/FileDialogOptions.h"

#include "base/Ui.h"

namespace lathpad {

std::string AskDefaultFileExt(Ui& ui, const std::string& current) {
    std::string answer = ui.input(DefaultExtPrompt, ProgramTitle, current).value_or("");
    if (answer.empty()) return ".CNC";
    return answer.front() == '.' ? answer : "." + answer;
}

std::string AskDefaultFileSpec(Ui& ui, const std::string& current) {
    std::string answer = ui.input(DefaultSpecPrompt, ProgramTitle, current).value_or("");
    return answer.empty() ? "*.CNC" : answer;
}

CaptionParts SplitCaption(const std::string& caption) {
    auto cut = caption.find_last_of('/');
    if (cut == std::string::npos) return {"", caption};
    return {caption.substr(0, cut + 1), caption.substr(cut + 1)};
}

}  // namespace lathpad
