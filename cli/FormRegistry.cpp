#include "FormRegistry.h"

#include "checks/LineNumForm.h"
#include "editor/FindForm.h"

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
        {"find", Make<FindForm>()},
        {"linenum", Make<LineNumForm>()},
    };
    return registry;
}

}  // namespace lathpad::cli
