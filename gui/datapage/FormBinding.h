#pragma once
// Binds line edits to the fields of a form model: the whole text is selected when a
// field gains focus, and leaving it runs the model's leave event and shows the
// field's new text (and every other field the event changed).

#include <QLineEdit>
#include <QObject>
#include <string>
#include <vector>

#include "base/FormModel.h"

namespace lathpad {

class FormBinding : public QObject {
    Q_OBJECT
  public:
    FormBinding(FormModel& model, QObject* parent = nullptr) : QObject(parent), model_(model) {}

    void bind(QLineEdit* edit, const std::string& key);
    // Copies every bound widget's text into the model, without events.
    void store();
    // Shows the model's texts in the bound widgets.
    void refresh();
    QLineEdit* edit(const std::string& key) const;

  signals:
    void focused(const QString& key);
    void left(const QString& key);

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    FormModel& model_;
    std::vector<std::pair<QLineEdit*, std::string>> edits_;
};

}  // namespace lathpad
