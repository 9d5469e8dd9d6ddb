#include "generators/EngraveDialog.h"

#include <QCheckBox>
#include <QEvent>
#include <QFontDatabase>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>
#include <algorithm>

#include "app/AppState.h"
#include "app/QtUi.h"
#include "datapage/FormBinding.h"
#include "editor/DocumentFiles.h"

namespace lathpad {

namespace {

using F = EngraveFields;

// The captions of the fields after the text, by index.
const std::pair<int, const char*> FieldCaptions[] = {
    {F::Height, "Height of each letter"},
    {F::HeightAxis, "Axis for Height Abs-Inc-RorDorP"},
    {F::HeightDirection, "Dir. Top of letter to Bot. -Height"},
    {F::HeightStart, "Top Left Start Position -Height"},
    {F::WidthAxis, "Axis for Width Abs-Inc-RorDorP"},
    {F::WidthDirection, "Dir. Left of letter to Rt -Width"},
    {F::WidthStart, "Top Start Position -Width"},
    {F::DepthAxis, "Axis for Depth Abs-Inc-RorD"},
    {F::DepthDirection, "Dir. into cut -Depth"},
    {F::Depth, "Poition to feed to -Depth"},
    {F::Serif, "Amount of Sarif"},
    {F::Feed, "Feed Rate IPM"},
    {F::FileName, "File Name"},
    {F::ProgramNumber, "CNC Program #"},
    {F::PolarFeed, "Polar Feed Rate DPM"},
};

// The text box shows lines as the widget does; the model keeps CR LF line ends.
QString TextForBox(const std::string& text) {
    QString shown = ToQt(text);
    shown.replace("\r\n", "\n");
    return shown;
}
std::string TextForModel(const QString& shown) {
    QString text = shown;
    text.replace("\n", "\r\n");
    return FromQt(text);
}

}  // namespace

EngravePreviewWidget::EngravePreviewWidget(QWidget* parent) : QWidget(parent) {
    setMinimumSize(360, 140);
    setObjectName("EngravePreview");
}

void EngravePreviewWidget::showPreview(std::optional<EngravePreview> preview) {
    preview_ = std::move(preview);
    update();
}

void EngravePreviewWidget::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.fillRect(rect(), Qt::white);
    p.setPen(Qt::lightGray);
    p.drawRect(rect().adjusted(0, 0, -1, -1));
    if (!preview_) return;
    const EngravePreview& shown = *preview_;
    const double margin = 12;
    const double spanX = std::max(shown.right - shown.left, 1e-9);
    const double spanY = std::max(shown.bottom - shown.top, 1e-9);
    const double scale = std::min((width() - 2 * margin) / spanX, (height() - 2 * margin) / spanY);
    auto at = [&](double x, double y) {
        return QPointF(margin + (x - shown.left) * scale, margin + (y - shown.top) * scale);
    };
    p.setRenderHint(QPainter::Antialiasing);
    const QPen cut(Qt::black, 2, Qt::SolidLine, Qt::RoundCap);
    const QPen rapid(Qt::gray, 1, Qt::DashLine);
    for (const EngraveStroke& stroke : shown.strokes) {
        p.setPen(stroke.cut ? cut : rapid);
        p.drawLine(at(stroke.x1, stroke.y1), at(stroke.x2, stroke.y2));
    }
    p.setPen(Qt::NoPen);
    p.setBrush(Qt::black);
    for (const auto& [x, y] : shown.plunges) p.drawEllipse(at(x, y), 2, 2);
    p.setPen(QPen(Qt::red, 2));
    p.setBrush(Qt::NoBrush);
    p.drawEllipse(at(0, 0), 5, 5);
}

EngraveAxisWidget::EngraveAxisWidget(QWidget* parent) : QWidget(parent) {
    setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    const QFontMetrics metrics(font());
    setMinimumSize(metrics.horizontalAdvance('0') * 26, metrics.height() * 5);
    setObjectName("EngraveAxes");
}

void EngraveAxisWidget::showDiagram(EngraveAxisDiagram diagram) {
    diagram_ = std::move(diagram);
    update();
}

void EngraveAxisWidget::paintEvent(QPaintEvent*) {
    QPainter p(this);
    const QFontMetrics metrics(font());
    const int row = metrics.height();
    const int column = metrics.horizontalAdvance('0') * 24;
    p.drawText(QPointF(0, row + metrics.ascent()), ToQt(diagram_.widthLine));
    for (int i = 0; i < 5; ++i)
        p.drawText(QPointF(column, i * row + metrics.ascent()), ToQt(diagram_.heightColumn[i]));
}

EngraveDialog::EngraveDialog(EngraveForm& model, QWidget* parent)
    : QDialog(parent),
      model_(model),
      binding_(new FormBinding(model, this)),
      text_(new QPlainTextEdit(this)),
      make_(new QPushButton(tr(EngraveForm::MakeCommand), this)),
      exit_(new QPushButton(tr(EngraveForm::ExitCommand), this)),
      calc_(new QPushButton(tr(EngraveForm::CalcDpmCommand), this)),
      preview_(new EngravePreviewWidget(this)),
      axes_(new EngraveAxisWidget(this)) {
    setWindowTitle(EngraveForm::Caption);
    auto* layout = new QHBoxLayout(this);

    auto* left = new QVBoxLayout;
    left->addWidget(axes_);
    left->addWidget(new QLabel(tr("Text to Engrave"), this));
    text_->setObjectName(EngraveForm::TextKey(F::Text));
    text_->setLineWrapMode(QPlainTextEdit::NoWrap);
    text_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    text_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    text_->installEventFilter(this);
    left->addWidget(text_);
    for (int i = 0; i < 2; ++i) {
        sizes_[i] = new QLabel(this);
        sizes_[i]->setAlignment(Qt::AlignCenter);
        sizes_[i]->setObjectName(i == 0 ? EngraveForm::WidthLabel : EngraveForm::HeightLabel);
        left->addWidget(sizes_[i]);
    }
    left->addWidget(new QLabel(tr("Preview"), this));
    left->addWidget(preview_, 1);
    layout->addLayout(left, 1);

    auto* right = new QVBoxLayout;
    auto* grid = new QGridLayout;
    int row = 0;
    for (const auto& [index, caption] : FieldCaptions) {
        auto* edit = new QLineEdit(this);
        const std::string key = EngraveForm::TextKey(index);
        edit->setObjectName(key);
        binding_->bind(edit, key);
        grid->addWidget(new QLabel(tr(caption), this), row, 0);
        grid->addWidget(edit, row++, 1);
        connect(edit, &QLineEdit::textEdited, this, &EngraveDialog::redraw);
    }
    right->addLayout(grid);
    const std::pair<const char*, const char*> boxes[] = {
        {EngraveForm::HeightCentreBox, "Center text height from position above"},
        {EngraveForm::WidthCentreBox, "Center text width from position above"}};
    for (int i = 0; i < 2; ++i) {
        centre_[i] = new QCheckBox(tr(boxes[i].second), this);
        centre_[i]->setObjectName(boxes[i].first);
        centre_[i]->setChecked(model_.option(boxes[i].first) == 1);
        connect(centre_[i], &QCheckBox::toggled, this, [this, i](bool on) {
            model_.chooseOption(i == 0 ? EngraveForm::HeightCentreBox : EngraveForm::WidthCentreBox,
                                on ? 1 : 0);
            redraw();
        });
        right->addWidget(centre_[i]);
    }
    auto* buttons = new QHBoxLayout;
    make_->setObjectName("Command1");
    exit_->setObjectName("Command2");
    calc_->setObjectName("Command3");
    for (QPushButton* button : {make_, exit_, calc_}) {
        button->setAutoDefault(false);
        buttons->addWidget(button);
    }
    right->addLayout(buttons);
    right->addStretch();
    layout->addLayout(right);

    connect(make_, &QPushButton::clicked, this, &EngraveDialog::makeSubProgram);
    connect(exit_, &QPushButton::clicked, this, &QDialog::reject);
    connect(calc_, &QPushButton::clicked, this, &EngraveDialog::calcDegreesPerMinute);
    connect(text_, &QPlainTextEdit::textChanged, this, &EngraveDialog::redraw);
    connect(binding_, &FormBinding::focused, this, [this](const QString& key) {
        model_.focusField(key.toStdString());
        refresh();
    });
    connect(binding_, &FormBinding::left, this, [this] { refresh(); });

    resize(900, 560);
    refresh();
}

void EngraveDialog::store() {
    binding_->store();
    model_.setField(EngraveForm::TextKey(F::Text), TextForModel(text_->toPlainText()));
}

void EngraveDialog::refresh() {
    refreshing_ = true;
    binding_->refresh();
    const QString text = TextForBox(model_.field(EngraveForm::TextKey(F::Text)));
    if (text_->toPlainText() != text) text_->setPlainText(text);
    sizes_[0]->setText(ToQt(model_.field(EngraveForm::WidthLabel)));
    sizes_[1]->setText(ToQt(model_.field(EngraveForm::HeightLabel)));
    refreshing_ = false;
    redraw();
}

void EngraveDialog::redraw() {
    if (refreshing_) return;
    store();
    EngraveFields fields = model_.values();
    axes_->showDiagram(AxisDiagram(fields));
    fields.text[F::Text] = WithFinalLineBreak(fields.text[F::Text]);
    preview_->showPreview(TraceEngraving(fields));
}

bool EngraveDialog::eventFilter(QObject* watched, QEvent* event) {
    if (watched != text_) return QDialog::eventFilter(watched, event);
    const std::string key = EngraveForm::TextKey(F::Text);
    switch (event->type()) {
        case QEvent::FocusIn:
            // Selecting at once would be undone by the mouse click that gave the focus.
            QTimer::singleShot(0, text_, &QPlainTextEdit::selectAll);
            model_.focusField(key);
            refresh();
            break;
        case QEvent::FocusOut:
            store();
            model_.enterField(key, model_.field(key));
            refresh();
            break;
        case QEvent::KeyPress: {
            // Letters typed become capitals; pasted text stays as it is.
            auto* key = static_cast<QKeyEvent*>(event);
            const QString typed = key->text();
            if (typed.size() == 1 && typed[0].isLower() &&
                !(key->modifiers() & (Qt::ControlModifier | Qt::AltModifier))) {
                text_->insertPlainText(typed.toUpper());
                return true;
            }
            break;
        }
        default:
            break;
    }
    return QDialog::eventFilter(watched, event);
}

void EngraveDialog::makeSubProgram() {
    store();
    make_->setText(tr("Please Wait"));
    make_->repaint();
    model_.run(EngraveForm::MakeCommand);
    make_->setText(tr(EngraveForm::MakeCommand));
    refresh();
    exit_->setFocus();
}

void EngraveDialog::calcDegreesPerMinute() {
    store();
    model_.run(EngraveForm::CalcDpmCommand);
    refresh();
}

void EngraveDialog::done(int result) {
    store();
    model_.close();
    QDialog::done(result);
}

void RunEngraveWindow(QWidget* parent, AppState& state, Ui& ui) {
    EngraveFolder folder;
    folder.working = state.WorkingFolder;
    // The proposed name is nobody's own file: an existing one needs the question.
    folder.chooseName = [&](std::string& path, const std::string& title) {
        return ChooseSaveAsName(path, title, state.FileDialogs, ui, false);
    };
    folder.lastLoaded = state.LastLoaded;
    folder.current = state.CurrentMachineSettings;
    EngraveForm model(ui, state.formContext(), folder);
    EngraveDialog(model, parent).exec();
    if (const auto& chosen = model.chosenFolder()) {
        state.WorkingFolder = chosen->folder;
        state.takeMachine(chosen->settings);
    }
}

// Closing the window moves the focus out of its fields while it is torn down; nothing
// of this window may answer that.
EngraveDialog::~EngraveDialog() {
    text_->removeEventFilter(this);
    binding_->disconnect(this);
}

}  // namespace lathpad
