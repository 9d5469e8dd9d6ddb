#include "print/PrintSetDialog.h"

#include <QCheckBox>
#include <QEvent>
#include <QFontDialog>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>
#include <cmath>

#include "app/SelectOnFocus.h"
#include "print/ListingPainter.h"
#include "print/PrintSettings.h"

namespace lathpad {

namespace {

// A field's text as a whole number; what is no number counts as 0.
int WholeNumber(const QLineEdit* edit) {
    bool ok = false;
    const double value = edit->text().trimmed().toDouble(&ok);
    return ok ? static_cast<int>(std::trunc(value)) : 0;
}

QLineEdit* NumberField(const char* name, int value, QWidget* parent) {
    auto* edit = new QLineEdit(QString::number(value), parent);
    edit->setObjectName(name);
    SelectWholeTextOnFocus(*edit);
    return edit;
}

}  // namespace

PrintSetDialog::PrintSetDialog(SettingsStore& store, QWidget* parent)
    : QDialog(parent), store_(store), options_(LoadPrintOptions(store)) {
    setObjectName("PrintSet");
    setWindowTitle("Printer Setup");

    margin_ = NumberField("Text2", options_.leftMargin, this);
    auto* marginForm = new QFormLayout;
    marginForm->addRow("Left &Margin in Characters=", margin_);

    auto* textOnlyFrame = new QGroupBox("Text Only", this);
    textOnly_ = new QCheckBox("Send &Text only to printer", textOnlyFrame);
    textOnly_->setObjectName("Check1");
    textOnly_->setChecked(options_.sendTextOnly != 0);
    (new QVBoxLayout(textOnlyFrame))->addWidget(textOnly_);

    textPage_ = new QGroupBox("Text Printer Setup", this);
    textPage_->setObjectName("TextPrinterSetup");
    width_ = NumberField("Text3", options_.widthInChar, textPage_);
    height_ = NumberField("Text4", options_.heightInLines, textPage_);
    auto* pageForm = new QFormLayout(textPage_);
    pageForm->addRow("Printer &Width in Characters=", width_);
    pageForm->addRow("Printer &Height in Lines=", height_);
    textPage_->setVisible(textOnly_->isChecked());

    auto* font = new QPushButton("Set Print Font", this);
    font->setObjectName("Command1");
    auto* save = new QPushButton("Save", this);
    save->setObjectName("CSCmd2");
    save->setDefault(true);
    auto* cancel = new QPushButton("Cancel", this);
    cancel->setObjectName("CSCmd1");
    hint_ = new QLabel(this);
    hint_->setObjectName("Label2");
    hint_->setWordWrap(true);
    hint_->setMinimumHeight(60);

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(font);
    buttons->addStretch();
    buttons->addWidget(save);
    buttons->addWidget(cancel);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(marginForm);
    layout->addWidget(textOnlyFrame);
    layout->addWidget(textPage_);
    layout->addLayout(buttons);
    layout->addWidget(hint_);

    hints_ = {
        {textOnly_,
         "Use this option to send text directly to the printer to save time printing. The "
         "current printer font and fontsize are used. This is used for some Dot-Matrix printers "
         "for speed only. The Windows Fonts and Font Sizes are not used."},
        {margin_,
         "Input the amount of Left Margin in Characters. This was added to be able to store the "
         "printed copy in a three ring notebook and the printed text miss the punched holes. "
         "Press Tab to move around."},
        {width_,
         "Input the Width of the printer in Characters. How many characters will fit on one "
         "line? Usualy this is  80  on most text printers. If you setup your printer for "
         "compressed type then use  133  . Press Tab to move around."},
        {height_,
         "Input the Hight of the printer in Lines. Usualy this is 60 on most text printers. "
         "Press Tab to move around."},
        {cancel,
         "Press Enter to Quit and leave printer information as it was. Press Tab to move "
         "around."},
        {save,
         "Press Enter to Save the Printer information to LATHPAD.INI  Press Tab to move around."},
    };
    for (QObject* widget : hints_.keys()) widget->installEventFilter(this);

    connect(textOnly_, &QCheckBox::toggled, textPage_, &QWidget::setVisible);
    connect(font, &QPushButton::clicked, this, &PrintSetDialog::chooseFont);
    connect(save, &QPushButton::clicked, this, &PrintSetDialog::save);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
}

bool PrintSetDialog::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::FocusIn && hints_.contains(watched))
        hint_->setText(hints_.value(watched));
    return QDialog::eventFilter(watched, event);
}

void PrintSetDialog::chooseFont() {
    bool chosen = false;
    const QFont font = QFontDialog::getFont(&chosen, PrintFont(options_.font), this);
    if (chosen) takeFont(font);
}

void PrintSetDialog::takeFont(const QFont& font) {
    FontSettings& f = options_.font;
    f.name = font.family().toStdString();
    f.size = static_cast<float>(font.pointSizeF());
    f.bold = font.bold() ? -1 : 0;
    f.italic = font.italic() ? -1 : 0;
    f.underline = font.underline() ? -1 : 0;
    f.strikethru = font.strikeOut() ? -1 : 0;
    // The font holds from now on, also when the dialog is left with Cancel.
    SavePrintOptions(store_, [&] {
        PrintOptions stored = LoadPrintOptions(store_);
        stored.font = options_.font;
        return stored;
    }());
}

void PrintSetDialog::save() {
    options_.leftMargin = WholeNumber(margin_);
    options_.widthInChar = WholeNumber(width_);
    options_.heightInLines = WholeNumber(height_);
    options_.sendTextOnly = textOnly_->isChecked() ? 1 : 0;
    SavePrintOptions(store_, options_);
    accept();
}

}  // namespace lathpad
