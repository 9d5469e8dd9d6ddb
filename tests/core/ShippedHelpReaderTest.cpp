// Every help file the program ships for a machine type, and the editor's help, is
// there and reads as a caption and its sections.

#include <gtest/gtest.h>

#include <set>

#include "base/ScriptedUi.h"
#include "help/HelpFile.h"
#include "machine/MachineTypes.h"

using namespace lathpad;

namespace {

TEST(ShippedHelpFiles, EveryMachineTypeHasACompleteHelpFile) {
    std::set<std::string> checked;
    for (int type = 1; type <= MachineTypeCount; ++type) {
        if (type == OtherMachineType) continue;  // named after the user's own machine
        std::string name = HelpFileName(HelpKind::Codes, type, "");
        if (!checked.insert(name).second) continue;
        SCOPED_TRACE(name);
        ScriptedUi ui;
        LoadedHelp help = LoadHelpFile(LATHPAD_SHIPPED_DATA_DIR, HelpKind::Codes, type, "", ui);
        ASSERT_TRUE(help.loaded);
        EXPECT_TRUE(ui.shown().empty());
        EXPECT_FALSE(help.text.caption.empty());
        EXPECT_FALSE(help.text.mCodes.empty());
        EXPECT_FALSE(help.text.gCodes.empty());
        EXPECT_NE(help.text.toolShifts, NoToolShiftsText);
    }
    EXPECT_EQ(checked.size(), 26u);  // MGH01 ... MGH25 and FANUC
}

TEST(ShippedHelpFiles, EditorHelpIsThere) {
    ScriptedUi ui;
    LoadedHelp help = LoadHelpFile(LATHPAD_SHIPPED_DATA_DIR, HelpKind::Editor, 1, "", ui);
    ASSERT_TRUE(help.loaded);
    EXPECT_FALSE(help.text.caption.empty());
    EXPECT_FALSE(help.text.mCodes.empty());
}

}  // namespace
