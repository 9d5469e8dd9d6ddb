#pragma once
// What the generator windows share: the small files in the program folder where they
// keep the values of their fields between runs (GROOVE.INI, MILL.INI, PDRILL.INI: one
// line of items separated by commas, read back item by item), and their field texts.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/Disk.h"
#include "base/FileIO.h"
#include "base/Ui.h"

namespace lathpad {

inline constexpr const char* CantReadDataFileMessage = "Can't read the data file!";
inline constexpr const char* CantSaveDataFileMessage = "Can't save the data file!";

// The items of the settings file `name` in `appFolder` (found without regard to letter
// case). Nothing when the file does not exist; nothing after "Can't read the data
// file!" when it exists but cannot be read.
std::optional<std::vector<std::string>> ReadGeneratorSettings(const std::string& appFolder,
                                                              std::string_view name, Ui& ui);

// Writes `text` as the whole settings file through the safe write.
WriteFileResult WriteGeneratorSettings(const std::string& appFolder, std::string_view name,
                                       std::string_view text, Disk& disk);

// Under a "," decimal separator the generators keep and use their fields with a point:
// the first comma of the text becomes ".".
void FirstCommaToPoint(std::string& text);

// The refusal of a field whose number is too large to work with; `label` is the
// field's caption (its "&" and a closing ":" or "=" are dropped).
std::string OutOfRangeMessage(std::string label);

// A whole number as the old BASIC print statement writes it into a file: a blank in
// place of the plus sign and a blank after it ("-1 ", " 0 ").
std::string PrintedNumber(int value);

}  // namespace lathpad
