#pragma once
// "Tool Bits From Machine": the tool bit list file in one text box.

#include <QDialog>

#include "datapage/SimBit.h"

class QPlainTextEdit;

namespace lathpad {

class SimBitDialog : public QDialog {
    Q_OBJECT
  public:
    SimBitDialog(SIMBIT& model, QWidget* parent = nullptr);
    QPlainTextEdit* text() const { return text_; }

  public slots:
    void accept() override;

  private:
    SIMBIT& model_;
    QPlainTextEdit* text_;
};

}  // namespace lathpad
