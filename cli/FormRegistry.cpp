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
#include "convert/ConvertFileForm.h"
#include "datapage/DataPageForm.h"
#include "dialogs/FileOpenForm.h"
#include "editor/DocumentFiles.h"
#include "editor/FindForm.h"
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
        {"frmmkshort", Make<FolderSetupModel>()},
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
        {"fileopen",
         [](Ui& ui, FormRun& run) {
             FileOpenSetup setup{"Open File -Choose a CNC File to Edit",
                                 WorkingFolder(),
                                 "",
                                 ReadSetting(CliSettings(), settings::DefaultFileExt),
                                 ReadSetting(CliSettings(), settings::DefaultFileSpec),
                                 HomeAndRootPlaces()};
             return std::make_unique<FileOpenForm>(ui, run.context, setup);
         }},
    };
    return registry;
}

}  // namespace lathpad::cli
