#include "convert/ConvertFileForm.h"

#include <optional>
#include <utility>

#include "base/FileIO.h"
#include "base/FileMessages.h"
#include "base/Waiting.h"
#include "editor/DocumentFiles.h"
#include "editor/ProgramFile.h"
#include "machine/PathPanes.h"

namespace lathpad {

namespace {

constexpr const char* ChooseInchCommand = "Choose an Inch File";
constexpr const char* ChooseMetricCommand = "Choose a Metric File";
constexpr const char* ExitCommand = "Exit";
constexpr const char* AboutCommand = "About";

// The program's version as the About message shows it: major, minor, revision.
constexpr int VersionMajor = 1;
constexpr int VersionMinor = 0;
constexpr int VersionRevision = 0;

// Converted programs are read whole; anything larger than this is not a program.
constexpr std::size_t InputSizeLimit = std::size_t{64} << 20;

// The file dialogs' default extension (offered for the converted file) and pattern
// (of the files offered for conversion) while the window is open.
struct DirectionTexts {
    const char* extension;
    const char* pattern;
    const char* title;
};

DirectionTexts TextsFor(ConvertDirection direction) {
    if (direction == ConvertDirection::InchToMm)
        return {".cnm", "*.cnc;*.cni", "Choose a Inch CNC file to convert to MM..."};
    return {".cni", "*.cnc;*.cnm", "Choose a MM CNC file to convert to Inch..."};
}

}  // namespace

std::optional<ConvertedProgram> ConvertProgramFile(const std::string& path,
                                                   ConvertDirection direction, Ui& ui,
                                                   const std::function<void(int)>& progress) {
    ReadFileResult file = ReadWholeFile(path, InputSizeLimit);
    if (file.status == ReadFileResult::Status::NotFound) {
        ui.inform(path + " Doesn't Exist!", ProgramTitle);
        return std::nullopt;
    }
    if (file.status == ReadFileResult::Status::TooBig) {
        ui.inform("File is too big to convert! Programs up to " +
                      std::to_string(InputSizeLimit >> 20) + " MB can be converted.",
                  ProgramTitle);
        return std::nullopt;
    }
    if (file.status != ReadFileResult::Status::Ok) {
        ui.inform(WithReason("Can't read the data file!", file.reason), ProgramTitle);
        return std::nullopt;
    }
    ConvertedProgram program = ConvertProgram(file.bytes, direction, progress);
    for (const std::string& line : program.failedLines)
        ui.inform(LineErrorMessage(line), ProgramTitle);
    return program;
}

std::string ConvertAboutText() {
    return "\n"
           "CNC Codes converted are...\n"
           "  X U Z W Y V F R ,C ,R I K\n"
           "  G76 3T/0T/MITS (2 G76 LINES)\n"
           "  G76 10T\n"
           "  G730 I___ (only the I value)\n"
           "  G96 S___\n"
           "\n"
           "CNC Codes not converted are...\n"
           "  C H (any letter not listed above)\n"
           "  F (only when C or H is on the line  -Polar feed DPM)\n"
           "  M98___  M99___  G4  G04  G700-G750U1W1\n"
           "  Machining Data Page #815=0000000000\n"
           "\n"
           "CNC Codes to check after conversion...\n"
           "  G65P#### A B C D   (check all macro calls)\n"
           "  #100=#101*5        (check all macro statments)\n"
           "  G80's (check all values)\n"
           "  G70's (check all values/ G76 ok)";
}

ConvertFileForm::ConvertFileForm(Ui& ui, FormContext formContext)
    : FormModel(ui, std::move(formContext)) {
    for (const char* key :
         {InputTextField, ConvertedTextField, InputPathLabel, OutputPathLabel, StatusLabel})
        addField(key);
}

std::vector<std::string> ConvertFileForm::commands() const {
    return {ChooseInchCommand, ChooseMetricCommand, SaveCommand,
            CloseCommand,      ExitCommand,         AboutCommand};
}

std::string ConvertFileForm::output() const {
    return converted_ ? ConvertedFileBytes(field(ConvertedTextField)) : std::string{};
}

void ConvertFileForm::onCommand(const std::string& command) {
    if (command == ChooseInchCommand)
        chooseAndConvert(ConvertDirection::InchToMm);
    else if (command == ChooseMetricCommand)
        chooseAndConvert(ConvertDirection::MmToInch);
    else if (command == SaveCommand)
        save();
    else if (command == AboutCommand)
        showAbout();
    else if (command == CloseCommand || command == ExitCommand)
        closeRequested_ = true;
}

void ConvertFileForm::showStatusLabel(std::string text) {
    setField(StatusLabel, std::move(text));
    if (statusHandler_) statusHandler_(field(StatusLabel));
}

void ConvertFileForm::chooseAndConvert(ConvertDirection direction) {
    DirectionTexts texts = TextsFor(direction);
    dialogDefaults_ = {texts.extension, texts.pattern};
    std::optional<std::string> path = ChooseFileToOpen(texts.title, dialogDefaults_, ui());
    if (!path || path->empty()) return;
    convertFile(*path, direction);
}

void ConvertFileForm::convertFile(const std::string& path, ConvertDirection direction) {
    setField(InputTextField, {});
    setField(ConvertedTextField, {});
    setField(InputPathLabel, path);
    setField(OutputPathLabel, ProposedOutputPath(path, direction));
    showStatusLabel({});
    boxesVisible_ = true;
    converted_ = false;
    inputPath_ = path;
    DirectionTexts texts = TextsFor(direction);
    dialogDefaults_ = {texts.extension, texts.pattern};

    std::optional<ConvertedProgram> program =
        ConvertProgramFile(path, direction, ui(), [this](int line) {
            showStatusLabel("Converting line # " + std::to_string(line));
            YieldToMessages();
        });
    if (!program) return;
    setField(InputTextField, std::move(program->inputText));
    setField(ConvertedTextField, std::move(program->convertedText));
    showStatusLabel("Done Converting " + std::to_string(program->lineCount) + " lines");
    converted_ = true;
}

void ConvertFileForm::save() {
    if (!converted_) return;
    std::string name = field(OutputPathLabel);
    // The proposed name is taken without a question unless it is the input file
    // itself (a metric file named *.CNM converted to millimetres again).
    if (!ChooseSaveAsName(name, "Save Converted file as...", dialogDefaults_, ui(),
                          name != inputPath_))
        return;
    Panes panes{field(ConvertedTextField), {}, {}};
    WriteProgramFile(name, panes, ui());
}

void ConvertFileForm::showAbout() {
    std::string title = std::string(ProgramTitle) + " V" + std::to_string(VersionMajor) + "." +
                        std::to_string(VersionMinor) + std::to_string(VersionRevision);
    ui().inform(ConvertAboutText(), title);
}

}  // namespace lathpad
