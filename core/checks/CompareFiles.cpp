#include "checks/CompareFiles.h"

#include <algorithm>
#include <unordered_map>

#include "app/FileIO.h"
#include "app/Helpers.h"

namespace lathpad {

std::vector<std::string> CompareLinesOf(std::string_view fileText) {
    std::vector<std::string> lines;
    for (std::string_view raw : SplitLines(fileText)) {
        if (static_cast<int>(lines.size()) == MaxCompareLines) break;
        std::string line(raw);
        RemoveSpaces(line);
        if (!line.empty()) lines.push_back(std::move(line));
    }
    return lines;
}

namespace {

// Every pair of consecutive new lines, joined as one text, with the places where it
// stands in ascending order: the re-match search looks a pair up instead of walking
// the new lines, so the alignment stays linear on large files.
class PairIndex {
public:
    explicit PairIndex(const std::vector<std::string>& lines) {
        for (std::size_t j = 0; j < lines.size(); ++j) places_[Joined(lines, j)].push_back(j);
    }

    // The first place at or after `from` where `pair` stands; npos when none.
    std::size_t find(const std::string& pair, std::size_t from) const {
        auto it = places_.find(pair);
        if (it == places_.end()) return std::string::npos;
        auto at = std::lower_bound(it->second.begin(), it->second.end(), from);
        return at == it->second.end() ? std::string::npos : *at;
    }

    // Line j followed by line j + 1; past the end the lines are empty.
    static std::string Joined(const std::vector<std::string>& lines, std::size_t j) {
        std::string pair = lines[j];
        if (j + 1 < lines.size()) pair += lines[j + 1];
        return pair;
    }

private:
    std::unordered_map<std::string, std::vector<std::size_t>> places_;
};

}  // namespace

Comparison CompareLineLists(std::vector<std::string> oldLines, std::vector<std::string> newLines) {
    Comparison result;
    const std::size_t oldCount = oldLines.size(), newCount = newLines.size();
    std::vector<char> oldMatched(oldCount, 0), newMatched(newCount, 0);
    // New lines passed over by a re-match search count as differing unless matched
    // later; the searched ranges are kept as +1/-1 steps and summed at the end.
    std::vector<int> passedSteps(newCount + 1, 0);
    auto passOver = [&](std::size_t from, std::size_t to) {  // [from, to)
        if (from >= to) return;
        ++passedSteps[from];
        --passedSteps[to];
    };

    PairIndex index(newLines);
    std::size_t pointer = 0;       // 1-based; 0 stands before the first new line
    std::size_t lastMatched = 0;   // 1-based; 0 when none
    for (std::size_t i = 0; i < oldCount; ++i) {
        if (pointer < newCount) ++pointer;
        if (pointer > 0 && oldLines[i] == newLines[pointer - 1]) {
            oldMatched[i] = newMatched[pointer - 1] = 1;
            lastMatched = pointer;
            continue;
        }
        result.different = true;
        std::size_t found = index.find(PairIndex::Joined(oldLines, i), lastMatched);
        if (found == std::string::npos) {
            passOver(lastMatched, newCount);
            continue;
        }
        passOver(lastMatched, found);
        oldMatched[i] = newMatched[found] = 1;
        pointer = lastMatched = found + 1;
    }

    result.oldLines.reserve(oldCount);
    for (std::size_t i = 0; i < oldCount; ++i)
        result.oldLines.push_back({std::move(oldLines[i]), oldMatched[i] == 0});
    // New lines after the last matched one that no search reached were added at the
    // end of the new file: they differ as well.
    result.newLines.reserve(newCount);
    int passed = 0;
    for (std::size_t j = 0; j < newCount; ++j) {
        passed += passedSteps[j];
        bool differs = !newMatched[j] && (passed > 0 || j >= lastMatched);
        if (differs) result.different = true;
        result.newLines.push_back({std::move(newLines[j]), differs});
    }
    return result;
}

CompareFilesResult CompareFiles(const std::string& oldPath, const std::string& newPath) {
    CompareFilesResult result;
    constexpr std::size_t kLimit = std::size_t{1} << 30;
    ReadFileResult oldFile = ReadWholeFile(oldPath, kLimit);
    if (oldFile.status != ReadFileResult::Status::Ok) return result;
    result.oldRead = true;
    ReadFileResult newFile = ReadWholeFile(newPath, kLimit);
    if (newFile.status != ReadFileResult::Status::Ok) {
        result.comparison.different = true;
        return result;
    }
    result.comparison = CompareLineLists(CompareLinesOf(oldFile.bytes), CompareLinesOf(newFile.bytes));
    return result;
}

std::vector<ListingLine> CompareListing(const std::vector<CompareLine>& lines) {
    std::vector<ListingLine> listing;
    listing.reserve(lines.size());
    bool previousDiffered = false;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        ListingLine out;
        out.number = FormatCnc(static_cast<double>(i + 1), "000") + " ";
        out.differs = lines[i].differs;
        if (out.differs) out.mark = previousDiffered ? "   " : std::string(DiffMark);
        out.text = lines[i].text;
        previousDiffered = out.differs;
        listing.push_back(std::move(out));
    }
    return listing;
}

}  // namespace lathpad
