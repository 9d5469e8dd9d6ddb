#pragma once
// The parameters of one machine folder: serial line settings, machine type, units and
// transfer sequences, and the ASCII code list notation in which those sequences are
// written ("18-37-13-10").

#include <cstdint>
#include <string>
#include <string_view>

namespace lathpad {

struct MachineSettings {
    std::int16_t MachType = 0;
    std::int16_t BaudIndex = 0;
    std::int16_t DataBitsIndex = 0;
    std::int16_t StopBitsIndex = 0;
    std::int16_t Handshake = 0;
    std::int16_t ParityIndex = 0;
    std::int16_t Metric = 0;
    std::string StartSeq;
    std::string StartChar;
    std::string EndChar;
    std::string EolSeq;
    std::int32_t Dwell = 0;
    std::int16_t CommPort = 0;
    std::string MachName;

    bool operator==(const MachineSettings&) const = default;
};

// The record every editor slot starts with: machine type 8 ("Other"), 4800 baud,
// 7 data bits, 2 stop bits, Xon/Xoff, even parity, inch, COM1.
MachineSettings DefaultMachineSettings();

// Line speed of a baud choice: 150 * 2^index.
long BaudRate(int baudIndex);

// Name, start and end characters and sequences from the machine-type tables; type 8
// keeps its own.
void ApplyMachineTypeTables(MachineSettings& settings);

// Characters of an ASCII code list: two-digit decimal codes at every third position.
std::string DecodeCodeList(std::string_view codes);

}  // namespace lathpad
