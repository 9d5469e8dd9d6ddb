// The progress texts of a transfer: counts, times, the pause of the control, the
// summary at the end, and the small formats they are made of.

#include <gtest/gtest.h>

#include "comm/TransferProgress.h"

namespace lathpad::test {
namespace {

using namespace std::chrono_literals;
using Clock = TransferProgress::Clock;

TEST(TransferProgressTest, FormatsDurationsNumbersAndProgramHeaders) {
    const std::pair<std::chrono::seconds, const char*> durations[] = {
        {0s, "0:00"}, {57s, "0:57"}, {723s, "12:03"}, {3723s, "1:02:03"}, {-5s, "0:00"}};
    for (const auto& [span, text] : durations) EXPECT_EQ(DurationText(span), text);

    const std::pair<std::uint64_t, const char*> numbers[] = {
        {0, "0"}, {999, "999"}, {1000, "1,000"}, {9876, "9,876"}, {1234567, "1,234,567"}};
    for (const auto& [n, text] : numbers) EXPECT_EQ(GroupedNumber(n), text);

    const std::pair<const char*, const char*> headers[] = {
        {"O1234", "O1234"}, {":0042 (PART)", "O0042"},
        {"O12X5", "O12"},   {"OX", ""},
        {"N10 O5", ""},     {"", ""}};
    for (const auto& [line, word] : headers) EXPECT_EQ(ProgramHeaderWord(line), word) << line;
}

TEST(TransferProgressTest, CharacterTimeCountsEveryBitOfAFrameAndTheDwell) {
    // 4800 baud, 7 data bits, even parity, 2 stop bits: 11 bits a character.
    EXPECT_DOUBLE_EQ(CharacterTime(4800, 7, true, 2, 0ms).count(), 11.0 / 4800);
    EXPECT_DOUBLE_EQ(CharacterTime(9600, 8, false, 1, 0ms).count(), 10.0 / 9600);
    EXPECT_DOUBLE_EQ(CharacterTime(9600, 8, false, 1, 5ms).count(), 10.0 / 9600 + 0.005);
}

class ProgressTextTest : public ::testing::Test {
  protected:
    void SetUp() override {
        p_.running = true;
        p_.started = start_;
        p_.lastByte = start_;
    }
    Clock::time_point at(std::chrono::seconds s) const { return start_ + s; }

    Clock::time_point start_ = Clock::time_point{} + 1000s;
    TransferProgress p_;
};

TEST_F(ProgressTextTest, SendingShowsTheTotalsTheBarAndTheTimeLeftAtTheLineRate) {
    p_.sending = true;
    p_.program = "O1234";
    p_.totalLines = 412;
    p_.totalBytes = 9876;
    p_.perByte = std::chrono::duration<double>(0.01);
    p_.lines = 100;
    p_.bytes = 2469;
    EXPECT_EQ(ProgressCountText(p_), "100 of 412 lines, 2,469 of 9,876 bytes sent");
    EXPECT_EQ(ProgressPercent(p_), 25);
    // 7,407 bytes left at 10 ms each.
    EXPECT_EQ(ProgressTimeText(p_, at(25s)), "0:25 elapsed, 1:14 left");

    p_.pausedByControl = true;
    EXPECT_EQ(ProgressTimeText(p_, at(30s)), "0:30 elapsed, Paused by the control (DC3)");

    p_.lines = 412;
    p_.bytes = 9876;
    EXPECT_EQ(ProgressPercent(p_), 100);
    EXPECT_EQ(ProgressSummary(p_, at(57s)), "Sent O1234: 412 lines, 9,876 bytes in 0:57");
}

TEST_F(ProgressTextTest, ReceivingShowsTheCountsAndTheTimeSinceTheLastByte) {
    EXPECT_EQ(ProgressCountText(p_), "0 lines, 0 bytes received");
    EXPECT_EQ(ProgressTimeText(p_, at(4s)), "0:04 elapsed, nothing received yet");
    EXPECT_EQ(ProgressPercent(p_), 0);

    p_.lines = 1;
    p_.bytes = 1;
    p_.lastByte = at(10s);
    EXPECT_EQ(ProgressCountText(p_), "1 line, 1 byte received");
    EXPECT_EQ(ProgressTimeText(p_, at(13s)), "0:13 elapsed, 0:03 since the last byte");

    p_.lines = 2;
    p_.bytes = 1500;
    EXPECT_EQ(ProgressSummary(p_, at(65s)), "Received 2 lines, 1,500 bytes in 1:05");
    p_.program = "O7";
    EXPECT_EQ(ProgressSummary(p_, at(65s)), "Received O7: 2 lines, 1,500 bytes in 1:05");
}

}  // namespace
}  // namespace lathpad::test
