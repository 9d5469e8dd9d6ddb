#pragma once
// The operating system calls behind every file LATHPAD writes. The safe write uses
// nothing else, so a test can put a disk in its place that fails where a real one
// would only fail under conditions a test cannot make (a full disk, a write-protected
// file when the tests run as the superuser, a drive that is not ready).
//
// Every call returns 0 or the error number (errno) of its failure.

#include <cstddef>
#include <cstdint>
#include <string>

namespace lathpad {

struct DiskEntry {
    bool exists = false;
    bool regular = false;  // a plain file
    bool symlink = false;  // the name itself is a symbolic link (not followed)
    bool directory = false;
    unsigned mode = 0;  // permission bits
    unsigned owner = 0;
    unsigned group = 0;
    std::uint64_t links = 0;  // hard links to the file
};

class Disk {
  public:
    virtual ~Disk() = default;

    // The entry of `path` without following a final symbolic link; a missing name
    // gives 0 with `exists` false.
    virtual int status(const std::string& path, DiskEntry& entry) = 0;
    virtual int readLink(const std::string& path, std::string& target) = 0;
    // Whether the caller may write the existing file `path`.
    virtual int checkWritable(const std::string& path) = 0;

    // Opens an existing file for writing from its start, without shortening it.
    virtual int openForWriting(const std::string& path, int& fd) = 0;
    virtual int openForReading(const std::string& path, int& fd) = 0;
    // Creates a new file from `pathTemplate` ending in "XXXXXX", which is replaced by
    // the name made.
    virtual int createUnique(std::string& pathTemplate, int& fd) = 0;

    virtual int read(int fd, char* data, std::size_t size, std::size_t& done) = 0;
    // Writes at most `size` bytes; `done` tells how many went.
    virtual int write(int fd, const char* data, std::size_t size, std::size_t& done) = 0;
    virtual int truncate(int fd, std::uint64_t size) = 0;
    // Sets the position the next write starts at.
    virtual int seek(int fd, std::uint64_t offset) = 0;
    virtual int sync(int fd) = 0;
    virtual int close(int fd) = 0;
    virtual int setMode(int fd, unsigned mode) = 0;
    virtual int setOwner(int fd, unsigned owner, unsigned group) = 0;

    virtual int rename(const std::string& from, const std::string& to) = 0;
    virtual int remove(const std::string& path) = 0;

    // The permissions a new file gets (0666 less the process's mask).
    virtual unsigned newFileMode() = 0;
    // A folder for temporary files, with a trailing separator.
    virtual std::string temporaryFolder() = 0;
};

// The operating system's own calls.
class PosixDisk : public Disk {
  public:
    int status(const std::string& path, DiskEntry& entry) override;
    int readLink(const std::string& path, std::string& target) override;
    int checkWritable(const std::string& path) override;
    int openForWriting(const std::string& path, int& fd) override;
    int openForReading(const std::string& path, int& fd) override;
    int createUnique(std::string& pathTemplate, int& fd) override;
    int read(int fd, char* data, std::size_t size, std::size_t& done) override;
    int write(int fd, const char* data, std::size_t size, std::size_t& done) override;
    int truncate(int fd, std::uint64_t size) override;
    int seek(int fd, std::uint64_t offset) override;
    int sync(int fd) override;
    int close(int fd) override;
    int setMode(int fd, unsigned mode) override;
    int setOwner(int fd, unsigned owner, unsigned group) override;
    int rename(const std::string& from, const std::string& to) override;
    int remove(const std::string& path) override;
    unsigned newFileMode() override;
    std::string temporaryFolder() override;
};

// The disk every writer uses unless it is given another one.
Disk& SystemDisk();

}  // namespace lathpad
