#include <gtest/gtest.h>

#include <algorithm>

#include "FaultyDisk.h"
#include "TestSupport.h"
#include "base/ScriptedUi.h"
#include "generators/ThreadOptionsForm.h"
#include "generators/TurnThreadForm.h"

using namespace lathpad;
using lathpad::test::Lines;

namespace {

class GeneratorFolderTest : public ::testing::Test {
  protected:
    void SetUp() override { context.AppFolder = temp.path() + "/"; }
    std::string path(const std::string& name) const { return context.AppFolder + name; }

    test::TempDir temp;
    FormContext context;
    ScriptedUi ui;
    test::FaultyDisk disk;
};

// ---- Turn-thread ----

using TurnThreadTest = GeneratorFolderTest;

void Fill(TurnThreadForm& form, std::initializer_list<std::pair<const char*, const char*>> texts) {
    for (const auto& [key, text] : texts) form.setField(key, text);
}

// A short thread in one segment from the face of the part, no infeed angle.
void FillShortThread(TurnThreadForm& form) {
    Fill(form, {{"D", ".25"},
                {"d", ".2"},
                {"p", ".05"},
                {"P1", ".02"},
                {"Pmin", ".01"},
                {"A", ".3"},
                {"I", ".5"},
                {"alpha", "0"},
                {"St", ".3"},
                {"n", "0"}});
}

TEST_F(TurnThreadTest, OneSegmentFromTheFace) {
    TurnThreadForm form(ui, context, disk);
    FillShortThread(form);
    ASSERT_TRUE(form.run(TurnThreadForm::CreateCommand));
    const std::vector<std::string> expected = {
        "M3S4000", "T202(TURN-1)", "G0X.4Z-.1", "G42G1X.3Z0F.004", "X-.03", "G41X.25F.002,C.025",
        "Z.3F.002", "X.3F.004,C.02", "W.03", "G40G0X.4W0T0", "",
        // first pass, then one at the minor diameter: the last segment goes straight out
        "M3S2000", "T303(THREAD-1)", "G0X.4Z-.1", "X.2966Z-.11", "G32X.21Z-.06F.05", "Z.29", "X.31",
        "G0X.36", "Z-.1", "", "X.2866Z-.11", "G32X.2Z-.06F.05", "Z.29", "X.3", "G0X.35", "Z-.1", "",
        "G0X.4Z-.1T0", "", ""};
    EXPECT_EQ(Lines(form.output()), expected);
    EXPECT_EQ(form.field("H"), ".025");
    EXPECT_EQ(form.lengthLabel(), "Text Len= " + std::to_string(form.output().size()));
    EXPECT_TRUE(ui.shown().empty());
}

TEST_F(TurnThreadTest, TurningStartsBehindAStartOffTheFace) {
    TurnThreadForm form(ui, context, disk);
    FillShortThread(form);
    Fill(form, {{"Z0", ".1"}, {"A", ".4"}});
    form.run(TurnThreadForm::CreateCommand);
    const std::vector<std::string> lines = Lines(form.output());
    ASSERT_GE(lines.size(), 7u);
    EXPECT_EQ(std::vector<std::string>(lines.begin() + 2, lines.begin() + 7),
              (std::vector<std::string>{"G0X.4Z.05", "G41G1X.35Z.07F.004", "X.25Z.08", "Z.4F.002",
                                        "X.3F.004,C.02"}));
}

TEST_F(TurnThreadTest, InfeedAngleDwellAndSpringPasses) {
    TurnThreadForm form(ui, context, disk);
    FillShortThread(form);
    Fill(form, {{"alpha", "30"}, {"Text2(18)", "1"}, {"n", "2"}});
    form.run(TurnThreadForm::CreateCommand);
    const std::vector<std::string> lines = Lines(form.output());
    EXPECT_EQ(std::count(lines.begin(), lines.end(), "G4U.5"), 1);
    // sin 30 x (.21 - .2) / 2 = .0025 further back on the first pass
    EXPECT_NE(std::find(lines.begin(), lines.end(), "G32X.21Z-.0625F.05"), lines.end());
    // at the minor diameter for three passes
    EXPECT_EQ(std::count(lines.begin(), lines.end(), "G32X.2Z-.06F.05"), 3);
}

std::vector<std::string> SegmentLines(const std::string& code, const std::string& marker) {
    std::vector<std::string> lines = Lines(code), segment;
    auto at = std::find(lines.begin(), lines.end(), marker);
    for (; at != lines.end() && !(at->rfind("G0X", 0) == 0 && at->find("T0") != std::string::npos);
         ++at)
        segment.push_back(*at);
    return segment;
}

TEST_F(TurnThreadTest, SegmentsEndAtTheIncrementsAndTheLength) {
    TurnThreadForm form(ui, context, disk);
    FillShortThread(form);
    Fill(form, {{"A", "1.2"}, {"Z0", "0"}});
    form.run(TurnThreadForm::CreateCommand);
    const std::string code = form.output();
    const std::vector<std::string> lines = Lines(code);
    EXPECT_EQ(std::count_if(lines.begin(), lines.end(),
                            [](const std::string& l) { return l.find("(TURN-") != l.npos; }),
              3);
    EXPECT_EQ(std::count(lines.begin(), lines.end(), "Z.5F.002"), 1);
    EXPECT_EQ(std::count(lines.begin(), lines.end(), "Z1.F.002"), 1);
    EXPECT_EQ(std::count(lines.begin(), lines.end(), "Z1.2F.002"), 1);
    // Segments 1 and 2 leave along the thread; only the last goes straight out.
    struct Retract {
        const char* segment;
        const char* alongTheThread;  // the second pass, at the minor diameter
        int straightOut;
    };
    for (const Retract& r :
         {Retract{"T303(THREAD-1)", "X.2866Z.49", 0}, Retract{"T303(THREAD-2)", "X.2866Z.99", 0},
          Retract{"T303(THREAD-3)", "X.2866Z1.19", 1}}) {
        const std::vector<std::string> segment = SegmentLines(code, r.segment);
        EXPECT_EQ(std::count(segment.begin(), segment.end(), r.alongTheThread), 1 - r.straightOut)
            << r.segment;
        EXPECT_EQ(std::count(segment.begin(), segment.end(), "X.3"), r.straightOut) << r.segment;
    }
    // The second segment starts away from the face: the turning tool comes in behind it.
    const std::vector<std::string> second = SegmentLines(code, "T202(TURN-2)");
    EXPECT_EQ(std::vector<std::string>(second.begin(), second.begin() + 5),
              (std::vector<std::string>{"T202(TURN-2)", "G0X.4Z-.1", "G41G1X.35Z-.06F.004",
                                        "X.25Z-.03", "Z.47"}));
}

TEST_F(TurnThreadTest, LeadCorrectionShiftsEachSegment) {
    TurnThreadForm plain(ui, context, disk), corrected(ui, context, disk);
    for (TurnThreadForm* form : {&plain, &corrected}) {
        FillShortThread(*form);
        Fill(*form, {{"A", "1.2"}});
    }
    corrected.setField("e", "-.0002");
    plain.run(TurnThreadForm::CreateCommand);
    corrected.run(TurnThreadForm::CreateCommand);
    auto firstCut = [](const std::string& code) {
        for (const std::string& line : SegmentLines(code, "T303(THREAD-3)"))
            if (line.rfind("G32", 0) == 0) return line;
        return std::string();
    };
    EXPECT_EQ(firstCut(plain.output()), "G32X.21Z.94F.05");
    EXPECT_EQ(firstCut(corrected.output()), "G32X.21Z.9396F.05");
}

TEST_F(TurnThreadTest, LeavingFieldsTakesThreadsPerInchAndWholePitches) {
    TurnThreadForm form(ui, context, disk);
    form.enterField("p", "20");
    EXPECT_EQ(form.field("p"), ".05");
    form.enterField("I", ".52");
    EXPECT_EQ(form.field("I"), ".5");
    form.setField("I", "0");
    form.enterField("D", ".25");  // no increment: nothing to round
    EXPECT_EQ(form.field("I"), "0");
}

TEST_F(TurnThreadTest, CalcThreadMinor) {
    TurnThreadForm form(ui, context, disk);
    Fill(form, {{"D", ".25"}, {"p", "20"}, {"r", ".004"}});
    form.run(TurnThreadForm::MinorCommand);
    EXPECT_EQ(form.field("p"), ".05");
    EXPECT_EQ(form.field("d"), ".1822");
    EXPECT_EQ(form.field("H"), ".0339");
    EXPECT_EQ(form.field("P1"), ".0085");
}

TEST_F(TurnThreadTest, LoopsThatWouldNotEndAreRefused) {
    struct Case {
        std::vector<std::pair<const char*, const char*>> texts;
        const char* text;
    };
    const Case cases[] = {
        {{{"I", ".03"}},
         "The Thd Increment must be at least one pitch: the segments would not move on."},
        {{{"P1", "0"}, {"Pmin", "0"}},
         "First Pass or Min Pass must be more than 0: the passes would not go deeper."},
        {{{"A", "100000"}, {"I", ".05"}},
         "The code would be longer than a program can be: check the lengths and the passes."},
        {{{"Pmin", ".0000001"}, {"P1", ".0000001"}},
         "The code would be longer than a program can be: check the lengths and the passes."},
    };
    for (const Case& c : cases) {
        ScriptedUi caseUi;
        TurnThreadForm form(caseUi, context, disk);
        FillShortThread(form);
        for (const auto& [key, text] : c.texts) form.setField(key, text);
        form.run(TurnThreadForm::CreateCommand);
        EXPECT_EQ(caseUi.texts(), std::vector<std::string>{c.text});
        EXPECT_EQ(form.output(), "");
    }
}

TEST_F(TurnThreadTest, FieldsKeptInTheIniFile) {
    {
        TurnThreadForm form(ui, context, disk);
        EXPECT_EQ(form.field("Pmin"), ".002");  // the initial texts without a file
        EXPECT_EQ(form.field("Text2(9)"), "303");
        FillShortThread(form);
        form.setField("Text2(9)", "505 \"B\"");
        form.run(TurnThreadForm::CreateCommand);
        form.run(TurnThreadForm::ClipboardCommand);
        EXPECT_TRUE(form.closed());
        EXPECT_TRUE(form.copiedToClipboard());
        EXPECT_EQ(ui.texts(), std::vector<std::string>{TurnThreadPasteMessage});
    }
    const std::vector<std::string> lines = Lines(test::ReadBytes(path("Turn-Thd.INI")));
    ASSERT_EQ(lines.size(), 20u);
    EXPECT_EQ(lines[0], "\".25\"");
    EXPECT_EQ(lines[9], "\"505 \"B\"\"");
    TurnThreadForm again(ui, context, disk);
    EXPECT_EQ(again.field("D"), ".25");
    EXPECT_EQ(again.field("Text2(9)"), "505 \"B\"");
    EXPECT_EQ(again.field("e"), "0");
}

TEST(TurnThreadIniTest, LineBreaksInATextAreWrittenAsBlanks) {
    const std::string bytes = TurnThreadIniText({"a\r\nb", "2"});
    EXPECT_EQ(bytes, "\"a  b\"\r\n\"2\"\r\n");
    const TurnThreadIni ini = ParseTurnThreadIni(bytes);
    EXPECT_EQ(ini.texts, (std::vector<std::string>{"a  b", "2"}));
    EXPECT_FALSE(ini.complete);
}

TEST_F(TurnThreadTest, DamagedIniKeepsWhatWasRead) {
    test::WriteBytes(path("turn-thd.ini"), "\"1.5\"\r\n\"1.2\"\r\nbroken\r\n");
    TurnThreadForm form(ui, context, disk);
    EXPECT_EQ(ui.texts(), std::vector<std::string>{"The file " + context.AppFolder +
                                                   "Turn-Thd.INI is corrupt!"});
    EXPECT_EQ(form.field("D"), "1.5");
    EXPECT_EQ(form.field("d"), "1.2");
    EXPECT_EQ(form.field("p"), "");
    EXPECT_EQ(form.field("Pmin"), ".002");
}

TEST_F(TurnThreadTest, SaveFailureIsReported) {
    test::WriteBytes(path("Turn-Thd.INI"), "");
    disk.protect(path("Turn-Thd.INI"));
    TurnThreadForm form(ui, context, disk);
    ui.clear();
    form.close();
    EXPECT_EQ(ui.texts(),
              std::vector<std::string>{"Problem saving " + context.AppFolder + "Turn-Thd.INI !"});
}

// ---- G76 options window ----

using ThreadOptionsTest = GeneratorFolderTest;

constexpr const char* kOptionsFile =
    "; options\r\n[Threading Options]\r\n01,10,60,.001,.002\r\n[INCH]\r\nA,1,.1,.05\r\n[END]\r\n";

TEST_F(ThreadOptionsTest, ClosingWritesTheOptionsLine) {
    test::WriteBytes(path("THREAD.TXT"), kOptionsFile);
    G76Options shared{"01", "10", "60", ".001", ".002"};
    ThreadOptionsForm form(ui, context, shared, disk);
    EXPECT_EQ(form.caption(), "G76 Thread Options");
    EXPECT_EQ(form.field("thdTextOpt(2)"), "60");
    form.enterField("thdTextOpt(0)", "02");
    form.enterField("thdTextOpt(2)", "29");
    form.run(ThreadOptionsForm::OkCommand);
    EXPECT_TRUE(form.closed());
    EXPECT_TRUE(ui.shown().empty());
    EXPECT_EQ(test::ReadBytes(path("THREAD.TXT")),
              "; options\r\n[Threading Options]\r\n02,10,29,.001,.002\r\n[INCH]\r\nA,1,.1,.05\r\n"
              "[END]\r\n");
    EXPECT_EQ(shared, (G76Options{"02", "10", "29", ".001", ".002"}));
}

TEST_F(ThreadOptionsTest, OnItsOwnReadsTheFile) {
    test::WriteBytes(path("THREAD.TXT"), kOptionsFile);
    context.MetricUnits = 1;
    ThreadOptionsForm form(ui, context, disk);
    EXPECT_EQ(form.caption(), "G76 Thread Options in Metric");
    EXPECT_EQ(form.field("thdTextOpt(4)"), ".002");
}

TEST_F(ThreadOptionsTest, FileLeftAloneWhenItCannotBeWritten) {
    struct Case {
        const char* name;
        std::string bytes;
        bool protect;
        const char* start;
    };
    const Case cases[] = {
        {"missing", "", false, " is missing!"},
        {"too long", std::string(kOptionsFile) + std::string(200, '\n'), false,
         "Can't read the data file!"},
        {"write protected", kOptionsFile, true, "Can't read the data file!"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ScriptedUi caseUi;
        test::TempDir folder;
        FormContext here = context;
        here.AppFolder = folder.path() + "/";
        const std::string file = here.AppFolder + "THREAD.TXT";
        if (!c.bytes.empty()) test::WriteBytes(file, c.bytes);
        if (c.protect) disk.protect(file);
        G76Options shared{"01", "10", "60", ".001", ".002"};
        ThreadOptionsForm form(caseUi, here, shared, disk);
        form.setField("thdTextOpt(0)", "05");
        form.close();
        ASSERT_EQ(caseUi.shown().size(), 1u);
        const std::string& text = caseUi.shown()[0].message.text;
        if (c.bytes.empty())
            EXPECT_EQ(text, file + c.start);
        else
            EXPECT_EQ(text.rfind(c.start, 0), 0u) << text;
        EXPECT_EQ(test::ReadBytes(file), c.bytes);
        EXPECT_EQ(shared[0], "01");
        EXPECT_EQ(form.output(), "");
    }
}

}  // namespace
