// QUECODES.TXT, the queuing codes of every machine, read section by section.

#include "FuzzSupport.h"
#include "checks/QueCodes.h"

using namespace lathpad;
using namespace lathpad::fuzz;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text = AsText(data, size);
    for (int type = FirstTriedMachineType; type <= LastTriedMachineType; ++type) {
        QueCodesRead read = ReadQueCodes(text, MachineTypeName(type));
        Require(static_cast<int>(read.codes.size()) <= MaxQueCodes,
                "a section holds at most 100 codes");
        Require(read.status == QueCodesRead::Status::Ok || read.codes.empty(),
                "a section that cannot be used gives no codes");
    }
    return 0;
}
