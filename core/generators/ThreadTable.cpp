#include "generators/ThreadTable.h"

#include <charconv>
#include <optional>

#include "base/Text.h"

namespace lathpad {

namespace {

bool Holds(std::string_view line, std::string_view marker) {
    return line.find(marker) != std::string_view::npos;
}

// A whole field as a number; nothing when it holds anything else.
std::optional<double> NumberField(const std::string& field) {
    const std::string text = TrimBlanks(field);
    double value = 0;
    const char* end = text.data() + text.size();
    auto [last, error] = std::from_chars(text.data(), end, value);
    if (text.empty() || error != std::errc() || last != end) return std::nullopt;
    return value;
}

// One thread line in the file's unit times `scale`; nothing when it is no thread line.
std::optional<ThreadType> ParseThreadLine(std::string_view line, double scale) {
    std::vector<std::string> fields = SplitFields(line, ",");
    ThreadType type;
    type.name = TrimBlanks(fields[0]);
    std::vector<double> values;
    for (std::size_t i = 1; i < fields.size(); ++i) {
        std::optional<double> value = NumberField(fields[i]);
        if (!value) return std::nullopt;
        values.push_back(*value * scale);
    }
    const std::size_t leading = type.isPipeThread() ? 3 : 2;  // OD, lead, [pipe value]
    if (type.name.empty() || values.size() <= leading) return std::nullopt;
    type.od = values[0];
    type.lead = values[1];
    if (type.isPipeThread()) type.pipe = values[2];
    type.depths.assign(values.begin() + static_cast<std::ptrdiff_t>(leading), values.end());
    return type;
}

}  // namespace

ThreadTable ParseThreadTable(std::string_view bytes, bool metricMachine) {
    ThreadTable table;
    const std::vector<std::string_view> lines = SplitLines(bytes);
    std::size_t at = 0;
    auto skipTo = [&](std::string_view marker) {
        while (at < lines.size() && !Holds(lines[at], marker)) ++at;
        return at++ < lines.size();
    };

    if (!skipTo("[Threading Options]") || at >= lines.size()) {
        table.damaged = true;
        return table;
    }
    std::vector<std::string> options = SplitFields(lines[at++], ",");
    for (std::size_t i = 0; i < table.options.size() && i < options.size(); ++i)
        table.options[i] = TrimBlanks(options[i]);
    if (options.size() < table.options.size() || !skipTo("[INCH]")) {
        table.damaged = true;
        return table;
    }

    double scale = metricMachine ? 25.4 : 1.0;
    for (; at < lines.size() && !Holds(lines[at], "[END]"); ++at) {
        if (Holds(lines[at], "[METRIC]")) {
            scale = metricMachine ? 1.0 : 1 / 25.4;
            continue;
        }
        if (TrimBlanks(lines[at]).empty()) continue;
        if (table.types.size() == MaxThreadTypes) break;
        std::optional<ThreadType> type = ParseThreadLine(lines[at], scale);
        if (!type) {
            table.damaged = true;
            break;
        }
        table.types.push_back(std::move(*type));
    }
    return table;
}

bool ReplaceThreadOptions(std::string_view bytes, const G76Options& options, std::string& result) {
    const std::vector<std::string_view> lines = SplitLines(bytes);
    if (lines.size() > MaxThreadFileLines) return false;
    std::string joined = options[0];
    for (std::size_t i = 1; i < options.size(); ++i) joined += "," + options[i];

    result.clear();
    bool replaceNext = false, replaced = false;
    for (std::string_view line : lines) {
        result += replaceNext ? std::string_view(joined) : line;
        result += CrLf;
        replaced = replaced || replaceNext;
        replaceNext = !replaced && Holds(line, "[Threading Options]");
    }
    // A marker on the last line had no options line to replace.
    if (replaceNext) result += joined + std::string(CrLf);
    return true;
}

}  // namespace lathpad
