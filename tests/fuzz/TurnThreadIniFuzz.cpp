// Turn-Thd.INI, the turn-thread window's fields: what is read is written back the same.

#include "FuzzSupport.h"
#include "generators/TurnThreadForm.h"

using namespace lathpad;
using namespace lathpad::fuzz;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const TurnThreadIni ini = ParseTurnThreadIni(AsText(data, size));
    Require(ini.texts.size() <= TurnThreadForm::FieldCount, "at most twenty texts");
    const TurnThreadIni again = ParseTurnThreadIni(TurnThreadIniText(ini.texts));
    Require(again.texts == ini.texts, "the texts read are written back the same");
    return 0;
}
