#include "editor/NewProgram.h"

#include <vector>

#include "base/FileIO.h"
#include "base/FileMessages.h"
#include "base/Numbers.h"
#include "base/Text.h"
#include "base/Ui.h"
#include "datapage/DataPage.h"
#include "machine/MachineTypes.h"

namespace lathpad {

namespace {

using Lines = std::vector<std::string>;

std::string Block(const Lines& lines) {
    std::string text;
    for (const std::string& line : lines) {
        text += line;
        text += CrLf;
    }
    return text;
}

void Set(Panes& panes, int pane, const Lines& lines) {
    panes[static_cast<std::size_t>(pane)] = Block(lines);
}
void Before(Panes& panes, int pane, const Lines& lines) {
    panes[static_cast<std::size_t>(pane)].insert(0, Block(lines));
}

// The first positions of the two turrets, chosen by the cut-off tool number.
struct StartPositions {
    std::string x1, x2;
};

StartPositions StartPositionsFor(int type, bool metric, double cutOffTool) {
    if (cutOffTool < 10) return {};
    struct Pair {
        const char* metricX;
        const char* metricOther;
        const char* inchX;
        const char* inchOther;
    };
    Pair high = {"160.", "-4.", "6.3", "-.15"};
    Pair low = {"-4.", "160.", "-.15", "6.3"};
    if (type == 3) {
        high = {"152.", "-3.", "6.", "-.1"};
        low = {"-3.", "152.", "-.1", "6."};
    } else if (type == 4) {
        high = {"104.", "-3.", "4.1", "-.12"};
        low = {"-3.", "142.", "-.12", "5.6"};
    }
    const Pair& p = cutOffTool >= 20 ? high : low;
    return metric ? StartPositions{p.metricX, p.metricOther} : StartPositions{p.inchX, p.inchOther};
}

}  // namespace

std::optional<Panes> LoadTemplate(const std::string& path, int machineType, Ui& ui) {
    ReadFileResult file = ReadWholeFile(path, TemplateSizeLimit - 1);
    if (file.status == ReadFileResult::Status::TooBig) {
        ui.inform("File is too big to load!", "ERROR", Icon::Critical);
        return std::nullopt;
    }
    if (file.status != ReadFileResult::Status::Ok) {
        ui.inform(WithReason("Can't open file: " + path, file.reason), ProgramTitle);
        return std::nullopt;
    }

    Panes texts;
    int part = 0;
    int headers = 0;
    for (std::string_view line : SplitLines(file.bytes)) {
        if (TraitsOf(machineType).pathsByProgramHeader) {
            if (!line.empty() && line[0] == 'O') ++headers;
            part = headers <= 1 ? 0 : 1;
        } else if (line.substr(0, 2) == "$3") {
            part = 2;
        } else if (line.substr(0, 2) == "$2" && part == 0) {
            part = 1;
        }
        texts[static_cast<std::size_t>(part)] += line;
        texts[static_cast<std::size_t>(part)] += CrLf;
    }

    MergeByPathGroup(texts, machineType);
    if (texts == Panes{}) return std::nullopt;
    return texts;
}

void WriteStartingCode(Panes& panes, int type, bool metric, const std::string& cutOffZ,
                       const std::string& dataPageCutOffValue) {
    const std::string zc = "Z" + cutOffZ;
    const std::string zr = metric ? "G0Z-1." : "G0Z-.05";
    const std::string s = IsOneOf(type, {1, 2, 9}) ? "S1=1500" + std::string(CrLf) : "";
    const std::string& d = dataPageCutOffValue;
    StartPositions x;
    if (IsOneOf(type, {1, 2, 3, 4, 9}))
        x = StartPositionsFor(type, metric, LeadingValue(dataPageCutOffValue));
    const std::string x1Rapid = LeadingValue(x.x1) > 0 ? x.x2 : x.x1;

    const Lines firstTurret = {"O ()",
                               "$1",
                               "G99M52M6M20M79",
                               "G50X" + x.x1 + zc,
                               zr + "M3S1=",
                               "",
                               s + "M7",
                               "G0X" + x1Rapid + zc + "T0",
                               "M56",
                               "G999",
                               "M5",
                               "N999",
                               "M2",
                               "M99"};
    const Lines thirdPath = {"$3", "G99M15", "", "", "", "", "G999", "M53", "N999", "M2", "M99"};
    const Lines backSpindle = {"$2",   "G99G44M15", "T3000", "G50Z0", "",   "",
                               "G999", "M53",       "N999",  "M2",    "M99"};
    const Lines slidingHead = {
        "O ()", "$1",   "G99M52M6", "G50" + zc, zr + "M3S1=", "",   "M7", "G0X" + d + zc + "T0",
        "M56",  "G999", "M5",       "N999",     "M2",         "M99"};
    const Lines backTurret = {"$3",   "G99M15", "T4000", "G50Z0", "",   "",
                              "G999", "M53",    "N999",  "M2",    "M99"};

    if (IsOneOf(type, {1, 2, 3, 4, 9})) {
        Set(panes, 0, firstTurret);
        if (IsOneOf(type, {2, 3}))
            Set(panes, 1, {"$2", "G999", "N999", "M2", "M99"});
        else
            Set(panes, 1, {"$2", "G99", "G50X" + x.x2, "", "", "", "G999", "N999", "M2", "M99"});
        Before(panes, 2, thirdPath);
    } else if (type == 5) {
        Set(panes, 0,
            {"O ()", "$1", "G99M52M6", "G50" + zc, zr + "M3S1=", "", "M7", "G0" + zc + "T0", "M56",
             "G999", "M5", "N999", "M2", "M99"});
        Before(panes, 1, backSpindle);
    } else if (type == 10) {
        Set(panes, 0,
            {"O ()", "G99M52M6", "G50" + zc, zr + "M3S", "", "M7", "G0" + zc + "T0", "M56", "G999",
             "M5", "N999", "M2", "M99"});
        Before(panes, 1,
               {"O (SIDE 2)", "M15", "T3000", "G50Z0", "", "", "", "G999", "M53", "N999", "M2",
                "M99"});
    } else if (IsOneOf(type, {11, 14, 16})) {
        Before(panes, 0,
               {"O ()", "G99M52", "M6", "G50" + zc, zr + "M3S", "", "M7", "G0X" + d + zc + "T0",
                "M56", "M2"});
    } else if (IsOneOf(type, {12, 13, 28})) {
        Set(panes, 0, slidingHead);
        Before(panes, 1, backSpindle);
    } else if (IsOneOf(type, {17, 18, 25, 26})) {
        Set(panes, 0, slidingHead);
        Set(panes, 1, {"$2", "G99", "", "G999", "N999", "M2", "M99"});
        Before(panes, 2, backTurret);
    } else if (IsOneOf(type, {21, 27})) {
        Set(panes, 0, slidingHead);
        Set(panes, 1, {"$2", "", "G999", "N999", "M2", "M99"});
        Before(panes, 2, {"$3", "", "G999", "N999", "M2", "M99"});
    } else if (type == 24) {
        Set(panes, 0, slidingHead);
        Lines path3 = backTurret;
        path3.insert(path3.begin(), "$2");
        Before(panes, 2, path3);
    } else if (type == 19) {
        Set(panes, 0, {"O ()",     "$1",    "G50X? Z?", "M7",    "G98G1W? F200.",
                       "Z.01F50.", "G4U.5", "G99M9M6",  "G0W.1", "M52M3S1=",
                       "",         "T?",    "",         "M7",    "G0X" + d + zc + "T0",
                       "M56",      "G999",  "M5",       "N999",  "M2",
                       "M99"});
        Before(panes, 1, {"$2", "G99", "", "G999", "N999", "M2", "M99"});
    } else if (IsOneOf(type, {20, 30})) {
        Before(panes, 0, {"O ()", "", "M2"});
    } else if (type == 23) {
        Set(panes, 0,
            {"O ()", "$1", "G99M52M6", "G50" + zc, zr + "M3S", "", "M7", "G0X" + d + zc + "T0",
             "M56", "G999", "M5", "N999", "M2"});
        Before(panes, 1, {"$2", "", "G999", "N999", "M2"});
    } else if (IsOneOf(type, {29, 31, 33, 34})) {
        Set(panes, 0,
            {"O ()", "$1", "G99M52", "M9", "M6", "G50" + zc, zr + "M3S1=", "", "M7",
             "G0X" + d + zc + "T0", "M56", "G999", "M5", "N999", "M2", "M99"});
        Before(panes, 1, {"$2", "G99", "M15", "", "", "", "G999", "M53", "N999", "M2", "M99"});
    }
    if (IsOneOf(type, {5, 10, 12, 13, 19, 23, 28, 29, 31, 33, 34})) panes[2].clear();
}

void FillNewProgram(Panes& panes, int machineType, bool metric, NewProgramSteps& steps,
                    NewProgramMemory memory, Ui& ui) {
    const std::string templatePath = steps.chooseTemplate();
    const bool fromTemplate = !templatePath.empty();
    if (fromTemplate) {
        auto loaded = LoadTemplate(templatePath, machineType, ui);
        if (!loaded) return;
        panes = *loaded;
    }
    if (IsOneOf(machineType, {6, 7, 8, 15})) return;

    // A machine without a data page shows no dialog, so a Cancel of an earlier
    // dialog must not stop this program's starting code.
    memory.dataPage.Cancelled = false;
    steps.editDataPage(panes);
    if (memory.dataPage.Cancelled || fromTemplate) return;
    if (!IsOneOf(machineType, {19, 20, 22})) {
        if (auto chosen = steps.chooseCutOffTool()) memory.cutOffZ = *chosen;
    }
    WriteStartingCode(panes, machineType, metric, memory.cutOffZ, memory.dataPage.CutOffValue);
}

}  // namespace lathpad
