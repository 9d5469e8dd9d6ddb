#pragma once
// The form models the `form` subcommand can drive, by window name.

#include <functional>
#include <map>
#include <memory>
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

}  // namespace lathpad::cli
