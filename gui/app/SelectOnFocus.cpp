#include "app/SelectOnFocus.h"

#include <QEvent>
#include <QTimer>

namespace lathpad {

namespace {

class SelectOnFocusFilter : public QObject {
  public:
    using QObject::QObject;

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::FocusIn) {
            // After a mouse press has placed the cursor, so that the selection stays.
            auto* edit = static_cast<QLineEdit*>(watched);
            QTimer::singleShot(0, edit, &QLineEdit::selectAll);
        }
        return false;
    }
};

}  // namespace

void SelectWholeTextOnFocus(QLineEdit& edit) {
    edit.installEventFilter(new SelectOnFocusFilter(&edit));
}

}  // namespace lathpad
