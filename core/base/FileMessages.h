#pragma once
// What the program says when a file cannot be read or written: its own words first,
// then the file and the system's reason on a line of their own.

#include <string>

#include "base/FileIO.h"
#include "base/Ui.h"

namespace lathpad {

inline constexpr const char* FileOpenErrorTitle = "File Open Error!";

// `text`, a blank line, and `reason` ("cannot write /x/A.CNC: No space left on device").
std::string WithReason(const std::string& text, const std::string& reason);

// The question after a file could not be opened for writing: "Disk is write
// protected! Try Again?" or "Disk not ready! Try again?" (Yes/No, No by default); any
// other failure is shown as "Unexpected Open file error". True when the user wants to
// try again.
bool AskToRetryOpen(Ui& ui, const WriteFileResult& failure);

}  // namespace lathpad
