#pragma once
// One running instance per user (and per settings file, so tests stay apart): the
// first instance listens on a local socket; a second one started with a file finds
// it there, leaves the file in the settings key LoadFile and asks it to come to the
// front, where it picks the file up.

#include <QLocalServer>
#include <QObject>
#include <QString>
#include <functional>

namespace lathpad {

class SingleInstance : public QObject {
    Q_OBJECT
  public:
    explicit SingleInstance(QObject* parent = nullptr);

    static QString ServerName();
    // When another instance runs: `leaveFile` puts the file in the mailbox, then the
    // other instance is asked to come to the front (and take it); returns true.
    static bool HandOverToRunningInstance(const std::function<void()>& leaveFile);
    // Starts answering later instances; false when another instance already does.
    bool listen();

  signals:
    void raiseRequested();

  private:
    void onNewConnection();

    QLocalServer server_;
};

}  // namespace lathpad
