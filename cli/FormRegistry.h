#pragma once
// The form models the `form` subcommand can drive, by window name.

#include <functional>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>

#include "base/FormModel.h"
#include "datapage/DataPage.h"
#include "editor/FindNext.h"

namespace lathpad::cli {

// What the windows of one run share besides their surroundings: the data page values
// and the search state.
struct FormRun {
    FormContext context;
    DataPageShared dataPage;
    FindState find;
};

using FormFactory = std::function<std::unique_ptr<FormModel>(Ui&, FormRun&)>;

const std::map<std::string, FormFactory>& FormRegistry();

// What a window shows beyond its fields (its caption, the buttons it shows), added to
// the JSON of `form` for the windows that have an entry; the model is the one the
// window's factory made.
using FormDetails = std::function<nlohmann::json(const FormModel&)>;
const std::map<std::string, FormDetails>& FormDetailsRegistry();

}  // namespace lathpad::cli
