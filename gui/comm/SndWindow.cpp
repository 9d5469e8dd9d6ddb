#include "comm/SndWindow.h"

#include <QApplication>
#include <QCheckBox>
#include <QElapsedTimer>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

#include "app/QtSettingsStore.h"
#include "app/QtUi.h"
#include "comm/PosixSerialPort.h"

namespace lathpad {

namespace {

// The status label shows at most this much of a long line or sample.
constexpr qsizetype kStatusShown = 200;

QString Shown(const std::string& text) {
    QString shown = ToQt(text);
    return shown.size() > kStatusShown ? shown.right(kStatusShown) : shown;
}

}  // namespace

SndWindow::SndWindow(QWidget* parent, const CommMachine& machine, ActiveEditor* editor,
                     bool examine, CommHooks hooks, Ui* ui)
    : QDialog(parent),
      qtUi_(std::make_unique<QtUi>(this)),
      port_(std::make_unique<PosixSerialPort>()) {
    if (!hooks.yield) {
        // The labels follow the transfer a few dozen times a second; repainting them
        // after every character would cost more than sending it.
        hooks.yield = [this, shown = QElapsedTimer()]() mutable {
            if (!shown.isValid() || shown.hasExpired(30)) {
                refresh();
                shown.start();
            }
            QApplication::processEvents(QEventLoop::AllEvents);
        };
    }
    session_ = std::make_unique<CommSession>(ui ? *ui : *qtUi_, AppSettingsStore(), *port_, machine,
                                             std::move(hooks), editor, examine);
    build();
    refresh();
}

SndWindow::~SndWindow() {
    session_->setCheckProgramStart(programStartBox_->isChecked());
    session_.reset();
}

void SndWindow::build() {
    setModal(true);
    setObjectName("Snd");
    auto* layout = new QVBoxLayout(this);
    transferLabel_ = new QLabel(this);
    transferLabel_->setObjectName("Label1");
    layout->addWidget(transferLabel_);
    for (int k = 0; k < CommButtonCount; ++k) {
        auto* button = new QPushButton(this);
        button->setObjectName(QString("cmdComm%1").arg(k));
        button->setVisible(session_->buttonVisible(k));
        connect(button, &QPushButton::clicked, this, [this, k] { transfer(k); });
        layout->addWidget(button);
        buttons_[static_cast<std::size_t>(k)] = button;
    }
    programStartBox_ = new QCheckBox("Check if CNC program starts with -O- or -:-", this);
    programStartBox_->setObjectName("Check1");
    programStartBox_->setChecked(session_->checkProgramStart());
    connect(programStartBox_, &QCheckBox::toggled, this,
            [this](bool on) { session_->setCheckProgramStart(on); });
    layout->addWidget(programStartBox_);
    statusLabel_ = new QLabel(this);
    statusLabel_->setObjectName("Label2");
    statusLabel_->setWordWrap(true);
    statusLabel_->setMinimumHeight(40);
    layout->addWidget(statusLabel_);
    progressLabel_ = new QLabel(this);
    progressLabel_->setObjectName("progressLabel");
    layout->addWidget(progressLabel_);
    progressBar_ = new QProgressBar(this);
    progressBar_->setObjectName("progressBar");
    progressBar_->setRange(0, 100);
    progressBar_->hide();
    layout->addWidget(progressBar_);
    timeLabel_ = new QLabel(this);
    timeLabel_->setObjectName("timeLabel");
    layout->addWidget(timeLabel_);
    cancel_ = new QPushButton("&Cancel", this);
    cancel_->setObjectName("CSCmd2");
    connect(cancel_, &QPushButton::clicked, this, &SndWindow::cancelTransfer);
    layout->addWidget(cancel_);
}

void SndWindow::refresh() {
    setWindowTitle(ToQt(session_->caption()));
    transferLabel_->setText(ToQt(session_->label1()));
    statusLabel_->setText(Shown(session_->label2()));
    for (int k = 0; k < CommButtonCount; ++k) {
        QPushButton* button = buttons_[static_cast<std::size_t>(k)];
        button->setText(ToQt(session_->buttonCaption(k)));
        button->setEnabled(session_->buttonEnabled(k));
    }
    refreshProgress();
}

void SndWindow::refreshProgress() {
    const TransferProgress& progress = session_->progress();
    if (progress.running) {
        progressLabel_->setText(ToQt(ProgressCountText(progress)));
        timeLabel_->setText(ToQt(session_->progressTimeText()));
        progressBar_->setVisible(progress.sending);
        progressBar_->setValue(ProgressPercent(progress));
    } else if (!session_->summary().empty()) {
        // The end stays in view while the port closes.
        progressLabel_->setText(ToQt(session_->summary()));
        timeLabel_->clear();
        progressBar_->setValue(ProgressPercent(progress));
    }
}

void SndWindow::transfer(int k) {
    if (inTransfer_) {
        session_->click(k);  // during a transfer a click only counts ("Force Sending Now")
        return;
    }
    inTransfer_ = true;
    session_->click(k);
    inTransfer_ = false;
    refresh();
    if (session_->closed()) accept();
}

void SndWindow::cancelTransfer() {
    session_->cancel();
    // A running transfer unwinds first; its click handler closes the window.
    if (!inTransfer_) QDialog::reject();
}

void SndWindow::reject() { cancelTransfer(); }

std::string SndWindow::run(QWidget* parent, const CommMachine& machine, ActiveEditor* editor,
                           bool examine, std::string* summary) {
    SndWindow window(parent, machine, editor, examine);
    window.exec();
    if (summary) *summary = window.session().summary();
    return window.session().receivedText();
}

}  // namespace lathpad
