// The one safe write: what reaches the disk, what stays when writing fails (a full
// disk, a write-protected file, a drive that is not ready), and the receive file
// built on it.

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>

#include "FaultyDisk.h"
#include "TestSupport.h"
#include "base/FileIO.h"
#include "comm/ReceiveFile.h"

namespace lathpad {
namespace {

namespace fs = std::filesystem;
using Status = WriteFileResult::Status;
using Phase = WriteFileResult::Phase;

class SafeWriteTest : public ::testing::Test {
  protected:
    std::string file(const std::string& name, const std::string& content) {
        std::string path = temp.file(name);
        test::WriteBytes(path, content);
        return path;
    }
    // The names in the folder: no temporary or safety file may stay behind.
    std::vector<std::string> folderNames() const {
        std::vector<std::string> names;
        for (const auto& entry : fs::directory_iterator(temp.path()))
            names.push_back(entry.path().filename().string());
        std::sort(names.begin(), names.end());
        return names;
    }
    std::string folder() const { return temp.path() + "/"; }

    test::TempDir temp;
    test::FaultyDisk disk;
};

TEST_F(SafeWriteTest, ReplacesTheContentAndKeepsThePermissions) {
    std::string path = file("A.CNC", "old content\r\n");
    fs::permissions(path, fs::perms(0640));
    EXPECT_TRUE(WriteFileAtomically(path, "new\r\n", disk).ok());
    EXPECT_EQ(test::ReadBytes(path), "new\r\n");
    EXPECT_EQ(fs::status(path).permissions(), fs::perms(0640));
    EXPECT_EQ(folderNames(), std::vector<std::string>{"A.CNC"});
}

TEST_F(SafeWriteTest, ANewFileGetsTheUsualPermissions) {
    std::string path = folder() + "NEW.CNC";
    EXPECT_TRUE(WriteFileAtomically(path, "O1\r\n", disk).ok());
    EXPECT_EQ(static_cast<unsigned>(fs::status(path).permissions()), disk.newFileMode());
}

TEST_F(SafeWriteTest, AFullDiskLeavesTheOldFileWholeAndNamesTheReason) {
    std::string path = file("A.CNC", "old\r\n");
    disk.limitSpace(folder(), 4);
    WriteFileResult result = WriteFileAtomically(path, "a much longer program\r\n", disk);
    EXPECT_EQ(result.status, Status::DiskFull);
    EXPECT_EQ(result.phase, Phase::Write);
    EXPECT_EQ(result.reason, "cannot write " + path + ": No space left on device");
    EXPECT_EQ(test::ReadBytes(path), "old\r\n");
    EXPECT_EQ(folderNames(), std::vector<std::string>{"A.CNC"});
}

TEST_F(SafeWriteTest, AWriteProtectedFileIsRefusedBeforeAnythingIsWritten) {
    std::string path = file("A.CNC", "old\r\n");
    disk.protect(path);
    WriteFileResult result = WriteFileAtomically(path, "new\r\n", disk);
    EXPECT_EQ(result.status, Status::AccessDenied);
    EXPECT_EQ(result.phase, Phase::Open);
    EXPECT_EQ(result.reason, "cannot write " + path + ": Permission denied");
    EXPECT_EQ(test::ReadBytes(path), "old\r\n");
    EXPECT_EQ(folderNames(), std::vector<std::string>{"A.CNC"});
}

TEST_F(SafeWriteTest, ADriveThatIsNotReadyIsToldApart) {
    disk.unplug(EIO);
    WriteFileResult result = WriteFileAtomically(folder() + "A.CNC", "new\r\n", disk);
    EXPECT_EQ(result.status, Status::NotReady);
    EXPECT_EQ(result.phase, Phase::Open);
}

TEST_F(SafeWriteTest, AMissingFolderIsAnotherFailureWithItsReason) {
    std::string path = folder() + "gone/A.CNC";
    WriteFileResult result = WriteFileAtomically(path, "new\r\n", disk);
    EXPECT_EQ(result.status, Status::Failed);
    EXPECT_EQ(result.phase, Phase::Open);
    EXPECT_EQ(result.reason, "cannot write " + path + ": No such file or directory");
}

TEST_F(SafeWriteTest, AFolderIsNeverWrittenOver) {
    fs::create_directory(folder() + "DIR.CNC");
    WriteFileResult result = WriteFileAtomically(folder() + "DIR.CNC", "new\r\n", disk);
    EXPECT_EQ(result.status, Status::Failed);
    EXPECT_TRUE(fs::is_directory(folder() + "DIR.CNC"));
}

TEST_F(SafeWriteTest, ADeviceIsWrittenAsItIsNotReplaced) {
    EXPECT_TRUE(WriteFileAtomically("/dev/null", "O1\r\n", disk).ok());
    EXPECT_TRUE(fs::is_character_file("/dev/null"));
}

TEST_F(SafeWriteTest, ALoopOfLinksFailsWithItsReason) {
    fs::create_symlink("B.CNC", folder() + "A.CNC");
    fs::create_symlink("A.CNC", folder() + "B.CNC");
    WriteFileResult result = WriteFileAtomically(folder() + "A.CNC", "new\r\n", disk);
    EXPECT_EQ(result.status, Status::Failed);
    EXPECT_EQ(result.reason,
              "cannot write " + folder() + "A.CNC: Too many levels of symbolic links");
    EXPECT_TRUE(fs::is_symlink(folder() + "A.CNC"));
}

TEST_F(SafeWriteTest, ADanglingLinkCreatesTheFileItNames) {
    fs::create_directory(folder() + "real");
    fs::create_symlink("real/A.CNC", folder() + "LINK.CNC");
    EXPECT_TRUE(WriteFileAtomically(folder() + "LINK.CNC", "new\r\n", disk).ok());
    EXPECT_TRUE(fs::is_symlink(folder() + "LINK.CNC"));
    EXPECT_EQ(test::ReadBytes(folder() + "real/A.CNC"), "new\r\n");
}

// A hard-linked file is rewritten in place; when the disk fills up half-way the
// old content comes back from the safety copy.
TEST_F(SafeWriteTest, AFullDiskDuringAnInPlaceRewritePutsTheOldContentBack) {
    std::string path = file("A.CNC", "old program\r\n");
    fs::create_hard_link(path, folder() + "B.CNC");
    disk.limitSpace(path, 3);  // only the file itself is short of space
    WriteFileResult result =
        WriteFileAtomically(path, "a program that needs more room than it has\r\n", disk);
    EXPECT_EQ(result.status, Status::DiskFull);
    EXPECT_EQ(result.reason, "cannot write " + path + ": No space left on device");
    EXPECT_EQ(test::ReadBytes(path), "old program\r\n");
    EXPECT_EQ(fs::hard_link_count(path), 2u);
    EXPECT_EQ(folderNames(), (std::vector<std::string>{"A.CNC", "B.CNC"}));
}

TEST_F(SafeWriteTest, AFailedAppendLeavesWhatWasAppendedBefore) {
    std::string path = folder() + "R.CNC";
    disk.limitSpace(folder(), 8);
    SafeWriter writer(disk);
    ASSERT_TRUE(writer.open(path).ok());
    EXPECT_TRUE(writer.append("O1\r\n").ok());
    WriteFileResult full = writer.append("X123456\r\n");
    EXPECT_EQ(full.status, Status::DiskFull);
    EXPECT_EQ(writer.size(), 4u);
    EXPECT_TRUE(writer.append("X1\r\n").ok());  // the space the cut line took is free again
    EXPECT_TRUE(writer.commit().ok());
    EXPECT_EQ(test::ReadBytes(path), "O1\r\nX1\r\n");
}

TEST_F(SafeWriteTest, NothingChangesOnDiskUntilCommitAndAbortDropsTheNewContent) {
    std::string path = file("A.CNC", "old\r\n");
    {
        SafeWriter writer(disk);
        ASSERT_TRUE(writer.open(path).ok());
        EXPECT_TRUE(writer.replacesFile());
        ASSERT_TRUE(writer.append("new\r\n").ok());
        EXPECT_EQ(test::ReadBytes(path), "old\r\n");
        writer.abort();
    }
    EXPECT_EQ(test::ReadBytes(path), "old\r\n");
    EXPECT_EQ(folderNames(), std::vector<std::string>{"A.CNC"});
}

// The receive file: an existing program is replaced only once a complete line came.
struct ReceiveCase {
    const char* name;
    std::vector<std::string> lines;
    std::string stored;
};

class ReceiveFileTest : public SafeWriteTest, public ::testing::WithParamInterface<ReceiveCase> {};

TEST_P(ReceiveFileTest, ReplacesTheOldProgramOnlyWithReceivedLines) {
    std::string path = file("FromComm.CNC", "O9\r\nOLD\r\n");
    ReceiveFile receive(disk);
    ASSERT_TRUE(receive.create(path).ok());
    for (const auto& line : GetParam().lines) ASSERT_TRUE(receive.writeLine(line));
    EXPECT_EQ(test::ReadBytes(path), "O9\r\nOLD\r\n");  // not before the end
    EXPECT_TRUE(receive.commit());
    EXPECT_EQ(test::ReadBytes(path), GetParam().stored);
    EXPECT_EQ(folderNames(), std::vector<std::string>{"FromComm.CNC"});
}

INSTANTIATE_TEST_SUITE_P(Lines, ReceiveFileTest,
                         ::testing::Values(ReceiveCase{"NoLine", {}, "O9\r\nOLD\r\n"},
                                           ReceiveCase{"OneLine", {"O1"}, "O1\r\n"},
                                           ReceiveCase{"AnEmptyLineCounts", {""}, "\r\n"},
                                           ReceiveCase{"Lines", {"O1", "X1"}, "O1\r\nX1\r\n"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(SafeWriteTest, AReceiveIntoANewFileCreatesItEvenWithoutALine) {
    std::string path = folder() + "FromComm.CNC";
    ReceiveFile receive(disk);
    ASSERT_TRUE(receive.create(path).ok());
    EXPECT_TRUE(receive.commit());
    EXPECT_EQ(test::ReadBytes(path), "");
    EXPECT_TRUE(fs::exists(path));
}

TEST_F(SafeWriteTest, AFullDiskDuringAReceiveKeepsTheCompleteLines) {
    std::string path = file("FromComm.CNC", "OLD\r\n");
    disk.limitSpace(folder(), 10);
    ReceiveFile receive(disk);
    ASSERT_TRUE(receive.create(path).ok());
    EXPECT_TRUE(receive.writeLine("O1"));
    EXPECT_TRUE(receive.writeLine("X1"));
    EXPECT_FALSE(receive.writeLine("X2345678"));
    EXPECT_EQ(receive.error(), "cannot write " + path + ": No space left on device");
    EXPECT_TRUE(receive.commit());
    EXPECT_EQ(test::ReadBytes(path), "O1\r\nX1\r\n");
}

}  // namespace
}  // namespace lathpad
