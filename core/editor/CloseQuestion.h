#pragma once
// Whether a document may close: a modified one asks to save first.

#include <functional>
#include <string>

#include "base/Ui.h"

namespace lathpad {

Message CloseQuestion(const std::string& caption, const std::string& title);

// Yes saves through `save` (false when nothing was saved, which keeps the document
// open), No closes without saving, Cancel keeps it open. An unmodified document closes
// without a question.
bool MayCloseDocument(const std::string& caption, bool modified, const std::string& title, Ui& ui,
                      const std::function<bool()>& save);

}  // namespace lathpad
