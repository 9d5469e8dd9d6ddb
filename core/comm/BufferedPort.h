#pragma once
// A serial port whose XON/XOFF flow control is done here, one character at a time,
// over a raw byte channel: a DC3 from the control stops sending before the next
// character, a DC1 lets it go on. Received DC1/DC3 are taken out of the data while
// the handshaking uses XON/XOFF. The flow-control characters this side writes (DC1,
// DC3) are sent even while the control has stopped us, as a UART driver does.
//
// Implementations supply the raw channel (PosixSerialPort: a terminal device).

#include <cstdint>
#include <deque>
#include <string>

#include "comm/SerialPort.h"

namespace lathpad {

class BufferedPort : public SerialPort {
  public:
    bool open(const std::string& device, const std::string& settings, int handshaking) override;
    void close() override;
    bool isOpen() const override { return open_; }
    void setHandshaking(int handshaking) override;

    void write(std::string_view bytes) override;
    std::size_t bytesWaiting() override;
    std::optional<char> readOne() override;
    std::size_t outputPending() override;
    bool ctsHolding() override;
    void waitForActivity(std::chrono::milliseconds limit) override;
    bool failed() const override { return failed_; }
    std::string error() const override { return error_; }

    // Characters handed to the line since the port was made (benchmarks, tests).
    std::uint64_t transmitted() const { return transmitted_; }
    bool stoppedByControl() const override { return stopped_; }

  protected:
    // The raw channel. Reads and writes never block; they return how much they moved,
    // or a negative value after reporting a failed device through fail().
    virtual bool openRaw(const std::string& device, const LineSettings& line, bool rtsCts) = 0;
    virtual void closeRaw() = 0;
    virtual long readRaw(char* buffer, std::size_t size) = 0;
    virtual long writeRaw(const char* bytes, std::size_t size) = 0;
    // Characters written to the channel that are not on the line yet.
    virtual std::size_t rawOutputPending() = 0;
    virtual bool rawCts() = 0;
    virtual void setRawRtsCts(bool on) = 0;
    // Blocks at most `limit` for input, or for room to send when `wantSend`.
    virtual void waitRaw(std::chrono::milliseconds limit, bool wantSend) = 0;

    void setError(std::string reason) { error_ = std::move(reason); }
    // The device failed; the first reason given is kept.
    void fail(std::string reason);

  private:
    // Moves what arrived into the input buffer and sends what flow control allows.
    void service();
    void receiveAvailable();
    void sendQueued();
    void sendNow(std::string_view bytes);

    bool open_ = false;
    int handshaking_ = HandshakeNone;
    bool stopped_ = false;
    bool failed_ = false;
    std::deque<char> input_;
    std::string output_;
    std::uint64_t transmitted_ = 0;
    std::string error_;
};

}  // namespace lathpad
