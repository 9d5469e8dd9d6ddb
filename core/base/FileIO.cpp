#include "base/FileIO.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <system_error>

namespace lathpad {

ReadFileResult ReadWholeFile(const std::string& path, std::size_t limit) {
    ReadFileResult result;
    std::error_code ec;
    if (!std::filesystem::is_regular_file(path, ec)) {
        result.status = std::filesystem::exists(path, ec) ? ReadFileResult::Status::Unreadable
                                                          : ReadFileResult::Status::NotFound;
        result.reason = std::filesystem::exists(path, ec) ? "not a file" : "no such file";
        return result;
    }
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        result.status = ReadFileResult::Status::Unreadable;
        result.reason = std::strerror(errno);
        return result;
    }
    auto size = std::filesystem::file_size(path, ec);
    if (!ec && size > limit) {
        result.status = ReadFileResult::Status::TooBig;
        return result;
    }
    result.bytes.resize(ec ? 0 : size);
    in.read(result.bytes.data(), static_cast<std::streamsize>(result.bytes.size()));
    result.bytes.resize(static_cast<std::size_t>(in.gcount()));
    if (in.bad()) {
        result.status = ReadFileResult::Status::Unreadable;
        result.reason = std::strerror(errno);
    }
    return result;
}

WriteFileResult WriteFileAtomically(const std::string& path, std::string_view bytes) {
    namespace fs = std::filesystem;
    WriteFileResult result;
    auto fail = [&](int error) {
        if (error == EACCES || error == EPERM || error == EROFS)
            result.status = WriteFileResult::Status::AccessDenied;
        else if (error == EIO || error == ENXIO || error == ENODEV || error == ENOMEDIUM)
            result.status = WriteFileResult::Status::NotReady;
        else
            result.status = WriteFileResult::Status::Failed;
        result.reason = "cannot write " + path + ": " + std::strerror(error);
        return result;
    };

    fs::path target(path);
    std::string temp =
        (target.has_parent_path() ? target.parent_path() / "" : fs::path()).string() + "." +
        target.filename().string() + ".XXXXXX";
    int fd = ::mkstemp(temp.data());
    if (fd < 0) return fail(errno);

    // Keep the permissions of the file being replaced (mkstemp creates it 0600).
    struct stat existing {};
    mode_t mode = (::stat(path.c_str(), &existing) == 0) ? (existing.st_mode & 07777) : 0;
    if (mode == 0) {
        mode_t mask = ::umask(0);
        ::umask(mask);
        mode = 0666 & ~mask;
    }
    ::fchmod(fd, mode);
    result.phase = WriteFileResult::Phase::Write;

    const char* data = bytes.data();
    std::size_t left = bytes.size();
    while (left > 0) {
        ssize_t n = ::write(fd, data, left);
        if (n < 0) {
            if (errno == EINTR) continue;
            int error = errno;
            ::close(fd);
            ::unlink(temp.c_str());
            return fail(error);
        }
        data += n;
        left -= static_cast<std::size_t>(n);
    }
    if (::fsync(fd) != 0 || ::close(fd) != 0) {
        int error = errno;
        ::unlink(temp.c_str());
        return fail(error);
    }
    if (::rename(temp.c_str(), path.c_str()) != 0) {
        int error = errno;
        ::unlink(temp.c_str());
        return fail(error);
    }
    return result;
}

}  // namespace lathpad
