#include "calc/TypingForm.h"

#include "base/Numbers.h"
#include "calc/CalcCommon.h"

namespace lathpad {

void TypingForm::focusLost(const std::string& key) {
    std::string text = field(key);
    localize(text);
    setField(key, text);
}

double TypingForm::value(const std::string& key) const { return ReadEitherSeparator(field(key)); }

void TypingForm::onLeave(const std::string& key) {
    keyReleased(key);
    focusLost(key);
}

}  // namespace lathpad
