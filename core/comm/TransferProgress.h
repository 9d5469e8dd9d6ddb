#pragma once
// How far a transfer is: lines and bytes moved (of the total when sending), the time
// it has run and, when sending, the time left at the line's rate; whether the control
// holds the line with DC3; when receiving, the time since the last byte. The window
// and `lathpad-cli` show the same texts.

#include <chrono>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace lathpad {

inline constexpr const char* PausedByControlText = "Paused by the control (DC3)";

struct TransferProgress {
    using Clock = std::chrono::steady_clock;

    bool running = false;
    bool sending = false;
    std::string program;  // the program's header word ("O1234"), empty until one is seen
    std::uint64_t lines = 0;
    std::uint64_t bytes = 0;
    std::uint64_t totalLines = 0;  // sending only
    std::uint64_t totalBytes = 0;
    // The time one character takes on the line, dwell included (sending only).
    std::chrono::duration<double> perByte{0};
    bool pausedByControl = false;
    Clock::time_point started;
    Clock::time_point lastByte;  // receiving: when the last byte arrived
};

// "412 of 1,024 lines, 9,876 of 25,000 bytes sent" / "412 lines, 9,876 bytes received".
std::string ProgressCountText(const TransferProgress& progress);
// Sending: "0:05 elapsed, 0:52 left", or the pause text while the control holds the
// line; receiving: "0:05 elapsed, 0:02 since the last byte".
std::string ProgressTimeText(const TransferProgress& progress,
                             TransferProgress::Clock::time_point now);
// 0..100 of the bytes to send; 0 when receiving.
int ProgressPercent(const TransferProgress& progress);
// "Sent O1234: 412 lines, 9,876 bytes in 0:57" (no program header: "Sent 412 lines, ...").
std::string ProgressSummary(const TransferProgress& progress,
                            TransferProgress::Clock::time_point end);

// "0:57", "12:03", "1:02:03".
std::string DurationText(std::chrono::seconds span);
// 9876 as "9,876".
std::string GroupedNumber(std::uint64_t n);
// The header word of a program line: "O" or ":" (written as "O") and the digits after
// it; empty when the line is no program header.
std::string ProgramHeaderWord(std::string_view line);
// The time one character takes: start bit, data bits, parity bit, stop bits at the
// speed, and the dwell after each character.
std::chrono::duration<double> CharacterTime(long baud, int dataBits, bool parity, int stopBits,
                                            std::chrono::milliseconds dwell);

}  // namespace lathpad
