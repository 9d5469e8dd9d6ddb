#pragma once
// A real disk with faults put in where a test wants them: a file that may not be
// written, a folder that takes no new file, a drive that is not ready, a disk that
// fills up. Everything else goes to the real files, so links, permissions and
// contents are checked on disk. The faults do not depend on who runs the tests.

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <map>
#include <string>

#include "base/Disk.h"

namespace lathpad::test {

class FaultyDisk : public PosixDisk {
  public:
    // The file may not be written (the superuser included).
    void protect(const std::string& path, int error = EACCES) { protected_[path] = error; }
    // No file can be made in the folder (given with its trailing separator).
    void refuseNewFiles(const std::string& folder, int error = EACCES) {
        refusedFolders_[folder] = error;
    }
    // The files whose path begins with `prefix` may grow by `bytes` in all, counted
    // from their size when they were first opened; then writes fail with ENOSPC.
    // Rewriting bytes a file already has takes no room, and shortening frees it, as
    // on a real disk.
    void limitSpace(const std::string& prefix, std::uint64_t bytes) {
        spacePrefix_ = prefix;
        space_ = bytes;
        spaceLimited_ = true;
    }
    // Every call that looks at or makes a file fails with `error` (a drive that is gone).
    void unplug(int error = EIO) { unplugged_ = error; }

    int status(const std::string& path, DiskEntry& entry) override {
        if (unplugged_) return unplugged_;
        return PosixDisk::status(path, entry);
    }
    int checkWritable(const std::string& path) override {
        if (auto it = protected_.find(path); it != protected_.end()) return it->second;
        return PosixDisk::checkWritable(path);
    }
    int openForWriting(const std::string& path, int& fd) override {
        if (auto it = protected_.find(path); it != protected_.end()) return it->second;
        int error = PosixDisk::openForWriting(path, fd);
        if (!error) track(fd, path);
        return error;
    }
    int createUnique(std::string& pathTemplate, int& fd) override {
        if (unplugged_) return unplugged_;
        for (const auto& [folder, error] : refusedFolders_) {
            bool inFolder = pathTemplate.rfind(folder, 0) == 0 &&
                            pathTemplate.find('/', folder.size()) == std::string::npos;
            if (inFolder) return error;
        }
        int error = PosixDisk::createUnique(pathTemplate, fd);
        if (!error) track(fd, pathTemplate);
        return error;
    }
    int write(int fd, const char* data, std::size_t size, std::size_t& done) override {
        done = 0;
        auto it = openPaths_.find(fd);
        if (spaceLimited_ && it != openPaths_.end() && limited(it->second)) {
            std::uint64_t room = roomAt(fd) + (space_ > used() ? space_ - used() : 0);
            if (room == 0) return ENOSPC;
            if (size > room) size = static_cast<std::size_t>(room);
        }
        return PosixDisk::write(fd, data, size, done);
    }
    int close(int fd) override {
        openPaths_.erase(fd);
        return PosixDisk::close(fd);
    }

  private:
    static std::uint64_t SizeOf(const std::string& path) {
        struct stat info {};
        bool sized = ::stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode);
        return sized ? static_cast<std::uint64_t>(info.st_size) : 0;
    }
    bool limited(const std::string& path) const { return path.rfind(spacePrefix_, 0) == 0; }
    void track(int fd, const std::string& path) {
        openPaths_[fd] = path;
        firstSizes_.emplace(path, SizeOf(path));
    }
    // The room taken by the growth of the limited files.
    std::uint64_t used() const {
        std::uint64_t total = 0;
        for (const auto& [path, first] : firstSizes_) {
            std::uint64_t now = SizeOf(path);
            if (limited(path) && now > first) total += now - first;
        }
        return total;
    }
    // The bytes between the write position and the end of the file.
    static std::uint64_t roomAt(int fd) {
        struct stat info {};
        off_t at = ::lseek(fd, 0, SEEK_CUR);
        if (::fstat(fd, &info) != 0 || at < 0 || at >= info.st_size) return 0;
        return static_cast<std::uint64_t>(info.st_size - at);
    }

    std::map<std::string, int> protected_;
    std::map<std::string, int> refusedFolders_;
    std::map<int, std::string> openPaths_;
    std::map<std::string, std::uint64_t> firstSizes_;
    std::string spacePrefix_;
    std::uint64_t space_ = 0;
    bool spaceLimited_ = false;
    int unplugged_ = 0;
};

}  // namespace lathpad::test
