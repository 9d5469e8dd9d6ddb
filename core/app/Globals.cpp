#include "app/Globals.h"

namespace lathpad {

Globals& globals() {
    static Globals instance;
    return instance;
}

void ResetGlobals() { globals() = Globals{}; }

}  // namespace lathpad
