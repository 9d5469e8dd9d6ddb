#pragma once
// The threading windows over their form models: "Thread Programming" (Thd), which is
// hidden rather than closed so that its fields survive, its "G76 Thread Options"
// window, and the "Turn/Thread/Turn/Thread" window.

#include <QAction>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <array>

#include "base/Ui.h"
#include "generators/ThreadOptionsForm.h"
#include "generators/ThreadingForm.h"
#include "generators/TurnThreadForm.h"

class QGroupBox;

namespace lathpad {

class FormBinding;

class ThreadOptionsDialog : public QDialog {
    Q_OBJECT
  public:
    ThreadOptionsDialog(ThreadOptionsForm& model, QWidget* parent = nullptr);
    FormBinding* binding() const { return binding_; }

  protected:
    // However the window closes, the options are saved.
    void done(int result) override;

  private:
    ThreadOptionsForm& model_;
    FormBinding* binding_;
};

class TurnThreadDialog : public QDialog {
    Q_OBJECT
  public:
    TurnThreadDialog(TurnThreadForm& model, QWidget* parent = nullptr);
    FormBinding* binding() const { return binding_; }
    QPlainTextEdit* codeBox() const { return code_; }
    QLabel* lengthLabel() const { return length_; }
    void runCommand(const char* command);

  protected:
    void done(int result) override;

  private:
    TurnThreadForm& model_;
    FormBinding* binding_;
    QPlainTextEdit* code_;
    QLabel* length_;
};

class ThreadingWindow : public QDialog {
    Q_OBJECT
  public:
    ThreadingWindow(Ui& ui, const FormContext& context, QWidget* parent = nullptr);
    ~ThreadingWindow() override;

    ThreadingForm& model() { return model_; }
    FormBinding* binding() const { return binding_; }
    // Takes the surroundings of this opening and shows the fields as they were left.
    void prepare(const FormContext& context);
    QAbstractButton* optionButton(const char* group, int index) const;
    QComboBox* threadList() const { return list_; }
    QCheckBox* taperCheck() const { return taper_; }
    QLabel* caption(int field) const { return captions_[static_cast<std::size_t>(field)]; }
    QAction* optionsAction() const { return optionsAction_; }

    void pressOk();

  signals:
    // "Turn-Thread-Turn-Thread Auto Code" was pressed.
    void turnThreadRequested();

  private:
    QButtonGroup* addGroup(const char* key, const QString& title,
                           std::initializer_list<QString> choices, QGroupBox*& box);
    void chooseOption(const char* group, int index);
    void showG76Options();
    void refresh();

    Ui& ui_;
    ThreadingForm model_;
    FormBinding* binding_;
    std::array<QLabel*, ThreadingForm::FieldCount> captions_{};
    std::vector<std::pair<const char*, QButtonGroup*>> groups_;
    QGroupBox* typeBox_ = nullptr;
    QGroupBox* sideBox_ = nullptr;
    QGroupBox* tapFeedBox_ = nullptr;
    QGroupBox* turretBox_ = nullptr;
    QComboBox* list_;
    QCheckBox* taper_;
    QAction* optionsAction_;
    bool fresh_ = true;  // just made: activated with the context it was made with
};

}  // namespace lathpad
