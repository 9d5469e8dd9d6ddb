#include "FormRegistry.h"

#include <filesystem>

#include "CliCommon.h"
#include "app/FolderSetup.h"
#include "calc/CalcForm.h"
#include "calc/CenterDrillForm.h"
#include "calc/DrillChartForm.h"
#include "calc/NoseRadiusForm.h"
#include "calc/PartsForm.h"
#include "calc/SfmForm.h"
#include "calc/TapDrillForm.h"
#include "calc/TriangleForm.h"
#include "checks/LineNumForm.h"
#include "comm/ParametersForm.h"
#include "comm/SwitchboxForm.h"
#include "convert/ConvertFileForm.h"
#include "datapage/DataPageForm.h"
#include "datapage/SimBitForm.h"
#include "datapage/SimForm.h"
#include "dialogs/FileOpenForm.h"
#include "editor/DocumentFiles.h"
#include "editor/FindForm.h"
#include "editor/ProgramTemplatesForm.h"
#include "generators/BlendRadiusForm.h"
#include "generators/CutOffChamferForm.h"
#include "generators/CutOffToolForm.h"
#include "generators/EngraveForm.h"
#include "generators/GrooveForm.h"
#include "generators/MillFlatsForm.h"
#include "generators/PeckDrillForm.h"
#include "generators/ThreadOptionsForm.h"
#include "generators/ThreadingForm.h"
#include "generators/TurnThreadForm.h"
#include "machine/MachineTypes.h"

namespace lathpad::cli {

namespace {

template <typename Model>
FormFactory Make() {
    return [](Ui& ui, FormRun& run) { return std::make_unique<Model>(ui, run.context); };
}

std::string WorkingFolder() {
    std::error_code ec;
    return std::filesystem::current_path(ec).string();
}

// The templates are those of the machine given with --machine; without one, those of
// the record a folder without parameters gets.
std::string TemplateMachineName(const FormContext& context) {
    std::string name(MachineTypeName(context.MachineType));
    return name.empty() ? DefaultMachineSettings().MachName : name;
}

// The program's own file dialog, in the working folder, with the stored default
// extension and spec; a title with "Save" in it opens it to save.
FormFactory FileDialog(const char* title) {
    return [title](Ui& ui, FormRun& run) {
        FileOpenSetup setup{title,
                            WorkingFolder(),
                            "",
                            ReadSetting(CliSettings(), settings::DefaultFileExt),
                            ReadSetting(CliSettings(), settings::DefaultFileSpec),
                            HomeAndRootPlaces()};
        return std::make_unique<FileOpenForm>(ui, run.context, setup);
    };
}

}  // namespace

const std::map<std::string, FormFactory>& FormRegistry() {
    static const std::map<std::string, FormFactory> registry = {
        // One line per window: {"name", Make<ModelClass>()},
        {"find",
         [](Ui& ui, FormRun& run) {
             return std::make_unique<FindForm>(ui, run.context, run.find);
         }},
        {"linenum", Make<LineNumForm>()},
        {"convfile", Make<ConvertFileForm>()},
        {"commprm",
         [](Ui& ui, FormRun& run) {
             return std::make_unique<ParametersForm>(ui, run.context, CliSettings(),
                                                     WorkingFolder(), DefaultMachineSettings());
         }},
        {"cutcham",
         [](Ui& ui, FormRun& run) {
             return std::make_unique<CutOffChamferForm>(ui, run.context, run.dataPage);
         }},
        {"cutoff", Make<CutOffToolForm>()},
        {"datapg",
         [](Ui& ui, FormRun& run) {
             return std::make_unique<DataPageForm>(ui, run.context, run.dataPage);
         }},
        {"calc", Make<CalcForm>()},
        {"sfm", Make<SfmForm>()},
        {"cdrill", Make<CenterDrillForm>()},
        {"rad", Make<NoseRadiusForm>()},
        {"tri", Make<TriangleForm>()},
        {"tap", Make<TapDrillForm>()},
        {"drills", Make<DrillChartForm>()},
        {"parts", Make<PartsForm>()},
        // Launchers made here start the installed program, else the one built with
        // this tool, as those the window makes do.
        {"frmmkshort",
         [](Ui& ui, FormRun& run) {
             return std::make_unique<FolderSetupModel>(
                 ui, run.context,
                 DefaultShortcutPlaces(
                     LauncherProgram(LATHPAD_INSTALLED_PROGRAM, LATHPAD_BUILT_PROGRAM),
                     LauncherIcon({LATHPAD_INSTALLED_DATA_DIR, LATHPAD_SOURCE_DATA_DIR})));
         }},
        {"engrave",
         [](Ui& ui, FormRun& run) {
             EngraveFolder folder;
             folder.working = WorkingFolder();
             // The proposed name is nobody's own file: an existing one needs the question.
             folder.chooseName = [&ui](std::string& path, const std::string& title) {
                 return ChooseSaveAsName(path, title, FileDialogDefaults{}, ui, false);
             };
             return std::make_unique<EngraveForm>(ui, run.context, folder);
         }},
        {"thd", Make<ThreadingForm>()},
        {"thdopt", Make<ThreadOptionsForm>()},
        {"turnthread", Make<TurnThreadForm>()},
        {"groove", Make<GrooveForm>()},
        {"blend", Make<BlendRadiusForm>()},
        {"mill", Make<MillFlatsForm>()},
        {"peck",
         [](Ui& ui, FormRun& run) {
             // A folder without a parameter file takes the units given on the command line.
             MachineSettings fallback = DefaultMachineSettings();
             fallback.Metric = static_cast<std::int16_t>(run.context.MetricUnits);
             return std::make_unique<PeckDrillForm>(
                 ui, run.context,
                 [&ui](std::string& path) {
                     return ChooseSaveAsName(path, PeckDrillSaveTitle, {}, ui);
                 },
                 fallback);
         }},
        {"fileopen", FileDialog("Open File -Choose a CNC File to Edit")},
        {"filesave", FileDialog(SaveProgramTitle)},
        {"sim", Make<SimForm>()},
        {"simbit", Make<SimBitForm>()},
        {"newcncfile",
         [](Ui& ui, FormRun& run) {
             return std::make_unique<ProgramTemplatesForm>(ui, run.context,
                                                           TemplateMachineName(run.context));
         }},
        {"autosw",
         [](Ui& ui, FormRun& run) {
             return std::make_unique<SwitchboxForm>(ui, run.context, CliSettings());
         }},
    };
    return registry;
}

const std::map<std::string, FormDetails>& FormDetailsRegistry() {
    static const std::map<std::string, FormDetails> registry = {
        {"commprm",
         [](const FormModel& model) {
             const auto& form = static_cast<const ParametersForm&>(model);
             json buttons = {"Save", "Cancel", "ChDir"};
             if (form.otherMachineButtonsVisible()) {
                 buttons.push_back("Set Parameters by Examing a File");
                 buttons.push_back("Set Mach Name");
             }
             return json{{"caption", Text(form.caption())}, {"buttons", buttons}};
         }},
    };
    return registry;
}

}  // namespace lathpad::cli
