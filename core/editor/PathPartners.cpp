#include "editor/PathPartners.h"

#include <algorithm>

namespace lathpad {

namespace {

// Where each line of a pane begins, for finding the line of a position.
std::vector<std::size_t> LineStarts(std::string_view pane) {
    std::vector<std::size_t> starts{0};
    for (std::size_t i = 0; i < pane.size(); ++i) {
        if (pane[i] == '\r' && i + 1 < pane.size() && pane[i + 1] == '\n') ++i;
        if (pane[i] == '\n' || pane[i] == '\r') starts.push_back(i + 1);
    }
    return starts;
}

int LineOf(const std::vector<std::size_t>& starts, std::size_t position) {
    auto after = std::upper_bound(starts.begin(), starts.end(), position);
    return static_cast<int>(after - starts.begin()) - 1;
}

struct Anchor {
    int own;
    int other;
};

// The codes both paths share, in the order the paths run through them. A code met
// again out of order (a sub-program called once more) is no anchor.
std::vector<Anchor> SharedAnchors(const std::vector<CodeRow>& rows, int path, int other) {
    std::vector<Anchor> anchors;
    for (const CodeRow& row : rows) {
        const int own = row.line[static_cast<std::size_t>(path)];
        const int theirs = row.line[static_cast<std::size_t>(other)];
        if (!row.matched || own < 0 || theirs < 0) continue;
        if (!anchors.empty() && (own <= anchors.back().own || theirs <= anchors.back().other))
            continue;
        anchors.push_back({own, theirs});
    }
    return anchors;
}

}  // namespace

int LineOfPosition(std::string_view pane, std::size_t position) {
    return LineOf(LineStarts(pane), position);
}

std::vector<CodeRow> CodeRowsOf(const QueueCheckResult& result, const Panes& panes) {
    std::array<std::vector<std::size_t>, 3> starts;
    for (std::size_t p = 0; p < 3; ++p) starts[p] = LineStarts(panes[p]);
    std::vector<CodeRow> rows;
    rows.reserve(result.rows.size());
    for (const QueueRow& queued : result.rows) {
        CodeRow row;
        int placed = 0;
        for (std::size_t p = 0; p < 3; ++p) {
            if (!queued.placed[p]) continue;
            row.line[p] = LineOf(starts[p], queued.ranges[p].start);
            ++placed;
        }
        row.matched = !queued.unmatched && placed >= 2;
        rows.push_back(row);
    }
    return rows;
}

PartnerJump FindPartners(const std::vector<CodeRow>& rows, int path, int line, int afterRow) {
    PartnerJump jump;
    const std::size_t p = static_cast<std::size_t>(path);
    const int count = static_cast<int>(rows.size());
    for (int k = 1; k <= count; ++k) {
        const int r = (afterRow + k + count) % count;
        const CodeRow& row = rows[static_cast<std::size_t>(r)];
        if (row.line[p] != line) continue;
        if (!row.matched) {
            jump.outcome = PartnerJump::Outcome::NoPartner;
            continue;
        }
        jump.outcome = PartnerJump::Outcome::Found;
        jump.row = r;
        jump.line = row.line;
        break;
    }
    return jump;
}

int LockStepLine(const std::vector<CodeRow>& rows, int path, int line, int other) {
    const std::vector<Anchor> anchors = SharedAnchors(rows, path, other);
    // The stretch before the first shared code starts at the top of both paths.
    Anchor from{0, 0};
    auto next = std::upper_bound(anchors.begin(), anchors.end(), line,
                                 [](int l, const Anchor& a) { return l < a.own; });
    if (next != anchors.begin()) from = *std::prev(next);
    int mapped = from.other + (line - from.own);
    if (next != anchors.end()) mapped = std::min(mapped, std::max(next->other - 1, from.other));
    return std::max(mapped, 0);
}

}  // namespace lathpad
