#include "generators/EngraveForm.h"

#include <algorithm>
#include <charconv>
#include <cstdio>

#include "base/FileIO.h"
#include "base/FileMessages.h"
#include "base/Numbers.h"
#include "base/Paths.h"
#include "base/Text.h"

namespace lathpad {

namespace {

using F = EngraveFields;

// SCRIBER.INI is a few hundred bytes; anything far larger is not ours.
constexpr std::size_t SettingsSizeLimit = 1 << 20;

// The fields whose leaving re-measures the text, and those whose focus blanks the
// size labels.
constexpr int MeasuredFields[] = {F::Text,        F::Height,    F::HeightAxis,
                                  F::HeightStart, F::WidthAxis, F::WidthStart,
                                  F::DepthAxis,   F::Depth,     F::Feed};
constexpr int LabelBlankingFields[] = {F::Text, F::Height, F::HeightAxis, F::WidthAxis, F::Depth};

template <std::size_t N>
bool IsOneOfFields(int index, const int (&fields)[N]) {
    for (int f : fields)
        if (f == index) return true;
    return false;
}

// A number as the program prints it plainly: no leading zero before the point.
std::string PlainNumber(double value) {
    char buffer[40];
    std::snprintf(buffer, sizeof buffer, "%.15g", value);
    std::string text = buffer;
    if (text.starts_with("0.")) text.erase(0, 1);
    if (text.starts_with("-0.")) text.erase(1, 1);
    return text;
}

std::string NoGlyphQuestion(const std::string& missing) {
    return "The engraving font has no letter for: " + missing + std::string(CrLf) +
           "These characters would be left as gaps. Make the sub program anyway?";
}

std::string TooManyLinesMessage() {
    return "The text to engrave has more than " + std::to_string(MaxEngraveLines) +
           " lines. Please make one sub program for each " + std::to_string(MaxEngraveLines) +
           " lines.";
}

class SettingsReader {
  public:
    explicit SettingsReader(const std::string& text) : text_(text) {}

    std::optional<std::string> text() {
        skipBreaks();
        if (at_ >= text_.size()) return std::nullopt;
        if (text_[at_] != '"') return bare();
        std::string value;
        for (++at_; at_ < text_.size(); ++at_) {
            if (text_[at_] != '"') {
                value += text_[at_];
            } else if (at_ + 1 < text_.size() && text_[at_ + 1] == '"') {
                value += '"';
                ++at_;
            } else {
                ++at_;
                bare();  // what follows the closing quote on its line
                return value;
            }
        }
        return std::nullopt;  // no closing quote
    }

    std::optional<bool> box() {
        skipBreaks();
        if (at_ >= text_.size()) return std::nullopt;
        std::string item = TrimBlanks(bare());
        int value = 0;
        auto [end, error] = std::from_chars(item.data(), item.data() + item.size(), value);
        if (item.empty() || error != std::errc() || end != item.data() + item.size())
            return std::nullopt;
        return value != 0;
    }

  private:
    void skipBreaks() {
        while (at_ < text_.size() && (text_[at_] == '\r' || text_[at_] == '\n' ||
                                      text_[at_] == ' ' || text_[at_] == '\t'))
            ++at_;
    }
    // The rest of the line up to a comma.
    std::string bare() {
        std::size_t end = text_.find_first_of(",\r\n", at_);
        if (end == std::string::npos) end = text_.size();
        std::string item = text_.substr(at_, end - at_);
        at_ = end < text_.size() && text_[end] == ',' ? end + 1 : end;
        return item;
    }

    const std::string& text_;
    std::size_t at_ = 0;
};

}  // namespace

std::string FormatEngraveSettings(const EngraveFields& fields) {
    std::string out;
    for (const std::string& value : fields.text) {
        out += '"';
        for (char c : value) {
            out += c;
            if (c == '"') out += '"';
        }
        out += '"';
        out += CrLf;
    }
    for (bool box : {fields.centreHeight, fields.centreWidth}) {
        out += box ? "1" : "0";
        out += CrLf;
    }
    return out;
}

bool ParseEngraveSettings(const std::string& text, EngraveFields& fields) {
    SettingsReader reader(text);
    for (std::string& value : fields.text) {
        std::optional<std::string> item = reader.text();
        if (!item) return false;
        value = *item;
    }
    for (bool* box : {&fields.centreHeight, &fields.centreWidth}) {
        std::optional<bool> item = reader.box();
        if (!item) return false;
        *box = *item;
    }
    return true;
}

std::string ProposedEngraveFileName(const std::string& text) {
    std::string name;
    for (char c : text) {
        bool kept =
            c == ' ' || c == '-' || c == '.' || (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z');
        if (kept) name += c;
    }
    return name + ".CNC";
}

EngraveForm::EngraveForm(Ui& ui, FormContext formContext, EngraveFolder folder, Disk& disk)
    : FormModel(ui, std::move(formContext)), folder_(std::move(folder)), disk_(disk) {
    const EngraveFields defaults = DefaultEngraveFields();
    for (int i = 0; i < F::Count; ++i) addField(TextKey(i), defaults.text[i]);
    addOption(HeightCentreBox, 0);
    addOption(WidthCentreBox, 0);
    addField(WidthLabel);
    addField(HeightLabel);
    loadSettings();
}

std::vector<std::string> EngraveForm::commands() const {
    return {MakeCommand, ExitCommand, CalcDpmCommand};
}

EngraveFields EngraveForm::values() const {
    EngraveFields fields;
    for (int i = 0; i < F::Count; ++i) fields.text[i] = text(i);
    fields.centreHeight = option(HeightCentreBox) == 1;
    fields.centreWidth = option(WidthCentreBox) == 1;
    return fields;
}

std::string EngraveForm::settingsPath() const {
    return FindFileNoCase(context().AppFolder, EngraveSettingsFileName);
}

void EngraveForm::loadSettings() {
    ReadFileResult read = ReadWholeFile(settingsPath(), SettingsSizeLimit);
    if (read.status == ReadFileResult::Status::NotFound) return;
    EngraveFields fields = values();
    const bool complete =
        read.status == ReadFileResult::Status::Ok && ParseEngraveSettings(read.bytes, fields);
    for (int i = 0; i < F::Count; ++i) setField(TextKey(i), fields.text[i]);
    setOptionValue(HeightCentreBox, fields.centreHeight ? 1 : 0);
    setOptionValue(WidthCentreBox, fields.centreWidth ? 1 : 0);
    if (!complete)
        ui().inform("The file " + context().AppFolder + EngraveSettingsFileName + " is corrupt!",
                    ProgramTitle);
}

void EngraveForm::saveSettings() {
    WriteFileResult result =
        WriteFileAtomically(settingsPath(), FormatEngraveSettings(values()), disk_);
    if (!result.ok())
        ui().inform(
            WithReason("Problem saving " + context().AppFolder + EngraveSettingsFileName + " !",
                       result.reason),
            ProgramTitle);
}

void EngraveForm::close() {
    if (closed_) return;
    closed_ = true;
    saveSettings();
}

void EngraveForm::focusField(const std::string& key) {
    for (int index : LabelBlankingFields) {
        if (key != TextKey(index)) continue;
        setField(WidthLabel, {});
        setField(HeightLabel, {});
    }
}

void EngraveForm::onLeave(const std::string& key) {
    if (key == TextKey(F::Text))
        setField(TextKey(F::FileName), ProposedEngraveFileName(text(F::Text)));
    if (key == TextKey(F::Height))
        setField(TextKey(F::Serif), PlainNumber(LeadingValue(text(F::Height)) * 0.125));
    for (int index : MeasuredFields)
        if (key == TextKey(index)) measure();
}

PreparedEngraving EngraveForm::prepare() {
    setField(TextKey(F::Text), WithFinalLineBreak(text(F::Text)));
    PreparedEngraving prepared = PrepareEngraving(values());
    if (prepared.problem == EngraveProblem::DepthTooSmall)
        ui().inform(DepthTooSmallMessage, ProgramTitle);
    else if (prepared.problem == EngraveProblem::TooManyLines)
        ui().inform(TooManyLinesMessage(), ProgramTitle, Icon::Warning);
    return prepared;
}

void EngraveForm::measure() {
    PreparedEngraving prepared = prepare();
    if (prepared.problem != EngraveProblem::None) {
        setField(WidthLabel, {});
        setField(HeightLabel, {});
        return;
    }
    float widest = 0;
    for (float width : LineWidths(prepared.layout)) widest = std::max(widest, width);
    setField(WidthLabel, formatNumber(widest, "###.####") + " MAX WIDE");
    setField(HeightLabel, formatNumber(TextHeight(prepared.layout), "###.####") + " MAX HIGH");
}

void EngraveForm::onCommand(const std::string& command) {
    if (command == ExitCommand)
        close();
    else if (command == CalcDpmCommand)
        calcDegreesPerMinute();
    else
        makeSubProgram();
}

void EngraveForm::calcDegreesPerMinute() {
    const float diameter = static_cast<float>(LeadingValue(text(F::Depth)));
    // Degrees per minute on no diameter at all have no meaning.
    if (diameter <= 0) {
        ui().inform(DepthTooSmallMessage, ProgramTitle);
        return;
    }
    const float feed = static_cast<float>(LeadingValue(text(F::Feed)));
    const auto degreesPerMinute = static_cast<float>(feed * 360 / (3.1416 * diameter));
    setField(TextKey(F::PolarFeed), FormatCnc(degreesPerMinute, "####.#"));
}

void EngraveForm::makeSubProgram() {
    // Everything that would stop the run is settled before a file name is asked for,
    // so that no run ends with a part of the text left out.
    const std::string missing = CharactersWithoutGlyph(text(F::Text));
    if (!missing.empty()) {
        Message question{NoGlyphQuestion(missing), ProgramTitle, Icon::Question, Buttons::YesNo,
                         Answer::No};
        if (ui().ask(question) != Answer::Yes) return;
    }
    PreparedEngraving prepared = prepare();
    if (prepared.problem == EngraveProblem::DepthTooSmall ||
        prepared.problem == EngraveProblem::TooManyLines)
        return;
    const std::string program = MakeEngraveProgram(values(), context().DecimalSeparator).text;

    std::string path = NormalizeFolderPath(folder_.working).folder + text(F::FileName);
    if (!folder_.chooseName || !folder_.chooseName(path, SaveEngravingTitle)) return;
    chosenFolder_ = LoadFolderParameters(path, folder_.lastLoaded, folder_.current, ui());
    folder_.working = chosenFolder_->folder;
    folder_.current = chosenFolder_->settings;

    if (writeProgram(path, program)) {
        written_ = program;
        writtenPath_ = path;
    }
}

bool EngraveForm::writeProgram(const std::string& path, const std::string& program) {
    SafeWriter writer(disk_);
    for (;;) {
        WriteFileResult opened = writer.open(path);
        if (opened.ok()) break;
        if (!AskToRetryOpen(ui(), opened)) return false;
    }
    WriteFileResult result = writer.append(program);
    if (result.ok()) result = writer.commit();
    if (!result.ok()) {
        ui().inform(WithReason(NotValidFileNameMessage, result.reason), ProgramTitle);
        return false;
    }
    return true;
}

}  // namespace lathpad
