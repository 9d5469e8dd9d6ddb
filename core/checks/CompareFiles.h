#pragma once
// Comparison of an old and a new version of a program, line by line without spaces:
// which lines differ, and the numbered listing with " * " at the start of each run
// of differences.

#include <string>
#include <string_view>
#include <vector>

namespace lathpad {

inline constexpr int MaxCompareLines = 10000;

struct CompareLine {
    std::string text;  // the line without spaces
    bool differs = false;
};

struct Comparison {
    bool different = false;  // a difference was found, or the new file is missing
    std::vector<CompareLine> oldLines;
    std::vector<CompareLine> newLines;
};

// The lines of a file as compared: spaces removed, lines empty without them dropped,
// at most 10000.
std::vector<std::string> CompareLinesOf(std::string_view fileText);

// Lines up the old lines with the new ones.
Comparison CompareLineLists(std::vector<std::string> oldLines, std::vector<std::string> newLines);

struct CompareFilesResult {
    bool oldRead = false;  // false: nothing to show
    Comparison comparison;
};
// Reads both files; a missing new file only sets the difference flag.
CompareFilesResult CompareFiles(const std::string& oldPath, const std::string& newPath);

// One line of the listing: its number ("001 "), the mark (" * " on the first line of a
// run of differences, three blanks on the others, empty on matched lines) and the text.
struct ListingLine {
    std::string number;
    std::string mark;
    std::string text;
    bool differs = false;
};
std::vector<ListingLine> CompareListing(const std::vector<CompareLine>& lines);

inline constexpr std::string_view DiffMark = " * ";
inline constexpr const char* NoMoreDifferencesMessage = "There are no more differences!";

}  // namespace lathpad
