#include "comm/QtSerialPort.h"

namespace lathpad {

namespace {

QSerialPort::Parity QtParity(char parity) {
    switch (parity) {
        case 'e':
            return QSerialPort::EvenParity;
        case 'o':
            return QSerialPort::OddParity;
        default:
            return QSerialPort::NoParity;
    }
}

}  // namespace

QtSerialPort::~QtSerialPort() { close(); }

bool QtSerialPort::openRaw(const std::string& device, const LineSettings& line, bool rtsCts) {
    port_.setPortName(QString::fromLocal8Bit(device.c_str()));
    // A pseudo-terminal has no framing: it refuses data bits and parity other than
    // its own, which does not matter for the bytes that pass.
    bool pseudo = device.rfind("/dev/pts/", 0) == 0;
    bool ok =
        port_.open(QIODevice::ReadWrite) && port_.setBaudRate(static_cast<qint32>(line.baud)) &&
        (port_.setDataBits(static_cast<QSerialPort::DataBits>(line.dataBits)) || pseudo) &&
        (port_.setParity(QtParity(line.parity)) || pseudo) &&
        (port_.setStopBits(line.stopBits == 2 ? QSerialPort::TwoStop : QSerialPort::OneStop) ||
         pseudo) &&
        port_.setFlowControl(rtsCts ? QSerialPort::HardwareControl : QSerialPort::NoFlowControl);
    port_.clearError();
    if (!ok) {
        setError("cannot open " + device + ": " + port_.errorString().toStdString());
        port_.close();
        return false;
    }
    port_.clear();
    return true;
}

void QtSerialPort::closeRaw() {
    // Give the last characters (the DC3 of a Cancel) a moment to leave.
    if (port_.bytesToWrite() > 0) port_.waitForBytesWritten(100);
    port_.close();
}

long QtSerialPort::readRaw(char* buffer, std::size_t size) {
    if (!port_.isOpen()) return -1;
    if (port_.bytesAvailable() == 0) port_.waitForReadyRead(0);
    return static_cast<long>(port_.read(buffer, static_cast<qint64>(size)));
}

long QtSerialPort::writeRaw(const char* bytes, std::size_t size) {
    if (!port_.isOpen()) return -1;
    qint64 n = port_.write(bytes, static_cast<qint64>(size));
    port_.flush();
    return static_cast<long>(n);
}

std::size_t QtSerialPort::rawOutputPending() {
    if (port_.bytesToWrite() > 0) port_.flush();
    return static_cast<std::size_t>(port_.bytesToWrite());
}

bool QtSerialPort::rawCts() {
    QSerialPort::PinoutSignals lines = port_.pinoutSignals();
    if (port_.error() != QSerialPort::NoError) {
        port_.clearError();
        return true;  // no modem lines to read (a pseudo-terminal)
    }
    return lines.testFlag(QSerialPort::ClearToSendSignal);
}

void QtSerialPort::setRawRtsCts(bool on) {
    port_.setFlowControl(on ? QSerialPort::HardwareControl : QSerialPort::NoFlowControl);
}

void QtSerialPort::waitRaw(std::chrono::milliseconds limit, bool wantSend) {
    int ms = static_cast<int>(limit.count());
    if (wantSend && port_.bytesToWrite() > 0)
        port_.waitForBytesWritten(ms);
    else
        port_.waitForReadyRead(ms);
}

}  // namespace lathpad
