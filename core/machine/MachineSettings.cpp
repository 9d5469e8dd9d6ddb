#include "machine/MachineSettings.h"

#include "base/Numbers.h"
#include "machine/MachineTypes.h"

namespace lathpad {

void ApplyMachineTypeTables(MachineSettings& s) {
    if (s.MachType == OtherMachineType) return;
    s.MachName = std::string(MachineTypeName(s.MachType));
    s.StartChar = "37";
    s.EndChar = "37";
    MachineSequences seq = SequencesFor(s.MachType);
    s.StartSeq = std::string(seq.StartSeq);
    s.EolSeq = std::string(seq.EolSeq);
}

MachineSettings DefaultMachineSettings() {
    MachineSettings s;
    s.MachType = 8;
    s.BaudIndex = 5;
    s.DataBitsIndex = 2;
    s.StopBitsIndex = 2;
    s.Handshake = 1;
    s.ParityIndex = 1;
    s.Metric = 0;
    s.StartSeq = "18-37-13-10";
    s.StartChar = "37";
    s.EndChar = "37";
    s.EolSeq = "13-10";
    s.Dwell = 0;
    s.CommPort = 1;
    s.MachName = std::string(MachineTypeName(8));
    return s;
}

long BaudRate(int baudIndex) {
    if (baudIndex < 0 || baudIndex > 20) return 0;
    return 150L << baudIndex;
}

std::string DecodeCodeList(std::string_view codes) {
    std::string chars;
    for (std::size_t pos = 0; pos < codes.size(); pos += 3) {
        double code = LeadingValue(codes.substr(pos, 2));
        // A damaged code ("-9") names no character; nothing is sent for it.
        if (code < 0) continue;
        chars += static_cast<char>(static_cast<unsigned char>(ClampToInt(code, 0, 255)));
    }
    return chars;
}

}  // namespace lathpad
