#pragma once
// Input boxes select their whole text when they get the focus, by Tab or by a click.

#include <QLineEdit>

namespace lathpad {

void SelectWholeTextOnFocus(QLineEdit& edit);

}  // namespace lathpad
