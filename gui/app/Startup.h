#pragma once
// What happens between the start of the process and the first editor window: the
// first-run folder setup, the command line, the globals, the settings, the hand-over
// of a file to a running instance.

#include <QApplication>
#include <string>
#include <vector>

namespace lathpad {

// Runs the program; returns the exit code.
int RunLathpad(QApplication& app, const std::vector<std::string>& arguments);

}  // namespace lathpad
