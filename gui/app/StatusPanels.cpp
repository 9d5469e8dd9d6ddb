#include "app/StatusPanels.h"

#include <QEvent>
#include <QTime>

#include "app/KeyboardStates.h"

namespace lathpad {

StatusPanels::StatusPanels(QStatusBar* bar) : QObject(bar) {
    for (const char* key : {"Info", "Mach", "Pos", "Caps", "Num", "Ins", "Time"}) {
        auto* label = new QLabel(bar);
        label->setObjectName(QString("panel") + key);
        label->setFrameStyle(QFrame::Panel | QFrame::Sunken);
        label->installEventFilter(this);
        bar->addPermanentWidget(label, QString(key) == "Info" ? 1 : 0);
        panels_[key] = label;
    }
    // The caret's place keeps its room as its numbers grow.
    QLabel* position = panel("Pos");
    position->setMinimumWidth(position->fontMetrics().horizontalAdvance("Ln 99999, Col 9999") +
                              2 * position->frameWidth() + 8);
    connect(&AppKeyboardStates(), &KeyboardStates::changed, this,
            &StatusPanels::showKeyboardStates);
    connect(&clock_, &QTimer::timeout, this, &StatusPanels::showTime);
    clock_.start(1000);
    showKeyboardStates();
    showTime();
}

QLabel* StatusPanels::panel(const QString& key) const {
    auto it = panels_.find(key);
    return it == panels_.end() ? nullptr : it->second;
}

void StatusPanels::setText(const QString& key, const QString& text) {
    if (QLabel* label = panel(key)) label->setText(text);
}

void StatusPanels::showKeyboardStates() {
    const KeyboardStates& states = AppKeyboardStates();
    // A panel shows its caption in black while the state is on, in grey while off.
    auto show = [this](const QString& key, const QString& caption, bool on) {
        QLabel* label = panel(key);
        label->setText(caption);
        label->setStyleSheet(on ? QString() : QStringLiteral("color: gray"));
        label->setProperty("on", on);
    };
    show("Caps", "CAPS", states.caps());
    show("Num", "NUM", states.num());
    show("Ins", "INS", states.insert());
}

void StatusPanels::showTime() { setText("Time", QTime::currentTime().toString("h:mm AP")); }

bool StatusPanels::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::MouseButtonPress) {
        KeyboardStates& states = AppKeyboardStates();
        if (watched == panel("Caps"))
            states.setCaps(!states.caps());
        else if (watched == panel("Num"))
            states.setNum(!states.num());
        else if (watched == panel("Ins"))
            states.setInsert(!states.insert());
    }
    return QObject::eventFilter(watched, event);
}

}  // namespace lathpad
