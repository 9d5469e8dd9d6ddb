// Checks the code help files shipped in data/ against the layout the help
// viewer reads: caption, M codes up to the first line starting with "G",
// G and other codes up to the "TOOL HOLDER SHIFTS" line, then the shifts.
// Deliberately independent of the viewer's own reader.

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <fstream>
#include <iterator>
#include <ostream>
#include <sstream>
#include <string>
#include <vector>

#include "machine/MachineTypes.h"

using namespace lathpad;

namespace {

constexpr std::size_t kMaxLineLength = 80;
constexpr const char* kShiftsMarker = "TOOL HOLDER SHIFTS";

struct HelpFile {
    const char* name;
    std::vector<int> machineTypes;  // empty for the editor's own help
};

// Help file by machine type; type 8 ("Other") reads a file named after the
// machine, which the user writes, so nothing is shipped for it.
const std::vector<HelpFile> kHelpFiles = {
    {"MGH01.TXT", {1, 9}}, {"MGH02.TXT", {2, 3}},       {"MGH03.TXT", {4}},
    {"MGH04.TXT", {5}},    {"MGH05.TXT", {6}},          {"FANUC.TXT", {7}},
    {"MGH06.TXT", {10}},   {"MGH07.TXT", {11, 14, 16}}, {"MGH08.TXT", {12}},
    {"MGH09.TXT", {13}},   {"MGH10.TXT", {15}},         {"MGH11.TXT", {17, 18}},
    {"MGH12.TXT", {19}},   {"MGH13.TXT", {20, 22}},     {"MGH14.TXT", {21}},
    {"MGH15.TXT", {23}},   {"MGH16.TXT", {24}},         {"MGH17.TXT", {25, 26}},
    {"MGH18.TXT", {27}},   {"MGH19.TXT", {28}},         {"MGH20.TXT", {29}},
    {"MGH21.TXT", {30}},   {"MGH22.TXT", {31}},         {"MGH23.TXT", {32}},
    {"MGH24.TXT", {33}},   {"MGH25.TXT", {34}},         {"EDITOR.TXT", {}},
};

void PrintTo(const HelpFile& file, std::ostream* os) { *os << file.name; }

std::string ReadBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Lines without their CR LF; the text is expected to end with CR LF.
std::vector<std::string> SplitCrLf(const std::string& text) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    for (std::size_t end; (end = text.find("\r\n", start)) != std::string::npos; start = end + 2)
        lines.push_back(text.substr(start, end - start));
    return lines;
}

bool Contains(const std::string& text, const std::string& what) {
    return text.find(what) != std::string::npos;
}

std::string Upper(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    return text;
}

// The three sections as the viewer cuts them, plus where each marker was.
struct Sections {
    std::string caption;
    std::vector<std::string> mCodes, gCodes, toolShifts;
    bool hasGLine = false;
    bool hasShiftsLine = false;
};

Sections CutSections(const std::vector<std::string>& lines) {
    Sections s;
    std::size_t i = 0;
    while (i < lines.size() && lines[i].empty()) ++i;
    if (i < lines.size()) s.caption = lines[i++];
    for (; i < lines.size(); ++i) {
        const std::string& line = lines[i];
        if (!s.hasGLine && !line.empty() && line[0] == 'G') s.hasGLine = true;
        if (s.hasGLine && !s.hasShiftsLine && Contains(line, kShiftsMarker)) s.hasShiftsLine = true;
        (s.hasShiftsLine ? s.toolShifts : s.hasGLine ? s.gCodes : s.mCodes).push_back(line);
    }
    return s;
}

bool HasText(const std::vector<std::string>& section) {
    return std::any_of(section.begin(), section.end(), [](const std::string& l) {
        return l.find_first_not_of(' ') != std::string::npos;
    });
}

std::string Joined(const std::vector<std::string>& lines) {
    std::ostringstream out;
    for (const auto& l : lines) out << l << '\n';
    return out.str();
}

class ShippedHelpFile : public ::testing::TestWithParam<HelpFile> {
  protected:
    std::string path() const {
        return std::string(LATHPAD_SHIPPED_DATA_DIR) + "/" + GetParam().name;
    }
};

TEST_P(ShippedHelpFile, IsCrLfTextOfShortPrintableLines) {
    const std::string text = ReadBytes(path());
    ASSERT_FALSE(text.empty()) << path() << " is missing or empty";
    ASSERT_GE(text.size(), 2u);
    EXPECT_EQ(text.substr(text.size() - 2), "\r\n") << "the last line must end with CR LF";

    for (std::size_t i = 0; i < text.size(); ++i) {
        const auto c = static_cast<unsigned char>(text[i]);
        if (c == '\r') {
            ASSERT_TRUE(i + 1 < text.size() && text[i + 1] == '\n') << "lone CR at byte " << i;
        } else if (c == '\n') {
            ASSERT_TRUE(i > 0 && text[i - 1] == '\r') << "bare LF at byte " << i;
        } else {
            // Printable ASCII or printable Latin-1; no tabs or other control codes.
            ASSERT_TRUE((c >= 0x20 && c < 0x7F) || c >= 0xA0) << "byte " << int(c) << " at " << i;
        }
    }

    const auto lines = SplitCrLf(text);
    for (std::size_t n = 0; n < lines.size(); ++n) {
        SCOPED_TRACE("line " + std::to_string(n + 1));
        EXPECT_LE(lines[n].size(), kMaxLineLength) << lines[n];
    }
}

TEST_P(ShippedHelpFile, HasCaptionAndThreeSectionsInOrder) {
    const Sections s = CutSections(SplitCrLf(ReadBytes(path())));

    ASSERT_FALSE(s.caption.empty()) << "no caption line";
    EXPECT_NE(s.caption[0], 'G') << "the caption would be taken for the G section";
    EXPECT_TRUE(HasText(s.mCodes))
        << "nothing between the caption and the first line starting with G";
    ASSERT_TRUE(s.hasGLine) << "no line starts with G, so the G and other codes section is empty";
    EXPECT_TRUE(HasText(s.gCodes));
    ASSERT_TRUE(s.hasShiftsLine) << "no " << kShiftsMarker << " line after the G section starts";
    EXPECT_TRUE(HasText(s.toolShifts));

    // The shifts marker must not show up earlier in any spelling, or a reader
    // that compares without case would cut the sections elsewhere.
    for (const auto& line : s.mCodes) EXPECT_FALSE(Contains(Upper(line), kShiftsMarker)) << line;
    EXPECT_FALSE(Contains(Upper(s.caption), kShiftsMarker));
    for (const auto& line : s.gCodes) EXPECT_FALSE(Contains(Upper(line), kShiftsMarker)) << line;
    // A lower-case "g" could end the M section for a reader that ignores case.
    for (const auto& line : s.mCodes) EXPECT_FALSE(!line.empty() && line[0] == 'g') << line;
}

// The help files of machines (the editor help belongs to none).
class MachineHelpFile : public ShippedHelpFile {};

std::vector<HelpFile> MachineHelpFiles() {
    std::vector<HelpFile> files;
    for (const HelpFile& file : kHelpFiles)
        if (!file.machineTypes.empty()) files.push_back(file);
    return files;
}

TEST_P(MachineHelpFile, PagesHoldTheirCodesForTheMachine) {
    const HelpFile& file = GetParam();

    const std::vector<std::string> lines = SplitCrLf(ReadBytes(path()));
    const Sections s = CutSections(lines);
    const std::string all = Joined(lines);

    // Each button must show what it is named for: a stray line starting with
    // "G" early in the file would move the M codes onto the G page.
    EXPECT_TRUE(Contains(Joined(s.mCodes), "M00")) << "M00 is not on the M codes page";
    EXPECT_TRUE(Contains(Joined(s.mCodes), "M30")) << "M30 is not on the M codes page";
    EXPECT_TRUE(Contains(Joined(s.gCodes), "G01")) << "G01 is not on the G codes page";
    EXPECT_TRUE(Contains(Joined(s.gCodes), "G76")) << "G76 is not on the G codes page";
    EXPECT_FALSE(Contains(Joined(s.gCodes), "M00 ")) << "the M codes continue on the G codes page";

    for (int type : file.machineTypes) {
        SCOPED_TRACE("machine type " + std::to_string(type));
        // "QX-01 Mitsubishi" -> "QX-01"; "Fanuc" stays "Fanuc".
        const std::string name(MachineTypeName(type));
        const std::string model = name.substr(0, name.find(' '));
        EXPECT_TRUE(Contains(s.caption, model)) << "caption: " << s.caption;

        // A help text for a single-path machine must not talk about other
        // paths; a multi-path one must explain its path markers.
        switch (PathGroupOf(type)) {
            case PathGroup::Single:
                EXPECT_FALSE(Contains(all, "$2")) << "single-path help mentions $2";
                EXPECT_FALSE(Contains(all, "$3")) << "single-path help mentions $3";
                break;
            case PathGroup::Two:
                EXPECT_TRUE(Contains(all, "$2"));
                EXPECT_FALSE(Contains(all, "$3")) << "two-path help mentions $3";
                break;
            case PathGroup::Three:
                EXPECT_TRUE(Contains(all, "$3"));
                break;
            case PathGroup::None:
                ADD_FAILURE() << "not a machine type";
                break;
        }
    }
}

std::string HelpFileName(const ::testing::TestParamInfo<HelpFile>& info) {
    std::string name = info.param.name;
    name.erase(name.find('.'));
    return name;
}

INSTANTIATE_TEST_SUITE_P(DataFolder, ShippedHelpFile, ::testing::ValuesIn(kHelpFiles),
                         HelpFileName);
INSTANTIATE_TEST_SUITE_P(DataFolder, MachineHelpFile, ::testing::ValuesIn(MachineHelpFiles()),
                         HelpFileName);

}  // namespace
