#pragma once
// The printed listing of a program or a text file, computed as pages of positioned
// lines. A renderer (the printer window, the PDF writer) only draws what this gives:
// the page geometry, the wrapping of long lines with "_", the columns per path group
// or the newspaper columns of a single-path program, the header and the page range.

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/Settings.h"
#include "machine/PathPanes.h"

namespace lathpad {

class Ui;

// Lines printed from one pane at most.
inline constexpr int MaxPrintedPaneLines = 10000;
// Rows above the body of a page: the header line and the machine line.
inline constexpr int HeaderRows = 2;

// Printer units in graphics mode, characters in text-only mode.
struct PageGeometry {
    bool textOnly = false;
    double charWidth = 1;    // width of "A" in the print font
    double left = 0;         // left margin
    double usableWidth = 0;  // page width less the left margin
    int bodyLines = 0;       // program lines a page holds
    // Advance of every byte in the print font; all 1 in text-only mode.
    std::array<double, 256> advances{};

    double widthOf(std::string_view text) const;
};

// Character cells: `WidthInChar` by `HeightInLines` less the header.
PageGeometry TextOnlyGeometry(const PrintOptions& options);
// A graphics page of `pageWidth` by `pageHeight` printer units whose print font has
// these byte advances and lines `lineHeight` high.
PageGeometry GraphicsGeometry(double pageWidth, double pageHeight,
                              const std::array<double, 256>& advances, double lineHeight,
                              int leftMarginChars);

// Where a program's columns start and how wide their printed lines may grow.
struct PrintColumns {
    double widest = 0;           // a printed line may reach this width (plus one character)
    std::vector<double> starts;  // x of each column
    std::vector<int> panes;      // the pane of each column; empty for a single-path program
};
PrintColumns ColumnsFor(const PageGeometry& page, int machineType, int singleColumns);

// The line end found first in `text` among LF CR CR, LF CR, CR LF, CR, LF; empty
// when there is none.
std::string_view LineEndOf(std::string_view text);

// A pane cut into printed lines: each line end ends one, and a line that grows past
// `widest` is cut after the character that passed it, marked with "_" and continued
// on the next printed line. At most MaxPrintedPaneLines lines.
std::vector<std::string> WrapPane(std::string_view text, std::string_view lineEnd, double widest,
                                  const PageGeometry& page);

// The pane that carries the machining data page summary, or nullopt for the machine
// types whose programs print none.
std::optional<int> DataPageSummaryPane(int machineType);

// The from and to pages of the print dialog; below 1 they mean the first and the 99th.
struct PageRange {
    int from = 1;
    int to = 99;

    PageRange normalized() const;
    bool contains(int page) const;
};

enum class Align { Left, Right, Center };

// One text on a page. `x` is where a left-aligned text starts, a right-aligned one
// ends and a centred one has its middle; rows count from the top of the page.
struct PrintedLine {
    int row = 0;
    int column = 0;  // the column of the body; 0 for the header
    double x = 0;
    Align align = Align::Left;
    bool header = false;  // printed in the header's small font
    std::string text;
};

struct PrintedPage {
    int number = 0;
    std::vector<PrintedLine> lines;
};

struct PrintLayout {
    int pageCount = 0;  // pages of the whole listing, whatever the range
    int lineCount = 0;  // body lines: the longest pane's printed lines plus one
    PrintColumns columns;
    std::vector<PrintedPage> pages;  // the pages within the range, in order
};

struct ProgramPrint {
    Panes panes;  // the data page summary already appended (AppendDataPageSummary)
    int machineType = 0;
    std::string caption;    // the editor's caption: the file's path
    std::string date;       // PrintDate of today
    int singleColumns = 1;  // 1..3, for single-path programs
    PageRange range;
};

// Appends the summary to the pane that carries it; other machine types are left alone.
void AppendDataPageSummary(Panes& panes, int machineType, std::string_view summary);

// Nothing to print when every pane is empty.
PrintLayout LayOutProgram(const ProgramPrint& program, const PageGeometry& page);
// A plain text file in character cells, unwrapped, `LeftMargin` characters in.
PrintLayout LayOutTextFile(std::string_view text, const std::string& path, const std::string& date,
                           const PrintOptions& options, PageRange range);

// "12-31-26": month, day and two-digit year.
std::string PrintDate(int year, int month, int day);
std::string TodayPrintDate();

// The column question of a single-path program: anything but a whole number 1..3,
// cancelling included, gives three columns.
int ColumnsFromAnswer(const std::optional<std::string>& answer);
// Asks the question; a print started from the command line ("/P") prints one column.
int AskSingleColumns(Ui& ui, bool fromCommandLine);

inline constexpr const char* PrintingTitle = "Printing";
inline constexpr const char* PaperSizeNotSetMessage = "The paper size is not set";
inline constexpr const char* ChoosePaperSizeMessage = "Go to Print Setup and choose paper size";
inline constexpr const char* ReadErrorMessage = "Error reading file!";

}  // namespace lathpad
