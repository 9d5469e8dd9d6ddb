#include "base/FileIO.h"

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <system_error>
#include <vector>

namespace lathpad {

namespace {

std::string ReadReason(const std::string& path, int error) {
    return "cannot read " + path + ": " + std::strerror(error);
}

// Symbolic links that lead on for longer than this are taken for a loop.
constexpr int kMaxLinkHops = 40;

// The folder part of a path with its trailing separator; empty for a bare name.
std::string FolderOf(const std::string& path) {
    std::size_t slash = path.rfind('/');
    return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

std::string NameOf(const std::string& path) { return path.substr(FolderOf(path).size()); }

// Follows symbolic links from `path` to the name of the file itself (which need not
// exist yet), and gives that file's entry.
int ResolveLinks(Disk& disk, std::string path, std::string& real, DiskEntry& entry) {
    for (int hop = 0; hop < kMaxLinkHops; ++hop) {
        if (int error = disk.status(path, entry)) return error;
        if (!entry.symlink) {
            real = path;
            return 0;
        }
        std::string target;
        if (int error = disk.readLink(path, target)) return error;
        path = !target.empty() && target[0] == '/' ? target : FolderOf(path) + target;
    }
    return ELOOP;
}

bool IsPermissionError(int error) { return error == EACCES || error == EPERM || error == EROFS; }

// Writes all of `bytes`; a disk that takes nothing more is full.
int WriteAll(Disk& disk, int fd, std::string_view bytes) {
    while (!bytes.empty()) {
        std::size_t done = 0;
        if (int error = disk.write(fd, bytes.data(), bytes.size(), done)) return error;
        if (done == 0) return ENOSPC;
        bytes.remove_prefix(done);
    }
    return 0;
}

// Copies the whole content of the file `from` to `fd`; `copied` tells how much went.
int CopyInto(Disk& disk, const std::string& from, int fd, std::uint64_t& copied) {
    copied = 0;
    int in = -1;
    if (int error = disk.openForReading(from, in)) return error;
    std::vector<char> buffer(1 << 16);
    int error = 0;
    for (;;) {
        std::size_t got = 0;
        if ((error = disk.read(in, buffer.data(), buffer.size(), got)) || got == 0) break;
        if ((error = WriteAll(disk, fd, std::string_view(buffer.data(), got)))) break;
        copied += got;
    }
    disk.close(in);
    return error;
}

// Makes the file `path` hold exactly the content of the file `from`, in place.
int OverwriteWith(Disk& disk, const std::string& path, const std::string& from) {
    int fd = -1;
    if (int error = disk.openForWriting(path, fd)) return error;
    std::uint64_t copied = 0;
    int error = CopyInto(disk, from, fd, copied);
    if (!error) error = disk.truncate(fd, copied);
    if (!error) error = disk.sync(fd);
    int closeError = disk.close(fd);
    return error ? error : closeError;
}

}  // namespace

ReadFileResult ReadWholeFile(const std::string& path, std::size_t limit) {
    ReadFileResult result;
    std::error_code ec;
    if (!std::filesystem::is_regular_file(path, ec)) {
        if (!std::filesystem::exists(path, ec)) {
            result.status = ReadFileResult::Status::NotFound;
            result.reason = ReadReason(path, ENOENT);
        } else {
            result.status = ReadFileResult::Status::Unreadable;
            result.reason = std::filesystem::is_directory(path, ec)
                                ? ReadReason(path, EISDIR)
                                : "cannot read " + path + ": not a plain file";
        }
        return result;
    }
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        result.status = ReadFileResult::Status::Unreadable;
        result.reason = ReadReason(path, errno);
        return result;
    }
    auto size = std::filesystem::file_size(path, ec);
    if (!ec && size > limit) {
        result.status = ReadFileResult::Status::TooBig;
        result.reason = "cannot read " + path + ": the file is too big";
        return result;
    }
    result.bytes.resize(ec ? 0 : size);
    in.read(result.bytes.data(), static_cast<std::streamsize>(result.bytes.size()));
    result.bytes.resize(static_cast<std::size_t>(in.gcount()));
    if (in.bad()) {
        result.status = ReadFileResult::Status::Unreadable;
        result.reason = ReadReason(path, errno);
    }
    return result;
}

WriteFileResult::Status StatusOfError(int error) {
    switch (error) {
        case 0:
            return WriteFileResult::Status::Ok;
        case EACCES:
        case EPERM:
        case EROFS:
            return WriteFileResult::Status::AccessDenied;
        case EIO:
        case ENXIO:
        case ENODEV:
        case ENOMEDIUM:
        case ENOTCONN:
        case ESTALE:
            return WriteFileResult::Status::NotReady;
        case ENOSPC:
        case EDQUOT:
        case EFBIG:
            return WriteFileResult::Status::DiskFull;
        default:
            return WriteFileResult::Status::Failed;
    }
}

WriteFileResult SafeWriter::failure(WriteFileResult::Phase phase, int error,
                                    const std::string& note) const {
    WriteFileResult result;
    result.status = StatusOfError(error);
    if (result.status == WriteFileResult::Status::Ok)
        result.status = WriteFileResult::Status::Failed;
    result.phase = phase;
    result.reason = "cannot write " + path_ + ": " + std::strerror(error) + note;
    return result;
}

WriteFileResult SafeWriter::open(const std::string& path) {
    abort();
    path_ = path;
    existed_ = false;
    size_ = 0;
    DiskEntry existing;
    if (int error = ResolveLinks(disk_, path, real_, existing))
        return failure(WriteFileResult::Phase::Open, error);
    if (existing.exists) {
        if (existing.directory) return failure(WriteFileResult::Phase::Open, EISDIR);
        // A write-protected file is refused here, before anything is written: a
        // rename would replace it without the folder's owner noticing.
        if (int error = disk_.checkWritable(real_))
            return failure(WriteFileResult::Phase::Open, error);
        existed_ = true;
    }
    if (existing.exists && !existing.regular) {
        mode_ = Mode::Direct;
        if (int error = disk_.openForWriting(real_, fd_))
            return failure(WriteFileResult::Phase::Open, error);
        return {};
    }
    return openStaging(existing);
}

WriteFileResult SafeWriter::openStaging(const DiskEntry& existing) {
    // Another name of the same file would keep the old content after a rename.
    mode_ = existing.links > 1 ? Mode::InPlace : Mode::Replace;
    std::string beside = FolderOf(real_) + "." + NameOf(real_) + ".XXXXXX";
    int error = disk_.createUnique(beside, fd_);
    if (!error) {
        staging_ = beside;
    } else if (existing.exists && IsPermissionError(error)) {
        // The folder takes no new file, but the file itself may be written.
        std::string elsewhere = disk_.temporaryFolder() + "lathpad-" + NameOf(real_) + ".XXXXXX";
        if (disk_.createUnique(elsewhere, fd_) != 0)
            return failure(WriteFileResult::Phase::Open, error);
        staging_ = elsewhere;
        mode_ = Mode::InPlace;
    } else {
        return failure(WriteFileResult::Phase::Open, error);
    }
    if (mode_ == Mode::Replace) {
        // The new file takes the place of the old one with its permissions and owner;
        // an owner the process may not give is left as it is.
        disk_.setMode(fd_, existing.exists ? existing.mode : disk_.newFileMode());
        if (existing.exists) disk_.setOwner(fd_, existing.owner, existing.group);
    }
    return {};
}

WriteFileResult SafeWriter::append(std::string_view bytes) {
    if (!isOpen()) return failure(WriteFileResult::Phase::Write, EBADF);
    if (int error = WriteAll(disk_, fd_, bytes)) {
        // Whatever part went is taken out again: the file ends where it ended, and
        // the next append starts there.
        if (mode_ != Mode::Direct && disk_.truncate(fd_, size_) == 0) disk_.seek(fd_, size_);
        return failure(WriteFileResult::Phase::Write, error);
    }
    size_ += bytes.size();
    return {};
}

WriteFileResult SafeWriter::commit() {
    if (!isOpen()) return {};
    int error = disk_.sync(fd_);
    int closeError = disk_.close(fd_);
    fd_ = -1;
    if (!error) error = closeError;
    if (!error && mode_ == Mode::Replace) error = disk_.rename(staging_, real_);
    if (error) {
        closeAndRemoveStaging();
        return failure(WriteFileResult::Phase::Write, error);
    }
    if (mode_ == Mode::Replace) {
        staging_.clear();
        return {};
    }
    WriteFileResult result = mode_ == Mode::InPlace ? rewriteInPlace() : WriteFileResult{};
    closeAndRemoveStaging();
    return result;
}

WriteFileResult SafeWriter::rewriteInPlace() {
    // The old content goes to a safety file first, so a rewrite that fails half-way
    // (a full disk) can put it back; the safety file survives a crash meanwhile.
    std::string safety = FolderOf(staging_) + "." + NameOf(real_) + ".old.XXXXXX";
    int safetyFd = -1;
    if (int error = disk_.createUnique(safety, safetyFd))
        return failure(WriteFileResult::Phase::Write, error);
    std::uint64_t copied = 0;
    int error = CopyInto(disk_, real_, safetyFd, copied);
    if (!error) error = disk_.sync(safetyFd);
    int closeError = disk_.close(safetyFd);
    if (!error) error = closeError;
    if (error) {
        // The file itself was not touched yet.
        disk_.remove(safety);
        return failure(WriteFileResult::Phase::Write, error);
    }
    error = OverwriteWith(disk_, real_, staging_);
    if (error && OverwriteWith(disk_, real_, safety) != 0)
        return failure(WriteFileResult::Phase::Write, error,
                       " (the earlier content is kept in " + safety + ")");
    disk_.remove(safety);
    return error ? failure(WriteFileResult::Phase::Write, error) : WriteFileResult{};
}

void SafeWriter::closeAndRemoveStaging() {
    if (fd_ >= 0) disk_.close(fd_);
    fd_ = -1;
    if (!staging_.empty()) disk_.remove(staging_);
    staging_.clear();
}

void SafeWriter::abort() { closeAndRemoveStaging(); }

WriteFileResult WriteFileAtomically(const std::string& path, std::string_view bytes, Disk& disk) {
    SafeWriter writer(disk);
    WriteFileResult result = writer.open(path);
    if (result.ok()) result = writer.append(bytes);
    if (result.ok()) result = writer.commit();
    return result;
}

}  // namespace lathpad
