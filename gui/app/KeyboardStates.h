#pragma once
// The Caps and Insert states of the program (and Num, shown beside them). They are
// the program's own states rather than the keyboard's: Insert off makes the panes
// overwrite, Caps on makes letters typed into panes capitals. The status bar panels
// show them and toggle them on a click.

#include <QObject>

namespace lathpad {

class KeyboardStates : public QObject {
    Q_OBJECT
  public:
    bool caps() const { return caps_; }
    bool insert() const { return insert_; }
    bool num() const { return num_; }
    void setCaps(bool on);
    void setInsert(bool on);
    void setNum(bool on);

  signals:
    void changed();

  private:
    bool caps_ = false;
    bool insert_ = true;
    bool num_ = false;
};

KeyboardStates& AppKeyboardStates();

}  // namespace lathpad
