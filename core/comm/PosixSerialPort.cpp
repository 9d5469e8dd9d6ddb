#include "comm/PosixSerialPort.h"

#include <fcntl.h>
#include <grp.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <vector>

#include "comm/SerialDevices.h"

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

// Serial devices usually belong to this group; a device owned by root's group names
// no group worth joining.
constexpr const char* kUsualSerialGroup = "dialout";

std::string DeviceGroup(const std::string& device) {
    struct stat st {};
    if (::stat(device.c_str(), &st) != 0 || st.st_gid == 0) return kUsualSerialGroup;
    std::vector<char> buffer(4096);
    group entry{};
    group* found = nullptr;
    if (::getgrgid_r(st.st_gid, &entry, buffer.data(), buffer.size(), &found) != 0 || !found)
        return kUsualSerialGroup;
    return found->gr_name;
}

std::string Reason(const std::string& device) {
    int error = errno;
    return OpenFailureReason(device, error, error == EACCES ? DeviceGroup(device) : std::string());
}

int DataBitsOf(tcflag_t flags) {
    switch (flags & CSIZE) {
        case CS5:
            return 5;
        case CS6:
            return 6;
        case CS7:
            return 7;
        default:
            return 8;
    }
}

LineSettings TakenSettings(const termios& tio, long baud, speed_t wantedSpeed) {
    LineSettings taken;
    taken.baud = ::cfgetospeed(&tio) == wantedSpeed ? baud : 0;
    taken.dataBits = DataBitsOf(tio.c_cflag);
    taken.parity = (tio.c_cflag & PARENB) == 0 ? 'n' : (tio.c_cflag & PARODD) != 0 ? 'o' : 'e';
    taken.stopBits = (tio.c_cflag & CSTOPB) != 0 ? 2 : 1;
    return taken;
}

const char* ParityName(char parity) {
    switch (parity) {
        case 'e':
            return "even parity";
        case 'o':
            return "odd parity";
        default:
            return "no parity";
    }
}

}  // namespace

std::string OpenFailureReason(const std::string& device, int error, const std::string& group) {
    std::string reason = "cannot open " + device + ": " + std::strerror(error);
    if (error != EACCES) return reason;
    return reason + ". Only members of the group \"" + group +
           "\" may use it: join it with \"sudo usermod -aG " + group +
           " $USER\", then log out and in again.";
}

std::string UntakenLineSettings(const LineSettings& wanted, const LineSettings& taken) {
    std::vector<std::string> missing;
    if (taken.baud != wanted.baud) missing.push_back(std::to_string(wanted.baud) + " baud");
    if (taken.dataBits != wanted.dataBits)
        missing.push_back(std::to_string(wanted.dataBits) + " data bits");
    if (taken.parity != wanted.parity) missing.push_back(ParityName(wanted.parity));
    if (taken.stopBits != wanted.stopBits)
        missing.push_back(std::to_string(wanted.stopBits) + " stop bits");
    std::string text;
    for (const std::string& item : missing) text += (text.empty() ? "" : ", ") + item;
    return text;
}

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
    // A driver takes what it can and says nothing of the rest: read the settings back.
    // A pseudo-terminal carries eight bits without parity whatever it is told, which
    // a simulated control on the other end does not mind; a real line would garble.
    std::string untaken;
    termios taken{};
    struct stat st {};
    if (::tcgetattr(fd, &taken) == 0)
        untaken = UntakenLineSettings(line, TakenSettings(taken, line.baud, speed));
    if (!untaken.empty() && !(::fstat(fd, &st) == 0 && IsPseudoTerminalNumber(st.st_rdev))) {
        setError("cannot set up " + device + ": the device does not take " + untaken);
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
