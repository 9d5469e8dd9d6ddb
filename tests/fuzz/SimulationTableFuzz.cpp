// The simulation tool table after the data page, read, shown in both units and
// written back.

#include "FuzzSupport.h"
#include "datapage/SimulationData.h"

using namespace lathpad;
using namespace lathpad::fuzz;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::optional<SimTable> table = ReadSimulationTable(AsText(data, size));
    if (!table) return 0;
    for (const std::string& entry : table->entries) {
        if (entry.empty()) continue;
        Require(entry.size() == static_cast<std::size_t>(SimEntryLength),
                "a table entry has its full length");
        for (bool metric : {false, true}) {
            SimEntryToStored(SimEntryToDisplay(entry, metric), metric);
        }
    }
    WriteSimulationTable(*table);
    return 0;
}
