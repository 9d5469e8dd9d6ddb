// The CNC word scanner over every line of a program, with and without values.

#include "FuzzSupport.h"
#include "base/Text.h"
#include "machine/CncWords.h"

using namespace lathpad;
using namespace lathpad::fuzz;

namespace {

// The words cut a line into consecutive pieces from its first column on; without a
// 21st word the last one reaches one column past the line.
void CheckTiling(const CncScan& scan, std::string_view line) {
    Require(scan.words.size() <= MaxCncWords, "a line gives at most 20 words");
    if (line.empty()) {
        Require(scan.words.empty(), "an empty line has no words");
        return;
    }
    const int end = static_cast<int>(line.size()) + 1;
    int next = 1;
    for (const CncWord& word : scan.words) {
        Require(word.FirstPos == next, "a word starts right after the one before");
        Require(word.FirstPos <= word.LastPos && word.LastPos <= end, "a word lies on its line");
        next = word.LastPos + 1;
    }
    Require(scan.tooMany || next == end + 1, "the words cover the whole line");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    CncScan withoutValues;
    for (std::string_view line : SplitLines(AsText(data, size))) {
        CncScan scan = ScanCncWords(line);
        CheckTiling(scan, line);

        ScanCncWords(line, withoutValues, false);
        Require(withoutValues.words.size() == scan.words.size(), "reading values changes no word");
        for (std::size_t i = 0; i < scan.words.size(); ++i) {
            const CncWord& a = scan.words[i];
            const CncWord& b = withoutValues.words[i];
            Require(a.AddressText == b.AddressText && a.ValueText == b.ValueText &&
                        a.FirstPos == b.FirstPos && a.LastPos == b.LastPos && b.Value == 0,
                    "reading values changes no word");
            WordsMatch(a, b, false);
        }
    }
    return 0;
}
