#include "editor/PathNavigator.h"

#include <QScrollBar>
#include <QTextBlock>

#include "app/QtUi.h"
#include "base/ScriptedUi.h"
#include "checks/QueueCheck.h"
#include "editor/PaneEdit.h"
#include "editor/ProgramDocument.h"

namespace lathpad {

PathNavigator::PathNavigator(ProgramDocument& document, const std::array<PaneEdit*, 3>& panes,
                             Sources sources, QObject* parent)
    : QObject(parent), document_(document), panes_(panes), sources_(std::move(sources)) {
    // Edits go stale the pairing, and so does text loaded without being an edit (a
    // re-split); colouring changes no count of characters.
    connect(&document_, &ProgramDocument::edited, this, [this] { stale_ = true; });
    for (int i = 0; i < 3; ++i) {
        connect(document_.pathText(i), &QTextDocument::contentsChange, this,
                [this](int, int removed, int added) {
                    if (removed != added) stale_ = true;
                });
    }
    for (int i = 0; i < 3; ++i) {
        connect(panes_[static_cast<std::size_t>(i)]->verticalScrollBar(), &QScrollBar::valueChanged,
                this, [this, i] { followScroll(i); });
    }
}

bool PathNavigator::refreshRows() {
    const int machineType = sources_.machineType();
    if (!stale_ && machineType == rowsMachineType_) return problem_.isEmpty();
    if (busy_) return false;
    busy_ = true;
    rowsMachineType_ = machineType;
    problem_.clear();
    rows_.clear();
    if (QueuePathCount(machineType) == 0) {
        problem_ = "Partner codes need a machine with two or three paths";
    } else {
        // The check's own messages (sub-program calls it skips and the like) are not
        // shown here; one that stops it is.
        ScriptedUi quiet;
        QueueCheck check(quiet);
        const Panes panes = document_.panes();
        QueueCheckResult result = check.run(panes, machineType, sources_.codesFile(), false);
        if (result.completed)
            rows_ = CodeRowsOf(result, panes);
        else
            problem_ = quiet.texts().empty() ? QString("The queuing check could not finish")
                                             : ToQt(quiet.texts().front());
    }
    stale_ = false;
    busy_ = false;
    lastRow_ = -1;
    return problem_.isEmpty();
}

QString PathNavigator::goToPartners(int path) {
    if (path < 0 || path > 2) return {};
    for (PaneEdit* pane : panes_) pane->clearMarks(PaneEdit::MarkKind::Partner);
    if (!refreshRows()) return problem_;
    const int line = panes_[static_cast<std::size_t>(path)]->textCursor().blockNumber();
    const bool again = path == lastPath_ && line == lastLine_;
    const PartnerJump jump = FindPartners(rows_, path, line, again ? lastRow_ : -1);
    lastPath_ = path;
    lastLine_ = line;
    lastRow_ = jump.row;
    if (jump.outcome == PartnerJump::Outcome::NotACode) return "No queuing code on this line";
    if (jump.outcome == PartnerJump::Outcome::NoPartner)
        return "This code has no partner in the other paths";
    QStringList found;
    for (int p = 0; p < 3; ++p) {
        const int at = jump.line[static_cast<std::size_t>(p)];
        if (at < 0) continue;
        PaneEdit& pane = *panes_[static_cast<std::size_t>(p)];
        pane.setMarks(PaneEdit::MarkKind::Partner, {LineMark(pane, at)});
        if (p == path) continue;
        // The partner's caret goes to its line, so that the pane shows it; the
        // keyboard stays where it is.
        pane.setTextCursor(QTextCursor(pane.document()->findBlockByNumber(at)));
        pane.centerCursor();
        found << QString("$%1 line %2").arg(p + 1).arg(at + 1);
    }
    return "Partner codes: " + found.join(", ");
}

void PathNavigator::setLocked(bool locked) {
    locked_ = locked;
    if (locked) followScroll(sources_.activePath());
}

void PathNavigator::followScroll(int path) {
    if (!locked_ || following_ || path != sources_.activePath()) return;
    if (!refreshRows()) return;
    following_ = true;
    const int top = panes_[static_cast<std::size_t>(path)]->verticalScrollBar()->value();
    for (int other = 0; other < 3; ++other) {
        if (other == path) continue;
        panes_[static_cast<std::size_t>(other)]->verticalScrollBar()->setValue(
            LockStepLine(rows_, path, top, other));
    }
    following_ = false;
}

}  // namespace lathpad
