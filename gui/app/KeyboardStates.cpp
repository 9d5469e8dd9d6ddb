#include "app/KeyboardStates.h"

namespace lathpad {

void KeyboardStates::setCaps(bool on) {
    caps_ = on;
    emit changed();
}

void KeyboardStates::setInsert(bool on) {
    insert_ = on;
    emit changed();
}

void KeyboardStates::setNum(bool on) {
    num_ = on;
    emit changed();
}

KeyboardStates& AppKeyboardStates() {
    static KeyboardStates states;
    return states;
}

}  // namespace lathpad
