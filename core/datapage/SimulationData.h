#pragma once
// The tool table for the graphic simulation of machine type 1, kept after the
// machining data page in the $3 path: per turret position 10..50 one entry of 38
// characters "T10*hh*s*b1*hX1...Z1...=b2*hX2...Z2...".

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace lathpad {

inline constexpr int SimPositionCount = 41;  // turret positions 10..50
inline constexpr int SimEntryLength = 38;
inline constexpr const char* HolderFileName = "QX-SIMDAT.TXT";
inline constexpr const char* ToolBitFileName = "BIT-DAT.TXT";

struct SimTable {
    std::vector<std::string> head;  // the program lines up to the end of the data page
    std::array<std::string, SimPositionCount> entries;  // empty: no tool at that position
    bool endMark = false;                               // the text ended with a "%" line
};

// nullopt when the pane is empty or has no data page. Every line is read, however
// long the program, so that writing the table back loses none.
std::optional<SimTable> ReadSimulationTable(std::string_view pane);
// The pane text: the head, a line of "/" and the used entries.
std::string WriteSimulationTable(const SimTable& table);

// The entry a position starts with, in display form.
std::string NewSimEntry(bool metric);
// Positions are stored as "+00.0" (mm, or inch x 10) and shown as "+00.0" / "+0.00".
std::string SimEntryToDisplay(std::string entry, bool metric);
std::string SimEntryToStored(std::string entry, bool metric);
// A position value written into its five characters.
std::string SimPositionText(double value, bool metric, bool display);

}  // namespace lathpad
