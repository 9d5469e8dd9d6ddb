#pragma once
// The serial port of the program's windows: QSerialPort as the raw channel, XON/XOFF
// done character by character in BufferedPort. Device names are full paths
// ("/dev/ttyS0", a pseudo-terminal) or QSerialPort port names ("ttyUSB0", "COM3").

#include <QSerialPort>

#include "comm/BufferedPort.h"

namespace lathpad {

class QtSerialPort : public BufferedPort {
  public:
    QtSerialPort() = default;
    ~QtSerialPort() override;

  protected:
    bool openRaw(const std::string& device, const LineSettings& line, bool rtsCts) override;
    void closeRaw() override;
    long readRaw(char* buffer, std::size_t size) override;
    long writeRaw(const char* bytes, std::size_t size) override;
    std::size_t rawOutputPending() override;
    bool rawCts() override;
    void setRawRtsCts(bool on) override;
    void waitRaw(std::chrono::milliseconds limit, bool wantSend) override;

  private:
    QSerialPort port_;
};

}  // namespace lathpad
