#include "FormRegistry.h"

#include "CliCommon.h"
#include "comm/CommPrm.h"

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
        {"commprm", [](Ui& ui) { return std::make_unique<CommPrm>(ui, CliSettings()); }},
    };
    return registry;
}

}  // namespace lathpad::cli
