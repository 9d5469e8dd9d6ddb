#pragma once
// The queuing-code check: walks the program of each path as the control would
// (local sub-program calls, returns, jumps), collects the queuing codes and tool calls
// each path meets, and lines them up in rows, one per synchronisation point. A code
// without its partner in the other paths gives a row marked with "*".

#include <array>
#include <cstddef>
#include <functional>
#include <string>
#include <vector>

#include "machine/PathPanes.h"

namespace lathpad {

class Ui;

// A range of a pane's text (0-based, CR LF line ends) to select for a row.
struct PaneRange {
    std::size_t start = 0;
    std::size_t length = 0;
    bool operator==(const PaneRange&) const = default;
};

struct QueueRow {
    std::string text;
    std::array<PaneRange, 3> ranges;  // per path; paths a machine lacks stay empty
    // The paths whose next entry this row takes; in an error row ("*") they are the
    // entries that found no partner.
    std::array<bool, 3> placed{};
    bool unmatched = false;
};

struct QueueCheckResult {
    std::string caption;
    std::vector<QueueRow> rows;
    bool completed = false;    // false when stopped: abort, a data file error, a loop
    bool closeWindow = false;  // the machine type has no section in the data file
};

inline constexpr const char* QueueCaptionNoErrors = "Queing Codes-no errors found (S)=from sub";
inline constexpr const char* QueueCaptionErrors = "Queing Codes-*ERRORS found! (S)=from sub";
inline constexpr int MaxJumpsPerRun = 50;

// Number of paths the check compares for a machine type (3 or 2), 0 for single-path
// types, and the width of a column.
int QueuePathCount(int machineType);
int QueueColumnWidth(int paths);

class QueueCheck {
  public:
    explicit QueueCheck(Ui& ui) : ui_(ui) {}

    // Deactivating the window stops a running check at its next yield.
    void requestAbort() { abort_ = true; }
    void clearAbort() { abort_ = false; }
    bool abortRequested() const { return abort_; }

    // Shown as the window caption while the paths are walked ("Checking $ 1 G0X1.").
    void setProgress(std::function<void(const std::string&)> progress) {
        progress_ = std::move(progress);
    }

    // Runs the check on the panes of a document. `quecodesPath` is the data file.
    QueueCheckResult run(const Panes& panes, int machineType, const std::string& quecodesPath,
                         bool showToolCalls);

  private:
    Ui& ui_;
    bool abort_ = false;
    std::function<void(const std::string&)> progress_;
};

}  // namespace lathpad
