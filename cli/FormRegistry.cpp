#include "FormRegistry.h"

#include "app/FolderSetup.h"
#include "datapage/DataPg.h"
#include "generators/CutOffChamfer.h"
#include "generators/CutOffTool.h"

namespace lathpad::cli {

namespace {

template <typename Model>
FormFactory Make() {
    return [](Ui& ui) { return std::make_unique<Model>(ui); };
}

}  // namespace

const std::map<std::string, FormFactory>& FormRegistry() {
    static const std::map<std::string, FormFactory> registry = {
        // One line per window: {"name", Make<ModelClass>()},
        {"cutcham", Make<CutCham>()},
        {"cutoff", Make<CutOff>()},
        {"datapg", Make<DataPg>()},
        {"frmmkshort", Make<FolderSetupModel>()},
    };
    return registry;
}

}  // namespace lathpad::cli
