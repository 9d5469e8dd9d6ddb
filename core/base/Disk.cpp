#include "base/Disk.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <vector>

namespace lathpad {

namespace {

// The result of a call that returns -1 and sets errno on failure.
int ErrorOf(int result) { return result < 0 ? errno : 0; }

// Retries a call the arrival of a signal interrupted.
template <typename Call>
int Retrying(Call call) {
    int error;
    do {
        error = ErrorOf(call());
    } while (error == EINTR);
    return error;
}

int OpenFile(const std::string& path, int flags, int& fd) {
    return Retrying([&] {
        fd = ::open(path.c_str(), flags | O_CLOEXEC);
        return fd;
    });
}

}  // namespace

int PosixDisk::status(const std::string& path, DiskEntry& entry) {
    entry = DiskEntry{};
    struct stat info {};
    if (::lstat(path.c_str(), &info) != 0) return errno == ENOENT ? 0 : errno;
    entry.exists = true;
    entry.regular = S_ISREG(info.st_mode);
    entry.symlink = S_ISLNK(info.st_mode);
    entry.directory = S_ISDIR(info.st_mode);
    entry.mode = info.st_mode & 07777;
    entry.owner = info.st_uid;
    entry.group = info.st_gid;
    entry.links = info.st_nlink;
    return 0;
}

int PosixDisk::readLink(const std::string& path, std::string& target) {
    std::vector<char> buffer(256);
    for (;;) {
        ssize_t n = ::readlink(path.c_str(), buffer.data(), buffer.size());
        if (n < 0) return errno;
        if (static_cast<std::size_t>(n) < buffer.size()) {
            target.assign(buffer.data(), static_cast<std::size_t>(n));
            return 0;
        }
        buffer.resize(buffer.size() * 2);
    }
}

int PosixDisk::checkWritable(const std::string& path) {
    return ErrorOf(::access(path.c_str(), W_OK));
}

int PosixDisk::openForWriting(const std::string& path, int& fd) {
    return OpenFile(path, O_WRONLY, fd);
}

int PosixDisk::openForReading(const std::string& path, int& fd) {
    return OpenFile(path, O_RDONLY, fd);
}

int PosixDisk::createUnique(std::string& pathTemplate, int& fd) {
    return Retrying([&] {
        fd = ::mkostemp(pathTemplate.data(), O_CLOEXEC);
        return fd;
    });
}

int PosixDisk::read(int fd, char* data, std::size_t size, std::size_t& done) {
    done = 0;
    return Retrying([&] {
        ssize_t n = ::read(fd, data, size);
        if (n > 0) done = static_cast<std::size_t>(n);
        return static_cast<int>(n < 0 ? -1 : 0);
    });
}

int PosixDisk::write(int fd, const char* data, std::size_t size, std::size_t& done) {
    done = 0;
    return Retrying([&] {
        ssize_t n = ::write(fd, data, size);
        if (n > 0) done = static_cast<std::size_t>(n);
        return static_cast<int>(n < 0 ? -1 : 0);
    });
}

int PosixDisk::truncate(int fd, std::uint64_t size) {
    return Retrying([&] { return ::ftruncate(fd, static_cast<off_t>(size)); });
}

int PosixDisk::seek(int fd, std::uint64_t offset) {
    return ::lseek(fd, static_cast<off_t>(offset), SEEK_SET) < 0 ? errno : 0;
}

int PosixDisk::sync(int fd) {
    int error = Retrying([&] { return ::fsync(fd); });
    // Devices and pipes have nothing to flush.
    return error == EINVAL || error == EROFS ? 0 : error;
}

int PosixDisk::close(int fd) {
    // The descriptor is gone even when close reports an error; it is never retried.
    int error = ErrorOf(::close(fd));
    return error == EINTR ? 0 : error;
}

int PosixDisk::setMode(int fd, unsigned mode) {
    return ErrorOf(::fchmod(fd, static_cast<mode_t>(mode)));
}

int PosixDisk::setOwner(int fd, unsigned owner, unsigned group) {
    return ErrorOf(::fchown(fd, owner, group));
}

int PosixDisk::rename(const std::string& from, const std::string& to) {
    return ErrorOf(::rename(from.c_str(), to.c_str()));
}

int PosixDisk::remove(const std::string& path) { return ErrorOf(::unlink(path.c_str())); }

unsigned PosixDisk::newFileMode() {
    mode_t mask = ::umask(0);
    ::umask(mask);
    return 0666u & ~static_cast<unsigned>(mask);
}

std::string PosixDisk::temporaryFolder() {
    const char* folder = std::getenv("TMPDIR");
    std::string path = folder && *folder ? folder : "/tmp";
    if (path.back() != '/') path += '/';
    return path;
}

Disk& SystemDisk() {
    static PosixDisk disk;
    return disk;
}

}  // namespace lathpad
