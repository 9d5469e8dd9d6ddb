#pragma once
// The Ui of the program's windows: message boxes, input boxes and file dialogs.

#include <QString>
#include <QWidget>
#include <functional>
#include <string>
#include <string_view>

#include "base/Ui.h"

namespace lathpad {

// Core texts are Latin-1 bytes; widgets hold QStrings.
inline QString ToQt(std::string_view bytes) {
    return QString::fromLatin1(bytes.data(), static_cast<qsizetype>(bytes.size()));
}
inline std::string FromQt(const QString& text) { return text.toLatin1().toStdString(); }

class QtUi : public Ui {
  public:
    // Messages are shown over `parent` (the active window when null).
    explicit QtUi(QWidget* parent = nullptr) : parent_(parent) {}

    Answer ask(const Message& message) override;
    std::optional<std::string> input(const std::string& prompt, const std::string& title,
                                     const std::string& defaultText) override;
    std::optional<std::string> chooseFile(const FileChoice& choice) override;

    using FileDialog =
        std::function<std::optional<std::string>(QWidget* parent, const FileChoice&)>;
    // The program's own file dialog, used by every QtUi instead of the system's while
    // `useOwn` says so; empty functions go back to the system's dialog.
    static void setOwnFileDialog(std::function<bool()> useOwn, FileDialog dialog);

  private:
    QWidget* parentWidget() const;
    QWidget* parent_;
};

}  // namespace lathpad
