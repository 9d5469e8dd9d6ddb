#include "checks/QueueCheck.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <optional>
#include <unordered_map>

#include "base/FileIO.h"
#include "base/Numbers.h"
#include "base/Text.h"
#include "base/Ui.h"
#include "base/Waiting.h"
#include "checks/QueCodes.h"
#include "machine/CncWords.h"
#include "machine/MachineTypes.h"

namespace lathpad {

int QueuePathCount(int machineType) {
    switch (PathGroupOf(machineType)) {
        case PathGroup::Three:
            return 3;
        case PathGroup::Two:
            return 2;
        default:
            return 0;
    }
}

int QueueColumnWidth(int paths) { return paths == 3 ? 14 : 18; }

namespace {

constexpr int kNoLine = -1;

std::string NumberText(double value) {
    char buf[40];
    std::snprintf(buf, sizeof buf, "%.15g", value);
    return buf;
}

// The lines of a pane: where each one's text begins and how long it is without its
// leading and trailing blanks. Lines are scanned into words when the walk reaches them.
class PaneIndex {
  public:
    explicit PaneIndex(const std::string& pane) : pane_(pane) {
        for (std::size_t pos = 0; pos < pane.size();) {
            std::size_t end = pane.find(CrLf, pos);
            if (end == std::string::npos) end = pane.size();
            std::size_t first = pos, last = end;
            while (first < last && (pane[first] == ' ' || pane[first] == '\t')) ++first;
            while (last > first && (pane[last - 1] == ' ' || pane[last - 1] == '\t')) --last;
            lines_.push_back({first, last - first});
            pos = end + CrLf.size();
        }
    }

    int size() const { return static_cast<int>(lines_.size()); }
    std::size_t start(int i) const { return lines_[static_cast<std::size_t>(i)].start; }
    std::string_view text(int i) const {
        const Span& span = lines_[static_cast<std::size_t>(i)];
        return std::string_view(pane_).substr(span.start, span.length);
    }

    // The first line from `from` on that carries N`n`; at the end of the pane the search
    // starts once more from the first line. kNoLine when none does.
    int findN(double n, int from) {
        if (!nIndexed_) indexNumbers();
        auto it = linesOfN_.find(n);
        if (it == linesOfN_.end()) return kNoLine;
        auto at = std::lower_bound(it->second.begin(), it->second.end(), from);
        return at != it->second.end() ? *at : it->second.front();
    }

  private:
    struct Span {
        std::size_t start;
        std::size_t length;
    };

    // Built on the first jump: the lines of every N number, in order.
    void indexNumbers() {
        for (int i = 0; i < size(); ++i) {
            for (const CncWord& w : ScanCncWords(text(i)).words) {
                if (w.AddressText == "N") linesOfN_[w.Value].push_back(i);
            }
        }
        nIndexed_ = true;
    }

    const std::string& pane_;
    std::vector<Span> lines_;
    bool nIndexed_ = false;
    std::unordered_map<double, std::vector<int>> linesOfN_;
};

struct Entry {
    std::string text;
    std::size_t position = 0;      // 0-based in the pane's text
    std::size_t selectLength = 0;  // the code itself, without the "(S)" marks
    std::string pathSet;
    int code = 0;  // 1-based index in the code table; the spare index for "!" codes; 0 tool call
    double wait = 0;
};

struct TableCode {
    std::string address;
    double value = 0;
    std::string pathSet;
};

// Lines are scanned without values; a word's value is read where its address matters.
double ValueOf(const CncWord& word) { return LeadingValue(word.ValueText); }

std::optional<std::size_t> FindWord(const std::vector<CncWord>& words, std::string_view address,
                                    std::size_t from = 0,
                                    std::optional<double> value = std::nullopt) {
    for (std::size_t i = from; i < words.size(); ++i) {
        if (words[i].AddressText == address && (!value || ValueOf(words[i]) == *value)) return i;
    }
    return std::nullopt;
}

// The code table by address, for the lookup of a line's words: the first entry (in
// the table's order) that a word matches.
class CodeLookup {
  public:
    explicit CodeLookup(const std::vector<TableCode>& table) {
        for (std::size_t e = 0; e < table.size(); ++e) {
            // A code without a letter part (an empty field) would match bare numbers.
            if (table[e].address.empty()) continue;
            auto group = std::find_if(groups_.begin(), groups_.end(), [&](const Group& g) {
                return g.address == table[e].address;
            });
            if (group == groups_.end())
                group = groups_.insert(groups_.end(), Group{table[e].address, {}});
            group->firstEntryOf.try_emplace(table[e].value, e);
        }
    }

    // Index of the first table entry `word` matches; npos when none.
    std::size_t entryOf(const CncWord& word) const {
        for (const Group& g : groups_) {
            if (g.address != word.AddressText) continue;
            auto it = g.firstEntryOf.find(ValueOf(word));
            return it == g.firstEntryOf.end() ? std::string::npos : it->second;
        }
        return std::string::npos;
    }

  private:
    struct Group {
        std::string address;
        std::unordered_map<double, std::size_t> firstEntryOf;
    };
    std::vector<Group> groups_;
};

std::string NormalisedPathSet(std::string set) {
    std::string sorted = set;
    std::sort(sorted.begin(), sorted.end());
    if (sorted == "123") return "123";
    if (set == "21" || set == "31" || set == "32") return sorted;
    return set;
}

class Walker {
  public:
    Walker(Ui& ui, bool& abort, const std::function<void(const std::string&)>& progress,
           const std::vector<TableCode>& table, bool showToolCalls, int paths)
        : ui_(ui),
          abort_(abort),
          progress_(progress),
          table_(table),
          lookup_(table),
          showToolCalls_(showToolCalls),
          paths_(paths) {}

    // False when the run stops (abort or an endless loop).
    bool walk(PaneIndex& pane, int path, std::vector<Entry>& entries) {
        int line = 0;
        int returnTo = kNoLine;
        while (line < pane.size()) {
            YieldToMessages();
            if (abort_) return false;
            const std::string_view text = pane.text(line);
            ScanCncWords(text, scan_, false);
            if (scan_.tooMany) message(TooManyCodesMessage);
            const std::vector<CncWord>& words = scan_.words;
            if (progress_)
                progress_("Checking $ " + std::to_string(path) + " " + std::string(text));
            const int next = line + 1;
            bool endsPath = false;
            int jumpTo = kNoLine;

            if (auto m98 = FindWord(words, "M", 0, 98.0)) {
                auto h = FindWord(words, "H", *m98 + 1);
                auto p = FindWord(words, "P", *m98 + 1);
                if (returnTo != kNoLine && (h || p)) {
                    onceM98(
                        "You have an M98 sub call inside another sub call. This will be skipped "
                        "and may not "
                        "report the ques properly.");
                } else if (h) {
                    double target = ValueOf(words[*h]);
                    jumpTo = pane.findN(target, next);
                    if (jumpTo == kNoLine)
                        notFound("M98H", target);
                    else
                        returnTo = next;
                } else if (p) {
                    onceM98(
                        "You have an M98P sub call. This will be skipped and may not report the "
                        "ques properly.");
                }
            } else if (auto m99 = FindWord(words, "M", 0, 99.0)) {
                if (auto p = FindWord(words, "P", *m99 + 1)) {
                    double target = ValueOf(words[*p]);
                    jumpTo = pane.findN(target, next);
                    if (jumpTo == kNoLine)
                        notFound("M99P", target);
                    else if (jumpTo <= line && returnTo == kNoLine)
                        // Back to the start of the main program, as bar-fed work repeats
                        // it: everything this path does has been seen once.
                        jumpTo = kNoLine, endsPath = true;
                    else if (!countJump(m99Jumps_, path, text))
                        return false;
                } else if (returnTo != kNoLine) {
                    jumpTo = returnTo;
                    returnTo = kNoLine;
                } else {
                    endsPath = true;
                }
            } else if (FindWord(words, "M", 0, 2.0)) {
                endsPath = true;
            } else if (auto go = FindWord(words, "GOTO"); go && ValueOf(words[*go]) > 0) {
                double target = ValueOf(words[*go]);
                jumpTo = pane.findN(target, next);
                if (jumpTo == kNoLine)
                    notFound("GOTO", target);
                else if (!countJump(gotoJumps_, path, text))
                    return false;
            }
            // A line that led to a jump is not examined itself.
            if (jumpTo == kNoLine)
                checkForQue(text, pane.start(line), words, path, returnTo != kNoLine, entries);
            if (endsPath) break;
            line = jumpTo != kNoLine ? jumpTo : next;
        }
        return true;
    }

  private:
    void message(const std::string& text) { ui_.inform(text, ProgramTitle); }

    void onceM98(const char* text) {
        if (m98Shown_) return;
        m98Shown_ = true;
        message(text);
    }

    void notFound(const char* statement, double target) {
        message(std::string("There is a ") + statement + " statement and the N" +
                NumberText(target) + " couldn't be found! The que sequence may not be correct!");
    }

    // GOTO jumps, and M99 P jumps on their own, are limited per run so that a loop in
    // the program cannot hold the check for ever.
    // The message names the line whose jump went over the limit.
    bool countJump(int& jumps, int path, std::string_view line) {
        if (++jumps <= MaxJumpsPerRun) return true;
        message("The program is stuck in a continious loop. Check your GOTO statements\n\n$" +
                std::to_string(path) + ": " + std::string(line));
        abort_ = true;
        return false;
    }

    void checkForQue(std::string_view text, std::size_t textStart,
                     const std::vector<CncWord>& words, int path, bool inSub,
                     std::vector<Entry>& entries) {
        // The table's entries are compared in order with the line's words; a T word met
        // first (while tool calls are shown) makes the line a tool call. As the first
        // entry is compared with every word before the second one is, a line with a T
        // word is a tool call unless a word before the T matches the first entry.
        const TableCode* queCode = nullptr;
        int queIndex = 0;
        const CncWord* tool = nullptr;
        if (!table_.empty()) {
            const std::size_t none = std::string::npos;
            std::size_t t = none;
            if (showToolCalls_) t = FindWord(words, "T").value_or(none);
            std::size_t best = none;
            for (std::size_t i = 0; i < std::min(t, words.size()); ++i) {
                std::size_t e = lookup_.entryOf(words[i]);
                if (e != none && (t == none || e == 0)) best = std::min(best, e);
            }
            if (best != none) {
                queCode = &table_[best];
                queIndex = static_cast<int>(best) + 1;
            } else if (t != none) {
                tool = &words[t];
            }
        }

        // "!" codes name their paths themselves; they take precedence over the table and
        // over a tool call on the same line.
        std::string bangPaths;
        double wait = 0;
        const std::string allPaths = paths_ == 3 ? "123" : "12";
        for (const CncWord& w : words) {
            if (w.AddressText == "!") {
                std::string digits;
                std::copy_if(w.ValueText.begin(), w.ValueText.end(), std::back_inserter(digits),
                             [](char c) { return c >= '0' && c <= '9'; });
                if (digits.empty()) {
                    bangPaths = allPaths;
                    wait = 0;
                } else {
                    bangPaths += digits;
                }
            } else if (w.AddressText == "L") {
                wait = ValueOf(w);
            } else if (w.AddressText == "!L") {
                bangPaths = allPaths;
                wait = ValueOf(w);
            }
        }

        Entry entry;
        if (!bangPaths.empty()) {
            bangPaths += static_cast<char>('0' + path);
            std::sort(bangPaths.begin(), bangPaths.end());
            bangPaths.erase(std::unique(bangPaths.begin(), bangPaths.end()), bangPaths.end());
            entry.pathSet = bangPaths;
            entry.code = static_cast<int>(table_.size()) + 1;
            entry.wait = wait;
        } else if (queCode) {
            entry.pathSet = queCode->pathSet;
            entry.code = queIndex;
        } else if (tool) {
            std::string code = "T" + tool->ValueText;
            // The word begins with the blanks before its address; point at the "T".
            std::size_t at = text.find('T', static_cast<std::size_t>(tool->FirstPos) - 1);
            entries.push_back(
                {(inSub ? "(S) " : " ") + code, textStart + at, code.size(), "T", 0, 0});
            return;
        } else {
            return;
        }
        entry.text = std::string(text) + (inSub ? "(S)" : "");
        entry.position = textStart;
        entry.selectLength = text.size();
        entries.push_back(std::move(entry));
    }

    Ui& ui_;
    bool& abort_;
    const std::function<void(const std::string&)>& progress_;
    const std::vector<TableCode>& table_;
    CodeLookup lookup_;
    CncScan scan_;
    bool showToolCalls_;
    int paths_;
    bool m98Shown_ = false;
    int gotoJumps_ = 0;
    int m99Jumps_ = 0;
};

std::string Column(const std::string& text, int width) {
    std::string column = text.substr(0, static_cast<std::size_t>(width));
    column.resize(static_cast<std::size_t>(width), ' ');
    return column;
}

// Lines up the entry lists. False when aborted.
bool LineUp(const std::array<std::vector<Entry>, 3>& lists, int paths, bool& abort,
            QueueCheckResult& result) {
    const int width = QueueColumnWidth(paths);
    std::array<std::size_t, 3> next{0, 0, 0};
    result.caption = QueueCaptionNoErrors;
    while (true) {
        std::array<const Entry*, 3> e{nullptr, nullptr, nullptr};
        std::array<std::string, 3> columns;
        bool anyLeft = false;
        for (int p = 0; p < 3; ++p) {
            if (p < paths && next[p] < lists[p].size()) e[p] = &lists[p][next[p]];
            columns[p] = Column(e[p] ? e[p]->text : std::string(), width);
            anyLeft = anyLeft || e[p];
        }
        if (!anyLeft) return true;

        std::array<bool, 3> shown{false, false, false};
        auto partners = [&](int a, int b, const char* set) {
            if (e[a] && e[b] && e[a]->pathSet == set && e[b]->pathSet == set &&
                e[a]->code == e[b]->code && e[a]->wait == e[b]->wait)
                shown[a] = shown[b] = true;
        };
        if (e[0] && e[1] && e[2] && e[0]->pathSet == "123" && e[1]->pathSet == "123" &&
            e[2]->pathSet == "123" && e[0]->code == e[1]->code && e[1]->code == e[2]->code &&
            e[0]->wait == e[1]->wait && e[1]->wait == e[2]->wait)
            shown = {true, true, true};
        partners(0, 1, "12");
        partners(0, 2, "13");
        partners(1, 2, "23");
        for (int p = 0; p < 3; ++p) {
            if (e[p] && (e[p]->pathSet == std::string(1, static_cast<char>('1' + p)) ||
                         e[p]->pathSet == "T"))
                shown[p] = true;
        }

        QueueRow row;
        bool anyShown = shown[0] || shown[1] || shown[2];
        row.unmatched = !anyShown;
        for (int p = 0; p < paths; ++p) row.placed[p] = anyShown ? shown[p] : e[p] != nullptr;
        if (!anyShown) {
            result.caption = QueueCaptionErrors;
            for (int p = 0; p < paths; ++p) {
                ++next[p];
                columns[p].back() = '*';
            }
        }
        for (int p = 0; p < 3; ++p) {
            if (anyShown && !shown[p])
                columns[p] = std::string(static_cast<std::size_t>(width), ' ');
            if (anyShown && shown[p]) ++next[p];
            row.text += columns[p];
            if (p < 2) row.text += " |";
            // Select the entry just placed (or, for a path with nothing in this row, the last one).
            if (p < paths && next[p] > 0 && next[p] - 1 < lists[p].size()) {
                const Entry& placed = lists[p][next[p] - 1];
                row.ranges[p] = {placed.position,
                                 anyShown ? placed.selectLength : placed.text.size()};
            }
        }
        result.rows.push_back(std::move(row));
        YieldToMessages();
        if (abort) return false;
    }
}

}  // namespace

QueueCheckResult QueueCheck::run(const Panes& panes, int machineType,
                                 const std::string& quecodesPath, bool showToolCalls) {
    QueueCheckResult result;
    if (abort_) return result;
    const int paths = QueuePathCount(machineType);
    if (paths == 0) return result;

    ReadFileResult file = ReadWholeFile(quecodesPath, std::size_t{1} << 24);
    QueCodesRead codes;
    if (file.status == ReadFileResult::Status::Ok)
        codes = ReadQueCodes(file.bytes, MachineTypeName(machineType));
    if (file.status != ReadFileResult::Status::Ok ||
        codes.status == QueCodesRead::Status::Corrupt) {
        ui_.inform("The file " + quecodesPath + " is missing or corrupt. Please check!",
                   ProgramTitle);
        return result;
    }
    if (codes.status == QueCodesRead::Status::SectionNotFound) {
        ui_.inform("ERROR -Machine type [" + std::string(MachineTypeName(machineType)) +
                       "] not found in " + quecodesPath,
                   ProgramTitle);
        result.closeWindow = true;
        return result;
    }

    std::vector<TableCode> table;
    for (const QueCode& code : codes.codes) {
        CncScan scan = ScanCncWords(code.code);
        TableCode entry;
        if (!scan.words.empty()) {
            entry.address = scan.words.front().AddressText;
            entry.value = std::trunc(scan.words.front().Value);
        }
        entry.pathSet = code.pathSet;
        table.push_back(std::move(entry));
    }

    Walker walker(ui_, abort_, progress_, table, showToolCalls, paths);
    std::array<std::vector<Entry>, 3> lists;
    for (int p = 0; p < paths; ++p) {
        PaneIndex pane(panes[static_cast<std::size_t>(p)]);
        if (!walker.walk(pane, p + 1, lists[static_cast<std::size_t>(p)])) return result;
    }
    for (auto& list : lists) {
        for (Entry& entry : list) entry.pathSet = NormalisedPathSet(entry.pathSet);
    }
    if (!LineUp(lists, paths, abort_, result)) return result;
    result.completed = true;
    return result;
}

}  // namespace lathpad
