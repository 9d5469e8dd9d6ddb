// The simulation tool table of machine type 1 and its window.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "TestSupport.h"
#include "base/FileMessages.h"
#include "base/ScriptedUi.h"
#include "datapage/SimBitForm.h"
#include "datapage/SimForm.h"
#include "datapage/SimulationData.h"

namespace lathpad {
namespace {

namespace fs = std::filesystem;

using test::Lines;

class SimulationDataTest : public ::testing::Test {
  protected:
    void SetUp() override {
        context_.MachineType = 1;
        folder_ = fs::temp_directory_path() / ("lathpad-sim-" + std::to_string(::getpid()));
        fs::create_directories(folder_);
        context_.AppFolder = folder_.string() + "/";
    }
    void TearDown() override { fs::remove_all(folder_); }
    void WriteDataFiles() {
        std::ofstream(folder_ / HolderFileName) << "00 none\r\n01 holder one\r\n02 holder two\r\n";
        std::ofstream(folder_ / ToolBitFileName)
            << "00 none\r\n01 bit one\r\n02 bit two\r\n03 bit three\r\n";
    }

    ScriptedUi ui_;
    fs::path folder_;
    FormContext context_;
};

const char* Pane =
    "$3\r\nM99\r\n$0\r\n\r\n\r\n#813=0000000011\r\n#822=0000000020\r\n"
    "///////\r\n"
    "T10*01*0*02*0+12.5-03.0=00*0+00.0+00.0\r\n"
    "****************T12*02*1*01*1+01.0+02.0=03*0+00.5+00.5\r\n"
    "%\r\n";

TEST_F(SimulationDataTest, ReadsEntriesAfterDataPage) {
    auto table = ReadSimulationTable(Pane);
    ASSERT_TRUE(table);
    EXPECT_EQ(table->head.size(), 7u);
    EXPECT_EQ(table->entries[0], "T10*01*0*02*0+12.5-03.0=00*0+00.0+00.0");
    EXPECT_EQ(table->entries[2], "T12*02*1*01*1+01.0+02.0=03*0+00.5+00.5");
    EXPECT_TRUE(table->entries[1].empty());
    EXPECT_TRUE(table->endMark);
    EXPECT_FALSE(ReadSimulationTable("$3\r\nM99\r\n"));
    EXPECT_FALSE(ReadSimulationTable(""));
}

TEST_F(SimulationDataTest, LongPaneKeepsEveryLine) {
    std::string pane;
    for (int k = 0; k < 10050; ++k) pane += "G1X" + std::to_string(k) + ".\r\n";
    auto table = ReadSimulationTable(pane + Pane);
    ASSERT_TRUE(table);
    EXPECT_EQ(table->head.size(), 10057u);
    EXPECT_EQ(table->entries[0], "T10*01*0*02*0+12.5-03.0=00*0+00.0+00.0");
}

TEST_F(SimulationDataTest, InchPositionsShowDividedByTenAndStoreBack) {
    std::string entry = "T10*01*0*02*0+12.5-03.0=00*0+00.0+00.0";
    std::string shown = SimEntryToDisplay(entry, false);
    EXPECT_EQ(shown, "T10*01*0*02*0+1.25-0.30=00*0+0.00+0.00");
    EXPECT_EQ(SimEntryToStored(shown, false), entry);
    EXPECT_EQ(SimEntryToDisplay(entry, true), entry);
}

TEST_F(SimulationDataTest, WritesUsedEntriesWithMarkers) {
    SimTable table;
    table.head = {"$3", "$0"};
    for (int k = 0; k < 8; ++k)
        table.entries[static_cast<std::size_t>(k * 2)] = "T" + std::to_string(10 + k * 2) + "*01";
    auto lines = Lines(WriteSimulationTable(table));
    ASSERT_EQ(lines.size(), 2u + 1 + 8);
    EXPECT_EQ(lines[2], std::string(87, '/'));
    for (int k = 0; k < 8; ++k) {
        bool marked = lines[static_cast<std::size_t>(3 + k)].rfind(std::string(16, '*'), 0) == 0;
        EXPECT_EQ(marked, k == 6) << k;
    }
}

TEST_F(SimulationDataTest, WindowEditsEntriesAndDropsEmptyHolders) {
    WriteDataFiles();
    SimForm window(ui_, context_, *ReadSimulationTable(Pane));
    ASSERT_TRUE(window.dataFilesRead());
    EXPECT_EQ(window.field(SimForm::FirstBitXField), "+1.25");
    EXPECT_EQ(window.option(SimForm::HolderList), 1);
    EXPECT_EQ(window.option(SimForm::FirstBitList), 2);

    window.chooseOption(SimForm::PositionList, 2);  // T12
    EXPECT_EQ(window.field(SimForm::HolderSideField), "1");
    window.chooseOption(SimForm::HolderList, 0);  // holder 00: the position is left out

    window.chooseOption(SimForm::PositionList, 5);  // T15, a new entry
    window.chooseOption(SimForm::HolderList, 2);
    window.chooseOption(SimForm::FirstBitList, 3);
    window.enterField(SimForm::FirstBitHandField, "7");
    window.enterField(SimForm::FirstBitXField, "2.5");
    EXPECT_EQ(window.currentEntry(), "T15*02*0*03*1+2.50+0.00=00*0+0.00+0.00");
    window.run(SimForm::OkCommand);

    auto lines = Lines(window.output());
    std::vector<std::string> tail(lines.begin() + 7, lines.end());
    EXPECT_EQ(tail, (std::vector<std::string>{std::string(87, '/'),
                                              "T10*01*0*02*0+12.5-03.0=00*0+00.0+00.0",
                                              "T15*02*0*03*1+25.0+00.0=00*0+00.0+00.0", "%"}));
}

TEST_F(SimulationDataTest, MissingDataFilesAreReportedAndNothingWritten) {
    SimForm window(ui_, context_, *ReadSimulationTable(Pane));
    EXPECT_FALSE(window.checkDataFiles());
    ASSERT_EQ(ui_.shown().size(), 1u);
    EXPECT_EQ(ui_.shown()[0].message.text, "Simulation Data Files Are Missing\r\n" +
                                               context_.AppFolder + "QX-SIMDAT.TXT\r\n" +
                                               context_.AppFolder + "BIT-DAT.TXT");
    window.run(SimForm::OkCommand);
    EXPECT_EQ(window.output(), "");
}

TEST_F(SimulationDataTest, ToolBitFileIsEditedAndSaved) {
    WriteDataFiles();
    SimBitForm bits(ui_, context_);
    EXPECT_EQ(bits.field(SimBitForm::ToolBitsField),
              "00 none\r\n01 bit one\r\n02 bit two\r\n03 bit three");
    bits.setField(SimBitForm::ToolBitsField, "00 none\r\n01 new bit");
    bits.run(SimBitForm::SaveCommand);
    EXPECT_TRUE(bits.closed());
    std::ifstream in(folder_ / ToolBitFileName, std::ios::binary);
    std::string saved((std::istreambuf_iterator<char>(in)), {});
    EXPECT_EQ(saved, "00 none\r\n01 new bit\r\n");
}

TEST_F(SimulationDataTest, ASaveThatFailsNamesTheFileAndTheReason) {
    context_.AppFolder = folder_.string() + "/gone/";
    SimBitForm bits(ui_, context_);
    bits.setField(SimBitForm::ToolBitsField, "00 none");
    bits.run(SimBitForm::SaveCommand);
    EXPECT_FALSE(bits.closed());
    ASSERT_EQ(ui_.shown().size(), 1u);
    EXPECT_EQ(ui_.shown()[0].message.text,
              WithReason("Can't save the data file!", "cannot write " + context_.AppFolder +
                                                          ToolBitFileName +
                                                          ": No such file or directory"));
}

}  // namespace
}  // namespace lathpad
