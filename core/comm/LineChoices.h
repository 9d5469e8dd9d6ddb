#pragma once
// The serial line choices as the parameters and switchbox dialogs list them. In the
// parameters dialog a list position + 1 is the index the parameter file stores.

#include <string>
#include <vector>

namespace lathpad {

const std::vector<std::string>& BaudChoices();      // "300" ... "19200"
const std::vector<std::string>& DataBitsChoices();  // "6", "7", "8"
const std::vector<std::string>& StopBitsChoices();  // "1", "2"
const std::vector<std::string>& ParityChoices();    // "Even", "Odd", "None"
// "COM1:" ... "COM<count>:"; a count beyond any real port list is cut.
std::vector<std::string> PortChoices(int count);

}  // namespace lathpad
