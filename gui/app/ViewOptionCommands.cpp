#include "app/ViewOptionCommands.h"

#include <QColorDialog>
#include <QFontDialog>
#include <QPlainTextEdit>

#include "app/MainWindow.h"
#include "app/QtSettingsStore.h"
#include "app/QtUi.h"
#include "base/Paths.h"
#include "base/Settings.h"
#include "comm/ParametersDialog.h"
#include "dialogs/FileDialogOptions.h"
#include "dialogs/FileOpenDialog.h"
#include "dialogs/FolderChooser.h"
#include "editor/EditorWindow.h"

namespace lathpad {

namespace {

void ApplyToAllEditors(MainWindow& w) {
    for (EditorWindow* editor : w.editors()) editor->applyAppearance(w.appSettings().editorFont);
}

// An option written at once, as "-1" when on and "0" when off.
void WriteOption(const SettingKey& key, int value) {
    QtSettingsStore& store = AppSettingsStore();
    WriteSetting(store, key, value != 0 ? "-1" : "0");
    store.sync();
}

// Asks for a colour starting from `number`; false when the dialog was cancelled.
bool AskColor(MainWindow& w, double& number, const QString& title) {
    QColorDialog dialog(ColorFromNumber(number), &w);
    dialog.setWindowTitle(title);
    if (dialog.exec() != QDialog::Accepted || !dialog.selectedColor().isValid()) return false;
    number = ColorNumber(dialog.selectedColor());
    return true;
}

}  // namespace

QColor ColorFromNumber(double number) {
    auto value = static_cast<unsigned long>(number);
    return QColor(static_cast<int>(value & 0xFF), static_cast<int>((value >> 8) & 0xFF),
                  static_cast<int>((value >> 16) & 0xFF));
}

double ColorNumber(const QColor& color) {
    return color.blue() * 65536.0 + color.green() * 256.0 + color.red();
}

// Every pane of every document takes the font; their selections stay where they are.
void ChooseEditorFont(MainWindow& w) {
    EditorWindow* editor = w.activeEditor();
    if (!editor) return;
    QFontDialog dialog(editor->pane(0)->font(), &w);
    dialog.setWindowTitle("Font");
    if (dialog.exec() != QDialog::Accepted) {
        w.focusActivePane();
        return;
    }
    const QFont font = dialog.selectedFont();
    FontSettings& f = w.appSettings().editorFont;
    f.name = FromQt(font.family());
    f.size = static_cast<float>(font.pointSizeF());
    f.bold = font.bold() ? -1 : 0;
    f.italic = font.italic() ? -1 : 0;
    f.strikethru = font.strikeOut() ? -1 : 0;
    f.underline = font.underline() ? -1 : 0;
    ApplyToAllEditors(w);
    w.focusActivePane();
}

void ChooseEditBackColor(MainWindow& w) {
    if (AskColor(w, w.appSettings().editorFont.backColor, "Edit Background Color"))
        ApplyToAllEditors(w);
}

void ChooseWindowBackColor(MainWindow& w) {
    if (AskColor(w, w.appSettings().editorFont.mainBackColor, "Window Background Color"))
        ApplyToAllEditors(w);
}

// Acts at the next start; the Caps Lock state itself stays as it is.
void ToggleCapsLockAuto(MainWindow& w) {
    int& option = w.state().CapsLockAuto;
    option = option != 0 ? 0 : -1;
    WriteOption(settings::CapsAuto, option);
}

void ToggleCommonFileDialog(MainWindow& w) {
    int& option = w.state().UseCommonFileDialog;
    option = option != 0 ? 0 : -1;
    WriteOption(settings::FileCDL, option);
}

void ChooseDefaultFileExt(MainWindow& w) {
    std::string& extension = w.state().FileDialogs.extension;
    extension = AskDefaultFileExt(w.ui(), extension);
    w.appSettings().defaultFileExt = extension;
    WriteSetting(AppSettingsStore(), settings::DefaultFileExt, extension);
    AppSettingsStore().sync();
}

void ChooseDefaultFileSpec(MainWindow& w) {
    std::string& pattern = w.state().FileDialogs.pattern;
    pattern = AskDefaultFileSpec(w.ui(), pattern);
    w.appSettings().defaultFileSpec = pattern;
    WriteSetting(AppSettingsStore(), settings::DefaultFileSpec, pattern);
    AppSettingsStore().sync();
}

// The document is neither saved nor marked modified; saving it later writes to the new
// folder. A different machine there lays the panes out anew.
void ChangeEditorFolder(MainWindow& w) {
    EditorWindow* editor = w.activeEditor();
    if (!editor) return;
    CaptionParts parts = SplitCaption(FromQt(editor->caption()));
    std::string& working = w.state().WorkingFolder;
    if (!parts.folder.empty()) working = NormalizeFolderPath(parts.folder).bare;
    std::optional<QString> chosen =
        FolderChooser::chooseMachineFolder(&w, "Choose a Folder...", working);
    if (!chosen) return;
    editor->setCaption(ToQt(NormalizeFolderPath(FromQt(*chosen)).folder + parts.name),
                       editor->isUntitled());
    w.refreshEditorLayout();
}

void InstallOwnFileDialog(MainWindow& w) {
    AppState& g = w.state();
    auto parameters = [&w, &g](const std::string& folder) {
        g.WorkingFolder = folder;
        ParametersDialog::run(&w, g);
        g.WorkingFolder = folder;
    };
    QtUi::setOwnFileDialog([&g] { return g.UseCommonFileDialog == 0; },
                           [&g, parameters](QWidget* parent, const FileChoice& choice) {
                               QtUi ui(parent);
                               return FileOpenDialog::choose(parent, ui, choice, g.WorkingFolder,
                                                             g.FileDialogs.pattern, parameters);
                           });
    QObject::connect(&w, &QObject::destroyed, [] { QtUi::setOwnFileDialog({}, {}); });
}

}  // namespace lathpad
