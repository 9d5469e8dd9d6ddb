#include "editor/SeparatePrograms.h"

#include <algorithm>

#include "base/Paths.h"
#include "base/Text.h"

namespace lathpad {

namespace {

constexpr std::string_view kHeaderMark = "\r\nO";

// "O" and the digits right after it.
std::string_view ProgramNumberText(std::string_view text, std::size_t headerAt) {
    std::size_t end = headerAt + 1;
    while (end < text.size() && text[end] >= '0' && text[end] <= '9') ++end;
    return text.substr(headerAt, end - headerAt);
}

// Position of the "O" of the next header line at or after `from`.
std::size_t NextHeader(std::string_view text, std::size_t from) {
    std::size_t at = text.find(kHeaderMark, from);
    return at == std::string_view::npos ? at : at + 2;
}

}  // namespace

Separation SeparateProgramTexts(std::string_view joinedText) {
    Separation result;
    std::string work(CrLf);
    work += joinedText;
    RemoveSpaces(work);
    std::string_view text = work;

    // The leading line break lets a header on the first line be found like the others;
    // only a header after it means there is something to separate.
    result.otherProgramsFound = text.find(kHeaderMark, 1) != std::string_view::npos;
    if (!result.otherProgramsFound) return result;

    for (std::size_t header = NextHeader(text, 0); header != std::string_view::npos;) {
        std::string_view number = ProgramNumberText(text, header);
        std::size_t next = NextHeader(text, header);
        while (next != std::string_view::npos && ProgramNumberText(text, next) == number)
            next = NextHeader(text, next);

        std::size_t lineEnd = text.find_first_of("\r\n", header);
        if (lineEnd == std::string_view::npos) lineEnd = text.size();
        std::size_t end = next == std::string_view::npos ? text.size() : next;
        result.programs.push_back({std::string(text.substr(header, lineEnd - header)),
                                   std::string(text.substr(header, end - header))});
        header = next;
    }
    return result;
}

std::string SeparationDoneMessage(std::size_t programCount) {
    if (programCount < 2) return OnlyOneProgramMessage;
    return " " + std::to_string(programCount) + " programs were seperated into new editors.";
}

std::string SeparatedProgramCaption(const std::string& folder, const std::string& headerLine) {
    std::string name = headerLine;
    std::replace_if(name.begin(), name.end(), IsPathSeparator, '_');
    return NormalizeFolderPath(folder).folder + "Program" + name + ".CNC";
}

}  // namespace lathpad
