#pragma once
// The fields of the program's small data files (LATHPAD.PRM, QUECODES.TXT): separated
// by commas or line ends, a text in double quotes may hold commas, blanks around an
// unquoted field are dropped. Empty lines hold no fields; a comma at the end of a line
// leaves an empty last field on that line.

#include <string>
#include <string_view>
#include <vector>

namespace lathpad {

std::vector<std::string> ReadDataFields(std::string_view text);

}  // namespace lathpad
