#pragma once
// The file a receive writes, through the safe write. Every complete line goes to the
// temporary file as soon as it arrives; commit() puts the lines in place of the
// target. A receive that ends early (Cancel, a full disk) commits too, so every line
// received is kept; but a file being replaced stays as it was until a complete line
// has arrived, so a receive that brought nothing never empties a program.

#include <string>
#include <string_view>

#include "base/FileIO.h"

namespace lathpad {

class ReceiveFile {
  public:
    explicit ReceiveFile(Disk& disk = SystemDisk()) : writer_(disk) {}

    // Prepares the file for `target`; nothing on disk changes yet.
    WriteFileResult create(const std::string& target);
    // Writes one line followed by CR LF; false (with error()) when the disk refuses,
    // and the line is then left out whole.
    bool writeLine(std::string_view line);
    // Puts the lines written so far in place of the target. Safe to call twice.
    bool commit();
    bool isOpen() const { return writer_.isOpen(); }
    long lines() const { return lines_; }
    const std::string& error() const { return error_; }

  private:
    SafeWriter writer_;
    long lines_ = 0;
    std::string error_;
};

}  // namespace lathpad
