#pragma once
// "Machining Data Information": the data page dialog over the DataPageForm model.

#include <QDialog>
#include <array>

#include "datapage/DataPageForm.h"

class QLabel;
class QLineEdit;

namespace lathpad {

struct AppState;

class FormBinding;

class DataPageDialog : public QDialog {
    Q_OBJECT
  public:
    DataPageDialog(DataPageForm& model, QWidget* parent = nullptr);

    QLineEdit* field(int index) const { return fields_[static_cast<std::size_t>(index)]; }

  public slots:
    void accept() override;
    void reject() override;

  private:
    DataPageForm& model_;
    FormBinding* binding_;
    std::array<QLineEdit*, MaxDataPageFields> fields_{};
};

// Edits the data page of a document's panes for the machine of `state`, whose data
// page values take what the dialog read and edited. Returns true when OK rewrote the panes.
bool EditDataPage(Panes& panes, AppState& state, QWidget* parent);

}  // namespace lathpad
