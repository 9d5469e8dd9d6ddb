#pragma once
// "Convert Inch-MM Files": choose a program file, see it beside its conversion, save
// the converted text. A view over ConvertFileForm; it stays open beside the editor.

#include <QMainWindow>

#include "base/Settings.h"
#include "convert/ConvertFileForm.h"

class QLabel;
class QPlainTextEdit;
class QPushButton;

namespace lathpad {

class ConvertFileWindow : public QMainWindow {
    Q_OBJECT
  public:
    ConvertFileWindow(Ui& ui, const FormContext& context, SettingsStore& settings,
                      QWidget* parent = nullptr);

    ConvertFileForm& form() { return form_; }
    // Runs a command of the form, as its menu item or button does.
    void runCommand(const std::string& command);

  protected:
    void closeEvent(QCloseEvent* event) override;

  private:
    void buildMenus();
    void buildControls();
    void showFields();
    void restorePlace();

    SettingsStore& settings_;
    bool busy_ = false;
    bool waitCursor_ = false;
    ConvertFileForm form_;
    QLabel* inputPathLabel_ = nullptr;
    QLabel* outputPathLabel_ = nullptr;
    QLabel* statusLabel_ = nullptr;
    QPlainTextEdit* inputBox_ = nullptr;
    QPlainTextEdit* convertedBox_ = nullptr;
    QPushButton* closeButton_ = nullptr;
    QPushButton* saveButton_ = nullptr;
};

}  // namespace lathpad
