#include "comm/BufferedPort.h"

#include <thread>

namespace lathpad {

namespace {

bool IsFlowControlChar(std::string_view bytes) {
    return bytes.size() == 1 && (bytes[0] == XonChar || bytes[0] == XoffChar);
}

}  // namespace

bool BufferedPort::open(const std::string& device, const std::string& settings, int handshaking) {
    close();
    error_.clear();
    std::optional<LineSettings> line = ParseLineSettings(settings);
    if (!line) {
        error_ = "cannot open " + device + ": invalid line settings " + settings;
        return false;
    }
    if (!openRaw(device, *line, UsesRtsCts(handshaking))) return false;
    open_ = true;
    handshaking_ = handshaking;
    stopped_ = false;
    return true;
}

void BufferedPort::close() {
    if (!open_) return;
    closeRaw();
    open_ = false;
    stopped_ = false;
    failed_ = false;
    input_.clear();
    output_.clear();
}

void BufferedPort::fail(std::string reason) {
    if (failed_) return;
    failed_ = true;
    error_ = std::move(reason);
}

void BufferedPort::setHandshaking(int handshaking) {
    if (!open_) return;
    handshaking_ = handshaking;
    if (!UsesXonXoff(handshaking)) stopped_ = false;
    setRawRtsCts(UsesRtsCts(handshaking));
}

void BufferedPort::write(std::string_view bytes) {
    if (!open_) return;
    if (IsFlowControlChar(bytes)) {
        sendNow(bytes);
        return;
    }
    output_.append(bytes);
    service();
}

std::size_t BufferedPort::bytesWaiting() {
    service();
    return input_.size();
}

std::optional<char> BufferedPort::readOne() {
    service();
    if (input_.empty()) return std::nullopt;
    char c = input_.front();
    input_.pop_front();
    return c;
}

std::size_t BufferedPort::outputPending() {
    service();
    if (!open_) return 0;
    // What a failed device did not take never reaches the line.
    return output_.size() + (failed_ ? 0 : rawOutputPending());
}

bool BufferedPort::ctsHolding() { return open_ && rawCts(); }

void BufferedPort::waitForActivity(std::chrono::milliseconds limit) {
    if (!open_) {
        // Nothing can arrive: sleep rather than have the caller spin.
        std::this_thread::sleep_for(limit);
        return;
    }
    service();
    if (!input_.empty() || failed_) return;
    bool canSend = !output_.empty() && !stopped_;
    if (!canSend && rawOutputPending() > 0) {
        // The line is still shifting out the last character: a short nap, well under
        // one character time at 19200 baud, keeps the pace without spinning.
        std::this_thread::sleep_for(std::chrono::microseconds(100));
        return;
    }
    waitRaw(limit, canSend);
}

void BufferedPort::service() {
    if (!open_ || failed_) return;
    receiveAvailable();
    sendQueued();
}

void BufferedPort::receiveAvailable() {
    char buffer[256];
    for (;;) {
        long n = readRaw(buffer, sizeof buffer);
        if (n <= 0) return;
        for (long i = 0; i < n; ++i) {
            char c = buffer[i];
            if (UsesXonXoff(handshaking_) && (c == XoffChar || c == XonChar)) {
                stopped_ = c == XoffChar;
                continue;
            }
            input_.push_back(c);
        }
    }
}

void BufferedPort::sendQueued() {
    // One character per raw write, checking for a DC3 in between, so a stop from the
    // control is obeyed at the next character even inside a longer sequence.
    std::size_t sent = 0;
    while (sent < output_.size() && !stopped_ && !failed_) {
        long n = writeRaw(output_.data() + sent, 1);
        if (n <= 0) break;
        ++sent;
        ++transmitted_;
        if (sent < output_.size()) receiveAvailable();
    }
    output_.erase(0, sent);
}

void BufferedPort::sendNow(std::string_view bytes) {
    // A flow-control character waits for nothing but room in the channel.
    for (int tries = 0; tries < 1000 && !failed_; ++tries) {
        long n = writeRaw(bytes.data(), bytes.size());
        if (n > 0) {
            transmitted_ += static_cast<std::uint64_t>(n);
            return;
        }
        if (n < 0) return;
        waitRaw(std::chrono::milliseconds(1), true);
    }
}

}  // namespace lathpad
