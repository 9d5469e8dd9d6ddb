// A program path's machining data page as every machine's layout reads it, and the
// pane text rebuilt from the values read.

#include "FuzzSupport.h"
#include "datapage/DataPage.h"

using namespace lathpad;
using namespace lathpad::fuzz;

namespace {

void ReadWithLayout(std::string_view text, const DataPageLayout& layout, int type) {
    DataPageBlock block = ParseDataPageBlock(text, layout);
    Require(block.values.size() == static_cast<std::size_t>(layout.fieldCount()),
            "a data page has a value for every field of its layout");
    for (std::size_t i = 0; i < block.values.size(); ++i) {
        ReadDataPageField(FormatDataPageField(block.values[i], layout.splits[i]), layout.splits[i]);
    }
    RebuildDataPageText(block, layout, block.values, type);
    DataPageCutOffFrom(block.values, type);
    DataPageCutOffValueFrom(block.values, type);
    DataPageSummaryOf(layout, block.values);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text = AsText(data, size);
    for (int type = FirstTriedMachineType; type <= LastTriedMachineType; ++type) {
        for (bool metric : {false, true}) {
            // Only machine type 5 lays its data page out by ROM version.
            for (int romVersion : {109, 112, 115}) {
                if (type != 5 && romVersion != 115) continue;
                if (auto layout = DataPageLayoutFor(type, metric, romVersion)) {
                    ReadWithLayout(text, *layout, type);
                }
            }
        }
    }
    return 0;
}
