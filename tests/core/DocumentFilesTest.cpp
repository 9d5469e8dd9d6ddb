// Choosing files to open and names to save under, saving, and the close question.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "TestSupport.h"
#include "base/ScriptedUi.h"
#include "base/Text.h"
#include "editor/CloseQuestion.h"
#include "editor/DocumentFiles.h"

namespace lathpad {
namespace {

namespace fs = std::filesystem;

std::string Read(const fs::path& path) { return test::ReadBytes(path.string()); }

class DocumentFilesTest : public ::testing::Test {
  protected:
    void SetUp() override {
        root = tempDir.path();
        fs::create_directories(root);
        existing = (root / "EXISTING.CNC").string();
        std::ofstream(existing) << "O1\r\n";
        start = (root / "Program1.CNC").string();
    }

    test::TempDir tempDir;
    fs::path root;
    std::string existing;
    std::string start;
    FileDialogDefaults defaults;
    ScriptedUi ui;
};

TEST_F(DocumentFilesTest, OpenDialogAddsTheDefaultSpecWhenTheListLacksIt) {
    FileChoice choice = OpenFileChoice(OpenProgramTitle, defaults);
    EXPECT_EQ(choice.title, "Open File -Choose a CNC File to Edit");
    EXPECT_EQ(choice.firstFilter, 2);
    EXPECT_EQ(choice.defaultExtension, ".CNC");
    ASSERT_EQ(choice.filters.size(), 6u);
    EXPECT_EQ(choice.filters[2],
              (std::pair<std::string, std::string>{"LATHPAD Files (*.cnc)", "*.cnc"}));
    EXPECT_EQ(choice.filters[5], (std::pair<std::string, std::string>{"*.CNC", "*.CNC"}));

    const FileDialogDefaults nc{".NC", "*.nc"};
    FileChoice open = OpenFileChoice(OpenProgramTitle, nc);
    EXPECT_EQ(open.filters.size(), 5u);
    EXPECT_EQ(open.defaultExtension, ".NC");

    FileChoice save = SaveFileChoice(SaveProgramTitle, start, nc);
    EXPECT_EQ(save.filters.size(), 4u);
    EXPECT_EQ(save.initialPath, start);
    EXPECT_EQ(save.firstFilter, 2);
    EXPECT_EQ(save.defaultExtension, ".NC");
}

struct SaveAsCase {
    const char* name;
    std::vector<std::string> answers;  // "@existing", "@new" and "@start" stand for paths
    bool accepted;
    const char* result;  // "@..." path expected in `path`
    int replaceQuestions;
};

class SaveAsRules : public DocumentFilesTest, public ::testing::WithParamInterface<SaveAsCase> {};

TEST_P(SaveAsRules, ReplacingAnotherFileNeedsAYes) {
    auto resolve = [&](const std::string& token) {
        if (token == "@existing") return existing;
        if (token == "@new") return (root / "NEW.CNC").string();
        if (token == "@start") return start;
        return token;
    };
    std::ofstream(start) << "old\r\n";  // the document's own file exists too
    for (const auto& answer : GetParam().answers) ui.addAnswer(resolve(answer));
    std::string path = start;
    EXPECT_EQ(ChooseSaveAsName(path, SaveProgramTitle, defaults, ui), GetParam().accepted);
    EXPECT_EQ(path, resolve(GetParam().result));

    int questions = 0;
    for (const auto& shown : ui.shown()) {
        if (shown.message.buttons != Buttons::YesNoCancel) continue;
        ++questions;
        EXPECT_EQ(shown.message.text,
                  "Do you want to replace the existing file '" + ToUpper(existing) + "' ?");
        EXPECT_EQ(shown.message.icon, Icon::Question);
        EXPECT_EQ(DefaultAnswer(shown.message), Answer::No);
        EXPECT_EQ(shown.message.title, "LATHPAD");
    }
    EXPECT_EQ(questions, GetParam().replaceQuestions);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SaveAsRules,
    ::testing::Values(SaveAsCase{"SameName", {"@start"}, true, "@start", 0},
                      SaveAsCase{"NewFile", {"@new"}, true, "@new", 0},
                      SaveAsCase{"ReplaceYes", {"@existing", "yes"}, true, "@existing", 1},
                      SaveAsCase{"ReplaceNoThenNew", {"@existing", "no", "@new"}, true, "@new", 1},
                      SaveAsCase{"ReplaceCancel", {"@existing", "cancel"}, false, "@start", 1},
                      SaveAsCase{"DialogCancelled", {""}, false, "@start", 0}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(DocumentFilesTest, SavingWritesTheJoinedPanesWithLineEnds) {
    Panes panes{"O1\r\nG0", "$2\r\nG1", "%"};
    SaveResult saved = SaveDocument(existing, false, panes, defaults, ui);
    EXPECT_TRUE(saved.saved);
    EXPECT_EQ(saved.path, existing);
    EXPECT_EQ(Read(existing), "O1\r\nG0\r\n$2\r\nG1\r\n%");
    EXPECT_EQ(panes, (Panes{"O1\r\nG0\r\n", "$2\r\nG1\r\n", "%"}));
    EXPECT_TRUE(ui.shown().empty());

    // An untitled document asks for its name first; cancelling saves nothing.
    SaveResult cancelled = SaveDocument(start, true, panes, defaults, ui);
    EXPECT_FALSE(cancelled.saved);
    EXPECT_FALSE(fs::exists(start));
    EXPECT_EQ(ui.shown().back().message.title, "Save CNC File As...");
}

struct CloseCase {
    const char* answer;
    bool saveSucceeds;
    bool mayClose;
    int saves;
};

class CloseDecision : public ::testing::TestWithParam<CloseCase> {};

TEST_P(CloseDecision, ModifiedDocumentsAskFirst) {
    ScriptedUi ui({GetParam().answer});
    int saves = 0;
    bool mayClose = MayCloseDocument("/p/A.CNC", true, "LATHPAD", ui, [&] {
        ++saves;
        return GetParam().saveSucceeds;
    });
    EXPECT_EQ(mayClose, GetParam().mayClose);
    EXPECT_EQ(saves, GetParam().saves);
    ASSERT_EQ(ui.shown().size(), 1u);
    const Message& m = ui.shown()[0].message;
    EXPECT_EQ(m.text, "The text in [/p/A.CNC] has changed.\r\nDo you want to save the changes?");
    EXPECT_EQ(m.title, "LATHPAD");
    EXPECT_EQ(m.icon, Icon::Warning);
    EXPECT_EQ(m.buttons, Buttons::YesNoCancel);
}

INSTANTIATE_TEST_SUITE_P(Answers, CloseDecision,
                         ::testing::Values(CloseCase{"yes", true, true, 1},
                                           CloseCase{"yes", false, false, 1},
                                           CloseCase{"no", true, true, 0},
                                           CloseCase{"cancel", true, false, 0}));

TEST(CloseDecisionUnmodified, ClosesWithoutAQuestion) {
    ScriptedUi ui;
    EXPECT_TRUE(MayCloseDocument("/p/A.CNC", false, "LATHPAD", ui, [] { return false; }));
    EXPECT_TRUE(ui.shown().empty());
}

}  // namespace
}  // namespace lathpad
