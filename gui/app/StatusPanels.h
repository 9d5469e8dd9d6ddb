#pragma once
// The status bar panels of the main window, by key: "Info" (StatusInfo or a tip),
// "Mach" (the active document's machine), "Pos" (line and column of the caret in the
// active pane), "Caps", "Num", "Ins" (the program's
// keyboard states; a click toggles them) and "Time".

#include <QLabel>
#include <QObject>
#include <QStatusBar>
#include <QString>
#include <QTimer>
#include <map>

namespace lathpad {

class StatusPanels : public QObject {
    Q_OBJECT
  public:
    explicit StatusPanels(QStatusBar* bar);

    QLabel* panel(const QString& key) const;
    void setText(const QString& key, const QString& text);

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void showKeyboardStates();
    void showTime();

    std::map<QString, QLabel*> panels_;
    QTimer clock_;
};

}  // namespace lathpad
