#pragma once
// "Printer Setup" (PrintSet): the left margin, the text-only mode with its page in
// characters and lines, and the print font, saved to the settings store.

#include <QDialog>

#include "base/Settings.h"

class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;

namespace lathpad {

class PrintSetDialog : public QDialog {
    Q_OBJECT
  public:
    // Shows the values of `store`; "Save" writes them back to it.
    explicit PrintSetDialog(SettingsStore& store, QWidget* parent = nullptr);

    // The print font chosen so far (the font dialog's choice holds at once).
    const PrintOptions& options() const { return options_; }
    // What "Set Print Font" does once a font was chosen.
    void takeFont(const QFont& font);

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void chooseFont();
    void save();

    SettingsStore& store_;
    PrintOptions options_;
    QLineEdit* margin_ = nullptr;
    QCheckBox* textOnly_ = nullptr;
    QGroupBox* textPage_ = nullptr;
    QLineEdit* width_ = nullptr;
    QLineEdit* height_ = nullptr;
    QLabel* hint_ = nullptr;
    QHash<QObject*, QString> hints_;
};

}  // namespace lathpad
