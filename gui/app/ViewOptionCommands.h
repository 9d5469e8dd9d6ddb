#pragma once
// The editor's View and Options commands that change how every document looks and how
// files are chosen: the font, the two background colours, the start-up Caps Lock
// option, the choice of file dialog, the default extension and pattern, and moving the
// active document to another machine folder. Fonts and colours are kept until the
// program ends (saved at exit); the options are written at once.

#include <QColor>

namespace lathpad {

class MainWindow;

void ChooseEditorFont(MainWindow& w);
void ChooseEditBackColor(MainWindow& w);
void ChooseWindowBackColor(MainWindow& w);
void ToggleCapsLockAuto(MainWindow& w);
void ToggleCommonFileDialog(MainWindow& w);
void ChooseDefaultFileExt(MainWindow& w);
void ChooseDefaultFileSpec(MainWindow& w);
void ChangeEditorFolder(MainWindow& w);
// Makes the program's windows choose files with its own dialog while the common dialog
// option is off, for as long as `w` lives; its "Param" opens the parameters of the
// browsed folder.
void InstallOwnFileDialog(MainWindow& w);

// Colour numbers as the settings keep them: blue * 65536 + green * 256 + red.
QColor ColorFromNumber(double number);
double ColorNumber(const QColor& color);

}  // namespace lathpad
