// engrave-preview: the strokes the engraving sub-program would cut, drawn as an SVG
// picture from the engraving window's model.

#include <iostream>

#include "CliCommon.h"
#include "generators/EngraveForm.h"

namespace lathpad::cli {

namespace {

bool SplitSetting(const std::string& text, std::string& key, std::string& value) {
    auto eq = text.find('=');
    if (eq == std::string::npos) return false;
    key = text.substr(0, eq);
    value = text.substr(eq + 1);
    return true;
}

std::string WhyNoPreview(const EngraveFields& fields) {
    switch (PrepareEngraving(fields).problem) {
        case EngraveProblem::NoText:
            return "the text to engrave is empty";
        case EngraveProblem::TooManyLines:
            return "the text has more than " + std::to_string(MaxEngraveLines) + " lines";
        default:
            return "the values cannot be laid out";
    }
}

}  // namespace

void RegisterEngraveCommands(CLI::App& app, int& exitCode) {
    struct Args {
        std::string text;
        std::vector<std::string> sets;
        bool centreHeight = false;
        bool centreWidth = false;
        double scale = 400;
        std::string svg;
    };
    auto args = std::make_shared<Args>();
    auto* sub = AddCommand(
        app, "engrave-preview", "Draw the strokes of an engraving sub-program as SVG", exitCode,
        [args]() -> int {
            ScriptedUi ui;
            // The window's model with its saved fields, then the values given here.
            EngraveForm form(ui, PrepareRun());
            std::string key, value;
            try {
                if (!args->text.empty())
                    form.setField(EngraveForm::TextKey(EngraveFields::Text), args->text);
                for (const std::string& set : args->sets) {
                    if (!SplitSetting(set, key, value)) return Fail("expected KEY=TEXT: " + set);
                    form.setField(key, value);
                }
            } catch (const std::exception&) {
                return Fail("cannot set " + key + ": no such field");
            }
            if (args->centreHeight) form.chooseOption(EngraveForm::HeightCentreBox, 1);
            if (args->centreWidth) form.chooseOption(EngraveForm::WidthCentreBox, 1);
            // A damaged settings file is reported, and the preview drawn all the same.
            for (const std::string& message : ui.texts()) std::cerr << message << '\n';
            EngraveFields fields = form.values();
            fields.text[EngraveFields::Text] = WithFinalLineBreak(fields.text[EngraveFields::Text]);
            std::optional<EngravePreview> preview = TraceEngraving(fields);
            if (!preview) return Fail("cannot draw the preview: " + WhyNoPreview(fields));
            return WriteProgramOutput(PreviewSvg(*preview, args->scale),
                                      args->svg == "-" ? std::string() : args->svg);
        });
    sub->add_option("TEXT", args->text, "the text to engrave, lines separated by line breaks");
    sub->add_option("--set", args->sets, "KEY=TEXT: a field of the engraving window")
        ->allow_extra_args(false);
    sub->add_flag("--ckHighCen", args->centreHeight, "centre the text's height on the position");
    sub->add_flag("--ckWidthCen", args->centreWidth, "centre each line's width on the position");
    sub->add_option("--scale", args->scale, "pixels per program unit")->check(CLI::PositiveNumber);
    sub->add_option("--svg", args->svg, "the SVG file to write (\"-\": standard output)")
        ->required();
}

}  // namespace lathpad::cli
