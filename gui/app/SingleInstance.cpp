#include "app/SingleInstance.h"

#include <unistd.h>

#include <QCryptographicHash>
#include <QLocalSocket>

namespace lathpad {

namespace {
constexpr int kWaitMs = 2000;
constexpr char kRaiseRequest[] = "raise\n";
}  // namespace

SingleInstance::SingleInstance(QObject* parent) : QObject(parent) {
    connect(&server_, &QLocalServer::newConnection, this, &SingleInstance::onNewConnection);
}

QString SingleInstance::ServerName() {
    QString name = QString("lathpad-%1").arg(static_cast<qulonglong>(getuid()));
    QByteArray settings = qgetenv("LATHPAD_SETTINGS");
    if (!settings.isEmpty())
        name += "-" + QCryptographicHash::hash(settings, QCryptographicHash::Sha1).toHex().left(16);
    return name;
}

bool SingleInstance::HandOverToRunningInstance(const std::function<void()>& leaveFile) {
    QLocalSocket socket;
    socket.connectToServer(ServerName());
    if (!socket.waitForConnected(kWaitMs)) return false;
    leaveFile();
    socket.write(kRaiseRequest);
    bool sent = socket.waitForBytesWritten(kWaitMs);
    socket.disconnectFromServer();
    return sent;
}

bool SingleInstance::listen() {
    if (server_.listen(ServerName())) return true;
    // A socket left behind by an instance that ended without closing it.
    QLocalSocket probe;
    probe.connectToServer(ServerName());
    if (probe.waitForConnected(kWaitMs)) return false;
    QLocalServer::removeServer(ServerName());
    return server_.listen(ServerName());
}

void SingleInstance::onNewConnection() {
    while (QLocalSocket* socket = server_.nextPendingConnection()) {
        connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
        connect(socket, &QLocalSocket::readyRead, this, [this, socket] {
            if (socket->readAll().contains("raise")) emit raiseRequested();
        });
    }
}

}  // namespace lathpad
