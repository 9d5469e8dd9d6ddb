#pragma once
// Converting CNC program text between inch and millimetres, word by word: the
// numbers of length words are multiplied or divided by 25.4; codes, sequence
// numbers, macro variables and comments are copied.

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace lathpad {

enum class ConvertDirection { InchToMm, MmToInch };

// A line holds at most this many address-and-number words.
inline constexpr int MaxWordsPerLine = 30;

struct ConvertedLine {
    std::string text;
    // True when the line could not be read whole (too many words); `text` then holds
    // the words that were converted followed by the rest of the line as it stood.
    bool failed = false;
};

// Converts one line from which every blank has been removed.
ConvertedLine ConvertLine(std::string_view line, ConvertDirection direction);

struct ConvertedProgram {
    std::string inputText;      // every input line followed by CR LF
    std::string convertedText;  // every converted line followed by CR LF
    int lineCount = 0;
    std::vector<std::string> failedLines;  // input lines that could not be read whole
};

// Converts a whole program text, line by line (lines end at CR LF, CR or LF).
// `progress`, when given, is called with the 1-based number of each line converted.
ConvertedProgram ConvertProgram(std::string_view text, ConvertDirection direction,
                                const std::function<void(int)>& progress = {});

// The bytes a converted program is saved as, exactly as a program document is
// saved: the text, given a final line break when it lacks one.
std::string ConvertedFileBytes(std::string_view convertedText);

// The name a converted file is offered under: the input path with its last character
// replaced by "M" (to millimetres) or "I" (to inches); PART.CNC becomes PART.CNM.
std::string ProposedOutputPath(std::string_view inputPath, ConvertDirection direction);

// The message shown for a line that could not be read whole.
std::string LineErrorMessage(std::string_view line);

}  // namespace lathpad
