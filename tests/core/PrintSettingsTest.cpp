#include <gtest/gtest.h>

#include "base/MemorySettingsStore.h"
#include "print/PrintSettings.h"

using namespace lathpad;

namespace {

TEST(PrintSettings, FirstStartValues) {
    MemorySettingsStore store;
    const PrintOptions options = LoadPrintOptions(store);
    EXPECT_EQ(options.sendTextOnly, 0);
    EXPECT_EQ(options.leftMargin, 0);
    EXPECT_EQ(options.widthInChar, 80);
    EXPECT_EQ(options.heightInLines, 58);
    EXPECT_EQ(options.font.name, "MS Sans Serif");
    EXPECT_EQ(options.font.size, 8);
    EXPECT_NE(options.font.bold, 0);
}

TEST(PrintSettings, SavedValuesReadBackAndEditorColoursStayAsRead) {
    MemorySettingsStore store;
    WriteSetting(store, settings::PrintBackColor, "255");
    PrintOptions options = LoadPrintOptions(store);
    options.sendTextOnly = 1;
    options.leftMargin = 6;
    options.widthInChar = 133;
    options.heightInLines = 66;
    options.font.name = "DejaVu Sans Mono";
    options.font.size = 9.5;
    options.font.italic = -1;
    SavePrintOptions(store, options);

    const PrintOptions read = LoadPrintOptions(store);
    EXPECT_EQ(read.sendTextOnly, 1);
    EXPECT_EQ(read.leftMargin, 6);
    EXPECT_EQ(read.widthInChar, 133);
    EXPECT_EQ(read.heightInLines, 66);
    EXPECT_EQ(read.font.name, "DejaVu Sans Mono");
    EXPECT_EQ(read.font.size, 9.5);
    EXPECT_EQ(read.font.italic, -1);
    EXPECT_EQ(ReadSetting(store, settings::PrintBackColor), "255");
    EXPECT_EQ(ReadSetting(store, settings::PrintMainBackColor), "16777088");
}

TEST(PrintSettings, ValueThatIsNoNumberKeepsTheFirstStartValue) {
    MemorySettingsStore store;
    WriteSetting(store, settings::WidthInChar, "wide");
    WriteSetting(store, settings::HeightInLines, "");
    const PrintOptions options = LoadPrintOptions(store);
    EXPECT_EQ(options.widthInChar, 80);
    EXPECT_EQ(options.heightInLines, 58);
}

}  // namespace
