/*
 * Loads the calculators' data files, cuts them into inch and metric lines and converts numbers
 * between text and double. ReadCalcDataFile shows nothing itself; it returns a status, and
 * ReportCalcDataFile turns that status into a message and a yes or no. Bytes that were read can
 * then go to SplitUnitSections.
 */
#include "calc/CalcCommon.h"

#include <cmath>
#include <cstdio>

#include "base/FileIO.h"
#include "base/FileMessages.h"
#include "base/Numbers.h"
#include "base/Paths.h"
#include "base/Text.h"

namespace lathpad {

namespace {
// Calculator tables are a few kilobytes; anything this large is not one of them.
constexpr std::size_t kDataFileLimit = 4 * 1024 * 1024;
}  // namespace

CalcDataFile ReadCalcDataFile(const std::string& appFolder, std::string_view name) {
    CalcDataFile file;
    file.path = FindFileNoCase(appFolder, name);
    ReadFileResult read = ReadWholeFile(file.path, kDataFileLimit);
    file.reason = read.reason;
    switch (read.status) {
        case ReadFileResult::Status::Ok:
            file.bytes = std::move(read.bytes);
            break;
        case ReadFileResult::Status::NotFound:
            file.status = CalcDataFile::Status::Missing;
            break;
        // Failures other than a missing file share one status; the reason copied above is what
        // tells them apart in the message.
        default:
            file.status = CalcDataFile::Status::Unreadable;
            break;
    }
    return file;
}

bool ReportCalcDataFile(const CalcDataFile& file, Ui& ui) {
    switch (file.status) {
        case CalcDataFile::Status::Ok:
            return true;
        case CalcDataFile::Status::Missing:
            ui.inform(file.path + " is missing!", "ERROR", Icon::Question);
            return false;
        case CalcDataFile::Status::Unreadable:
            ui.inform(WithReason("Can't read the data file!", file.reason), "ERROR",
                      Icon::Critical);
            return false;
    }
    return false;
}

UnitSections SplitUnitSections(std::string_view bytes) {
    UnitSections sections;
    enum class Where { Before, Inch, Metric } where = Where::Before;
    for (std::string_view line : SplitLines(bytes)) {
        // An "[END]" ahead of "[INCH]" is passed over like any free line; after it, the marker
        // stops the reading.
        if (line.find("[END]") != std::string_view::npos) {
            if (where != Where::Before) break;
            continue;
        }
        if (line.find("[INCH]") != std::string_view::npos && where == Where::Before) {
            where = Where::Inch;
            sections.hasInch = true;
            continue;
        }
        // Metric lines can only follow inch lines, so a "[METRIC]" met before "[INCH]" opens no
        // section.
        if (line.find("[METRIC]") != std::string_view::npos && where == Where::Inch) {
            where = Where::Metric;
            continue;
        }
        if (where == Where::Before || TrimBlanks(line).empty()) continue;
        (where == Where::Inch ? sections.inch : sections.metric).emplace_back(line);
    }
    return sections;
}

double ReadEitherSeparator(std::string_view text) {
    std::string copy(text);
    return ReadNumber(copy, ',');
}

std::string PlainNumber(double value) {
    // Infinity and NaN would otherwise print as words.
    if (!std::isfinite(value)) return "0";
    char buf[40];
    std::snprintf(buf, sizeof buf, "%.15g", value);
    std::string text(buf);
    // The zero goes only when a point follows it: "-0.5" becomes "-.5", while "0" stays "0".
    if (text.starts_with("0."))
        text.erase(0, 1);
    else if (text.starts_with("-0."))
        text.erase(1, 1);
    return text;
}

std::string UnitCaption(std::string_view base, bool metric) {
    std::string caption(base);
    if (metric) caption += " in Metric";
    return caption;
}

}  // namespace lathpad
