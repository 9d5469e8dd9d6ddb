// The settings files of the generator windows (GROOVE.INI, MILL.INI, PDRILL.INI) read
// back whatever they hold, and code made from those fields: every run ends, and the
// code is whole lines. The blend radius window gets the same items as its fields.

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "FuzzSupport.h"
#include "base/DataFields.h"
#include "base/ScriptedUi.h"
#include "generators/BlendRadiusForm.h"
#include "generators/GrooveForm.h"
#include "generators/MillFlatsForm.h"
#include "generators/PeckDrillForm.h"

using namespace lathpad;
using namespace lathpad::fuzz;

namespace {

// A program folder of the run's own, removed when the run ends.
struct TemporaryFolder {
    TemporaryFolder() {
        char pattern[] = "/tmp/lathpad-fuzz-generators-XXXXXX";
        const char* made = ::mkdtemp(pattern);
        Require(made != nullptr, "a program folder for the settings files");
        path = std::string(made) + "/";
    }
    ~TemporaryFolder() {
        std::error_code ignored;
        std::filesystem::remove_all(path, ignored);
    }
    std::string path;
};

const std::string& ProgramFolder() {
    static const TemporaryFolder folder;
    return folder.path;
}

void WriteSettings(const char* name, std::string_view bytes) {
    std::ofstream(ProgramFolder() + name, std::ios::binary) << bytes;
}

void RequireWholeLines(const std::string& code) {
    Require(code.empty() || code.ends_with("\r\n"), "the code ends with a line end");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes = AsText(data, size);
    ScriptedUi ui;
    for (int metric : {0, 1}) {
        FormContext context;
        context.AppFolder = ProgramFolder();
        context.MetricUnits = metric;

        WriteSettings(GrooveSettingsFileName, bytes);
        GrooveForm groove(ui, context);
        groove.run(GrooveForm::MakeCodeCommand);
        RequireWholeLines(groove.output());

        for (int type : {1, 4, 9, 13, 23, 26, 32}) {
            context.MachineType = type;
            WriteSettings(MillSettingsFileName, bytes);
            MillFlatsForm mill(ui, context);
            mill.run(MillFlatsForm::MakeCodeCommand);
            RequireWholeLines(mill.output());
        }

        WriteSettings(PeckDrillSettingsFileName, bytes);
        PeckDrillForm peck(ui, context, [](std::string& path) {
            path = ProgramFolder() + "PECK.CNC";
            return true;
        });
        peck.run(PeckDrillForm::MakeCommand);
        RequireWholeLines(peck.output());
        Require(peck.output().empty() || peck.output().ends_with("M99\r\n"),
                "a peck drill program ends with M99");

        BlendRadiusForm blend(ui, context);
        const std::vector<std::string> items = ReadDataFields(bytes);
        for (std::size_t i = 0; i < items.size() && i < BlendRadiusForm::FieldKeys().size(); ++i)
            blend.setField(BlendRadiusForm::FieldKeys()[i], items[i]);
        blend.run(BlendRadiusForm::CalculateCommand);
        RequireWholeLines(blend.output());
    }
    return 0;
}
