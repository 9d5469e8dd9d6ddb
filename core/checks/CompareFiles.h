#pragma once
// Comparison of an old and a new version of a program, line by line without spaces:
// which lines differ (as few as possible: the lines to take out of the old file and
// to put into it to make the new one), and the numbered listing with " * " at the
// start of each run of differences.

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace lathpad {

// The lines are compared without their spaces, and lines that are empty without them
// are left out. A line is known by an id: equal lines have equal ids.
using LineId = std::uint32_t;

// Which lines differ: a shortest edit from the old lines to the new ones, every line
// it takes out or puts in marked. The ids are used up.
struct LineMarks {
    bool different = false;
    std::vector<char> oldDiffers;
    std::vector<char> newDiffers;
};
LineMarks AlignLines(std::vector<LineId> oldLines, std::vector<LineId> newLines);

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

// The same without the texts of the lines, for files too large to show whole.
struct FileMarks {
    bool oldRead = false;
    bool newRead = false;
    int oldError = 0;  // as in CompareFilesResult
    int newError = 0;
    LineMarks marks;
};
FileMarks MarkFiles(const std::string& oldPath, const std::string& newPath);

// One line of the listing: its number ("001 "), the mark (" * " on the first line of a
// run of differences, three blanks on the others, empty on matched lines) and the text.
struct ListingLine {
    std::string number;
    std::string_view mark;
    std::string_view text;
    bool differs = false;
};
std::vector<ListingLine> CompareListing(const std::vector<CompareLine>& lines);
// The listing of a file whose lines were marked by MarkFiles, read again line by line
// without holding it; with `differingOnly` the matched lines are skipped (and a file
// without marks is not read at all). The system's error number when the file cannot
// be read, else 0.
int ForEachListingLineOfFile(const std::string& path, const std::vector<char>& differs,
                             const std::function<void(const ListingLine&)>& visit,
                             bool differingOnly = false);

inline constexpr std::string_view DiffMark = " * ";
inline constexpr const char* NoMoreDifferencesMessage = "There are no more differences!";

}  // namespace lathpad
