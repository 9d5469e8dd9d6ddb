#pragma once
// What every calculator window shares: it stays open beside the editor, is hidden
// (not destroyed) when closed so its fields keep their values, re-applies the units
// of the active machine whenever it is shown, and tells the main window when it has
// left a result in StatusInfo. Line edits are bound to the fields of a form model.

#include <QLineEdit>
#include <QPushButton>
#include <QWidget>
#include <string>
#include <vector>

#include "base/FormModel.h"

namespace lathpad {

class TypingForm;

// The widest number a calculator field shows: a sign, two digits and four decimals.
inline constexpr const char* WidestNumber = "-88.8888";

class CalcWindowBase : public QWidget {
    Q_OBJECT
  public:
    explicit CalcWindowBase(QWidget* parent = nullptr);
    ~CalcWindowBase() override;

    // Shows the window, or brings it to the front, with the units of the machine of
    // `context` (the active document's).
    void open(const FormContext& context);

    // The line edit of a model field (tests, focus after a message).
    QLineEdit* fieldEdit(const std::string& key) const;

  signals:
    // A new result for the "Info" panel.
    void statusChanged(const QString& status);

  protected:
    // The form model the window shows.
    virtual FormModel& model() = 0;
    // A line edit showing `key` of `model`; every text typed goes into the field.
    QLineEdit* addFieldEdit(FormModel& model, const std::string& key);
    // As above, and recomputes on every key release and localises when left.
    QLineEdit* addTypingEdit(TypingForm& model, const std::string& key);
    // The window's "Close" button (`name`: its control name); Esc presses it too.
    QPushButton* addCloseButton(const char* name = nullptr);
    // Shows the model's field texts in the line edits, then the results.
    void refreshFields();
    // Shows what the model computed beside its fields (labels, lists).
    virtual void showResults() {}
    void announceStatus();

    // Called before the window is shown: units, captions, data files.
    virtual void activate() {}
    // Called when the window is closed by its button or the title bar.
    virtual void closing() {}
    // Closes (hides) the window as its close button does.
    void closeWindow();

    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    struct Binding {
        QLineEdit* edit;
        FormModel* model;
        std::string key;
    };
    std::vector<Binding> bindings_;
    QPushButton* closeButton_ = nullptr;
    // The model was set up for the machine when it was made; the first showing
    // does not load its data files a second time.
    bool shownBefore_ = false;
};

}  // namespace lathpad
