#include <gtest/gtest.h>

#include "app/RecentFiles.h"
#include "base/MemorySettingsStore.h"

using namespace lathpad;

TEST(RecentFiles, KeepsTheNineMostRecentNewestFirst) {
    MemorySettingsStore store;
    EXPECT_TRUE(RecentFiles(store).empty());
    for (int i = 1; i <= 10; ++i) NoteRecentFile(store, "/cnc/P" + std::to_string(i) + ".CNC");

    auto files = RecentFiles(store);
    ASSERT_EQ(files.size(), 9u);
    EXPECT_EQ(files.front(), "/cnc/P10.CNC");
    EXPECT_EQ(files.back(), "/cnc/P2.CNC");
    EXPECT_FALSE(store.contains(settings::RecentSection, "RecentFile10"));
}

TEST(RecentFiles, NotingAListedFileKeepsItsPlaceAddingMovesItToTheTop) {
    MemorySettingsStore store;
    for (const char* path : {"/a", "/b", "/c", "/d"}) NoteRecentFile(store, path);
    NoteRecentFile(store, "/b");
    EXPECT_EQ(RecentFiles(store), (std::vector<std::string>{"/d", "/c", "/b", "/a"}));

    AddRecentFile(store, "/b");  // chosen from the menu
    EXPECT_EQ(RecentFiles(store), (std::vector<std::string>{"/b", "/d", "/c", "/a"}));

    NoteRecentFile(store, "/B");  // another file on this file system
    EXPECT_EQ(RecentFiles(store).front(), "/B");
}

TEST(RecentFiles, ATenthEntryWrittenElsewhereIsReadButNotKept) {
    MemorySettingsStore store;
    WriteSetting(store, settings::RecentFile(10), "/tenth");
    AddRecentFile(store, "/new");
    EXPECT_EQ(ReadSetting(store, settings::RecentFile(1)), "/new");
    EXPECT_EQ(ReadSetting(store, settings::RecentFile(2)), "");
    EXPECT_EQ(RecentFiles(store), (std::vector<std::string>{"/new"}));
}
