#include <gtest/gtest.h>

#include "base/MemorySettingsStore.h"
#include "base/Settings.h"

using namespace lathpad;

TEST(Settings, AFreshUserGetsTheDefaults) {
    MemorySettingsStore store;
    AppSettings values;
    LoadSettings(store, values);
    EXPECT_EQ(values.mainPlace.left, 600);
    EXPECT_EQ(values.mainPlace.top, 600);
    EXPECT_EQ(values.mainPlace.height, 5200);
    EXPECT_EQ(values.mainPlace.width, 8070);
    EXPECT_EQ(values.mainWindowState, WindowNormal);
    EXPECT_EQ(values.editorWindowState, WindowMaximized);
    EXPECT_EQ(values.editorFont.name, "Arial");
    EXPECT_EQ(values.editorFont.size, 12);
    EXPECT_EQ(values.editorFont.bold, -1);
    EXPECT_EQ(values.editorFont.foreColor, 0);
    EXPECT_EQ(values.editorFont.backColor, 16776960);
    EXPECT_EQ(values.editorFont.mainBackColor, 16777088);
    EXPECT_EQ(values.defaultFileExt, ".CNC");
    EXPECT_EQ(values.defaultFileSpec, "*.CNC");
    EXPECT_EQ(values.print.font.name, "MS Sans Serif");
    EXPECT_EQ(values.print.font.size, 8);
    EXPECT_EQ(values.print.widthInChar, 80);
    EXPECT_EQ(values.print.heightInLines, 58);
}

TEST(Settings, PartialOrDamagedValuesKeepWhatTheyCannotSay) {
    MemorySettingsStore store;
    WriteSetting(store, settings::Position, "10,20");
    WriteSetting(store, settings::FontSize, "big");
    WriteSetting(store, settings::ChildWindowState, "x1");
    AppSettings values;
    values.editorFont.size = 9;
    values.editorWindowState = 0;
    LoadSettings(store, values);
    EXPECT_EQ(values.mainPlace.left, 10);
    EXPECT_EQ(values.mainPlace.top, 20);
    EXPECT_EQ(values.mainPlace.height, 5200);
    EXPECT_EQ(values.mainPlace.width, 8070);
    EXPECT_EQ(values.editorFont.size, 9);
    EXPECT_EQ(values.editorWindowState, 0);

    WriteSetting(store, settings::Position, "a,b,c,d");
    LoadSettings(store, values);
    EXPECT_EQ(values.mainPlace.left, 0);  // coordinates follow the leading-number rule
}

TEST(Settings, SavingKeepsTheLastNormalPositionOfAMaximisedWindow) {
    MemorySettingsStore store;
    AppSettings values;
    LoadSettings(store, values);
    values.mainPlace = {100, 200, 3000, 4000.5};
    values.mainWindowState = WindowMaximized;
    SaveSettings(store, values, false);
    EXPECT_FALSE(store.contains(settings::MainSection, "Position"));
    EXPECT_EQ(ReadSetting(store, settings::MDIWindowState), "2");

    SaveSettings(store, values, true);
    EXPECT_EQ(ReadSetting(store, settings::Position), "100,200,3000,4000.5");
    AppSettings reread;
    LoadSettings(store, reread);
    EXPECT_EQ(reread.mainPlace.width, 4000.5);
    EXPECT_EQ(reread.editorFont.bold, -1);
    EXPECT_EQ(ReadSetting(store, settings::BackColor), "16776960");
}

TEST(Settings, FontSizesAreStoredAsTyped) {
    MemorySettingsStore store;
    AppSettings values;
    values.editorFont.size = 10.2f;
    values.print.font.size = 8.7f;
    SaveSettings(store, values, true);
    SavePrintFont(store, values.print.font);
    EXPECT_EQ(ReadSetting(store, settings::FontSize), "10.2");
    EXPECT_EQ(ReadSetting(store, settings::PrintFontSize), "8.7");
}

TEST(Settings, NumberedKeys) {
    EXPECT_EQ(settings::RecentFile(3).key, "RecentFile3");
    EXPECT_EQ(settings::RecentFile(10).key, "RecentFile10");
    EXPECT_EQ(settings::SwCodesPort(12).key, "SwCodesPort12");
    EXPECT_EQ(settings::PortDeviceDefault(1), "/dev/ttyS0");
}
