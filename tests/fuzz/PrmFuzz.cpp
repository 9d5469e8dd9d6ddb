// LATHPAD.PRM, the parameter file of a machine folder: read, written and read again.

#include "FuzzSupport.h"
#include "machine/FolderParameters.h"
#include "machine/MachineSettings.h"

using namespace lathpad;
using namespace lathpad::fuzz;

namespace {

// The file quotes texts without escaping, so a text with a quote cannot come back.
bool HasQuotedText(const MachineSettings& s) {
    for (const std::string* text :
         {&s.MachName, &s.StartSeq, &s.StartChar, &s.EndChar, &s.EolSeq}) {
        if (text->find('"') != std::string::npos) return true;
    }
    return false;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    PrmReadResult read = ParsePrmText(AsText(data, size));
    const MachineSettings& s = read.settings;
    DecodeCodeList(s.StartSeq);
    DecodeCodeList(s.EolSeq);
    BaudRate(s.BaudIndex);

    if (read.complete && !HasQuotedText(s)) {
        PrmReadResult again = ParsePrmText(FormatPrmText(s));
        Require(again.complete, "a written parameter file reads completely");
        Require(again.settings == s, "a written parameter file reads back the same settings");
    }
    return 0;
}
