/*
 * Converts the simulation tool table between pane text and fixed-width entries. Reading splits the
 * pane into head, entries by turret position and end mark; writing joins them in that order and
 * adds a separator row and asterisk marks, which reading drops again. Positions are rewritten in
 * place for display or storage, which relies on SimPositionText giving exactly five characters.
 * The writer copies entries as they are, so they must be in stored form first.
 */
#include "datapage/SimulationData.h"

#include <algorithm>
#include <cmath>

#include "base/Numbers.h"
#include "base/Text.h"

namespace lathpad {

namespace {

// 0-based offsets of the four positions in an entry, five characters each.
constexpr std::array<std::size_t, 4> PositionOffsets = {13, 18, 28, 33};
constexpr std::size_t PositionWidth = 5;
constexpr int MarkedEveryFrom = 7;  // the 7th, 13th, 19th... written entry is marked
constexpr int MarkedEvery = 6;

bool Contains(std::string_view text, std::string_view part) {
    return text.find(part) != std::string_view::npos;
}

// An inch position of 1.25 is stored as "+12.5" and divided by 10 for display; metric values keep
// their size. An entry shorter than 33 characters would make substr throw.
std::string Repositioned(std::string entry, bool metric, bool toDisplay) {
    for (std::size_t offset : PositionOffsets) {
        double value = LeadingValue(entry.substr(offset, PositionWidth));
        if (!metric) value = toDisplay ? value / 10 : value * 10;
        entry.replace(offset, PositionWidth, SimPositionText(value, metric, toDisplay));
    }
    return entry;
}

}  // namespace

std::string SimPositionText(double value, bool metric, bool display) {
    const bool inchDisplay = display && !metric;
    // Five characters hold a sign and three digits.
    const double limit = inchDisplay ? 9.99 : 99.9;
    // Limiting before formatting keeps the width: a metric 150 becomes "+99.9" and not a sixth
    // character.
    double magnitude = std::min(std::fabs(value), limit);
    std::string digits = FormatCnc(magnitude, inchDisplay ? "0.00" : "00.0");
    // A value that formats to zeros gets a plus, so -0.001 inch shows as "+0.00".
    return (value < 0 && digits.find_first_not_of("0.") != std::string::npos ? "-" : "+") + digits;
}

std::string NewSimEntry(bool metric) {
    return metric ? "T00*00*0*00*0+00.0+00.0=00*0+00.0+00.0"
                  : "T00*00*0*00*0+0.00+0.00=00*0+0.00+0.00";
}

std::string SimEntryToDisplay(std::string entry, bool metric) {
    return Repositioned(std::move(entry), metric, true);
}

std::string SimEntryToStored(std::string entry, bool metric) {
    return Repositioned(std::move(entry), metric, false);
}

std::optional<SimTable> ReadSimulationTable(std::string_view pane) {
    if (pane.empty()) return std::nullopt;
    std::vector<std::string> lines;
    for (std::string_view line : SplitLines(pane)) lines.emplace_back(line);
    // Gives the 1-based number of the last line containing part, or 0 for none; used as n, it is
    // also the count of head lines.
    auto lastWith = [&lines](std::string_view part) {
        for (std::size_t k = lines.size(); k > 0; --k)
            if (Contains(lines[k - 1], part)) return k;
        return std::size_t{0};
    };
    const std::size_t blockLine = lastWith("$0");
    if (blockLine == 0) return std::nullopt;
    std::size_t n = lastWith("#8");
    if (n < blockLine) n = blockLine;

    SimTable table;
    table.head.assign(lines.begin(), lines.begin() + static_cast<std::ptrdiff_t>(n));
    // lines[n] is the line after the head. A separator row has no "T" and is passed over: with 12
    // head lines the entries then start at index 13.
    std::size_t first = n < lines.size() && Contains(lines[n], "T") ? n : n + 1;  // 0-based
    std::size_t last = lines.size();
    while (last > 0 && lines[last - 1].empty()) --last;
    for (std::size_t k = first; k < last; ++k) {
        std::string line = lines[k];
        // Removes the asterisks written before some entries; a line of nothing but marks becomes
        // empty and is skipped below.
        line.erase(0, line.find_first_not_of("*/"));
        if (TrimBlanks(line) == "%") {
            table.endMark = true;
            continue;
        }
        // Lines that carry no turret position (blank lines, remarks) are not entries.
        if (line.size() < 3 || !std::isdigit(static_cast<unsigned char>(line[1])) ||
            !std::isdigit(static_cast<unsigned char>(line[2])))
            continue;
        int position = (line[1] - '0') * 10 + (line[2] - '0');
        if (position < 10 || position > 50) continue;
        // Short lines are completed from an empty entry so that every field exists.
        const std::string blank = NewSimEntry(true);
        // Stored positions have one decimal in both units, so the metric blank also completes inch
        // entries. "T12*03" gets the blank's characters from offset 6 on.
        if (line.size() < blank.size()) line += blank.substr(line.size());
        // T37 goes to index 27; a later line for the same position replaces the earlier one.
        table.entries[static_cast<std::size_t>(position - 10)] = line.substr(0, SimEntryLength);
    }
    return table;
}

std::string WriteSimulationTable(const SimTable& table) {
    std::string text;
    for (const std::string& line : table.head) text += line + std::string(CrLf);
    text += std::string(87, '/') + std::string(CrLf);
    int written = 0;
    for (const std::string& entry : table.entries) {
        if (entry.empty()) continue;
        ++written;
        // Counts written entries and not positions, so unused positions don't shift the marks: for
        // the 13th, 13 - 7 = 6 divides evenly.
        if (written >= MarkedEveryFrom && (written - MarkedEveryFrom) % MarkedEvery == 0)
            text += std::string(16, '*');
        text += entry + std::string(CrLf);
    }
    if (table.endMark) text += "%" + std::string(CrLf);
    return text;
}

}  // namespace lathpad
