#include "datapage/DataPage.h"

#include <cmath>
#include <cstdio>

#include "base/Numbers.h"
#include "base/Text.h"

namespace lathpad {

namespace {

bool Contains(std::string_view text, std::string_view part) {
    return text.find(part) != std::string_view::npos;
}

// 12.5, .1, -.1, 0: no trailing zeros, no zero before the point.
std::string ShortestNumberText(double value, int decimals) {
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%.*f", decimals, value);
    std::string text = buffer;
    if (text.find('.') != std::string::npos) {
        while (text.back() == '0') text.pop_back();
        if (text.back() == '.') text.pop_back();
    }
    bool negative = !text.empty() && text[0] == '-';
    std::string digits = negative ? text.substr(1) : text;
    if (digits.size() > 1 && digits[0] == '0' && digits[1] == '.') digits.erase(0, 1);
    if (digits.empty() || digits == "0") return "0";
    return negative ? "-" + digits : digits;
}

const std::string& FieldOrEmpty(const std::vector<std::string>& values, int field) {
    static const std::string empty;
    if (field < 1 || field > static_cast<int>(values.size())) return empty;
    return values[static_cast<std::size_t>(field - 1)];
}

std::string WithPoint(std::string text) {
    if (!text.empty() && text.find_first_of(".,") == std::string::npos) text += '.';
    return text;
}

bool IsHashLine(std::string_view line) {
    std::string trimmed = TrimBlanks(line);
    return !trimmed.empty() && trimmed[0] == '#';
}

}  // namespace

std::string FormatDataPageField(std::string_view value, DigitSplit split) {
    std::string v = TrimBlanks(value);
    bool negative = false;
    if (auto minus = v.find('-'); minus != std::string::npos) {
        v[minus] = '0';
        negative = true;
    }
    if (v.find('.') == std::string::npos) v += '.';
    std::string padded = "0000000" + v + "0000";
    std::size_t point = padded.find('.');
    std::string digits = padded.substr(point - static_cast<std::size_t>(split.intDigits),
                                       static_cast<std::size_t>(split.intDigits)) +
                         padded.substr(point + 1, static_cast<std::size_t>(split.decimals));
    if (negative) digits[0] = '-';
    return digits;
}

std::string ReadDataPageField(std::string_view line, DigitSplit split) {
    std::string text = TrimBlanks(line);
    const std::size_t width = static_cast<std::size_t>(split.intDigits + split.decimals);
    std::string digits;
    std::size_t equals = text.rfind('=');
    std::string afterPrefix = equals == std::string::npos ? text : text.substr(equals + 1);
    if (afterPrefix.size() >= width) {
        digits = text.substr(text.size() - width);
    } else {
        // A short register: its digits are the low places of the value.
        bool negative = !afterPrefix.empty() && afterPrefix[0] == '-';
        std::string bare = negative ? afterPrefix.substr(1) : afterPrefix;
        digits = std::string(width - bare.size() - (negative ? 1 : 0), '0') + bare;
        if (negative) digits.insert(0, "-");
    }
    digits.insert(digits.size() - static_cast<std::size_t>(split.decimals), ".");
    return ShortestNumberText(LeadingValue(digits), split.decimals);
}

std::string DataPageBlock::line(int number) const {
    if (number < 1 || number > static_cast<int>(lines.size())) return {};
    return lines[static_cast<std::size_t>(number - 1)];
}

DataPageBlock ParseDataPageBlock(std::string_view paneText, const DataPageLayout& layout) {
    std::string text(paneText);
    if (text.empty()) text = "$0\r\n";
    if (text.size() < 2 || text.compare(text.size() - 2, 2, "\r\n") != 0) text += "\r\n";

    DataPageBlock block;
    for (std::string_view line : SplitLines(text)) block.lines.emplace_back(line);
    const int count = static_cast<int>(block.lines.size());

    for (int k = count; k >= 1 && block.endLine == 0; --k) {
        const std::string& line = block.lines[static_cast<std::size_t>(k - 1)];
        bool end = layout.endsWithM2 ? Contains(line, "M2") || Contains(line, "M02")
                                     : Contains(line, "M99");
        if (end) block.endLine = k;
    }
    if (block.endLine == 0) block.endLine = count + 2;

    for (int k = count; k >= 1 && !block.hasBlock; --k) {
        if (Contains(block.lines[static_cast<std::size_t>(k - 1)], "$0")) {
            block.blockLine = k;
            block.hasBlock = true;
        }
    }
    if (!block.hasBlock) block.blockLine = block.endLine + 1;

    const int firstField = block.blockLine + (layout.twoEmptyLineMarker() ? 2 : 1) + 1;
    for (int k = 0; k < layout.fieldCount(); ++k) {
        std::string line = block.line(firstField + k);
        if (line == "%") line.clear();
        block.values.push_back(ReadDataPageField(line, layout.splits[static_cast<std::size_t>(k)]));
    }
    return block;
}

std::string RebuildDataPageText(const DataPageBlock& block, const DataPageLayout& layout,
                                const std::vector<std::string>& values, int machineType) {
    std::string text;
    auto addLine = [&text](std::string_view line) {
        text += line;
        text += CrLf;
    };
    for (int k = 1; k < block.blockLine; ++k) addLine(block.line(k));
    addLine("$0");
    if (layout.twoEmptyLineMarker()) {
        addLine("");
        addLine("");
    } else {
        addLine(layout.marker);
    }
    for (int k = 0; k < layout.fieldCount(); ++k) {
        const std::size_t i = static_cast<std::size_t>(k);
        addLine(layout.prefixes[i] +
                FormatDataPageField(i < values.size() ? values[i] : "", layout.splits[i]));
    }

    // What follows the old block (a simulation table, the closing "%") is kept.
    const int count = static_cast<int>(block.lines.size());
    int lastNonEmpty = 0;
    for (int k = count; k >= 1 && lastNonEmpty == 0; --k)
        if (!block.line(k).empty()) lastNonEmpty = k;
    int keepFrom = lastNonEmpty + 1;
    if (block.hasBlock) {
        for (int k = count; k > block.blockLine; --k) {
            if (IsHashLine(block.line(k))) {
                keepFrom = k + (machineType == 12 ? 5 : 1);
                break;
            }
        }
    } else {
        keepFrom = block.endLine + 1;
    }
    for (int k = keepFrom; k <= lastNonEmpty; ++k) addLine(block.line(k));

    std::string_view tail = std::string_view(text).substr(text.size() > 5 ? text.size() - 5 : 0);
    if (!Contains(tail, "%")) addLine("%");
    return text;
}

DataPageCutOffValues DataPageCutOffFrom(const std::vector<std::string>& values, int machineType) {
    DataPageCutOffValues cutOff;
    if (IsOneOf(machineType, {1, 2, 3, 4, 9})) {
        cutOff.StockDiameter = FieldOrEmpty(values, 2);
        cutOff.PositioningPoint = WithPoint(FieldOrEmpty(values, 3));
        cutOff.CutOffFeed = FieldOrEmpty(values, 10);
        return cutOff;
    }
    cutOff.StockDiameter = FieldOrEmpty(values, 1);
    cutOff.PositioningPoint = WithPoint(FieldOrEmpty(values, 2));
    int feed = 0;
    if (IsOneOf(machineType, {5, 11, 14, 16, 23, 29, 31, 33}))
        feed = 7;
    else if (machineType == 12)
        feed = 9;
    else if (IsOneOf(machineType, {13, 17, 18, 19, 21, 24, 25, 26, 27, 28, 34}))
        feed = 5;
    else if (IsOneOf(machineType, {20, 22, 32}))
        feed = 6;
    if (feed == 0) return cutOff;
    cutOff.CutOffFeed = FieldOrEmpty(values, feed);
    cutOff.CutOffEndPoint = WithPoint(FieldOrEmpty(values, machineType == 12 ? 11 : feed + 1));
    return cutOff;
}

std::string DataPageCutOffValueFrom(const std::vector<std::string>& values, int machineType) {
    int field = 4;
    if (IsOneOf(machineType, {11, 14, 16, 23, 29, 31, 33}))
        field = 8;
    else if (machineType == 12)
        field = 11;
    else if (IsOneOf(machineType, {13, 17, 18, 19, 21, 24, 25, 26, 27, 28, 34}))
        field = 6;
    else if (IsOneOf(machineType, {20, 22, 32}))
        field = 7;
    return FieldOrEmpty(values, field);
}

std::string DataPageSummaryOf(const DataPageLayout& layout,
                              const std::vector<std::string>& values) {
    std::string summary;
    for (int k = 1; k <= layout.fieldCount(); ++k) {
        summary += layout.captions[static_cast<std::size_t>(k - 1)];
        summary += FieldOrEmpty(values, k);
        summary += CrLf;
    }
    return summary;
}

bool ReadDataPage(const Panes& panes, int machineType, bool metric, DataPageShared& shared) {
    auto layout = DataPageLayoutFor(machineType, metric, shared.RomVersion);
    if (!layout) return false;
    const std::string& text = panes[static_cast<std::size_t>(layout->pane)];
    if (!Contains(text, "$0")) {
        shared.Summary.clear();
        return false;
    }
    DataPageBlock block = ParseDataPageBlock(text, *layout);
    for (std::size_t k = 0; k < MaxDataPageFields; ++k) {
        shared.Values[k] = k < block.values.size() ? block.values[k] : std::string{};
        shared.Labels[k] = k < layout->captions.size() ? layout->captions[k] : std::string{};
    }
    shared.CutOff = DataPageCutOffFrom(block.values, machineType);
    shared.Summary = DataPageSummaryOf(*layout, block.values);
    return true;
}

}  // namespace lathpad
