// Saving a program never loses one: every kind of file a save can land on, with what
// must be on disk afterwards and what the user is asked.

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>

#include "FaultyDisk.h"
#include "TestSupport.h"
#include "base/ScriptedUi.h"
#include "base/Text.h"
#include "editor/DocumentFiles.h"
#include "editor/ProgramFile.h"

namespace lathpad {
namespace {

namespace fs = std::filesystem;

constexpr const char* kOld = "O1(OLD)\r\nG0X1\r\n";
constexpr const char* kNew = "O1(NEW)\r\nG0X2\r\n";

// The folder a save happens in, and the fault put in for the case.
struct SaveScene {
    std::string folder;  // with a trailing separator
    test::FaultyDisk& disk;
    std::string path(const std::string& name) const { return folder + name; }
};

struct SaveTargetCase {
    const char* name;
    // Makes the files; returns the document's caption.
    std::function<std::string(SaveScene&)> prepare;
    bool untitled;
    std::vector<std::string> answers;  // "@caption" stands for the caption
    bool saved;
    // The questions asked, in order (their first lines); "@" stands for the caption
    // in upper case.
    std::vector<std::string> questions;
    // What the disk holds afterwards.
    std::function<void(const SaveScene&)> check;
};

std::string FirstLine(const std::string& text) { return text.substr(0, text.find('\n')); }

void ExpectContent(const std::string& path, const std::string& content) {
    EXPECT_EQ(test::ReadBytes(path), content) << path;
}

class SaveTargets : public ::testing::TestWithParam<SaveTargetCase> {
  protected:
    test::TempDir temp;
    test::FaultyDisk disk;
    ScriptedUi ui;
};

TEST_P(SaveTargets, KeepWhatIsOnDiskUnlessTheUserAgreed) {
    const SaveTargetCase& c = GetParam();
    SaveScene scene{temp.path() + "/", disk};
    std::string caption = c.prepare(scene);
    for (const auto& answer : c.answers) ui.addAnswer(answer == "@caption" ? caption : answer);

    Panes panes{kNew, "", ""};
    SaveResult result = SaveDocument(caption, c.untitled, panes, {}, ui, disk);
    EXPECT_EQ(result.saved, c.saved);

    std::vector<std::string> questions;
    for (const auto& shown : ui.shown()) {
        const Message& m = shown.message;
        if (m.buttons != Buttons::YesNo && m.buttons != Buttons::YesNoCancel) continue;
        questions.push_back(FirstLine(m.text));
        EXPECT_EQ(DefaultAnswer(m), Answer::No) << m.text;
    }
    std::vector<std::string> expected = c.questions;
    for (auto& text : expected)
        if (auto at = text.find('@'); at != std::string::npos)
            text.replace(at, 1, ToUpper(caption));
    EXPECT_EQ(questions, expected);
    c.check(scene);
}

std::string Plain(SaveScene& s) {
    test::WriteBytes(s.path("A.CNC"), kOld);
    fs::permissions(s.path("A.CNC"), fs::perms(0640));
    return s.path("A.CNC");
}

std::string Symlink(SaveScene& s) {
    fs::create_directory(s.path("real"));
    test::WriteBytes(s.path("real/A.CNC"), kOld);
    fs::create_symlink("real/A.CNC", s.path("LINK.CNC"));
    return s.path("LINK.CNC");
}

std::string HardLink(SaveScene& s) {
    test::WriteBytes(s.path("A.CNC"), kOld);
    fs::create_hard_link(s.path("A.CNC"), s.path("B.CNC"));
    return s.path("A.CNC");
}

std::string WriteProtected(SaveScene& s) {
    test::WriteBytes(s.path("A.CNC"), kOld);
    fs::permissions(s.path("A.CNC"), fs::perms(0444));
    s.disk.protect(s.path("A.CNC"));
    return s.path("A.CNC");
}

std::string ReadOnlyFolder(SaveScene& s) {
    test::WriteBytes(s.path("A.CNC"), kOld);
    s.disk.refuseNewFiles(s.folder);
    return s.path("A.CNC");
}

std::string NewFileInReadOnlyFolder(SaveScene& s) {
    s.disk.refuseNewFiles(s.folder);
    return s.path("A.CNC");
}

std::string ExistingUntitledName(SaveScene& s) {
    test::WriteBytes(s.path("Program1.CNC"), kOld);
    return s.path("Program1.CNC");
}

std::string FreeUntitledName(SaveScene& s) { return s.path("Program1.CNC"); }

std::vector<std::string> Names(const std::string& folder) {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder))
        names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

const char* kWriteProtected = "Disk is write protected! Try Again?";

INSTANTIATE_TEST_SUITE_P(
    Targets, SaveTargets,
    ::testing::Values(
        SaveTargetCase{"Plain",
                       Plain,
                       false,
                       {},
                       true,
                       {},
                       [](const SaveScene& s) {
                           ExpectContent(s.path("A.CNC"), kNew);
                           EXPECT_EQ(fs::status(s.path("A.CNC")).permissions(), fs::perms(0640));
                           EXPECT_EQ(Names(s.folder), std::vector<std::string>{"A.CNC"});
                       }},
        SaveTargetCase{"SymbolicLink",
                       Symlink,
                       false,
                       {},
                       true,
                       {},
                       [](const SaveScene& s) {
                           EXPECT_TRUE(fs::is_symlink(s.path("LINK.CNC")));
                           EXPECT_EQ(fs::read_symlink(s.path("LINK.CNC")), "real/A.CNC");
                           ExpectContent(s.path("real/A.CNC"), kNew);
                       }},
        SaveTargetCase{"HardLink",
                       HardLink,
                       false,
                       {},
                       true,
                       {},
                       [](const SaveScene& s) {
                           ExpectContent(s.path("A.CNC"), kNew);
                           ExpectContent(s.path("B.CNC"), kNew);
                           EXPECT_EQ(fs::hard_link_count(s.path("A.CNC")), 2u);
                           EXPECT_TRUE(fs::equivalent(s.path("A.CNC"), s.path("B.CNC")));
                           EXPECT_EQ(Names(s.folder), (std::vector<std::string>{"A.CNC", "B.CNC"}));
                       }},
        SaveTargetCase{"WriteProtectedRefused",
                       WriteProtected,
                       false,
                       {"no"},
                       false,
                       {kWriteProtected},
                       [](const SaveScene& s) {
                           ExpectContent(s.path("A.CNC"), kOld);
                           EXPECT_EQ(Names(s.folder), std::vector<std::string>{"A.CNC"});
                       }},
        SaveTargetCase{"WriteProtectedTriedAgain",
                       WriteProtected,
                       false,
                       {"yes", "no"},
                       false,
                       {kWriteProtected, kWriteProtected},
                       [](const SaveScene& s) { ExpectContent(s.path("A.CNC"), kOld); }},
        SaveTargetCase{"ReadOnlyFolder",
                       ReadOnlyFolder,
                       false,
                       {},
                       true,
                       {},
                       [](const SaveScene& s) {
                           ExpectContent(s.path("A.CNC"), kNew);
                           EXPECT_EQ(Names(s.folder), std::vector<std::string>{"A.CNC"});
                       }},
        SaveTargetCase{"NewFileInReadOnlyFolder",
                       NewFileInReadOnlyFolder,
                       false,
                       {"no"},
                       false,
                       {kWriteProtected},
                       [](const SaveScene& s) { EXPECT_TRUE(Names(s.folder).empty()); }},
        SaveTargetCase{"ExistingUntitledNameKept",
                       ExistingUntitledName,
                       true,
                       {"@caption", "no", ""},
                       false,
                       {"Do you want to replace the existing file '@' ?"},
                       [](const SaveScene& s) { ExpectContent(s.path("Program1.CNC"), kOld); }},
        SaveTargetCase{"ExistingUntitledNameReplacedOnYes",
                       ExistingUntitledName,
                       true,
                       {"@caption", "yes"},
                       true,
                       {"Do you want to replace the existing file '@' ?"},
                       [](const SaveScene& s) { ExpectContent(s.path("Program1.CNC"), kNew); }},
        SaveTargetCase{"FreeUntitledName",
                       FreeUntitledName,
                       true,
                       {"@caption"},
                       true,
                       {},
                       [](const SaveScene& s) { ExpectContent(s.path("Program1.CNC"), kNew); }}),
    [](const auto& info) { return std::string(info.param.name); });

// What a failed save says: the program's own words, then the file and the reason.
struct SaveFailureCase {
    const char* name;
    const char* target;  // saved to, in the folder that holds A.CNC
    std::function<void(SaveScene&)> fault;
    std::string text;  // "@" stands for the file's path
    const char* title;
    Icon icon;
    Buttons buttons;
};

class SaveFailures : public ::testing::TestWithParam<SaveFailureCase> {
  protected:
    test::TempDir temp;
    test::FaultyDisk disk;
    ScriptedUi ui;
};

TEST_P(SaveFailures, NameTheFileAndTheReasonAndLeaveItAlone) {
    const SaveFailureCase& c = GetParam();
    SaveScene scene{temp.path() + "/", disk};
    test::WriteBytes(scene.path("A.CNC"), kOld);
    c.fault(scene);
    std::string path = scene.path(c.target);

    Panes panes{kNew, "", ""};
    EXPECT_FALSE(WriteProgramFile(path, panes, ui, disk));
    ASSERT_EQ(ui.shown().size(), 1u);
    const Message& m = ui.shown()[0].message;
    std::string text = c.text;
    text.replace(text.find('@'), 1, path);
    EXPECT_EQ(m.text, text);
    EXPECT_EQ(m.title, c.title);
    EXPECT_EQ(m.icon, c.icon);
    EXPECT_EQ(m.buttons, c.buttons);
    ExpectContent(scene.path("A.CNC"), kOld);
    EXPECT_EQ(Names(scene.folder), std::vector<std::string>{"A.CNC"});
}

INSTANTIATE_TEST_SUITE_P(
    Faults, SaveFailures,
    ::testing::Values(
        SaveFailureCase{"FolderVanished", "gone/A.CNC", [](SaveScene&) {},
                        "Unexpected Open file error\n\ncannot write @: No such file or directory",
                        "File Open Error!", Icon::Critical, Buttons::Ok},
        SaveFailureCase{"DiskFull", "A.CNC", [](SaveScene& s) { s.disk.limitSpace(s.folder, 3); },
                        "cannot write @: No space left on device", "LATHPAD", Icon::Warning,
                        Buttons::Ok},
        SaveFailureCase{"NotReady", "A.CNC", [](SaveScene& s) { s.disk.unplug(EIO); },
                        "Disk not ready! Try again?\n\ncannot write @: Input/output error",
                        "File Open Error!", Icon::Critical, Buttons::YesNo},
        SaveFailureCase{"WriteProtected", "A.CNC",
                        [](SaveScene& s) { s.disk.protect(s.path("A.CNC")); },
                        "Disk is write protected! Try Again?\n\ncannot write @: Permission denied",
                        "File Open Error!", Icon::Critical, Buttons::YesNo}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace lathpad
