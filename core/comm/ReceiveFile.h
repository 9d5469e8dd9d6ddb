#pragma once
// The file a receive writes. Every complete line goes to a temporary file beside the
// target as soon as it arrives; commit() renames it over the target. A receive that
// ends early (Cancel, a full disk) commits too, so every line received is kept, and
// a file being replaced is never left half-written.

#include <string>
#include <string_view>

#include "base/FileIO.h"

namespace lathpad {

class ReceiveFile {
  public:
    // The statuses of writing a file: Ok, AccessDenied (write protected), NotReady, Failed.
    using Status = WriteFileResult::Status;

    ReceiveFile() = default;
    ~ReceiveFile();
    ReceiveFile(const ReceiveFile&) = delete;
    ReceiveFile& operator=(const ReceiveFile&) = delete;

    // Creates the temporary file for `target`.
    Status create(const std::string& target);
    // Writes one line followed by CR LF; false (with error()) when the disk refuses.
    bool writeLine(std::string_view line);
    // Puts the lines written so far in place of the target. Safe to call twice.
    bool commit();
    bool isOpen() const { return fd_ >= 0; }
    const std::string& error() const { return error_; }

  private:
    bool writeAll(std::string_view bytes);

    int fd_ = -1;
    long long written_ = 0;
    std::string target_;
    std::string temp_;
    std::string error_;
};

}  // namespace lathpad
