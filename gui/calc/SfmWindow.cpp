#include "calc/SfmWindow.h"

#include <QFormLayout>
#include <QKeyEvent>
#include <QPushButton>
#include <QVBoxLayout>

#include "app/QtUi.h"

namespace lathpad {

SfmWindow::SfmWindow(Ui& ui, const FormContext& context, QWidget* parent)
    : CalcWindowBase(parent), model_(ui, context) {
    setObjectName("Sfm");
    auto* layout = new QVBoxLayout(this);
    auto* form = new QFormLayout;
    for (const char* key :
         {SfmForm::DiameterField, SfmForm::SpindleSpeedField, SfmForm::SurfaceSpeedField,
          SfmForm::FeedPerRevolutionField, SfmForm::FeedPerMinuteField, SfmForm::SurfaceFinishField,
          SfmForm::NoseRadiusField, SfmForm::CutLengthField}) {
        QLineEdit* edit = addTypingEdit(model_, key);
        auto* caption = new QLabel(this);
        caption->setBuddy(edit);
        captions_[key] = caption;
        form->addRow(caption, edit);
    }
    layout->addLayout(form);
    time_ = new QLabel(this);
    time_->setObjectName("lblTime");
    layout->addWidget(time_);
    layout->addWidget(new QLabel(SfmForm::HelpText, this));
    layout->addWidget(addCloseButton(SfmForm::CloseCommand));
    activate();
}

void SfmWindow::activate() {
    model_.activate();
    setWindowTitle(ToQt(model_.caption()));
    for (auto& [key, caption] : captions_) caption->setText(ToQt(model_.fieldCaption(key)));
}

void SfmWindow::showResults() { time_->setText(ToQt(model_.timeLabel())); }

void SfmWindow::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        closeWindow();
        return;
    }
    CalcWindowBase::keyPressEvent(event);
}

}  // namespace lathpad
