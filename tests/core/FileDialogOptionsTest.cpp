// The default extension and pattern asked for in input boxes, and cutting a document's
// path for a change of folder.

#include <gtest/gtest.h>

#include "base/ScriptedUi.h"
#include "dialogs/FileDialogOptions.h"

namespace lathpad {
namespace {

TEST(FileDialogOptionsTest, DefaultExtensionAnswers) {
    struct Case {
        const char* answer;
        const char* stored;
    };
    for (const Case& c : {Case{"TXT", ".TXT"}, Case{".NC", ".NC"}, Case{"", ".CNC"}}) {
        ScriptedUi ui({c.answer});
        EXPECT_EQ(AskDefaultFileExt(ui, ".MIN"), c.stored) << c.answer;
        ASSERT_EQ(ui.shown().size(), 1u);
        EXPECT_EQ(ui.shown()[0].message.text,
                  "Input the file extention to use as default?\r\nExample  .CNC");
        EXPECT_EQ(ui.shown()[0].message.title, "LATHPAD");
    }
}

TEST(FileDialogOptionsTest, DefaultSpecAnswers) {
    struct Case {
        const char* answer;
        const char* stored;
    };
    for (const Case& c : {Case{"*.CNC;*.TXT", "*.CNC;*.TXT"}, Case{"", "*.CNC"}}) {
        ScriptedUi ui({c.answer});
        EXPECT_EQ(AskDefaultFileSpec(ui, "*.NC"), c.stored) << c.answer;
        EXPECT_EQ(ui.texts(), std::vector<std::string>{
                                  "Input the file Spec to use as default?\r\nExample  *.CNC  or  "
                                  "*.CNC;*.TXT"});
    }
}

TEST(FileDialogOptionsTest, AnUnansweredBoxKeepsTheProposal) {
    ScriptedUi ui;
    EXPECT_EQ(AskDefaultFileExt(ui, ".MIN"), ".MIN");
    EXPECT_EQ(AskDefaultFileSpec(ui, "*.NC"), "*.NC");
}

TEST(FileDialogOptionsTest, SplitsACaptionAtItsLastSeparator) {
    struct Case {
        const char* caption;
        const char* folder;
        const char* name;
    };
    for (const Case& c : {Case{"/cnc/A/PART.CNC", "/cnc/A/", "PART.CNC"},
                          Case{"/PART.CNC", "/", "PART.CNC"}, Case{"Program1", "", "Program1"}}) {
        CaptionParts parts = SplitCaption(c.caption);
        EXPECT_EQ(parts.folder, c.folder);
        EXPECT_EQ(parts.name, c.name);
    }
}

}  // namespace
}  // namespace lathpad
