#include "comm/ReceiveFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>

namespace lathpad {

namespace {

ReceiveFile::Status StatusOf(int error) {
    if (error == EACCES || error == EPERM || error == EROFS)
        return ReceiveFile::Status::AccessDenied;
    if (error == EIO || error == ENXIO || error == ENODEV || error == ENOMEDIUM)
        return ReceiveFile::Status::NotReady;
    return ReceiveFile::Status::Failed;
}

}  // namespace

ReceiveFile::~ReceiveFile() { commit(); }

ReceiveFile::Status ReceiveFile::create(const std::string& target) {
    commit();
    namespace fs = std::filesystem;
    fs::path path(target);
    std::string temp = (path.has_parent_path() ? path.parent_path() / "" : fs::path()).string() +
                       "." + path.filename().string() + ".XXXXXX";
    int fd = ::mkstemp(temp.data());
    if (fd < 0) {
        error_ = "cannot create " + target + ": " + std::strerror(errno);
        return StatusOf(errno);
    }
    // The received file gets the permissions of the file it replaces, or the usual ones.
    struct stat existing {};
    mode_t mode = (::stat(target.c_str(), &existing) == 0) ? (existing.st_mode & 07777) : 0;
    if (mode == 0) {
        mode_t mask = ::umask(0);
        ::umask(mask);
        mode = 0666 & ~mask;
    }
    ::fchmod(fd, mode);
    fd_ = fd;
    target_ = target;
    temp_ = temp;
    written_ = 0;
    error_.clear();
    return Status::Ok;
}

bool ReceiveFile::writeAll(std::string_view bytes) {
    while (!bytes.empty()) {
        ssize_t n = ::write(fd_, bytes.data(), bytes.size());
        if (n < 0) {
            if (errno == EINTR) continue;
            error_ = "cannot write " + target_ + ": " + std::strerror(errno);
            return false;
        }
        bytes.remove_prefix(static_cast<std::size_t>(n));
    }
    return true;
}

bool ReceiveFile::writeLine(std::string_view line) {
    if (fd_ < 0) return false;
    std::string record(line);
    record += "\r\n";
    if (writeAll(record)) {
        written_ += static_cast<long long>(record.size());
        return true;
    }
    // A line that did not fit is taken out whole: the file ends with a complete line.
    if (::ftruncate(fd_, static_cast<off_t>(written_)) != 0)
        error_ += " (the last line may be cut)";
    return false;
}

bool ReceiveFile::commit() {
    if (fd_ < 0) return true;
    bool ok = ::fsync(fd_) == 0 || errno == EINVAL;
    ::close(fd_);
    fd_ = -1;
    if (std::rename(temp_.c_str(), target_.c_str()) != 0) {
        // The lines stay in the temporary file rather than being lost.
        error_ = "cannot write " + target_ + ": " + std::strerror(errno) +
                 " (received lines kept in " + temp_ + ")";
        return false;
    }
    return ok;
}

}  // namespace lathpad
