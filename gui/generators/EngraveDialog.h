#pragma once
// "SCRIBER": the engraving sub-program window over the EngraveForm model, with the
// axis diagram, the measured text size and a live preview of the strokes.

#include <QDialog>
#include <QWidget>
#include <optional>

#include "generators/EngraveForm.h"

class QCheckBox;
class QLabel;
class QPlainTextEdit;
class QPushButton;

namespace lathpad {

class FormBinding;
struct AppState;

// The engraved strokes of the text at its size and spacing: cuts solid, rapid moves
// dashed, the start position marked with a red circle. Scaled to fit the widget.
class EngravePreviewWidget : public QWidget {
    Q_OBJECT
  public:
    explicit EngravePreviewWidget(QWidget* parent = nullptr);

    void showPreview(std::optional<EngravePreview> preview);
    const std::optional<EngravePreview>& preview() const { return preview_; }

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    std::optional<EngravePreview> preview_;
};

// The height and width axes with their directions, drawn as the form's own text.
class EngraveAxisWidget : public QWidget {
    Q_OBJECT
  public:
    explicit EngraveAxisWidget(QWidget* parent = nullptr);

    void showDiagram(EngraveAxisDiagram diagram);
    const EngraveAxisDiagram& diagram() const { return diagram_; }

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    EngraveAxisDiagram diagram_;
};

class EngraveDialog : public QDialog {
    Q_OBJECT
  public:
    EngraveDialog(EngraveForm& model, QWidget* parent = nullptr);
    ~EngraveDialog() override;

    QPlainTextEdit* textBox() const { return text_; }
    FormBinding* binding() const { return binding_; }
    QCheckBox* centreBox(int index) const { return centre_[index]; }
    QLabel* sizeLabel(int index) const { return sizes_[index]; }
    QPushButton* makeButton() const { return make_; }
    QPushButton* exitButton() const { return exit_; }
    QPushButton* calcButton() const { return calc_; }
    EngravePreviewWidget* previewWidget() const { return preview_; }
    EngraveAxisWidget* axisWidget() const { return axes_; }

  public slots:
    void done(int result) override;

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    // Copies every widget into the model, without events.
    void store();
    // Shows the model's texts in every widget.
    void refresh();
    void redraw();
    void makeSubProgram();
    void calcDegreesPerMinute();

    EngraveForm& model_;
    FormBinding* binding_;
    QPlainTextEdit* text_;
    QCheckBox* centre_[2] = {};
    QLabel* sizes_[2] = {};
    QPushButton* make_;
    QPushButton* exit_;
    QPushButton* calc_;
    EngravePreviewWidget* preview_;
    EngraveAxisWidget* axes_;
    bool refreshing_ = false;
};

// "Make &Engrave Sub Program": shows the window; the folder of a file written becomes
// the working folder and its machine the one the commands work for.
void RunEngraveWindow(QWidget* parent, AppState& state, Ui& ui);

}  // namespace lathpad
