#pragma once
// The program's command line, looked at as one text:
//   FILE            a program to open (or hand to the running instance)
//   /RV=nnn         ROM version of the data page (109, 112, 115)
//   /P FILE         print the file and end (only at the very start)
//   /SCSETUP        run the folder setup and end
//   /? or /H        show the command-line help and end
// Paths contain "/" on this platform, so an option is a "/" that begins an option
// word ("RV=digits", "P", "SCSETUP", "?", "H", any letter case) standing at the end
// of the text or before a blank; every other "/" belongs to a path. The file part
// ends at the first option.

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "base/Ui.h"

namespace lathpad {

struct CommandLine {
    enum class Course { Normal, Setup, Help, Print };
    Course course = Course::Normal;
    std::string file;  // file part, quotes stripped; empty when none
    int romVersion = 115;
    bool romVersionGiven = false;
};

// Joins program arguments into the one text the program looks at.
std::string JoinArguments(const std::vector<std::string>& args);

// `setupDone`: the SetupDone setting read as a number is non-zero.
CommandLine ParseCommandLine(std::string_view text, bool setupDone);

// The program's arguments. One that names an existing file or folder (`pathExists`) is
// the file, whatever "/" words its folders hold ("/x/H 1/A.CNC"); the others are read
// as one command line.
CommandLine ParseArguments(const std::vector<std::string>& args, bool setupDone,
                           const std::function<bool(const std::string&)>& pathExists);

inline constexpr const char* CommandLineHelpTitle = "LATHPAD COMMAND LINE OPTIONS";
std::string CommandLineHelpText();

// A print run in a folder whose parameters give no machine type; `folder` is the
// working folder as the system names it.
Message PrintParametersMissingMessage(const std::string& folder);

}  // namespace lathpad
