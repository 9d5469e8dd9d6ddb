#pragma once
// Moving through the paths of a document along its synchronisation codes: "Go to
// Partner Codes" shows, beside the code under the caret, the codes of the other paths
// it waits for, and "Lock Paths at Sync Codes" scrolls the other panes along with the
// active one so that the stretches between shared codes stay side by side. Both use
// the queuing check's own pairing, worked out again after the text changed.

#include <QObject>
#include <QString>
#include <array>
#include <functional>
#include <string>
#include <vector>

#include "editor/PathPartners.h"

namespace lathpad {

class PaneEdit;
class ProgramDocument;

class PathNavigator : public QObject {
    Q_OBJECT
  public:
    struct Sources {
        std::function<int()> machineType;
        std::function<int()> activePath;         // the pane that has the keyboard
        std::function<std::string()> codesFile;  // QUECODES.TXT of the program folder
    };
    PathNavigator(ProgramDocument& document, const std::array<PaneEdit*, 3>& panes, Sources sources,
                  QObject* parent);

    // Scrolls the other panes to the partners of the code on the caret's line of pane
    // `path` and marks them. Asked again on the same line, it goes to the next call of
    // a sub-program that holds the code. Returns what happened, for the status bar.
    QString goToPartners(int path);

    void setLocked(bool locked);
    bool isLocked() const { return locked_; }

  private:
    // The check's rows of the present text; false with `problem_` when it cannot run.
    bool refreshRows();
    void followScroll(int path);

    ProgramDocument& document_;
    std::array<PaneEdit*, 3> panes_;
    Sources sources_;
    std::vector<CodeRow> rows_;
    bool stale_ = true;
    int rowsMachineType_ = 0;  // the machine type the rows were worked out for
    bool busy_ = false;        // the check runs, and lets events through while it does
    QString problem_;
    bool locked_ = false;
    bool following_ = false;
    int lastPath_ = -1;
    int lastLine_ = -1;
    int lastRow_ = -1;
};

}  // namespace lathpad
