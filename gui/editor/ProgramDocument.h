#pragma once
// One open program: the texts of its three tool paths, its file, whether it is untitled
// or modified, and the parameters of its machine folder. Editor windows are views of
// a document; commands that rewrite a document go through it, one undo step per path
// they change.

#include <QObject>
#include <QString>
#include <QTextDocument>
#include <array>
#include <string>
#include <string_view>

#include "machine/MachineSettings.h"
#include "machine/PathPanes.h"

namespace lathpad {

// Program text is Latin-1 bytes with CR LF line ends; a path's text document holds it
// as lines.
QString ToPaneText(std::string_view bytes);
std::string ProgramBytesOf(const QTextDocument& text);

class ProgramDocument : public QObject {
    Q_OBJECT
  public:
    // `number` is the document's editor slot: an untitled document is "Program<number>.CNC".
    explicit ProgramDocument(int number, QObject* parent = nullptr);

    int number() const { return number_; }
    QTextDocument* pathText(int index) const { return texts_.at(static_cast<std::size_t>(index)); }

    QString filePath() const { return filePath_; }
    // A document made by New, separation or start-up has no file until it is saved.
    bool isUntitled() const { return untitled_; }
    void setFilePath(const QString& path, bool untitled);

    lathpad::Panes panes() const;
    std::string pathBytes(int index) const;
    bool allPathsEmpty() const;
    // Loads texts: no change is marked and the undo history of each path loaded starts
    // afresh. A path whose text is the same keeps its caret and undo history.
    void loadPanes(const lathpad::Panes& panes);
    // A command's result: every path whose text differs is replaced as one undoable
    // edit, and the document is marked modified when anything changed.
    void rewritePanes(const lathpad::Panes& panes);
    // Gives the last line of a path its line end, keeping the caret and undo history.
    // Saving adds it to the file too, so there it is no edit.
    void endLastLine(int index, bool countsAsEdit);

    // Colours put on the text report its characters as changed: while they are put on,
    // changes are no edits.
    void beginColouring() { ++quiet_; }
    void endColouring() { --quiet_; }

    bool isModified() const { return modified_; }
    void setModified(bool modified);

    // The parameters of the document's folder; MachType 0 until they were read.
    const MachineSettings& machine() const { return machine_; }
    void setMachine(const MachineSettings& machine) { machine_ = machine; }

  signals:
    // The text of a path changed by typing or by a command.
    void edited();
    // The document became modified, or saved.
    void modifiedChanged(bool modified);
    // Path `index` was given a new text to read (a program opened or divided anew).
    void pathLoaded(int index);

  private:
    void onContentsChange(int position, int removed, int added);
    void replaceText(int index, const std::string& bytes);

    int number_;
    std::array<QTextDocument*, 3> texts_{};
    QString filePath_;
    bool untitled_ = false;
    bool modified_ = false;
    int quiet_ = 0;  // > 0 while texts change without it counting as an edit
    MachineSettings machine_{};
};

}  // namespace lathpad
