#pragma once
// The form models the `form` subcommand can drive, by window name.

#include <functional>
#include <map>
#include <memory>
#include <string>

#include "app/FormModel.h"

namespace lathpad::cli {

using FormFactory = std::function<std::unique_ptr<FormModel>(Ui&)>;

const std::map<std::string, FormFactory>& FormRegistry();

}  // namespace lathpad::cli
