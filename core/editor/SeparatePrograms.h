#pragma once
// Splitting a text that holds several programs (each starting with a header line
// "O" + number) into one text per program.

#include <string>
#include <string_view>
#include <vector>

namespace lathpad {

struct SeparatedProgram {
    std::string headerLine;  // from the "O" to the end of its line, spaces removed
    std::string text;        // the program, spaces removed, up to its last line break
};

struct Separation {
    bool otherProgramsFound = false;  // a header exists after the first line
    std::vector<SeparatedProgram> programs;
};

inline constexpr const char* NoOtherProgramsMessage = "No other programs found!";
inline constexpr const char* OnlyOneProgramMessage = "Only one program was found!";

// The programs of a document's joined text. A header with the same number as the one
// before it continues that program; text before the first header belongs to none.
Separation SeparateProgramTexts(std::string_view joinedText);

// The message shown when the separation is done (" 3 programs were seperated into
// new editors.").
std::string SeparationDoneMessage(std::size_t programCount);

// Caption of a separated program's window: the folder + "Program" + header + ".CNC".
// Path separators inside the header are replaced so the caption stays in the folder.
std::string SeparatedProgramCaption(const std::string& folder, const std::string& headerLine);

}  // namespace lathpad
