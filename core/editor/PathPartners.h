#pragma once
// Navigation between the paths of a program along its synchronisation codes, as the
// queuing check pairs them: from a code in one path to its partners in the others, and
// the line of another path that belongs beside a line of the active one.

#include <array>
#include <string_view>
#include <vector>

#include "checks/QueueCheck.h"

namespace lathpad {

// One row of the queuing check in lines: per path the 0-based line of its code, -1
// where the row holds nothing of that path. A matched row pairs codes of two or three
// paths; an unmatched one holds codes without partners.
struct CodeRow {
    std::array<int, 3> line{-1, -1, -1};
    bool matched = false;
    bool operator==(const CodeRow&) const = default;
};

// The rows of a finished check on `panes` (the texts it ran on).
std::vector<CodeRow> CodeRowsOf(const QueueCheckResult& result, const Panes& panes);

// The 0-based line of a pane text that holds character `position`.
int LineOfPosition(std::string_view pane, std::size_t position);

struct PartnerJump {
    enum class Outcome { NotACode, NoPartner, Found };
    Outcome outcome = Outcome::NotACode;
    int row = -1;                         // the row found
    std::array<int, 3> line{-1, -1, -1};  // its lines, the partners' and the caret's own
};

// The partners of the code on line `line` of `path` (0..2). A line met more than once
// (a sub-program called several times) has a row per call: the first matched row after
// `afterRow` is taken, so asking again with the row found goes to the next call.
PartnerJump FindPartners(const std::vector<CodeRow>& rows, int path, int line, int afterRow = -1);

// The line of path `other` to show beside line `line` of path `path`: each stretch
// between two synchronisation codes shared by both paths starts side by side; a path
// whose stretch is shorter waits at its last line until the next code.
int LockStepLine(const std::vector<CodeRow>& rows, int path, int line, int other);

}  // namespace lathpad
