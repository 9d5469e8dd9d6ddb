#include "print/PrintLayout.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <ctime>

#include "base/Text.h"
#include "base/Ui.h"
#include "machine/MachineTypes.h"

namespace lathpad {

namespace {

// Rounds to the nearest whole number, halves to the even neighbour.
double RoundHalfEven(double x) {
    double nearest = std::round(x);
    if (std::fabs(x - std::trunc(x)) == 0.5) nearest = 2 * std::round(x / 2);
    return nearest;
}

bool IsLineBreak(char ch) { return ch == '\r' || ch == '\n'; }

// How many characters the line end at `at` takes: the program's own line end where
// it stands there, else CR LF, else the single CR or LF, so that no character after
// a differing line end is swallowed.
std::size_t LineEndLength(std::string_view text, std::size_t at, std::string_view lineEnd) {
    std::string_view rest = text.substr(at);
    if (!lineEnd.empty() && rest.starts_with(lineEnd)) return lineEnd.size();
    if (rest.starts_with(CrLf)) return CrLf.size();
    return 1;
}

// The pages that hold lines: lines that fill the last page exactly get no empty page
// after it, so "Page n of m" never counts a sheet that is not printed.
int PagesFor(int lines, int perPage) {
    return std::max(1, (lines + perPage - 1) / std::max(1, perPage));
}

std::string PageLabel(int page, int pages) {
    return "Page " + std::to_string(page) + " of " + std::to_string(pages);
}

std::string HeaderText(const std::string& caption, const std::string& date) {
    return "File Name: " + caption + "   Printed " + date;
}

bool IsSinglePath(int machineType) {
    PathGroup group = PathGroupOf(machineType);
    return group == PathGroup::Single || group == PathGroup::None;
}

void AddLine(PrintedPage& page, int row, int column, double x, std::string text) {
    if (text.empty()) return;
    page.lines.push_back(PrintedLine{row, column, x, Align::Left, false, std::move(text)});
}

void AddProgramHeader(PrintedPage& page, const ProgramPrint& program, const PageGeometry& geometry,
                      int pageCount) {
    page.lines.push_back(
        {0, 0, geometry.left, Align::Left, true, HeaderText(program.caption, program.date)});
    page.lines.push_back({0, 0, geometry.left + geometry.usableWidth - geometry.charWidth,
                          Align::Right, true, PageLabel(page.number, pageCount)});
    if (page.number == 1)
        page.lines.push_back({1, 0, geometry.usableWidth / 2 + geometry.left, Align::Center, true,
                              "Machine= " + std::string(MachineTypeName(program.machineType))});
}

// Row k of every pane side by side; the later columns carry the "|" separator.
void AddPathRows(PrintedPage& page, const std::vector<std::vector<std::string>>& panes,
                 const PrintColumns& columns, int firstLine, int rows, int lineCount) {
    for (int r = 0; r < rows && firstLine + r < lineCount; ++r) {
        const auto k = static_cast<std::size_t>(firstLine + r);
        for (std::size_t i = 0; i < panes.size(); ++i) {
            std::string text = i > 0 ? "|" : "";
            if (k < panes[i].size()) text += panes[i][k];
            AddLine(page, HeaderRows + r, static_cast<int>(i), columns.starts[i], std::move(text));
        }
    }
}

// Newspaper columns: each column takes the next `rows` printed lines.
void AddNewspaperRows(PrintedPage& page, const std::vector<std::string>& lines,
                      const PrintColumns& columns, int firstLine, int rows) {
    for (std::size_t j = 0; j < columns.starts.size(); ++j) {
        for (int r = 0; r < rows; ++r) {
            const auto k = static_cast<std::size_t>(firstLine) + j * rows + r;
            if (k >= lines.size()) return;
            AddLine(page, HeaderRows + r, static_cast<int>(j), columns.starts[j], lines[k]);
        }
    }
}

}  // namespace

double PageGeometry::widthOf(std::string_view text) const {
    double width = 0;
    for (char ch : text) width += advances[static_cast<unsigned char>(ch)];
    return width;
}

PageGeometry TextOnlyGeometry(const PrintOptions& options) {
    PageGeometry page;
    page.textOnly = true;
    page.charWidth = 1;
    page.left = options.leftMargin;
    page.usableWidth = options.widthInChar - options.leftMargin;
    page.bodyLines = std::max(1, options.heightInLines - 3);
    page.advances.fill(1);
    return page;
}

PageGeometry GraphicsGeometry(double pageWidth, double pageHeight,
                              const std::array<double, 256>& advances, double lineHeight,
                              int leftMarginChars) {
    PageGeometry page;
    page.advances = advances;
    page.charWidth = advances[static_cast<unsigned char>('A')];
    page.left = page.charWidth * leftMarginChars;
    page.usableWidth = pageWidth - page.left;
    const int rows = lineHeight > 0 ? static_cast<int>(std::floor(pageHeight / lineHeight)) : 0;
    page.bodyLines = std::max(1, rows - 4);
    return page;
}

PrintColumns ColumnsFor(const PageGeometry& page, int machineType, int singleColumns) {
    const double c = page.left, f = page.usableWidth, e = page.charWidth;
    const double u = f / 2, v = f / 3, w = 3 * e;
    PrintColumns columns;
    const MachineTraits& traits = TraitsOf(machineType);
    if (traits.paths == PathGroup::Three && !traits.showsPathsOneAndThree) {
        columns.widest = RoundHalfEven(v - w);
        columns.starts = {c, c + RoundHalfEven(v), c + 2 * RoundHalfEven(v)};
        columns.panes = {0, 1, 2};
    } else if (traits.paths == PathGroup::Two || traits.paths == PathGroup::Three) {
        columns.widest = RoundHalfEven(u - w);
        columns.starts = {c, c + RoundHalfEven(u)};
        columns.panes = {0, traits.showsPathsOneAndThree ? 2 : 1};
    } else if (singleColumns == 2) {
        columns.widest = RoundHalfEven(u - w - 1);
        columns.starts = {c, c + RoundHalfEven(u + 1)};
    } else if (singleColumns == 3) {
        const double h = RoundHalfEven(v + 1);
        columns.widest = RoundHalfEven(v - w - 1);
        columns.starts = {c, c + h, c + 2 * h};
    } else {
        columns.widest = f - 3 * e;
        columns.starts = {c};
    }
    return columns;
}

std::string_view LineEndOf(std::string_view text) {
    for (std::string_view end : {"\n\r\r", "\n\r", "\r\n", "\r", "\n"})
        if (text.find(end) != std::string_view::npos) return end;
    return {};
}

std::vector<std::string> WrapPane(std::string_view text, std::string_view lineEnd, double widest,
                                  const PageGeometry& page) {
    std::vector<std::string> lines;
    std::string line;
    double width = 0;
    auto endLine = [&] {
        lines.push_back(std::move(line));
        line.clear();
        width = 0;
    };
    std::size_t i = 0;
    while (i < text.size() && lines.size() < static_cast<std::size_t>(MaxPrintedPaneLines)) {
        const char ch = text[i];
        if (IsLineBreak(ch)) {
            endLine();
            i += LineEndLength(text, i, lineEnd);
            continue;
        }
        const double advance = page.advances[static_cast<unsigned char>(ch)];
        const bool passesWidest = width + advance > widest;
        line += ch;
        width += advance;
        ++i;
        if (passesWidest && i < text.size() && !IsLineBreak(text[i])) {
            line += '_';
            endLine();
        }
    }
    if (!line.empty() && lines.size() < static_cast<std::size_t>(MaxPrintedPaneLines)) endLine();
    return lines;
}

std::optional<int> DataPageSummaryPane(int machineType) {
    switch (PathGroupOf(machineType)) {
        case PathGroup::Three:
            return 2;
        case PathGroup::Two:
            return 1;
        default:
            // Of the single-path controls only these keep the page in the program they
            // print; type 22's page is not part of the listing.
            if (IsOneOf(machineType, {11, 14, 16, 20})) return 0;
            return std::nullopt;
    }
}

void AppendDataPageSummary(Panes& panes, int machineType, std::string_view summary) {
    const std::optional<int> pane = DataPageSummaryPane(machineType);
    if (!pane || summary.empty()) return;
    std::string& text = panes[static_cast<std::size_t>(*pane)];
    // The summary starts on a line of its own even when the path lacks its last line end.
    if (!text.empty() && !IsLineBreak(text.back())) text += CrLf;
    text += summary;
}

PageRange PageRange::normalized() const { return {from < 1 ? 1 : from, to < 1 ? 99 : to}; }

bool PageRange::contains(int page) const {
    const PageRange range = normalized();
    return page >= range.from && page <= range.to;
}

PrintLayout LayOutProgram(const ProgramPrint& program, const PageGeometry& page) {
    PrintLayout layout;
    const Panes& panes = program.panes;
    if (std::all_of(panes.begin(), panes.end(), [](const std::string& t) { return t.empty(); }))
        return layout;

    const bool single = IsSinglePath(program.machineType);
    const int singleColumns = std::clamp(program.singleColumns, 1, 3);
    layout.columns = ColumnsFor(page, program.machineType, singleColumns);
    const std::string_view lineEnd = LineEndOf(panes[0]);

    std::vector<std::vector<std::string>> wrapped;
    if (single)
        wrapped.push_back(WrapPane(panes[0], lineEnd, layout.columns.widest, page));
    else
        for (int pane : layout.columns.panes)
            wrapped.push_back(WrapPane(panes[static_cast<std::size_t>(pane)], lineEnd,
                                       layout.columns.widest, page));

    std::size_t longest = 0;
    for (const auto& lines : wrapped) longest = std::max(longest, lines.size());
    layout.lineCount = static_cast<int>(longest) + 1;
    const int rows = page.bodyLines;
    const int perPage = rows * (single ? singleColumns : 1);
    layout.pageCount = PagesFor(layout.lineCount, perPage);

    for (int p = 1; p <= layout.pageCount; ++p) {
        if (!program.range.contains(p)) continue;
        PrintedPage printed{p, {}};
        AddProgramHeader(printed, program, page, layout.pageCount);
        const int firstLine = (p - 1) * perPage;
        if (single)
            AddNewspaperRows(printed, wrapped[0], layout.columns, firstLine, rows);
        else
            AddPathRows(printed, wrapped, layout.columns, firstLine, rows, layout.lineCount);
        layout.pages.push_back(std::move(printed));
    }
    return layout;
}

PrintLayout LayOutTextFile(std::string_view text, const std::string& path, const std::string& date,
                           const PrintOptions& options, PageRange range) {
    const PageGeometry page = TextOnlyGeometry(options);
    const std::vector<std::string_view> lines = SplitLines(text);
    PrintLayout layout;
    layout.lineCount = static_cast<int>(lines.size()) + 1;
    layout.pageCount = PagesFor(layout.lineCount, page.bodyLines);
    layout.columns.starts = {page.left};
    for (int p = 1; p <= layout.pageCount; ++p) {
        if (!range.contains(p)) continue;
        PrintedPage printed{p, {}};
        const std::string label = PageLabel(p, layout.pageCount);
        printed.lines.push_back({0, 0, 0, Align::Left, true, HeaderText(path, date)});
        printed.lines.push_back({0, 0, static_cast<double>(options.widthInChar) - label.size() - 1,
                                 Align::Left, true, label});
        const std::size_t first = static_cast<std::size_t>(p - 1) * page.bodyLines;
        for (int r = 0; r < page.bodyLines && first + r < lines.size(); ++r)
            AddLine(printed, HeaderRows + r, 0, page.left, std::string(lines[first + r]));
        layout.pages.push_back(std::move(printed));
    }
    return layout;
}

std::string PrintDate(int year, int month, int day) {
    char text[16];
    std::snprintf(text, sizeof text, "%02d-%02d-%02d", month % 100, day % 100, year % 100);
    return text;
}

std::string TodayPrintDate() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    return PrintDate(local.tm_year + 1900, local.tm_mon + 1, local.tm_mday);
}

int ColumnsFromAnswer(const std::optional<std::string>& answer) {
    if (!answer) return 3;
    const std::string text = TrimBlanks(*answer);
    const bool wholeNumber =
        !text.empty() && text.size() < 10 && std::all_of(text.begin(), text.end(), [](char ch) {
            return std::isdigit(static_cast<unsigned char>(ch)) != 0;
        });
    const int columns = wholeNumber ? std::stoi(text) : 0;
    return columns >= 1 && columns <= 3 ? columns : 3;
}

int AskSingleColumns(Ui& ui, bool fromCommandLine) {
    if (fromCommandLine) return 1;
    return ColumnsFromAnswer(
        ui.input("How many Columns to print 1-2-3 ?", "Single Line Programs", "1"));
}

}  // namespace lathpad
