#pragma once
// The "drives" of the file dialogs on this system: the home folder, the root and the
// mounted volumes.

#include <string>
#include <vector>

namespace lathpad {

std::vector<std::string> SystemPlaces();

}  // namespace lathpad
