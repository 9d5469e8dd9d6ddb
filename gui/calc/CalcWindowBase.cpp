#include "calc/CalcWindowBase.h"

#include <QCloseEvent>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QShowEvent>
#include <QStyle>
#include <QTimer>

#include "app/QtUi.h"
#include "calc/TypingForm.h"

namespace lathpad {

CalcWindowBase::CalcWindowBase(QWidget* parent) : QWidget(parent, Qt::Window) {}

CalcWindowBase::~CalcWindowBase() {
    // The window's model is gone by now; an edit losing the focus while the widgets
    // are torn down must not reach it.
    for (const Binding& binding : bindings_) binding.edit->disconnect(this);
}

QLineEdit* CalcWindowBase::fieldEdit(const std::string& key) const {
    for (const Binding& binding : bindings_)
        if (binding.key == key) return binding.edit;
    return nullptr;
}

QLineEdit* CalcWindowBase::addFieldEdit(FormModel& model, const std::string& key) {
    auto* edit = new QLineEdit(this);
    edit->setObjectName(ToQt(key));
    // Room for the widest number a calculator shows (".2500" must not show as "500"):
    // the text, the frame and the edit's own margin of 2 on each side.
    edit->setMinimumWidth(edit->fontMetrics().horizontalAdvance(WidestNumber) +
                          2 * edit->style()->pixelMetric(QStyle::PM_DefaultFrameWidth) + 4 +
                          edit->fontMetrics().averageCharWidth());
    edit->setText(ToQt(model.field(key)));
    edit->installEventFilter(this);
    connect(edit, &QLineEdit::textEdited, this,
            [&model, key](const QString& text) { model.setField(key, FromQt(text)); });
    bindings_.push_back({edit, &model, key});
    return edit;
}

QLineEdit* CalcWindowBase::addTypingEdit(TypingForm& model, const std::string& key) {
    QLineEdit* edit = addFieldEdit(model, key);
    connect(edit, &QLineEdit::textEdited, this, [this, &model, key] {
        model.keyReleased(key);
        refreshFields();
        announceStatus();
    });
    connect(edit, &QLineEdit::editingFinished, this, [this, &model, key] {
        model.focusLost(key);
        refreshFields();
    });
    return edit;
}

QPushButton* CalcWindowBase::addCloseButton(const char* name) {
    closeButton_ = new QPushButton("Close", this);
    if (name) closeButton_->setObjectName(name);
    connect(closeButton_, &QPushButton::clicked, this, &CalcWindowBase::closeWindow);
    return closeButton_;
}

void CalcWindowBase::refreshFields() {
    for (const Binding& binding : bindings_) {
        QString text = ToQt(binding.model->field(binding.key));
        if (binding.edit->text() != text) binding.edit->setText(text);
    }
    showResults();
    update();
}

void CalcWindowBase::closeWindow() { close(); }

void CalcWindowBase::announceStatus() { emit statusChanged(ToQt(model().status())); }

void CalcWindowBase::open(const FormContext& context) {
    model().setContext(context);
    if (isVisible()) {
        activate();
        refreshFields();
    } else {
        show();
    }
    raise();
    activateWindow();
}

void CalcWindowBase::showEvent(QShowEvent* event) {
    if (!event->spontaneous()) {
        if (shownBefore_) activate();
        shownBefore_ = true;
        refreshFields();
    }
    QWidget::showEvent(event);
}

void CalcWindowBase::closeEvent(QCloseEvent* event) {
    closing();
    announceStatus();
    // Hidden, not destroyed: the fields keep their values for the next opening.
    event->ignore();
    hide();
}

void CalcWindowBase::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Escape && closeButton_) {
        closeButton_->click();
        return;
    }
    QWidget::keyPressEvent(event);
}

bool CalcWindowBase::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::FocusIn) {
        if (auto* edit = qobject_cast<QLineEdit*>(watched)) {
            // After the mouse press has placed the cursor, select the whole text.
            QTimer::singleShot(0, edit, &QLineEdit::selectAll);
        }
    }
    return QWidget::eventFilter(watched, event);
}

}  // namespace lathpad
