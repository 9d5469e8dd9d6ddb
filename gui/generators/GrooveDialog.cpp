#include "generators/GrooveDialog.h"

#include <QApplication>
#include <QCheckBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>

#include "app/QtUi.h"
#include "datapage/FormBinding.h"
#include "generators/GeneratorCommand.h"
#include "generators/SketchPlane.h"

namespace lathpad {

namespace {
// The sketch is drawn on a 200 x 150 plane scaled to the widget (SketchPlane.h).
constexpr double kPlaneWidth = 200, kPlaneHeight = 150;
}  // namespace

void GrooveSketch::show(const QString& highlight, bool chamfer, bool bottomRadius,
                        bool toolRadius) {
    highlight_ = highlight;
    chamfer_ = chamfer;
    bottomRadius_ = bottomRadius;
    toolRadius_ = toolRadius;
    update();
}

void GrooveSketch::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    ScaleToPlane(p, *this, kPlaneWidth, kPlaneHeight);
    auto pen = [&](std::initializer_list<const char*> keys) {
        bool thick = false;
        for (const char* key : keys) thick = thick || highlight_ == key;
        QPen line(Qt::black, thick ? 3 : 1);
        line.setCosmetic(true);
        return line;
    };
    const double top = 60, bottom = 120, back = 70, front = 140, corner = 8, radius = 10;
    // Top surfaces beside the groove, with the corner breaks.
    p.setPen(pen({GrooveForm::BackDiameterField}));
    p.drawLine(QPointF(10, top), QPointF(back - corner, top));
    p.setPen(pen({GrooveForm::FrontDiameterField}));
    p.drawLine(QPointF(front + corner, top), QPointF(190, top));
    p.setPen(pen({GrooveForm::CornerBreakField}));
    if (chamfer_) {
        p.drawLine(QPointF(back - corner, top), QPointF(back, top + corner));
        p.drawLine(QPointF(front, top + corner), QPointF(front + corner, top));
    } else {
        p.drawEllipse(QPointF(back - corner, top + corner), corner, corner);
        p.drawEllipse(QPointF(front + corner, top + corner), corner, corner);
    }
    p.setPen(pen({GrooveForm::BackZField, GrooveForm::GrooveWidthField}));
    p.drawLine(QPointF(back, top + corner), QPointF(back, bottom));
    p.setPen(pen({GrooveForm::FrontZField, GrooveForm::GrooveWidthField}));
    p.drawLine(QPointF(front, top + corner), QPointF(front, bottom));
    p.setPen(pen({GrooveForm::BottomDiameterField}));
    p.drawLine(QPointF(back, bottom), QPointF(front, bottom));
    if (bottomRadius_) {
        p.setPen(pen({GrooveForm::BottomRadiusField}));
        p.drawEllipse(QPointF(back + radius, bottom - radius), radius, radius);
        p.drawEllipse(QPointF(front - radius, bottom - radius), radius, radius);
    }
    // The grooving tool above the groove, referenced at its Z+ corner.
    const double toolBack = 85, toolFront = 125, toolTip = 45;
    p.setPen(pen({GrooveForm::ToolWidthField}));
    p.drawLine(QPointF(toolBack, 5), QPointF(toolBack, toolTip));
    p.drawLine(QPointF(toolFront, 5), QPointF(toolFront, toolTip));
    p.setPen(pen({}));
    p.drawLine(QPointF(toolBack, toolTip), QPointF(toolFront, toolTip));
    if (toolRadius_) {
        p.setPen(pen({GrooveForm::ToolRadiusField}));
        p.drawEllipse(QPointF(toolBack + 4, toolTip - 4), 4, 4);
        p.drawEllipse(QPointF(toolFront - 4, toolTip - 4), 4, 4);
    }
    p.setPen(pen({}));
    p.drawText(QPointF(10, 145), "Z-");
    p.drawText(QPointF(178, 145), "Z+");
}

GrooveDialog::GrooveDialog(GrooveForm& model, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint),
      model_(model),
      binding_(new FormBinding(model, this)),
      sketch_(new GrooveSketch(this)),
      finishOnly_(new QCheckBox(tr("F&inish pass only"), this)) {
    setWindowTitle(GrooveForm::Caption);
    auto* form = new QFormLayout;
    for (std::size_t i = 0; i < GrooveForm::FieldKeys().size(); ++i) {
        const std::string& key = GrooveForm::FieldKeys()[i];
        auto* edit = new QLineEdit(this);
        edit->setObjectName(ToQt(key));
        binding_->bind(edit, key);
        form->addRow(ToQt(GrooveForm::FieldLabel(i)), edit);
    }
    connect(binding_, &FormBinding::focused, this, &GrooveDialog::showSketch);
    connect(binding_, &FormBinding::left, this, [this] { showSketch({}); });

    auto* cornerBox = new QGroupBox(this);
    auto* cornerLayout = new QHBoxLayout(cornerBox);
    corners_[0] = new QRadioButton(tr("45 Deg &Chamf"), cornerBox);
    corners_[0]->setObjectName(GrooveForm::ChamferChoice);
    corners_[1] = new QRadioButton(tr("&Radius"), cornerBox);
    corners_[1]->setObjectName(GrooveForm::RadiusChoice);
    corners_[model.chamfer() ? 0 : 1]->setChecked(true);
    for (int i = 0; i < 2; ++i) {
        cornerLayout->addWidget(corners_[i]);
        connect(corners_[i], &QRadioButton::toggled, this, [this, i](bool on) {
            if (on) chooseCorner(i);
        });
    }
    finishOnly_->setObjectName(GrooveForm::FinishOnlyBox);
    finishOnly_->setChecked(model.option(GrooveForm::FinishOnlyBox) == 1);
    connect(finishOnly_, &QCheckBox::toggled, this,
            [this](bool on) { model_.chooseOption(GrooveForm::FinishOnlyBox, on ? 1 : 0); });

    auto* fields = new QVBoxLayout;
    fields->addLayout(form);
    fields->addWidget(cornerBox);
    fields->addWidget(finishOnly_);
    fields->addLayout(CommandButtons(this, tr("&Make Groove Code"), GrooveForm::MakeCodeCommand,
                                     GrooveForm::CloseCommand, &GrooveDialog::makeCode));
    auto* layout = new QHBoxLayout(this);
    layout->addLayout(fields);
    layout->addWidget(sketch_, 1);
    showSketch({});
}

void GrooveDialog::showSketch(const QString& highlight) {
    sketch_->show(highlight, model_.chamfer(), model_.showsBottomRadius(),
                  model_.showsToolRadius());
}

void GrooveDialog::chooseCorner(int index) {
    model_.chooseOption(index == 0 ? GrooveForm::ChamferChoice : GrooveForm::RadiusChoice, 1);
    showSketch(sketch_->highlight());
}

void GrooveDialog::makeCode() {
    RunGeneratorCommand(*this, model_, *binding_, GrooveForm::MakeCodeCommand);
}

// Closing the window moves the focus out of its fields while it is torn down; nothing
// of this window may answer that.
GrooveDialog::~GrooveDialog() { binding_->disconnect(this); }

}  // namespace lathpad
