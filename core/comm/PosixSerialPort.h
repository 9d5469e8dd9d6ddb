#pragma once
// A serial port over a POSIX terminal device (/dev/ttyS0, /dev/ttyUSB0, or the
// slave side of a pseudo-terminal, also through a symbolic link). Raw mode; RTS/CTS
// through the driver, XON/XOFF in BufferedPort. A device that does not take the line
// settings is refused with what it did not take, unless it is a pseudo-terminal,
// which takes what it can (it has no line to get wrong).

#include <sys/types.h>

#include "comm/BufferedPort.h"

namespace lathpad {

// Why `device` could not be opened, from the system's error number; when access was
// denied, also which group may use the device (`group`, the device file's group) and
// how to join it.
std::string OpenFailureReason(const std::string& device, int error, const std::string& group);

// What of `wanted` the device did not take when it was set up (`taken`, as read back):
// "7 data bits, even parity"; empty when it took everything.
std::string UntakenLineSettings(const LineSettings& wanted, const LineSettings& taken);

class PosixSerialPort : public BufferedPort {
  public:
    PosixSerialPort() = default;
    ~PosixSerialPort() override;
    PosixSerialPort(const PosixSerialPort&) = delete;
    PosixSerialPort& operator=(const PosixSerialPort&) = delete;

  protected:
    bool openRaw(const std::string& device, const LineSettings& line, bool rtsCts) override;
    void closeRaw() override;
    long readRaw(char* buffer, std::size_t size) override;
    long writeRaw(const char* bytes, std::size_t size) override;
    std::size_t rawOutputPending() override;
    bool rawCts() override;
    void setRawRtsCts(bool on) override;
    void waitRaw(std::chrono::milliseconds limit, bool wantSend) override;

    // Reports the device failed with `error` (an errno value); returns -1. A device
    // that hung up says so whatever call noticed it first.
    long lost(int error);

  private:
    // What a read or write returned: the count, 0 when it would block, else lost().
    long moved(ssize_t result);
    bool hungUp() const;

    int fd_ = -1;
    bool tellsTransmitterEmpty_ = false;  // a UART whose line status can be read
};

}  // namespace lathpad
