// SCRIBER.INI, the engraving window's saved fields: read, written and read again;
// the fields read are then laid out and traced as the window would.

#include <string>

#include "FuzzSupport.h"
#include "generators/Engrave.h"
#include "generators/EngraveForm.h"

using namespace lathpad;
using namespace lathpad::fuzz;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(AsText(data, size));
    EngraveFields fields = DefaultEngraveFields();
    const bool complete = ParseEngraveSettings(text, fields);
    if (complete) {
        EngraveFields again = DefaultEngraveFields();
        Require(ParseEngraveSettings(FormatEngraveSettings(fields), again),
                "written settings read completely");
        Require(again.text == fields.text && again.centreHeight == fields.centreHeight &&
                    again.centreWidth == fields.centreWidth,
                "written settings read back the same fields");
    }
    fields.text[EngraveFields::Text] = WithFinalLineBreak(fields.text[EngraveFields::Text]);
    EngraveProgram program = MakeEngraveProgram(fields, ',');
    Require(program.problem != EngraveProblem::None || program.text.ends_with("M99\r\n"),
            "a program ends with M99");
    if (auto preview = TraceEngraving(fields)) PreviewSvg(*preview);
    return 0;
}
