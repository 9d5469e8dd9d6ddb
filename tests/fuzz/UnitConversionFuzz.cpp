// A program converted between inch and millimetres, both ways.

#include <algorithm>

#include "FuzzSupport.h"
#include "convert/UnitConversion.h"

using namespace lathpad;
using namespace lathpad::fuzz;

namespace {

std::size_t CountLineEnds(std::string_view text) {
    std::size_t count = 0;
    for (std::size_t at = text.find("\r\n"); at != std::string_view::npos;
         at = text.find("\r\n", at + 2)) {
        ++count;
    }
    return count;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text = AsText(data, size);
    for (ConvertDirection direction : {ConvertDirection::InchToMm, ConvertDirection::MmToInch}) {
        int lastProgress = 0;
        ConvertedProgram converted =
            ConvertProgram(text, direction, [&lastProgress](int line) { lastProgress = line; });
        const auto lines = static_cast<std::size_t>(converted.lineCount);
        Require(lastProgress == converted.lineCount, "progress reaches the last line");
        Require(CountLineEnds(converted.inputText) == lines &&
                    CountLineEnds(converted.convertedText) == lines,
                "every line is converted once");
        Require(converted.failedLines.size() <= lines, "only lines of the program fail");
        ConvertedFileBytes(converted.convertedText);
    }
    return 0;
}
