#include "checks/CompareFiles.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <memory>

namespace lathpad {

namespace {

// Cuts the compared lines out of a text that comes in pieces: a CR or an LF ends a
// line (a CR LF pair ends a line and an empty one, which is left out like every empty
// line), spaces are dropped.
template <class Visit>
class LineCutter {
  public:
    explicit LineCutter(Visit& visit) : visit_(visit) {}

    void feed(std::string_view piece) {
        // The line so far grows by at most the piece.
        if (line_.size() < length_ + piece.size()) line_.resize(length_ + piece.size());
        char* const start = line_.data();
        char* out = start + length_;
        for (char c : piece) {
            *out = c;
            if (static_cast<unsigned char>(c) > ' ') {  // most characters: kept
                ++out;
            } else if (c == '\r' || c == '\n') {
                if (out > start)
                    visit_(std::string_view(start, static_cast<std::size_t>(out - start)));
                out = start;
            } else {
                out += c != ' ';
            }
        }
        length_ = static_cast<std::size_t>(out - start);
    }

    void finish() {
        if (length_ > 0) visit_(std::string_view(line_.data(), length_));
        length_ = 0;
    }

  private:
    Visit& visit_;
    std::string line_;  // the line so far: its first length_ characters
    std::size_t length_ = 0;
};

template <class Visit>
void CutLines(std::string_view text, Visit&& visit) {
    LineCutter<Visit> cutter(visit);
    cutter.feed(text);
    cutter.finish();
}

// Calls onPiece with the bytes of a regular file, a piece at a time. The system's error
// number when the file cannot be read (EISDIR for a folder, EINVAL for another kind of
// file), else 0.
template <class OnPiece>
int ReadPieces(const std::string& path, OnPiece&& onPiece) {
    const int fd = ::open(path.c_str(), O_RDONLY);
    if (fd < 0) return errno;
    int failure = 0;
    struct stat info {};
    if (::fstat(fd, &info) != 0) {
        failure = errno;
    } else if (!S_ISREG(info.st_mode)) {
        failure = S_ISDIR(info.st_mode) ? EISDIR : EINVAL;
    } else {
        constexpr std::size_t kPieceSize = std::size_t{1} << 16;
        auto piece = std::make_unique_for_overwrite<char[]>(kPieceSize);
        for (;;) {
            const ssize_t got = ::read(fd, piece.get(), kPieceSize);
            if (got > 0) {
                onPiece(std::string_view(piece.get(), static_cast<std::size_t>(got)));
            } else if (got == 0 || errno != EINTR) {
                failure = got == 0 ? 0 : errno;
                break;
            }
        }
    }
    ::close(fd);
    return failure;
}

template <class Visit>
int ReadLines(const std::string& path, Visit&& visit) {
    LineCutter<Visit> cutter(visit);
    if (int error = ReadPieces(path, [&cutter](std::string_view piece) { cutter.feed(piece); }))
        return error;
    cutter.finish();
    return 0;
}

// The top bit set in each byte of `word` that equals `c`, and no other bit.
constexpr std::uint64_t BytesEqualTo(std::uint64_t word, unsigned char c) {
    constexpr std::uint64_t kLow7 = 0x7f7f7f7f7f7f7f7fULL;
    const std::uint64_t x = word ^ (0x0101010101010101ULL * c);  // zero bytes where equal
    return ~(((x & kLow7) + kLow7) | x | kLow7);
}

// Every line but the last ends in a CR or an LF. Counted eight characters at a time:
// the marks of a word, one per byte, are summed into its top byte by a multiplication.
std::size_t LineEndsIn(std::string_view text) {
    std::size_t ends = 0, at = 0;
    for (; at + 8 <= text.size(); at += 8) {
        std::uint64_t word;
        std::memcpy(&word, text.data() + at, 8);
        const std::uint64_t marks = (BytesEqualTo(word, '\r') | BytesEqualTo(word, '\n')) >> 7;
        ends += static_cast<std::size_t>((marks * 0x0101010101010101ULL) >> 56);
    }
    for (; at < text.size(); ++at) ends += text[at] == '\r' || text[at] == '\n';
    return ends;
}

// Spreads every bit of `h` over the whole result (the finaliser of MurmurHash3).
std::uint64_t Mix(std::uint64_t h) {
    h ^= h >> 33;
    h *= 0xff51afd7ed558ccdULL;
    h ^= h >> 33;
    h *= 0xc4ceb9fe1a85ec53ULL;
    h ^= h >> 33;
    return h;
}

// Gives equal lines equal ids, so that files are compared as sequences of ids without
// their texts in memory. A line is known by two independent 64-bit hashes of its text:
// two different lines would share an id only if both hashes agreed, at odds of about
// one in 2^128 for a pair of lines.
class LineIds {
  public:
    // Room for that many different lines is made at once; memory is taken only as they
    // come.
    explicit LineIds(std::size_t linesAtMost) { keys_.reserve(linesAtMost); }

    LineId idOf(std::string_view line) {
        const Key key = KeyOf(line);
        // Files compared are mostly versions of one program: a line is often the one
        // that followed the previous line where it was first seen.
        if (next_ < keys_.size() && keys_[next_] == key) return next_++;
        if ((keys_.size() + 1) * 4 > slots_.size() * 3) grow();
        const std::size_t mask = slots_.size() - 1;
        for (std::size_t slot = key.first & mask;; slot = (slot + 1) & mask) {
            if (slots_[slot] == 0) {
                keys_.push_back(key);
                slots_[slot] = static_cast<std::uint32_t>(keys_.size());
            }
            const LineId id = slots_[slot] - 1;
            if (keys_[id] == key) {
                next_ = id + 1;
                return id;
            }
        }
    }

  private:
    struct Key {
        std::uint64_t first = 0, second = 0;
        bool operator==(const Key&) const = default;
    };

    // Two hashes that take the line eight characters at a time, each by its own steps.
    // The last characters of a line whose length is not a multiple of eight are taken
    // as the line's last eight, overlapping the word before (the length is in the
    // hashes from the start); a line shorter than eight is one word.
    static Key KeyOf(std::string_view line) {
        const std::size_t size = line.size();
        Key key{0x9e3779b97f4a7c15ULL ^ size, 0x6a09e667f3bcc909ULL + size};
        auto take = [&key](std::uint64_t word) {
            key.first = Mix(key.first ^ word);
            key.second = Mix((key.second + word) * 0x9fb21c651e98df25ULL);
        };
        auto wordAt = [&line](std::size_t at) {
            std::uint64_t word;
            std::memcpy(&word, line.data() + at, 8);
            return word;
        };
        std::size_t at = 0;
        for (; at + 8 <= size; at += 8) take(wordAt(at));
        if (at == size) return key;
        if (size >= 8) {
            take(wordAt(size - 8));
        } else {
            std::uint64_t word = 0;
            for (std::size_t k = 0; k < size; ++k)
                word |= std::uint64_t{static_cast<unsigned char>(line[k])} << (8 * k);
            take(word);
        }
        return key;
    }

    // Twice the slots, at most three quarters of them taken. The old ones go first, so
    // that the two are never held at once.
    void grow() {
        const std::size_t size = std::max<std::size_t>(1024, slots_.size() * 2);
        slots_ = {};
        slots_.resize(size, 0);
        const std::size_t mask = size - 1;
        for (std::size_t id = 0; id < keys_.size(); ++id) {
            std::size_t slot = keys_[id].first & mask;
            while (slots_[slot] != 0) slot = (slot + 1) & mask;
            slots_[slot] = static_cast<std::uint32_t>(id + 1);
        }
    }

    std::vector<Key> keys_;             // by id
    std::vector<std::uint32_t> slots_;  // id + 1 by hash, 0 for a free slot
    LineId next_ = 0;                   // the id after the one given last
};

// A shortest edit between two sequences of ids, found in linear memory by halving:
// the middle of a shortest path through the edit graph, searched from both ends at
// once, splits the problem into two smaller ones.
//
// A search that passes kCostLimit edits takes the furthest point it reached as the
// split instead. The edit is then still correct but maybe not the shortest; it keeps
// large, thoroughly changed files from taking quadratic time. Files whose lines differ
// in fewer than 2 * kCostLimit places always get the shortest edit.
class ShortestEdit {
  public:
    ShortestEdit(const std::vector<LineId>& a, const std::vector<LineId>& b,
                 std::vector<char>& aDiffers, std::vector<char>& bDiffers)
        : a_(a),
          b_(b),
          aDiffers_(aDiffers),
          bDiffers_(bDiffers),
          forward_(std::make_unique_for_overwrite<Index[]>(kDiagonals)),
          backward_(std::make_unique_for_overwrite<Index[]>(kDiagonals)) {}

    void run() {
        std::vector<Box> boxes{{0, Size(a_), 0, Size(b_)}};
        while (!boxes.empty()) {
            Box box = boxes.back();
            boxes.pop_back();
            while (box.x0 < box.x1 && box.y0 < box.y1 && a_[box.x0] == b_[box.y0]) {
                ++box.x0;
                ++box.y0;
            }
            while (box.x0 < box.x1 && box.y0 < box.y1 && a_[box.x1 - 1] == b_[box.y1 - 1]) {
                --box.x1;
                --box.y1;
            }
            if (box.x0 == box.x1 || box.y0 == box.y1) {
                std::fill(aDiffers_.begin() + box.x0, aDiffers_.begin() + box.x1, 1);
                std::fill(bDiffers_.begin() + box.y0, bDiffers_.begin() + box.y1, 1);
                continue;
            }
            const Point split = middle(box);
            boxes.push_back({split.x, box.x1, split.y, box.y1});
            boxes.push_back({box.x0, split.x, box.y0, split.y});
        }
    }

  private:
    using Index = std::ptrdiff_t;
    static constexpr Index kCostLimit = 4096;
    // The diagonals a search can reach, with one more on each side; only those it
    // reaches are written (and take memory).
    static constexpr std::size_t kDiagonals = 2 * kCostLimit + 3;

    struct Box {  // a[x0, x1) against b[y0, y1)
        Index x0, x1, y0, y1;
    };
    struct Point {
        Index x, y;
    };

    static Index Size(const std::vector<LineId>& lines) { return static_cast<Index>(lines.size()); }

    // The furthest x reached on a diagonal (x - y) from the top left or from the bottom
    // right; a search never strays more than kCostLimit + 1 diagonals from where it began.
    Index& forward(Index diagonal) {
        return forward_[static_cast<std::size_t>(diagonal - forwardStart_ + kCostLimit + 1)];
    }
    Index& backward(Index diagonal) {
        return backward_[static_cast<std::size_t>(diagonal - backwardStart_ + kCostLimit + 1)];
    }

    // Where a shortest path through a box (both sides non-empty, first and last lines
    // different) crosses its middle. Each round adds one edit to every path from the
    // top left, then to every path from the bottom right, until two of them meet.
    Point middle(const Box& box) {
        const Index lowest = box.x0 - box.y1, highest = box.x1 - box.y0;
        forwardStart_ = box.x0 - box.y0;
        backwardStart_ = box.x1 - box.y1;
        const bool odd = ((forwardStart_ - backwardStart_) & 1) != 0;
        Index fmin = forwardStart_, fmax = forwardStart_;
        Index bmin = backwardStart_, bmax = backwardStart_;
        forward(forwardStart_) = box.x0;
        backward(backwardStart_) = box.x1;
        for (Index cost = 1;; ++cost) {
            // Diagonals one further out; beyond the box's corners they come back in.
            if (fmin > lowest)
                forward(--fmin - 1) = -1;
            else
                ++fmin;
            if (fmax < highest)
                forward(++fmax + 1) = -1;
            else
                --fmax;
            for (Index d = fmax; d >= fmin; d -= 2) {
                const Index below = forward(d - 1), above = forward(d + 1);
                Index x = below >= above ? below + 1 : above;
                Index y = x - d;
                while (x < box.x1 && y < box.y1 && a_[x] == b_[y]) {
                    ++x;
                    ++y;
                }
                forward(d) = x;
                if (odd && bmin <= d && d <= bmax && backward(d) <= x) return {x, y};
            }

            if (bmin > lowest)
                backward(--bmin - 1) = PTRDIFF_MAX;
            else
                ++bmin;
            if (bmax < highest)
                backward(++bmax + 1) = PTRDIFF_MAX;
            else
                --bmax;
            for (Index d = bmax; d >= bmin; d -= 2) {
                const Index below = backward(d - 1), above = backward(d + 1);
                Index x = below < above ? below : above - 1;
                Index y = x - d;
                while (x > box.x0 && y > box.y0 && a_[x - 1] == b_[y - 1]) {
                    --x;
                    --y;
                }
                backward(d) = x;
                if (!odd && fmin <= d && d <= fmax && x <= forward(d)) return {x, y};
            }

            if (cost == kCostLimit) return furthestForward(box, fmin, fmax);
        }
    }

    // The point of the paths from the top left that is furthest along, inside the box.
    Point furthestForward(const Box& box, Index fmin, Index fmax) {
        Point best{box.x0, box.y0};
        for (Index d = fmax; d >= fmin; d -= 2) {
            Index x = std::min(forward(d), box.x1);
            Index y = x - d;
            if (y > box.y1) {
                x = box.y1 + d;
                y = box.y1;
            }
            if (x + y > best.x + best.y) best = {x, y};
        }
        return best;
    }

    const std::vector<LineId>& a_;
    const std::vector<LineId>& b_;
    std::vector<char>& aDiffers_;
    std::vector<char>& bDiffers_;
    std::unique_ptr<Index[]> forward_, backward_;
    Index forwardStart_ = 0, backwardStart_ = 0;
};

// Marks the lines whose text the other side does not have at all: they differ in every
// alignment, and left out of the search they no longer lengthen it.
void MarkLinesWithoutMatch(const std::vector<LineId>& oldLines, const std::vector<LineId>& newLines,
                           LineMarks& marks) {
    constexpr unsigned char kInOld = 1, kInNew = 2;
    LineId highest = 0;
    for (LineId id : oldLines) highest = std::max(highest, id);
    for (LineId id : newLines) highest = std::max(highest, id);
    std::vector<unsigned char> sides(std::size_t{highest} + 1, 0);
    for (LineId id : oldLines) sides[id] |= kInOld;
    for (LineId id : newLines) sides[id] |= kInNew;
    for (std::size_t i = 0; i < oldLines.size(); ++i)
        marks.oldDiffers[i] = (sides[oldLines[i]] & kInNew) == 0;
    for (std::size_t j = 0; j < newLines.size(); ++j)
        marks.newDiffers[j] = (sides[newLines[j]] & kInOld) == 0;
}

// The lines not marked yet, moved to the front; the rest is cut off.
void KeepUnmarked(std::vector<LineId>& lines, const std::vector<char>& differs) {
    std::size_t kept = 0;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        if (!differs[i]) lines[kept++] = lines[i];
    }
    lines.resize(kept);
}

// The marks of the kept lines put back in their places among all lines.
void SpreadMarks(const std::vector<char>& keptDiffers, std::vector<char>& differs) {
    std::size_t k = 0;
    for (char& differ : differs) {
        if (!differ) differ = keptDiffers[k++];
    }
}

}  // namespace

LineMarks AlignLines(std::vector<LineId> oldLines, std::vector<LineId> newLines) {
    LineMarks marks;
    marks.oldDiffers.assign(oldLines.size(), 0);
    marks.newDiffers.assign(newLines.size(), 0);
    MarkLinesWithoutMatch(oldLines, newLines, marks);
    KeepUnmarked(oldLines, marks.oldDiffers);
    KeepUnmarked(newLines, marks.newDiffers);
    std::vector<char> oldKeptDiffers(oldLines.size(), 0), newKeptDiffers(newLines.size(), 0);
    ShortestEdit(oldLines, newLines, oldKeptDiffers, newKeptDiffers).run();
    SpreadMarks(oldKeptDiffers, marks.oldDiffers);
    SpreadMarks(newKeptDiffers, marks.newDiffers);
    auto marked = [](const std::vector<char>& differs) {
        return std::find(differs.begin(), differs.end(), 1) != differs.end();
    };
    marks.different = marked(marks.oldDiffers) || marked(marks.newDiffers);
    return marks;
}

namespace {

// One file's lines as the comparison takes them in: their ids, and their texts when
// they are to be shown. Room for all of them is made at once: grown while reading, the
// ids would for a moment be held twice.
struct FileLines {
    FileLines() = default;
    FileLines(std::size_t linesAtMost, bool withTexts) : withTexts(withTexts) {
        ids.reserve(linesAtMost);
        if (withTexts) lines.reserve(linesAtMost);
    }
    bool withTexts = false;
    std::vector<LineId> ids;
    std::vector<CompareLine> lines;
};

auto Collect(LineIds& ids, FileLines& into) {
    return [&ids, &into](std::string_view line) {
        into.ids.push_back(ids.idOf(line));
        if (into.withTexts) into.lines.push_back({std::string(line), false});
    };
}

Comparison Compared(FileLines oldFile, FileLines newFile) {
    LineMarks marks = AlignLines(std::move(oldFile.ids), std::move(newFile.ids));
    for (std::size_t i = 0; i < oldFile.lines.size(); ++i)
        oldFile.lines[i].differs = marks.oldDiffers[i] != 0;
    for (std::size_t j = 0; j < newFile.lines.size(); ++j)
        newFile.lines[j].differs = marks.newDiffers[j] != 0;
    return {marks.different, std::move(oldFile.lines), std::move(newFile.lines)};
}

struct BothFiles {
    int oldError = 0;  // the system's error number of a file that could not be read
    int newError = 0;
    FileLines oldFile, newFile;
};

// Each file is read twice: first for how many lines it has at most, then for the lines.
// The lines are taken only when both files can be read.
BothFiles ReadBothFiles(const std::string& oldPath, const std::string& newPath, bool withTexts) {
    BothFiles both;
    std::size_t oldLines = 1, newLines = 1;
    auto count = [](std::size_t& lines) {
        return [&lines](std::string_view piece) { lines += LineEndsIn(piece); };
    };
    both.oldError = ReadPieces(oldPath, count(oldLines));
    if (both.oldError) return both;
    both.newError = ReadPieces(newPath, count(newLines));
    if (both.newError) return both;
    LineIds ids(oldLines + newLines);
    both.oldFile = FileLines(oldLines, withTexts);
    both.newFile = FileLines(newLines, withTexts);
    both.oldError = ReadLines(oldPath, Collect(ids, both.oldFile));
    if (!both.oldError) both.newError = ReadLines(newPath, Collect(ids, both.newFile));
    return both;
}

}  // namespace

Comparison CompareTexts(std::string_view oldText, std::string_view newText) {
    const std::size_t oldLines = LineEndsIn(oldText) + 1, newLines = LineEndsIn(newText) + 1;
    LineIds ids(oldLines + newLines);
    FileLines oldFile(oldLines, true), newFile(newLines, true);
    CutLines(oldText, Collect(ids, oldFile));
    CutLines(newText, Collect(ids, newFile));
    return Compared(std::move(oldFile), std::move(newFile));
}

CompareFilesResult CompareFiles(const std::string& oldPath, const std::string& newPath) {
    BothFiles both = ReadBothFiles(oldPath, newPath, true);
    CompareFilesResult result;
    result.oldRead = both.oldError == 0;
    result.newRead = result.oldRead && both.newError == 0;
    result.oldError = both.oldError;
    result.newError = both.newError;
    if (result.newRead)
        result.comparison = Compared(std::move(both.oldFile), std::move(both.newFile));
    else
        result.comparison.different = result.oldRead;
    return result;
}

FileMarks MarkFiles(const std::string& oldPath, const std::string& newPath) {
    BothFiles both = ReadBothFiles(oldPath, newPath, false);
    FileMarks result;
    result.oldRead = both.oldError == 0;
    result.newRead = result.oldRead && both.newError == 0;
    result.oldError = both.oldError;
    result.newError = both.newError;
    if (result.newRead)
        result.marks = AlignLines(std::move(both.oldFile.ids), std::move(both.newFile.ids));
    else
        result.marks.different = result.oldRead;
    return result;
}

namespace {

// Numbers and marks the lines of a listing one after the other.
class ListingNumbering {
  public:
    // Goes on to the next line of the file.
    void advance(bool differs) {
        ++count_;
        previousDiffers_ = differs_;
        differs_ = differs;
    }

    // The listing line of the current line.
    const ListingLine& line(std::string_view text) {
        // The number has at least three digits and a blank after it.
        line_.number = std::to_string(count_);
        if (line_.number.size() < 3) line_.number.insert(0, 3 - line_.number.size(), '0');
        line_.number += ' ';
        line_.mark = !differs_          ? std::string_view()
                     : previousDiffers_ ? std::string_view("   ")
                                        : DiffMark;
        line_.text = text;
        line_.differs = differs_;
        return line_;
    }

  private:
    std::size_t count_ = 0;
    bool differs_ = false;
    bool previousDiffers_ = false;
    ListingLine line_;
};

}  // namespace

std::vector<ListingLine> CompareListing(const std::vector<CompareLine>& lines) {
    std::vector<ListingLine> listing;
    listing.reserve(lines.size());
    ListingNumbering numbering;
    for (const CompareLine& line : lines) {
        numbering.advance(line.differs);
        listing.push_back(numbering.line(line.text));
    }
    return listing;
}

int ForEachListingLineOfFile(const std::string& path, const std::vector<char>& differs,
                             const std::function<void(const ListingLine&)>& visit,
                             bool differingOnly) {
    if (differingOnly && std::find(differs.begin(), differs.end(), 1) == differs.end())
        return 0;  // nothing to list
    ListingNumbering numbering;
    std::size_t index = 0;
    return ReadLines(path, [&](std::string_view text) {
        // Lines a file gained since it was marked are not listed.
        if (index >= differs.size()) return;
        const bool lineDiffers = differs[index++] != 0;
        numbering.advance(lineDiffers);
        if (lineDiffers || !differingOnly) visit(numbering.line(text));
    });
}

}  // namespace lathpad
