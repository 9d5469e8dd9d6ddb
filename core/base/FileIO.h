#pragma once
// Whole-file reading, and the one safe write every file LATHPAD writes goes through.
//
// A file is written to a temporary file beside it, synced to the disk and renamed
// over the file, with the file's permissions and owner: a failed write never leaves a
// shortened file behind. A symbolic link is followed and stays a link. A file with
// several hard links, or one in a folder that takes no temporary file, is rewritten in
// place instead, after its old content was copied to a safety file, which puts the old
// content back when the rewrite fails. A file the caller may not write is never
// replaced: its write fails as write protected and nothing changes on disk.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "base/Disk.h"

namespace lathpad {

struct ReadFileResult {
    enum class Status { Ok, NotFound, Unreadable, TooBig };
    Status status = Status::Ok;
    std::string bytes;
    std::string reason;  // "cannot read <path>: <system reason>" when not Ok
};

// Reads at most `limit` bytes; a larger file gives TooBig without reading it.
ReadFileResult ReadWholeFile(const std::string& path, std::size_t limit);

struct WriteFileResult {
    enum class Status { Ok, AccessDenied, NotReady, DiskFull, Failed };
    // Open: nothing was written yet (the file is write protected, its folder is
    // missing...). Write: writing or putting the new content in place failed.
    enum class Phase { Open, Write };
    Status status = Status::Ok;
    Phase phase = Phase::Open;
    std::string reason;  // "cannot write <path>: <system reason>" when not Ok

    bool ok() const { return status == Status::Ok; }
};

// The class of a failing call's error number: write protected or access denied, drive
// not ready, disk full, anything else.
WriteFileResult::Status StatusOfError(int error);

// Writes a file in pieces: open, append as often as needed, then commit puts the
// whole in place of the file, or abort drops it. Until commit the file on disk is
// untouched; the destructor aborts.
class SafeWriter {
  public:
    explicit SafeWriter(Disk& disk = SystemDisk()) : disk_(disk) {}
    ~SafeWriter() { abort(); }
    SafeWriter(const SafeWriter&) = delete;
    SafeWriter& operator=(const SafeWriter&) = delete;

    WriteFileResult open(const std::string& path);
    // Adds bytes; a failed append leaves the bytes appended before it as they were.
    WriteFileResult append(std::string_view bytes);
    WriteFileResult commit();
    void abort();

    bool isOpen() const { return fd_ >= 0; }
    // The file existed when it was opened: a commit replaces its content.
    bool replacesFile() const { return existed_; }
    std::uint64_t size() const { return size_; }

  private:
    // Replace: a temporary file beside the file is renamed over it. InPlace: the
    // temporary file is copied into the file itself. Direct: a device or pipe is
    // written as it is.
    enum class Mode { Replace, InPlace, Direct };

    WriteFileResult openStaging(const DiskEntry& existing);
    WriteFileResult rewriteInPlace();
    WriteFileResult failure(WriteFileResult::Phase phase, int error,
                            const std::string& note = {}) const;
    void closeAndRemoveStaging();

    Disk& disk_;
    Mode mode_ = Mode::Replace;
    int fd_ = -1;
    std::string path_;     // as the caller named it, for messages
    std::string real_;     // the file itself, symbolic links followed
    std::string staging_;  // the temporary file (empty in Direct mode)
    bool existed_ = false;
    std::uint64_t size_ = 0;
};

// Writes `bytes` as the whole content of `path` through a SafeWriter.
WriteFileResult WriteFileAtomically(const std::string& path, std::string_view bytes,
                                    Disk& disk = SystemDisk());

}  // namespace lathpad
