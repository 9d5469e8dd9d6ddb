#pragma once
// Shared set-up of the GUI tests: one QApplication on the offscreen platform, a
// settings file of the test's own, and machine folders in a temporary folder.

#include <QApplication>
#include <QTemporaryDir>
#include <string>

#include "machine/PathPanes.h"

namespace lathpad::test {

// The application object; also points the settings store at a file of this test run.
QApplication& App();
// The settings file of this test run.
QString SettingsFile();

// A folder holding a starting parameter file of `machineType`; returns it with a trailing "/".
std::string MakeMachineFolder(const QTemporaryDir& root, const std::string& name, int machineType);
std::string WriteFile(const std::string& path, const std::string& bytes);
std::string ReadFile(const std::string& path);

}  // namespace lathpad::test
