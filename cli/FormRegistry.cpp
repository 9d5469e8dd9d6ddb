#include "FormRegistry.h"

#include "convert/ConvertFileForm.h"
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
        {"convfile", Make<ConvertFileForm>()},
        {"cutcham", Make<CutCham>()},
        {"cutoff", Make<CutOff>()},
        {"datapg", Make<DataPg>()},
    };
    return registry;
}

}  // namespace lathpad::cli
