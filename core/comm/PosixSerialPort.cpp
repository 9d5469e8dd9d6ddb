#include "comm/PosixSerialPort.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace lathpad {

namespace {

speed_t SpeedConstant(long baud) {
    switch (baud) {
        case 110:
            return B110;
        case 150:
            return B150;
        case 300:
            return B300;
        case 600:
            return B600;
        case 1200:
            return B1200;
        case 2400:
            return B2400;
        case 4800:
            return B4800;
        case 9600:
            return B9600;
        case 19200:
            return B19200;
        case 38400:
            return B38400;
        case 57600:
            return B57600;
        case 115200:
            return B115200;
        default:
            return B0;
    }
}

tcflag_t SizeFlag(int dataBits) {
    switch (dataBits) {
        case 5:
            return CS5;
        case 6:
            return CS6;
        case 7:
            return CS7;
        default:
            return CS8;
    }
}

constexpr const char* kHungUp = "the device hung up";
constexpr const char* kDeviceError = "the device reported an error";

std::string Reason(const std::string& device) {
    return "cannot open " + device + ": " + std::strerror(errno);
}

}  // namespace

PosixSerialPort::~PosixSerialPort() { close(); }

bool PosixSerialPort::openRaw(const std::string& device, const LineSettings& line, bool rtsCts) {
    speed_t speed = SpeedConstant(line.baud);
    if (speed == B0) {
        setError("cannot open " + device + ": unsupported speed " + std::to_string(line.baud));
        return false;
    }
    int fd = ::open(device.c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        setError(Reason(device));
        return false;
    }
    termios tio{};
    if (::tcgetattr(fd, &tio) != 0) {
        setError(Reason(device));
        ::close(fd);
        return false;
    }
    ::cfmakeraw(&tio);
    tio.c_iflag &= ~static_cast<tcflag_t>(IXON | IXOFF | IXANY | ISTRIP);
    tio.c_cflag &= ~static_cast<tcflag_t>(CSIZE | PARENB | PARODD | CSTOPB | CRTSCTS);
    tio.c_cflag |= SizeFlag(line.dataBits) | CLOCAL | CREAD;
    if (line.parity != 'n') tio.c_cflag |= PARENB;
    if (line.parity == 'o') tio.c_cflag |= PARODD;
    if (line.stopBits == 2) tio.c_cflag |= CSTOPB;
    if (rtsCts) tio.c_cflag |= CRTSCTS;
    tio.c_cc[VMIN] = 0;
    tio.c_cc[VTIME] = 0;
    ::cfsetispeed(&tio, speed);
    ::cfsetospeed(&tio, speed);
    if (::tcsetattr(fd, TCSANOW, &tio) != 0) {
        setError(Reason(device));
        ::close(fd);
        return false;
    }
    ::tcflush(fd, TCIOFLUSH);
    fd_ = fd;
    unsigned int status = 0;
    tellsTransmitterEmpty_ = ::ioctl(fd_, TIOCSERGETLSR, &status) == 0;
    return true;
}

void PosixSerialPort::closeRaw() {
    if (fd_ < 0) return;
    // Give the last characters (the DC3 of a Cancel) a moment to leave; what a line
    // held by flow control cannot send is dropped so that closing never hangs.
    for (int i = 0; i < 100 && rawOutputPending() > 0; ++i) ::usleep(1000);
    ::tcflush(fd_, rawOutputPending() > 0 ? TCIOFLUSH : TCIFLUSH);
    ::close(fd_);
    fd_ = -1;
}

long PosixSerialPort::readRaw(char* buffer, std::size_t size) {
    if (fd_ < 0) return -1;
    return moved(::read(fd_, buffer, size));
}

long PosixSerialPort::writeRaw(const char* bytes, std::size_t size) {
    if (fd_ < 0) return -1;
    return moved(::write(fd_, bytes, size));
}

long PosixSerialPort::moved(ssize_t result) {
    if (result >= 0) return static_cast<long>(result);
    return (errno == EAGAIN || errno == EINTR) ? 0 : lost(errno);
}

long PosixSerialPort::lost(int error) {
    fail(hungUp() ? kHungUp : std::strerror(error));
    return -1;
}

bool PosixSerialPort::hungUp() const {
    pollfd p{fd_, 0, 0};
    return ::poll(&p, 1, 0) == 1 && (p.revents & POLLHUP) != 0;
}

std::size_t PosixSerialPort::rawOutputPending() {
    if (fd_ < 0) return 0;
    int queued = 0;
    if (::ioctl(fd_, TIOCOUTQ, &queued) != 0 || queued < 0) queued = 0;
    // The driver's queue empties as soon as a UART takes a character into its FIFO;
    // the character is on the line only when the transmitter is empty. Devices that
    // cannot tell (pseudo-terminals, most USB adapters) count their queue alone.
    unsigned int status = 0;
    bool shifting = tellsTransmitterEmpty_ && ::ioctl(fd_, TIOCSERGETLSR, &status) == 0 &&
                    (status & TIOCSER_TEMT) == 0;
    return static_cast<std::size_t>(queued) + (shifting ? 1 : 0);
}

bool PosixSerialPort::rawCts() {
    int lines = 0;
    if (::ioctl(fd_, TIOCMGET, &lines) != 0) return true;  // no modem lines to read
    return (lines & TIOCM_CTS) != 0;
}

void PosixSerialPort::setRawRtsCts(bool on) {
    termios tio{};
    if (fd_ < 0 || ::tcgetattr(fd_, &tio) != 0) return;
    if (on)
        tio.c_cflag |= CRTSCTS;
    else
        tio.c_cflag &= ~static_cast<tcflag_t>(CRTSCTS);
    ::tcsetattr(fd_, TCSANOW, &tio);
}

void PosixSerialPort::waitRaw(std::chrono::milliseconds limit, bool wantSend) {
    if (fd_ < 0) return;
    pollfd p{fd_, static_cast<short>(POLLIN | (wantSend ? POLLOUT : 0)), 0};
    if (::poll(&p, 1, static_cast<int>(limit.count())) <= 0) return;
    // A hung-up terminal reads as if nothing had arrived: only poll tells.
    if ((p.revents & POLLHUP) != 0)
        fail(kHungUp);
    else if ((p.revents & (POLLERR | POLLNVAL)) != 0)
        fail(kDeviceError);
}

}  // namespace lathpad
