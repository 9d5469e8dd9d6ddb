#pragma once
// A calculator window that recomputes while the user types: every key released in a
// field runs keyReleased, and a field left shows its number with the locale's decimal
// separator. enterField (tests, command line) counts as typing the text and leaving.

#include <string>

#include "base/FormModel.h"

namespace lathpad {

class TypingForm : public FormModel {
  public:
    using FormModel::FormModel;

    virtual void keyReleased(const std::string& key) = 0;
    virtual void focusLost(const std::string& key);

  protected:
    // The value of a field, "," or "." as decimal point.
    double value(const std::string& key) const;

  private:
    void onLeave(const std::string& key) override;
};

}  // namespace lathpad
