// Machining data page: layouts of every machine family, field digits, reading and
// rebuilding the pane text, and the dialog's OK and Cancel.

#include <gtest/gtest.h>

#include "TestSupport.h"
#include "base/ScriptedUi.h"
#include "base/Text.h"
#include "datapage/DataPage.h"
#include "datapage/DataPageForm.h"

namespace lathpad {
namespace {

using test::Lines;

std::string Text(const std::vector<std::string>& lines) {
    std::string text;
    for (const auto& line : lines) text += line + "\r\n";
    return text;
}

class DataPageTest : public ::testing::Test {
  protected:
    void Machine(int type, bool metric, int romVersion = 115) {
        context.MachineType = type;
        context.MetricUnits = metric ? 1 : 0;
        shared.RomVersion = romVersion;
    }

    FormContext context;
    DataPageShared shared;
};

struct LayoutRow {
    int type;
    int pane;
    const char* marker;  // "" for two empty lines
    int fields;
    bool endsWithM2;
    const char* firstPrefix;
    const char* lastPrefix;
    const char* lastCaption;
};

// One row per layout family of the machine types.
const LayoutRow LayoutRows[] = {
    {1, 2, "", 10, false, "#813=", "#822=", "Cut-Off Feed="},
    {4, 2, "A", 11, false, "#813=", "#847=", "Gang Tool Pattern="},
    {5, 1, "A", 6, false, "#814=", "#819=", "Parts Per 1/Chuck="},
    {11, 0, "A", 8, true, "#016=", "#044=", "Cut-Off End Point="},
    {14, 0, "B", 10, true, "#016=", "#932=", "Back Work Pos="},
    {12, 1, "B", 15, false, "#814=", "RREG=", "B-Spl Ext 1=Yes 2=No ="},
    {13, 1, "A", 14, false, "#814=", "#893=", "B-Spl 0=Std 1=Catch 2=Supt"},
    {28, 1, "A", 15, false, "#814=", "#25119=", "Part Len+C/O width+face(CAV)"},
    {17, 2, "A", 14, false, "#814=", "#893=", "B-Spl 0=Std 1=Support"},
    {26, 2, "A", 16, false, "#814=", "#25118=", "?"},
    {19, 1, "A", 15, false, "#814=", "#993=", "?"},
    {20, 0, "C", 8, true, "#016=", "#044=", "Start Pos. Shift="},
    {22, 0, "C", 10, true, "#016=", "#056=", "Back Spl Length="},
    {21, 2, "A", 13, false, "#814=", "#893=", "B-Spl 0=Std 1=Catch 2=Supt"},
    {23, 1, "D", 13, false, "#016=", "#048=", "Back Spl Length="},
    {24, 2, "A", 15, false, "#814=", "#25118=", "?"},
    {27, 2, "A", 16, false, "#814=", "#25118=", "?"},
    {29, 1, "D", 15, false, "#016=", "#072=", "Part Len+C/O width+face(CAV)"},
    {31, 1, "D", 11, false, "#016=", "#064=", "Back Spl Type 201=Std"},
    {32, 1, "D", 10, false, "#016=", "#064=", "Back Spl Len="},
    {33, 1, "D2", 14, false, "#016=", "#068=", "Stopper Tool 0=not used"},
    {34, 1, "A2", 16, false, "#814=", "#25115=", "Back Spl Extention="},
};

TEST_F(DataPageTest, LayoutOfEveryFamily) {
    for (const LayoutRow& row : LayoutRows) {
        SCOPED_TRACE("machine type " + std::to_string(row.type));
        auto layout = DataPageLayoutFor(row.type, false, 115);
        ASSERT_TRUE(layout);
        EXPECT_EQ(layout->pane, row.pane);
        EXPECT_EQ(layout->marker, row.marker);
        EXPECT_EQ(layout->fieldCount(), row.fields);
        EXPECT_EQ(layout->endsWithM2, row.endsWithM2);
        ASSERT_EQ(layout->prefixes.size(), static_cast<std::size_t>(row.fields));
        EXPECT_EQ(layout->prefixes.front(), row.firstPrefix);
        EXPECT_EQ(layout->prefixes.back(), row.lastPrefix);
        EXPECT_EQ(layout->captions.back(), row.lastCaption);
    }
    for (int type : {6, 7, 8, 10, 15, 30, 0, 35})
        EXPECT_FALSE(DataPageLayoutFor(type, false, 115)) << type;
}

TEST_F(DataPageTest, RegisterPrefixesOfEveryType) {
    const std::string r = "814 815 816 817 822 824 818 819 820 821 ";
    const std::string byFour8 = "016 020 024 028 032 036 040 044 ";
    const std::pair<int, std::string> rows[] = {
        {1, "813 814 815 816 817 818 819 820 821 822"},
        {4, "813 814 815 816 817 818 819 820 821 822 847"},
        {5, "814 815 816 817 818 819"},
        {11, byFour8},
        {14, byFour8 + "928 932"},
        {12, "814 815 816 817 818 819 820 821 822 823 824 RREG RREG RREG RREG"},
        {13, r + "990 991 992 893"},
        {28, r + "990 991 992 893 25119"},
        {17, r + "813 990 992 893"},
        {25, r + "813 990 992 893 25563 25118"},
        {19, r + "990 991 893 823 993"},
        {20, byFour8},
        {22, byFour8 + "052 056"},
        {21, r + "990 991 893"},
        {23, byFour8 + "052 056 060 064 048"},
        {24, r + "990 992 893 25563 25118"},
        {27, r + "990 991 992 893 25563 25118"},
        {29, byFour8 + "048 052 056 060 064 068 072"},
        {31, byFour8 + "048 052 064"},
        {32, byFour8 + "052 064"},
        {33, byFour8 + "076 048 052 060 064 068"},
        {34, r + "990 992 893 25119 26029 25115"},
    };
    for (const auto& [type, numbers] : rows) {
        SCOPED_TRACE("machine type " + std::to_string(type));
        const auto layout = *DataPageLayoutFor(type, false, 115);
        std::string expected;
        for (const std::string& number : SplitFields(TrimBlanks(numbers), " "))
            expected += (number == "RREG" ? "" : "#") + number + "= ";
        std::string prefixes;
        for (const std::string& prefix : layout.prefixes) prefixes += prefix + " ";
        EXPECT_EQ(prefixes, expected);
    }
}

TEST_F(DataPageTest, EveryFamilyReadsBackWhatItWrites) {
    for (const LayoutRow& row : LayoutRows) {
        for (bool metric : {false, true}) {
            SCOPED_TRACE("machine type " + std::to_string(row.type) +
                         (metric ? " metric" : " inch"));
            auto layout = *DataPageLayoutFor(row.type, metric, 115);
            std::vector<std::string> values;
            for (int k = 1; k <= layout.fieldCount(); ++k)
                values.push_back(k % 3 == 0 ? "-1.25" : std::to_string(k) + ".5");
            std::string program = Text({"O1234", "G0X1.", row.endsWithM2 ? "M02" : "M99"});
            auto block = ParseDataPageBlock(program, layout);
            std::string rebuilt = RebuildDataPageText(block, layout, values, row.type);

            auto lines = Lines(rebuilt);
            EXPECT_EQ(lines[3], "$0");
            auto reread = ParseDataPageBlock(rebuilt, layout);
            EXPECT_EQ(reread.values, values);
            EXPECT_EQ(lines.back(), "%");
        }
    }
}

TEST_F(DataPageTest, InchDigitSplits) {
    auto split = [](int type, int field, int rv = 115) {
        auto layout = DataPageLayoutFor(type, false, rv);
        auto s = layout->splits[static_cast<std::size_t>(field - 1)];
        return s.intDigits * 10 + s.decimals;
    };
    EXPECT_EQ(split(13, 3), 73);
    EXPECT_EQ(split(13, 5), 64);
    EXPECT_EQ(split(13, 12), 73);
    EXPECT_EQ(split(19, 12), 64);
    EXPECT_EQ(split(34, 2), 73);
    EXPECT_EQ(split(34, 14), 64);
    EXPECT_EQ(split(1, 3), 64);
    EXPECT_EQ(split(5, 1, 115), 73);
    EXPECT_EQ(split(5, 1, 112), 64);
    EXPECT_EQ(split(5, 3, 112), 73);
    EXPECT_EQ(DataPageLayoutFor(13, true, 115)->splits[4].decimals, 3);
}

TEST_F(DataPageTest, FieldWritingAndReading) {
    struct Case {
        const char* value;
        DigitSplit split;
        const char* digits;
        const char* readBack;
    } cases[] = {
        {"12.5", {7, 3}, "0000012500", "12.5"},
        {"-.1", {6, 4}, "-000001000", "-.1"},
        {" 1000 ", {7, 3}, "0001000000", "1000"},
        {"1.23456", {7, 3}, "0000001234", "1.234"},          // extra decimals are cut, not rounded
        {"123456789.5", {7, 3}, "3456789500", "3456789.5"},  // extra integer digits are cut
        {"0", {6, 4}, "0000000000", "0"},
        {"-3.", {7, 3}, "-000003000", "-3"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value);
        std::string digits = FormatDataPageField(c.value, c.split);
        EXPECT_EQ(digits, c.digits);
        EXPECT_EQ(ReadDataPageField("#814=" + digits, c.split), c.readBack);
    }
    EXPECT_EQ(ReadDataPageField("#814=0000012500  ", {7, 3}), "12.5");
    EXPECT_EQ(ReadDataPageField("#814=125", {7, 3}),
              ".125");  // a short register holds the low places
    EXPECT_EQ(ReadDataPageField("#814=-5", {6, 4}), "-.0005");
    EXPECT_EQ(ReadDataPageField("", {7, 3}), "0");
}

TEST_F(DataPageTest, TypeThirteenProgramWithoutBlockGetsOneAfterItsEndLine) {
    Machine(13, false);
    std::vector<std::string> program;
    for (int k = 1; k < 40; ++k) program.push_back("G1X" + std::to_string(k) + ".");
    program.push_back("M99");
    ScriptedUi ui;
    DataPageForm dialog(ui, context, shared, Panes{"$1\r\n", Text(program), ""});
    EXPECT_EQ(dialog.caption(), "Machining Data Information");
    EXPECT_EQ(dialog.field(DataPageForm::FieldKey(1)), ".1");  // defaults where a field reads 0
    EXPECT_EQ(dialog.field(DataPageForm::FieldKey(5)), "-.1");
    EXPECT_EQ(dialog.field(DataPageForm::FieldKey(13)), "0");
    dialog.setField(DataPageForm::FieldKey(0), "1.25");
    dialog.run(DataPageForm::OkCommand);
    ASSERT_TRUE(dialog.accepted());

    auto lines = Lines(dialog.panes()[1]);
    ASSERT_EQ(lines.size(), 40u + 2 + 14 + 1);
    EXPECT_TRUE(std::equal(program.begin(), program.end(), lines.begin()));
    EXPECT_EQ(lines[40], "$0");
    EXPECT_EQ(lines[41], "A");
    EXPECT_EQ(lines[42], "#814=0000012500");  // field 1 is 6.4 on an inch machine
    EXPECT_EQ(lines[43], "#815=0000001000");
    EXPECT_EQ(lines[44], "#816=0000001000");  // field 3 has seven integer digits
    EXPECT_EQ(lines[47], "#824=-000001000");
    EXPECT_EQ(lines[55], "#893=0000000000");
    EXPECT_EQ(lines[56], "%");
    EXPECT_EQ(shared.CutOffValue, "-.1");
    EXPECT_EQ(shared.Values[0], "1.25");
}

TEST_F(DataPageTest, LongPaneKeepsEveryLine) {
    // More lines than the editor's usual program limit: the block at the end is
    // still found and no line is lost when it is rewritten.
    Machine(13, false);
    std::vector<std::string> program;
    for (int k = 0; k < 10050; ++k) program.push_back("G1X" + std::to_string(k) + ".");
    for (const char* line : {"M99", "$0", "A", "#814=0000012500"}) program.push_back(line);
    ScriptedUi ui;
    DataPageForm dialog(ui, context, shared, Panes{"", Text(program), ""});
    EXPECT_EQ(dialog.field(DataPageForm::FieldKey(0)), "1.25");
    dialog.run(DataPageForm::OkCommand);
    auto lines = Lines(dialog.panes()[1]);
    ASSERT_EQ(lines.size(), 10051u + 2 + 14 + 1);
    EXPECT_EQ(lines[10049], "G1X10049.");
    EXPECT_EQ(lines[10053], "#814=0000012500");
}

TEST_F(DataPageTest, MetricFieldRoundTripAndSummary) {
    Machine(13, true);
    std::string pane =
        Text({"$2", "M99", "$0", "A", "#814=0000012500", "#815=0000002000", "#816=0000000001",
              "#817=0000001000", "#822=0000000050", "#824=-000003000"});
    ASSERT_TRUE(ReadDataPage(Panes{"", pane, ""}, 13, true, shared));
    EXPECT_EQ(shared.Values[0], "12.5");
    EXPECT_EQ(shared.Values[5], "-3");
    EXPECT_EQ(shared.CutOff.StockDiameter, "12.5");
    EXPECT_EQ(shared.CutOff.PositioningPoint, "2.");
    EXPECT_EQ(shared.CutOff.CutOffFeed, ".05");
    EXPECT_EQ(shared.CutOff.CutOffEndPoint, "-3.");
    EXPECT_EQ(shared.Summary.rfind("Stock Diameter=12.5\r\nPositioning Point=2\r\n", 0), 0u);
    EXPECT_EQ(shared.Labels[13], "B-Spl 0=Std 1=Catch 2=Supt");
    EXPECT_EQ(FormatDataPageField(shared.Values[0], {7, 3}), "0000012500");

    // A pane without "$0" only empties the summary.
    ASSERT_FALSE(ReadDataPage(Panes{"", "$2\r\nM99\r\n", ""}, 13, true, shared));
    EXPECT_TRUE(shared.Summary.empty());
    EXPECT_EQ(shared.Values[0], "12.5");
}

TEST_F(DataPageTest, OlderTypesHaveNoEndPoint) {
    std::string pane =
        Text({"$3", "M99", "$0", "", "", "#813=0000110000", "#814=0000010000", "#815=0000001000"});
    ASSERT_TRUE(ReadDataPage(Panes{"", "", pane}, 1, false, shared));
    EXPECT_EQ(shared.CutOff.StockDiameter, "1");
    EXPECT_EQ(shared.CutOff.PositioningPoint, ".1");
    EXPECT_EQ(shared.CutOff.CutOffEndPoint, "");
    EXPECT_EQ(shared.Values[0], "11");
}

TEST_F(DataPageTest, RomVersionChoiceRewritesTypeFiveFormat) {
    Machine(5, false, 115);
    std::string pane =
        Text({"$2", "M99", "$0", "A", "#814=0000001000", "#815=0000000080", "#816=0000000001",
              "#817=0000002000", "#818=0000000500", "#819=0000000001", "%"});
    ScriptedUi ui;
    DataPageForm dialog(ui, context, shared, Panes{"", pane, ""});
    EXPECT_EQ(dialog.caption(), "Machining Data Information RV= 115");
    EXPECT_EQ(dialog.field(DataPageForm::FieldKey(0)), "1");
    EXPECT_TRUE(dialog.run("112"));
    EXPECT_EQ(dialog.caption(), "Machining Data Page RV 112");
    dialog.run(DataPageForm::OkCommand);
    auto lines = Lines(dialog.panes()[1]);
    std::vector<std::string> expected = {"$2",
                                         "M99",
                                         "$0",
                                         "",
                                         "",
                                         "#814=0000010000",
                                         "#815=0000000800",
                                         "#816=0000000001",
                                         "#817=0000002000",
                                         "#818=0000005000",
                                         "#819=0000000001",
                                         "%"};
    EXPECT_EQ(lines, expected);

    // The version chosen holds for the next dialog; a block without "A" is read two
    // lines further down.
    EXPECT_EQ(shared.RomVersion, 112);
    DataPageForm again(ui, context, shared, dialog.panes());
    EXPECT_EQ(again.field(DataPageForm::FieldKey(0)), "1");
    EXPECT_EQ(again.field(DataPageForm::FieldKey(4)), ".5");
}

TEST_F(DataPageTest, CancelKeepsTextButSharesValues) {
    Machine(13, false);
    Panes panes{"", "$2\r\nM99\r\n", ""};
    ScriptedUi ui;
    DataPageForm dialog(ui, context, shared, panes);
    dialog.enterField(DataPageForm::FieldKey(0), "2.5");
    dialog.run(DataPageForm::CancelCommand);
    EXPECT_FALSE(dialog.accepted());
    EXPECT_EQ(dialog.panes(), panes);
    EXPECT_TRUE(shared.Cancelled);
    EXPECT_EQ(shared.Values[0], "2.5");
    EXPECT_EQ(dialog.output(), "");
}

TEST_F(DataPageTest, CommaFieldsAreWrittenWithPoint) {
    Machine(13, true);
    context.DecimalSeparator = ',';
    ScriptedUi ui;
    DataPageForm dialog(ui, context, shared);
    dialog.enterField(DataPageForm::FieldKey(0), "12.5");
    EXPECT_EQ(dialog.field(DataPageForm::FieldKey(0)), "12,5");
    dialog.run(DataPageForm::OkCommand);
    EXPECT_EQ(shared.Values[0], "12.5");
    EXPECT_EQ(Lines(dialog.panes()[1])[2], "#814=0000012500");
}

TEST_F(DataPageTest, TextWithoutEndLineOrBlockKeepsItsLines) {
    auto layout = *DataPageLayoutFor(13, false, 115);
    std::string text = Text({"$2", "G0X1."});
    auto block = ParseDataPageBlock(text, layout);
    auto lines = Lines(RebuildDataPageText(block, layout, std::vector<std::string>(14, "0"), 13));
    std::vector<std::string> head(lines.begin(), lines.begin() + 6);
    EXPECT_EQ(head, (std::vector<std::string>{"$2", "G0X1.", "", "", "$0", "A"}));
}

TEST_F(DataPageTest, LinesAfterTheBlockAreKept) {
    // Type 1: the simulation table after the registers stays; type 12: the four
    // RREG lines after the last "#" register are part of the block.
    auto layout1 = *DataPageLayoutFor(1, false, 115);
    std::string type1 = Text({"$3", "M99", "$0", "", "", "#813=0000000011", "#822=0000000020",
                              "////", "T10*01*0*01*0+00.0+00.0=00*0+00.0+00.0", "%"});
    auto lines1 = Lines(RebuildDataPageText(ParseDataPageBlock(type1, layout1), layout1,
                                            std::vector<std::string>(10, "1"), 1));
    EXPECT_EQ(lines1.size(), 5u + 10 + 3);
    EXPECT_EQ(lines1[15], "////");
    EXPECT_EQ(lines1[17], "%");

    auto layout12 = *DataPageLayoutFor(12, false, 115);
    std::vector<std::string> type12 = {"$2", "M99", "$0", "B"};
    for (int k = 0; k < 11; ++k) type12.push_back("#8" + std::to_string(14 + k) + "=0000000000");
    for (int k = 0; k < 4; ++k) type12.push_back("RREG=0000000002");
    type12.push_back("(END)");
    auto lines12 = Lines(RebuildDataPageText(ParseDataPageBlock(Text(type12), layout12), layout12,
                                             std::vector<std::string>(15, "3"), 12));
    EXPECT_EQ(lines12.size(), 4u + 15 + 2);
    EXPECT_EQ(lines12[18], "RREG=0000030000");
    EXPECT_EQ(lines12[19], "(END)");
    EXPECT_EQ(lines12[20], "%");
}

TEST_F(DataPageTest, EndLineOfSinglePathTypes) {
    // Types 11, 14, 16, 20 and 22 end at the last "M2" or "M02" line.
    auto layout = *DataPageLayoutFor(20, false, 115);
    auto block = ParseDataPageBlock(Text({"O1", "M02", "G0X1.", "M99"}), layout);
    EXPECT_EQ(block.endLine, 2);
    EXPECT_EQ(block.blockLine, 3);
}

TEST_F(DataPageTest, MachinesWithoutDataPageShowNothing) {
    Machine(7, false);
    ScriptedUi ui;
    DataPageForm dialog(ui, context, shared, Panes{"O1\r\n", "", ""});
    EXPECT_FALSE(dialog.hasDataPage());
    dialog.run(DataPageForm::OkCommand);
    EXPECT_EQ(dialog.panes()[0], "O1\r\n");
    EXPECT_FALSE(ReadDataPage(Panes{"$0\r\n", "", ""}, 7, false, shared));
}

}  // namespace
}  // namespace lathpad
