#include "comm/TransferProgress.h"

#include <algorithm>
#include <cctype>

namespace lathpad {

namespace {

using std::chrono::duration_cast;
using std::chrono::seconds;

std::string Elapsed(const TransferProgress& p, TransferProgress::Clock::time_point now) {
    return DurationText(duration_cast<seconds>(now - p.started)) + " elapsed";
}

std::string Counts(const TransferProgress& p) {
    return GroupedNumber(p.lines) + (p.lines == 1 ? " line, " : " lines, ") +
           GroupedNumber(p.bytes) + (p.bytes == 1 ? " byte" : " bytes");
}

}  // namespace

std::string DurationText(std::chrono::seconds span) {
    long long total = std::max<long long>(span.count(), 0);
    long long hours = total / 3600, minutes = total / 60 % 60, secs = total % 60;
    auto two = [](long long n) { return (n < 10 ? "0" : "") + std::to_string(n); };
    if (hours > 0) return std::to_string(hours) + ":" + two(minutes) + ":" + two(secs);
    return std::to_string(minutes) + ":" + two(secs);
}

std::string GroupedNumber(std::uint64_t n) {
    std::string digits = std::to_string(n);
    for (std::size_t at = digits.size(); at > 3; at -= 3) digits.insert(at - 3, ",");
    return digits;
}

std::string ProgramHeaderWord(std::string_view line) {
    if (line.empty() || (line[0] != 'O' && line[0] != ':')) return {};
    std::string word = "O";
    for (std::size_t i = 1; i < line.size() && std::isdigit(static_cast<unsigned char>(line[i]));
         ++i)
        word += line[i];
    return word.size() > 1 ? word : std::string();
}

std::chrono::duration<double> CharacterTime(long baud, int dataBits, bool parity, int stopBits,
                                            std::chrono::milliseconds dwell) {
    std::chrono::duration<double> onLine{0};
    if (baud > 0)
        onLine = std::chrono::duration<double>((1.0 + dataBits + (parity ? 1 : 0) + stopBits) /
                                               static_cast<double>(baud));
    return onLine + dwell;
}

std::string ProgressCountText(const TransferProgress& p) {
    if (!p.sending) return Counts(p) + " received";
    return GroupedNumber(p.lines) + " of " + GroupedNumber(p.totalLines) + " lines, " +
           GroupedNumber(p.bytes) + " of " + GroupedNumber(p.totalBytes) + " bytes sent";
}

std::string ProgressTimeText(const TransferProgress& p, TransferProgress::Clock::time_point now) {
    if (p.sending && p.pausedByControl) return Elapsed(p, now) + ", " + PausedByControlText;
    if (p.sending) {
        std::uint64_t left = p.totalBytes > p.bytes ? p.totalBytes - p.bytes : 0;
        auto time = duration_cast<seconds>(p.perByte * static_cast<double>(left) +
                                           std::chrono::duration<double>(0.5));
        return Elapsed(p, now) + ", " + DurationText(time) + " left";
    }
    if (p.bytes == 0) return Elapsed(p, now) + ", nothing received yet";
    return Elapsed(p, now) + ", " + DurationText(duration_cast<seconds>(now - p.lastByte)) +
           " since the last byte";
}

int ProgressPercent(const TransferProgress& p) {
    if (!p.sending || p.totalBytes == 0) return 0;
    return static_cast<int>(std::min<std::uint64_t>(p.bytes * 100 / p.totalBytes, 100));
}

std::string ProgressSummary(const TransferProgress& p, TransferProgress::Clock::time_point end) {
    std::string what = p.sending ? "Sent " : "Received ";
    if (!p.program.empty()) what += p.program + ": ";
    return what + Counts(p) + " in " + DurationText(duration_cast<seconds>(end - p.started));
}

}  // namespace lathpad
