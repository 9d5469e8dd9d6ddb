#include "generators/MillFlatsDialog.h"

#include <QApplication>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "app/QtUi.h"
#include "datapage/FormBinding.h"
#include "generators/GeneratorCommand.h"
#include "generators/SketchPlane.h"

namespace lathpad {

namespace {
// The sketch is drawn on a 200 x 200 plane scaled to the widget (SketchPlane.h).
constexpr double kPlane = 200;
}  // namespace

void MillFlatsSketch::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    ScaleToPlane(p, *this, kPlane, kPlane);
    auto pen = [&](const char* key) {
        QPen line(Qt::black, highlight() == key ? 3 : 1);
        line.setCosmetic(true);
        return line;
    };
    const QPointF centre(100, 110);
    const double radius = 70, flat = 50;
    const double half = std::sqrt(radius * radius - flat * flat);
    p.setPen(pen(MillFlatsForm::TurnedDiameterField));
    p.drawEllipse(centre, radius, radius);
    // The two flats, above and below the centre; the number of flats shows one alone.
    const bool oneFlat = highlight() == MillFlatsForm::FlatCountField;
    p.setPen(oneFlat ? pen(MillFlatsForm::FlatCountField) : pen(MillFlatsForm::FlatsDiameterField));
    p.drawLine(QPointF(centre.x() - half, centre.y() - flat),
               QPointF(centre.x() + half, centre.y() - flat));
    if (!oneFlat)
        p.drawLine(QPointF(centre.x() - half, centre.y() + flat),
                   QPointF(centre.x() + half, centre.y() + flat));
    // The endmill standing on the upper flat: two sides and its end.
    const double millLeft = 80, millRight = 120, millEnd = centre.y() - flat;
    p.setPen(pen(MillFlatsForm::EndmillDiameterField));
    p.drawLine(QPointF(millLeft, 5), QPointF(millLeft, millEnd));
    p.drawLine(QPointF(millRight, 5), QPointF(millRight, millEnd));
    p.setPen(pen(""));
    p.drawLine(QPointF(millLeft, millEnd), QPointF(millRight, millEnd));
}

MillFlatsDialog::MillFlatsDialog(MillFlatsForm& model, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint),
      model_(model),
      binding_(new FormBinding(model, this)),
      sketch_(new MillFlatsSketch(this)) {
    setWindowTitle(ToQt(model.caption()));
    auto* form = new QFormLayout;
    for (std::size_t i = 0; i < MillFlatsForm::FieldKeys().size(); ++i) {
        const std::string& key = MillFlatsForm::FieldKeys()[i];
        auto* edit = new QLineEdit(this);
        edit->setObjectName(ToQt(key));
        binding_->bind(edit, key);
        form->addRow(ToQt(model.label(static_cast<int>(i))), edit);
    }
    connect(binding_, &FormBinding::focused, sketch_, &MillFlatsSketch::setHighlight);
    // The sketch itself, not the dialog: a field also loses the focus while the dialog
    // is torn down.
    connect(binding_, &FormBinding::left, sketch_,
            [sketch = sketch_] { sketch->setHighlight({}); });

    const MillLayout& layout = model.layout();
    const QString location0 = layout.gangLocation ? tr("Gang #1 Y-axis") : tr("Turret #&1");
    auto* options = new QVBoxLayout;
    options->addWidget(
        addGroup(MillFlatsForm::ZEdgeChoice, {}, {tr("Z=Front of Mill"), tr("Z=Back of Mill")}));
    options->addWidget(addGroup(MillFlatsForm::SideChoice, tr("Cutting Side"),
                                {tr("&G.B. Side"), tr("S&ub Spl. Side")}));
    options->addWidget(addGroup(MillFlatsForm::LocationChoice, tr("Mill Location"),
                                {location0, tr("Turret #&2")}));
    options->addWidget(
        addGroup(MillFlatsForm::HolderChoice,
                 layout.holderIsIndexType ? tr("Type of index") : tr("Tool Holder"),
                 {ToQt(layout.holderCaption0), ToQt(layout.holderCaption1), tr("Use Y (PHX-5)")}));
    options->addWidget(addGroup(MillFlatsForm::CodeChoice, tr("CNC Code"),
                                {tr("Std. CNC codes"), tr("Macro CNC codes")}));

    auto* fields = new QVBoxLayout;
    fields->addLayout(form);
    fields->addLayout(CommandButtons(this, tr("Make Code"), MillFlatsForm::MakeCodeCommand,
                                     MillFlatsForm::CloseCommand, &MillFlatsDialog::makeCode));
    auto* columns = new QHBoxLayout(this);
    columns->addLayout(fields);
    columns->addLayout(options);
    columns->addWidget(sketch_, 1);
    refreshChoices();
}

QGroupBox* MillFlatsDialog::addGroup(const std::string& group, const QString& caption,
                                     const std::vector<QString>& captions) {
    auto* box = new QGroupBox(caption, this);
    box->setObjectName(ToQt(group));
    auto* layout = new QVBoxLayout(box);
    for (std::size_t i = 0; i < captions.size(); ++i) {
        auto* button = new QRadioButton(captions[i], box);
        button->setObjectName(ToQt(group + "(" + std::to_string(i) + ")"));
        layout->addWidget(button);
        choices_[group].push_back(button);
        connect(button, &QRadioButton::toggled, this, [this, group, i](bool on) {
            if (on && !refreshing_) choose(group, static_cast<int>(i));
        });
    }
    frames_[group] = box;
    return box;
}

void MillFlatsDialog::choose(const std::string& group, int index) {
    model_.chooseOption(group, index);
    refreshChoices();
}

void MillFlatsDialog::refreshChoices() {
    refreshing_ = true;
    for (auto& [group, buttons] : choices_) buttons.at(model_.option(group))->setChecked(true);
    const MillLayout& layout = model_.layout();
    frames_.at(MillFlatsForm::SideChoice)->setVisible(layout.sideShown);
    frames_.at(MillFlatsForm::LocationChoice)->setVisible(layout.locationShown);
    frames_.at(MillFlatsForm::HolderChoice)->setVisible(layout.holderShown);
    choices_.at(MillFlatsForm::HolderChoice)[1]->setVisible(layout.holderChoice1Shown);
    choices_.at(MillFlatsForm::HolderChoice)[2]->setVisible(model_.useYShown());
    choices_.at(MillFlatsForm::CodeChoice)[1]->setVisible(layout.macroShown);
    refreshing_ = false;
}

void MillFlatsDialog::makeCode() {
    RunGeneratorCommand(*this, model_, *binding_, MillFlatsForm::MakeCodeCommand);
}

}  // namespace lathpad
