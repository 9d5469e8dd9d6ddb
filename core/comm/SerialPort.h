#pragma once
// The serial port as the transfers see it: line settings text, handshaking mode,
// open and close, single-character reads, and the counts of characters waiting to be
// read and still to be sent.

#include <chrono>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace lathpad {

inline constexpr char XonChar = 17;   // DC1: the control may send
inline constexpr char XoffChar = 19;  // DC3: the control must stop sending

// Handshaking modes as the parameter file stores them.
enum HandshakeMode {
    HandshakeNone = 0,
    HandshakeXonXoff = 1,
    HandshakeRts = 2,
    HandshakeRtsXonXoff = 3
};
bool UsesXonXoff(int handshake);
bool UsesRtsCts(int handshake);

// "4800,e,7,2": speed, parity letter, data bits, stop bits.
struct LineSettings {
    long baud = 0;
    char parity = 'n';  // 'e', 'o' or 'n'
    int dataBits = 8;
    int stopBits = 1;
};
// nullopt when the text is not four valid fields.
std::optional<LineSettings> ParseLineSettings(std::string_view text);

class SerialPort {
  public:
    virtual ~SerialPort() = default;

    // Opens `device` with the settings text and handshaking mode; on failure returns
    // false and leaves a reason for error().
    virtual bool open(const std::string& device, const std::string& settings, int handshaking) = 0;
    virtual void close() = 0;
    virtual bool isOpen() const = 0;
    virtual void setHandshaking(int handshaking) = 0;

    // Queues characters for sending; the port sends them as flow control allows.
    virtual void write(std::string_view bytes) = 0;
    virtual std::size_t bytesWaiting() = 0;
    // One received character; nullopt when none is waiting.
    virtual std::optional<char> readOne() = 0;
    // Characters written but not yet on the line: held back by flow control, queued in
    // the driver, or still shifting out of the transmitter.
    virtual std::size_t outputPending() = 0;
    // The control has stopped us with DC3 and not yet let us go on with DC1.
    virtual bool stoppedByControl() const = 0;
    // The CTS line; a port that cannot tell (a pseudo-terminal) reports it asserted.
    virtual bool ctsHolding() = 0;

    // Blocks at most `limit` until a character arrives, sending can go on or the device
    // fails, so that waits need not spin. Returning early is always allowed.
    virtual void waitForActivity(std::chrono::milliseconds limit) = 0;

    // The open device failed: unplugged, hung up by the other side, or an error from
    // the driver. Nothing moves any more; error() tells why. Closing clears it.
    virtual bool failed() const = 0;

    virtual std::string error() const = 0;
};

}  // namespace lathpad
