#pragma once
// "Tool Bits From Machine": the tool bit list file in one text box.

#include <QDialog>

#include "datapage/SimBitForm.h"

class QPlainTextEdit;

namespace lathpad {

class SimBitDialog : public QDialog {
    Q_OBJECT
  public:
    SimBitDialog(SimBitForm& model, QWidget* parent = nullptr);
    QPlainTextEdit* text() const { return text_; }

  public slots:
    void accept() override;

  private:
    SimBitForm& model_;
    QPlainTextEdit* text_;
};

}  // namespace lathpad
