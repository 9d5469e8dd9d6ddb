#pragma once
// The editor's file options asked for in input boxes (the extension a bare name gets,
// the pattern the file dialogs list), and moving a document to another folder.

#include <string>

namespace lathpad {

class Ui;

inline constexpr const char* DefaultExtPrompt =
    "Input the file extention to use as default?\r\nExample  .CNC";
inline constexpr const char* DefaultSpecPrompt =
    "Input the file Spec to use as default?\r\nExample  *.CNC  or  *.CNC;*.TXT";

// Asks for the default extension, proposing `current`: an empty answer (or Cancel)
// gives ".CNC", and one without a leading "." gets it.
std::string AskDefaultFileExt(Ui& ui, const std::string& current);
// Asks for the default file pattern, proposing `current`: an empty answer (or Cancel)
// gives "*.CNC"; any other answer is kept as entered.
std::string AskDefaultFileSpec(Ui& ui, const std::string& current);

// A document's path cut at its last separator: the folder part with the separator,
// and the file name after it.
struct CaptionParts {
    std::string folder;
    std::string name;
};
CaptionParts SplitCaption(const std::string& caption);

}  // namespace lathpad
