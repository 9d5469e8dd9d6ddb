#include "FormRegistry.h"

#include "checks/LineNumForm.h"
#include "editor/FindForm.h"
#include "CliCommon.h"
#include "comm/CommPrm.h"
#include "app/FolderSetup.h"
#include "convert/ConvertFileForm.h"
#include "datapage/DataPg.h"
#include "generators/CutOffChamfer.h"
#include "generators/CutOffTool.h"
#include "calc/CalcForm.h"
#include "calc/CenterDrillForm.h"
#include "calc/DrillChartForm.h"
#include "calc/NoseRadiusForm.h"
#include "calc/PartsForm.h"
#include "calc/SfmForm.h"
#include "calc/TapDrillForm.h"
#include "calc/TriangleForm.h"

namespace lathpad::cli {

namespace {

template <typename Model>
FormFactory Make() {
    return [](Ui& ui) { return std::make_unique<Model>(ui); };
}

}  // namespace

const std::map<std::string, FormFactory>& FormRegistry() {
    static const std::map<std::string, FormFactory> registry = {
        // One line per window: {"name", Make<ModelClass>()},
        {"find", Make<FindForm>()},
        {"linenum", Make<LineNumForm>()},
        {"convfile", Make<ConvertFileForm>()},
        {"commprm", [](Ui& ui) { return std::make_unique<CommPrm>(ui, CliSettings()); }},
        {"cutcham", Make<CutCham>()},
        {"cutoff", Make<CutOff>()},
        {"datapg", Make<DataPg>()},
        {"calc", Make<CalcForm>()},
        {"sfm", Make<SfmForm>()},
        {"cdrill", Make<CenterDrillForm>()},
        {"rad", Make<NoseRadiusForm>()},
        {"tri", Make<TriangleForm>()},
        {"tap", Make<TapDrillForm>()},
        {"drills", Make<DrillChartForm>()},
        {"parts", Make<PartsForm>()},
        {"frmmkshort", Make<FolderSetupModel>()},
    };
    return registry;
}

}  // namespace lathpad::cli
