#pragma once
// "Simulation Data": the tool table of machine type 1 over the SimForm model.

#include <QDialog>

#include "datapage/SimForm.h"
#include "machine/PathPanes.h"

class QComboBox;

namespace lathpad {

class FormBinding;

class SimDialog : public QDialog {
    Q_OBJECT
  public:
    SimDialog(SimForm& model, QWidget* parent = nullptr);

    QComboBox* combo(int index) const { return combos_[index]; }  // SimForm's lists in their order
    FormBinding* binding() const { return binding_; }

  public slots:
    void accept() override;

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void fillToolBits();
    void showEntry();
    void editToolBits();

    SimForm& model_;
    FormBinding* binding_;
    QComboBox* combos_[4] = {};
    bool showing_ = false;
};

// The simulation data of a document of machine type 1; true when the $3 pane was rewritten.
bool EditSimulationData(Panes& panes, const FormContext& context, QWidget* parent);

}  // namespace lathpad
