#include "calc/CncCalculatorWindow.h"

#include <QApplication>
#include <QGridLayout>
#include <QKeyEvent>
#include <QPushButton>
#include <QVBoxLayout>

#include "app/QtUi.h"

namespace lathpad {

CncCalculatorWindow::CncCalculatorWindow(Ui& ui, const FormContext& context, QWidget* parent)
    : CalcWindowBase(parent), model_(ui, context) {
    setObjectName("frmCalc");
    setWindowTitle(CalcForm::Caption);

    auto* layout = new QVBoxLayout(this);
    auto* top = new QHBoxLayout;
    opLabel_ = new QLabel(this);
    opLabel_->setObjectName(CalcForm::OperatorField);
    opLabel_->setMinimumWidth(20);
    readout_ = new QLabel(this);
    readout_->setObjectName("lblReadout");
    readout_->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    readout_->setFrameShape(QFrame::Panel);
    readout_->setFrameShadow(QFrame::Sunken);
    QFont font = readout_->font();
    font.setPointSize(font.pointSize() + 4);
    readout_->setFont(font);
    top->addWidget(opLabel_);
    top->addWidget(readout_, 1);
    layout->addLayout(top);

    auto* grid = new QGridLayout;
    const char* functions[][2] = {{"Sin", "key:S"},  {"cOs", "key:O"}, {"Tan", "key:T"},
                                  {"Atn", "key:A"},  {"sQr", "key:Q"}, {"sqRt", "key:R"},
                                  {"Inch", "key:I"}, {"MM", "key:M"}};
    for (int i = 0; i < 8; ++i) addButton(grid, functions[i][0], functions[i][1], i / 4, i % 4);
    addButton(grid, "Hex accross corners", "key:H", 2, 0, 2);
    addButton(grid, "sqr accross corNers", "key:N", 2, 2, 2);
    const char* keys[][4] = {
        {"7", "8", "9", "/"}, {"4", "5", "6", "*"}, {"1", "2", "3", "-"}, {"0", ".", "+/-", "+"}};
    for (int row = 0; row < 4; ++row) {
        for (int column = 0; column < 4; ++column) {
            std::string caption = keys[row][column];
            std::string command = caption == "+/-" ? caption : "key:" + caption;
            QPushButton* button = addButton(grid, keys[row][column], command, row + 3, column);
            // The caption of the decimal key follows the locale.
            if (caption == ".") button->setText(QString(QChar(model_.context().DecimalSeparator)));
        }
    }
    addButton(grid, "%", "key:%", 7, 0);
    addButton(grid, "C", "key:C", 7, 1);
    addButton(grid, "cE", "key:E", 7, 2);
    addButton(grid, "=", "key:=", 7, 3);
    layout->addLayout(grid);

    auto* bottom = new QHBoxLayout;
    auto* help = new QLabel(CalcForm::HelpText, this);
    help->setWordWrap(true);
    auto* done = new QPushButton("OK", this);
    done->setObjectName(CalcForm::OkCommand);
    done->setFocusPolicy(Qt::NoFocus);
    connect(done, &QPushButton::clicked, this, [this] {
        model_.run(CalcForm::OkCommand);
        showModel();
        announceStatus();
        hide();
    });
    bottom->addWidget(help, 1);
    bottom->addWidget(done);
    layout->addLayout(bottom);

    setFocusPolicy(Qt::StrongFocus);
    showModel();
}

QPushButton* CncCalculatorWindow::addButton(QGridLayout* grid, const char* caption,
                                            const std::string& command, int row, int column,
                                            int columnSpan) {
    auto* button = new QPushButton(caption, this);
    button->setFocusPolicy(Qt::NoFocus);  // the keys keep going to the window
    connect(button, &QPushButton::clicked, this, [this, command] { run(command); });
    grid->addWidget(button, row, column, 1, columnSpan);
    return button;
}

void CncCalculatorWindow::run(const std::string& command) {
    model_.run(command);
    showModel();
    setFocus();
}

void CncCalculatorWindow::showModel() {
    readout_->setText(ToQt(model_.field(CalcForm::ReadoutField)));
    opLabel_->setText(ToQt(model_.field(CalcForm::OperatorField)));
}

void CncCalculatorWindow::keyPressEvent(QKeyEvent* event) {
    std::string key;
    switch (event->key()) {
        case Qt::Key_Return:
        case Qt::Key_Enter:
            key = "Enter";
            break;
        case Qt::Key_Escape:
            key = "Esc";
            break;
        case Qt::Key_Backspace:
            key = "Backspace";
            break;
        default:
            key = FromQt(event->text());
            break;
    }
    if (key.empty() || (event->modifiers() & (Qt::ControlModifier | Qt::AltModifier))) {
        QWidget::keyPressEvent(event);
        return;
    }
    if (!model_.pressKey(key)) QApplication::beep();
    showModel();
}

void CncCalculatorWindow::closing() { model_.closeWindow(); }

}  // namespace lathpad
