// THREAD.TXT: the G76 options and the thread types, read for inch and metric machines,
// and the options line written back.

#include "FuzzSupport.h"
#include "generators/ThreadTable.h"

using namespace lathpad;
using namespace lathpad::fuzz;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text = AsText(data, size);
    for (bool metric : {false, true}) {
        ThreadTable table = ParseThreadTable(text, metric);
        Require(table.types.size() <= MaxThreadTypes, "at most 100 thread types");
        for (const ThreadType& type : table.types)
            Require(!type.name.empty() && !type.depths.empty(),
                    "a thread type has a name and a depth");
    }
    std::string written;
    if (ReplaceThreadOptions(text, {"01", "10", "60", ".001", ".002"}, written))
        Require(written.find("[Threading Options]") == std::string::npos ||
                    ParseThreadTable(written, false).options[0] == "01",
                "the options written are read back");
    return 0;
}
