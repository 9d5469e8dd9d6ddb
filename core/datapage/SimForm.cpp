/*
 * Edits a table of fixed-width tool entries, one per turret position, through option lists and
 * text fields. The constructor reads both data files, brings the entries into display form and
 * shows the chosen one. Each choice or left field goes straight into that entry, so changing the
 * position needs no separate save. The closing command turns the table back into stored form, and
 * output() gives text only after that.
 */
#include "datapage/SimForm.h"

#include <cstdio>

#include "base/FileIO.h"
#include "base/FileMessages.h"
#include "base/Numbers.h"
#include "base/Paths.h"
#include "base/Text.h"

namespace lathpad {

namespace {

struct FieldSpan {
    const char* key;
    std::size_t offset;  // 0-based character of the entry
    std::size_t width;
    bool position;  // an X or Z position; else a 0/1 flag
};

// Offsets follow the text of NewSimEntry: in "T00*00*0*00*0+00.0+00.0=" the holder side is
// character 7 and the first X fills 13 to 17.
constexpr FieldSpan FieldSpans[] = {
    {SimForm::HolderSideField, 7, 1, false},     {SimForm::FirstBitHandField, 12, 1, false},
    {SimForm::FirstBitXField, 13, 5, true},      {SimForm::FirstBitZField, 18, 5, true},
    {SimForm::SecondBitHandField, 27, 1, false}, {SimForm::SecondBitXField, 28, 5, true},
    {SimForm::SecondBitZField, 33, 5, true},
};

// Characters of the holder and tool bit numbers, and the option group choosing each.
struct ListSpan {
    const char* group;
    std::size_t offset;
};
constexpr ListSpan ListSpans[] = {
    {SimForm::HolderList, 4}, {SimForm::FirstBitList, 9}, {SimForm::SecondBitList, 24}};

std::string TwoDigits(int n) {
    char buffer[16];
    std::snprintf(buffer, sizeof buffer, "%02d", n);
    return buffer;
}

}  // namespace

SimForm::SimForm(Ui& ui, FormContext formContext, SimTable table)
    : FormModel(ui, std::move(formContext)),
      table_(std::move(table)),
      metric_(context().MetricUnits == 1) {
    for (const FieldSpan& span : FieldSpans) addField(span.key);
    addOption(PositionList, 0);
    for (const ListSpan& list : ListSpans) addOption(list.group, 0);

    holders_ = loadList(HolderFileName, holdersRead_);
    toolBits_ = loadList(ToolBitFileName, toolBitsRead_);
    // Must come before showEntry(), which cuts at fixed offsets: substr on an empty entry would
    // throw, so unused positions get a blank one.
    for (std::string& e : table_.entries)
        e = e.empty() ? NewSimEntry(metric_) : SimEntryToDisplay(e, metric_);
    showEntry();
}

// Files that are unreadable or over 1 MiB are reported at once; any other failure just leaves read
// false, for checkDataFiles() to report.
std::vector<std::string> SimForm::loadList(const std::string& name, bool& read) {
    ReadFileResult file = ReadWholeFile(FindFileNoCase(context().AppFolder, name), 1 << 20);
    read = file.status == ReadFileResult::Status::Ok;
    if (file.status == ReadFileResult::Status::Unreadable ||
        file.status == ReadFileResult::Status::TooBig)
        ui().inform(WithReason("Can't read the data file!", file.reason), ProgramTitle,
                    Icon::Critical);
    std::vector<std::string> lines;
    if (read)
        for (std::string_view line : SplitLines(file.bytes)) lines.emplace_back(line);
    return lines;
}

bool SimForm::checkDataFiles() {
    if (dataFilesRead()) return true;
    const std::string& folder = context().AppFolder;
    ui().inform("Simulation Data Files Are Missing" + std::string(CrLf) +
                    FindFileNoCase(folder, HolderFileName) + std::string(CrLf) +
                    FindFileNoCase(folder, ToolBitFileName),
                ProgramTitle, Icon::Critical);
    return false;
}

void SimForm::reloadToolBits() {
    toolBits_ = loadList(ToolBitFileName, toolBitsRead_);
    showEntry();
}

// The clamp allows 0 to 40, so it covers T50 too, which the table holds although the list ends at
// T49.
std::string& SimForm::entry() {
    int index = std::clamp(option(PositionList), 0, SimPositionCount - 1);
    return table_.entries[static_cast<std::size_t>(index)];
}

const std::string& SimForm::currentEntry() const {
    int index = std::clamp(option(PositionList), 0, SimPositionCount - 1);
    return table_.entries[static_cast<std::size_t>(index)];
}

void SimForm::markPosition() { entry().replace(0, 3, "T" + TwoDigits(10 + option(PositionList))); }

void SimForm::showEntry() {
    if (!dataFilesRead()) return;
    const std::string& e = entry();
    // The number in the entry is set as the option unchanged, while onOption takes an option as a
    // line index. The two agree when line n of the file, counted from 0, starts with the number n.
    for (const ListSpan& list : ListSpans)
        setOptionValue(list.group, static_cast<int>(LeadingValue(e.substr(list.offset, 2))));
    for (const FieldSpan& span : FieldSpans) setField(span.key, e.substr(span.offset, span.width));
}

void SimForm::onOption(const std::string& group) {
    if (group == PositionList) return showEntry();
    for (const ListSpan& list : ListSpans) {
        if (group != list.group) continue;
        const auto& lines = group == HolderList ? holders_ : toolBits_;
        int index = option(group);
        if (index < 0 || index >= static_cast<int>(lines.size())) return;
        std::string number = lines[static_cast<std::size_t>(index)].substr(0, 2);
        // A line shorter than two characters is padded, "7" to "7 ", so that the entry keeps its
        // length.
        number.resize(2, ' ');
        entry().replace(list.offset, 2, number);
        // A blank entry starts as "T00", so choosing a holder also writes its real position; list
        // index 3 gives "T13".
        if (group == HolderList) markPosition();
    }
}

void SimForm::onLeave(const std::string& key) {
    for (const FieldSpan& span : FieldSpans) {
        if (key != span.key) continue;
        std::string text = TrimBlanks(field(key));
        if (span.position) {
            std::string cnc = text;
            text = SimPositionText(readNumber(cnc), metric_, true);
        } else if (text.empty()) {
            // Flags are kept to one character: an empty field becomes "0" and a "5" becomes "1".
            text = "0";
        } else if (LeadingValue(text) > 1) {
            text = "1";
        }
        // The text gets exactly the width it replaces, so the later offsets in the entry stay
        // valid.
        text.resize(span.width, ' ');
        setField(key, text);
        markPosition();
        entry().replace(span.offset, span.width, text);
    }
}

std::string SimForm::output() const {
    if (!accepted_ || !dataFilesRead()) return {};
    return WriteSimulationTable(table_);
}

void SimForm::onCommand(const std::string& command) {
    // Any other command is taken as OK.
    if (command == "Edit Tool Bits") return reloadToolBits();
    for (std::string& e : table_.entries) {
        e = SimEntryToStored(e, metric_);
        // Holder "00" means an unused position. Clearing it makes WriteSimulationTable skip the
        // entry, even if tool bits were chosen for it.
        if (e.substr(4, 2) == "00") e.clear();
    }
    accepted_ = true;
}

}  // namespace lathpad
