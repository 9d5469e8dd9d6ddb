#pragma once
// Comparison of an old and a new version of a program, line by line without spaces:
// which lines differ, and the numbered listing with " * " at the start of each run
// of differences.

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace lathpad {

inline constexpr int MaxCompareLines = 10000;

// The lines of a file as compared: spaces removed, lines empty without them dropped,
// at most 10000. The lines are views into `buffer`.
// Releases a cleaned copy of `size` bytes.
struct CompareBufferRelease {
    std::size_t size = 0;
    void operator()(char* buffer) const;
};

struct CompareText {
    std::unique_ptr<char[], CompareBufferRelease> buffer;
    std::vector<std::string_view> lines;
};
CompareText CompareLinesOf(std::string_view fileText);
// The same from a file; false when it cannot be read, with the system's error number
// in `error` when given.
bool ReadCompareLines(const std::string& path, CompareText& lines, int* error = nullptr);

// Which lines differ: the old lines are walked in order against a pointer into the new
// lines; a line that does not match there is looked for as the pair (line, next line)
// among the new lines after the last match.
struct LineMarks {
    bool different = false;
    std::vector<char> oldDiffers;
    std::vector<char> newDiffers;
};
LineMarks AlignLines(const std::vector<std::string_view>& oldLines,
                     const std::vector<std::string_view>& newLines);

struct CompareLine {
    std::string text;  // the line without spaces
    bool differs = false;
};

struct Comparison {
    bool different = false;  // a difference was found, or the new file is missing
    std::vector<CompareLine> oldLines;
    std::vector<CompareLine> newLines;
};

// Compares two file texts.
Comparison CompareTexts(std::string_view oldText, std::string_view newText);

struct CompareFilesResult {
    bool oldRead = false;  // false: nothing to show
    bool newRead = false;  // false: only the difference flag is set
    int oldError = 0;      // the system's error number of a file that could not be read
    int newError = 0;
    Comparison comparison;
};
// Reads both files; a missing new file only sets the difference flag.
CompareFilesResult CompareFiles(const std::string& oldPath, const std::string& newPath);

// One line of the listing: its number ("001 "), the mark (" * " on the first line of a
// run of differences, three blanks on the others, empty on matched lines) and the text.
struct ListingLine {
    std::string number;
    std::string_view mark;
    std::string_view text;
    bool differs = false;
};
std::vector<ListingLine> CompareListing(const std::vector<CompareLine>& lines);
std::vector<ListingLine> CompareListing(const std::vector<std::string_view>& lines,
                                        const std::vector<char>& differs);
// The same line by line, without holding the listing; with `differingOnly` the
// matched lines are skipped.
void ForEachListingLine(const std::vector<std::string_view>& lines,
                        const std::vector<char>& differs,
                        const std::function<void(const ListingLine&)>& visit,
                        bool differingOnly = false);

inline constexpr std::string_view DiffMark = " * ";
inline constexpr const char* NoMoreDifferencesMessage = "There are no more differences!";

}  // namespace lathpad
