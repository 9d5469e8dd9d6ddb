#include "comm/ReceiveFile.h"

namespace lathpad {

WriteFileResult ReceiveFile::create(const std::string& target) {
    commit();
    lines_ = 0;
    WriteFileResult opened = writer_.open(target);
    error_ = opened.reason;
    return opened;
}

bool ReceiveFile::writeLine(std::string_view line) {
    if (!isOpen()) return false;
    std::string record(line);
    record += "\r\n";
    WriteFileResult written = writer_.append(record);
    if (!written.ok()) {
        error_ = written.reason;
        return false;
    }
    ++lines_;
    return true;
}

bool ReceiveFile::commit() {
    if (!isOpen()) return true;
    if (lines_ == 0 && writer_.replacesFile()) {
        writer_.abort();
        return true;
    }
    WriteFileResult committed = writer_.commit();
    if (!committed.ok()) error_ = committed.reason;
    return committed.ok();
}

}  // namespace lathpad
