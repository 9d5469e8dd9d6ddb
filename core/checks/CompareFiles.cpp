#include "checks/CompareFiles.h"

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstring>
#include <new>

namespace lathpad {

void CompareBufferRelease::operator()(char* buffer) const { ::munmap(buffer, size); }

CompareText CompareLinesOf(std::string_view fileText) {
    // One pass: spaces are dropped while copying, and each line end (CR LF, CR or LF)
    // closes a line unless it is empty.
    CompareText result;
    // The cleaned copy's pages are made in one go rather than one fault at a time.
    const std::size_t size = fileText.size() + 1;
    void* memory = ::mmap(nullptr, size, PROT_READ | PROT_WRITE,
                          MAP_PRIVATE | MAP_ANONYMOUS | MAP_POPULATE, -1, 0);
    if (memory == MAP_FAILED) throw std::bad_alloc();
    result.buffer = std::unique_ptr<char[], CompareBufferRelease>(static_cast<char*>(memory),
                                                                  CompareBufferRelease{size});
    // A line that is kept has at least one character and a line end.
    result.lines.reserve(std::min<std::size_t>(MaxCompareLines, fileText.size() / 2 + 1));
    char* out = result.buffer.get();
    const char* in = fileText.data();
    const char* const end = in + fileText.size();
    while (in < end && static_cast<int>(result.lines.size()) < MaxCompareLines) {
        // The line runs to the next CR or LF; a CR LF pair ends it once.
        const char* lf =
            static_cast<const char*>(std::memchr(in, '\n', static_cast<std::size_t>(end - in)));
        const char* lineEnd = lf ? lf : end;
        const char* cr =
            static_cast<const char*>(std::memchr(in, '\r', static_cast<std::size_t>(lineEnd - in)));
        if (cr) lineEnd = cr;
        char* lineStart = out;
        for (const char* p = in; p < lineEnd; ++p) {
            *out = *p;
            out += (*p != ' ');
        }
        if (out > lineStart)
            result.lines.emplace_back(lineStart, static_cast<std::size_t>(out - lineStart));
        in = lineEnd + 1;
        if (cr && in < end && *in == '\n') ++in;
    }
    return result;
}

bool ReadCompareLines(const std::string& path, CompareText& lines, int* error) {
    // The file is mapped rather than read: its bytes are looked at once, on the way
    // into the cleaned copy.
    int failure = 0;
    int fd = ::open(path.c_str(), O_RDONLY);
    if (fd < 0) {
        failure = errno;
    } else {
        struct stat info {};
        if (::fstat(fd, &info) != 0) {
            failure = errno;
        } else if (!S_ISREG(info.st_mode)) {
            failure = S_ISDIR(info.st_mode) ? EISDIR : EINVAL;
        } else if (info.st_size == 0) {
            lines = CompareLinesOf(std::string_view());
        } else {
            std::size_t size = static_cast<std::size_t>(info.st_size);
            void* map = ::mmap(nullptr, size, PROT_READ, MAP_PRIVATE | MAP_POPULATE, fd, 0);
            if (map == MAP_FAILED) {
                failure = errno;
            } else {
                lines = CompareLinesOf(std::string_view(static_cast<const char*>(map), size));
                ::munmap(map, size);
            }
        }
        ::close(fd);
    }
    if (error) *error = failure;
    return failure == 0;
}

namespace {

constexpr std::uint64_t kHashBase = 1099511628211ull;

// Polynomial hash of each line, combined so that a pair of lines hashes as its joined
// text: hash(a + b) = hash(a) * base^|b| + hash(b).
class LineHashes {
  public:
    explicit LineHashes(const std::vector<std::string_view>& lines) : lines_(lines) {
        hashes_.reserve(lines.size());
        std::size_t longest = 0;
        for (std::string_view line : lines) {
            hashes_.push_back(Hash(line));
            longest = std::max(longest, line.size());
        }
        powers_.resize(longest + 1);
        powers_[0] = 1;
        for (std::size_t k = 1; k < powers_.size(); ++k) powers_[k] = powers_[k - 1] * kHashBase;
    }

    // h = h * base + (c + 1) for each character; four characters per step keep the
    // multiplications independent of each other.
    static std::uint64_t Hash(std::string_view text) {
        constexpr std::uint64_t b2 = kHashBase * kHashBase, b3 = b2 * kHashBase,
                                b4 = b3 * kHashBase;
        const auto* p = reinterpret_cast<const unsigned char*>(text.data());
        std::size_t n = text.size(), k = 0;
        std::uint64_t h = 0;
        for (; k + 4 <= n; k += 4)
            h = h * b4 + (p[k] + 1u) * b3 + (p[k + 1] + 1u) * b2 + (p[k + 2] + 1u) * kHashBase +
                (p[k + 3] + 1u);
        for (; k < n; ++k) h = h * kHashBase + p[k] + 1u;
        return h;
    }

    // Line j joined with line j + 1 (nothing past the end).
    std::uint64_t pairHash(std::size_t j) const {
        if (j + 1 >= lines_.size()) return hashes_[j];
        return hashes_[j] * powers_[lines_[j + 1].size()] + hashes_[j + 1];
    }

    std::string_view second(std::size_t j) const {
        return j + 1 < lines_.size() ? lines_[j + 1] : std::string_view();
    }

  private:
    const std::vector<std::string_view>& lines_;
    std::vector<std::uint64_t> hashes_;
    std::vector<std::uint64_t> powers_;
};

bool JoinedEqual(std::string_view a1, std::string_view a2, std::string_view b1,
                 std::string_view b2) {
    if (a1.size() + a2.size() != b1.size() + b2.size()) return false;
    if (a1.size() <= b1.size()) {
        std::size_t cut = b1.size() - a1.size();
        return b1.substr(0, a1.size()) == a1 && a2.substr(0, cut) == b1.substr(a1.size()) &&
               a2.substr(cut) == b2;
    }
    return JoinedEqual(b1, b2, a1, a2);
}

// Where each pair of consecutive new lines stands, in ascending order, found by its
// hash: the re-match search looks a pair up instead of walking the new lines, so the
// alignment stays linear on large files.
class PairIndex {
  public:
    explicit PairIndex(const std::vector<std::string_view>& lines) : lines_(lines), hashes_(lines) {
        const std::size_t n = lines.size();
        std::size_t capacity = 16;
        while (capacity < 2 * n) capacity *= 2;
        slots_.assign(capacity, kEmpty);
        std::vector<std::uint32_t> groupOf(n);
        for (std::size_t j = 0; j < n; ++j) {
            std::uint64_t h = hashes_.pairHash(j);
            std::size_t slot = probe(h);
            if (slots_[slot] == kEmpty) {
                slots_[slot] = static_cast<std::uint32_t>(groupHashes_.size());
                groupHashes_.push_back(h);
            }
            groupOf[j] = slots_[slot];
        }
        // Positions of each group side by side, ascending.
        offsets_.assign(groupHashes_.size() + 1, 0);
        for (std::uint32_t g : groupOf) ++offsets_[g + 1];
        for (std::size_t g = 1; g < offsets_.size(); ++g) offsets_[g] += offsets_[g - 1];
        positions_.resize(n);
        std::vector<std::uint32_t> filled(offsets_.begin(), offsets_.end() - 1);
        for (std::size_t j = 0; j < n; ++j)
            positions_[filled[groupOf[j]]++] = static_cast<std::uint32_t>(j);
    }

    // The first place at or after `from` where the old pair (first, second) stands
    // among the new lines; npos when none.
    std::size_t find(std::string_view first, std::string_view second, std::size_t from) const {
        std::uint64_t h = LineHashes::Hash(first);
        for (unsigned char c : second) h = h * kHashBase + c + 1u;
        std::size_t slot = probe(h);
        if (slots_[slot] == kEmpty) return std::string::npos;
        std::uint32_t g = slots_[slot];
        auto begin = positions_.begin() + offsets_[g], end = positions_.begin() + offsets_[g + 1];
        for (auto at = std::lower_bound(begin, end, from); at != end; ++at) {
            if (JoinedEqual(lines_[*at], hashes_.second(*at), first, second)) return *at;
        }
        return std::string::npos;
    }

  private:
    static constexpr std::uint32_t kEmpty = 0xFFFFFFFFu;

    std::size_t probe(std::uint64_t h) const {
        std::size_t mask = slots_.size() - 1;
        for (std::size_t slot = static_cast<std::size_t>(h ^ (h >> 29)) & mask;;
             slot = (slot + 1) & mask) {
            if (slots_[slot] == kEmpty || groupHashes_[slots_[slot]] == h) return slot;
        }
    }

    const std::vector<std::string_view>& lines_;
    LineHashes hashes_;
    std::vector<std::uint32_t> slots_;
    std::vector<std::uint64_t> groupHashes_;
    std::vector<std::uint32_t> offsets_;
    std::vector<std::uint32_t> positions_;
};

}  // namespace

LineMarks AlignLines(const std::vector<std::string_view>& oldLines,
                     const std::vector<std::string_view>& newLines) {
    LineMarks marks;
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

    std::unique_ptr<PairIndex> index;  // built at the first difference
    std::size_t pointer = 0;           // 1-based; 0 stands before the first new line
    std::size_t lastMatched = 0;       // 1-based; 0 when none
    for (std::size_t i = 0; i < oldCount; ++i) {
        if (pointer < newCount) ++pointer;
        if (pointer > 0 && oldLines[i] == newLines[pointer - 1]) {
            oldMatched[i] = newMatched[pointer - 1] = 1;
            lastMatched = pointer;
            continue;
        }
        marks.different = true;
        if (!index) index = std::make_unique<PairIndex>(newLines);
        std::string_view next = i + 1 < oldCount ? oldLines[i + 1] : std::string_view();
        std::size_t found = index->find(oldLines[i], next, lastMatched);
        if (found == std::string::npos) {
            passOver(lastMatched, newCount);
            continue;
        }
        passOver(lastMatched, found);
        oldMatched[i] = newMatched[found] = 1;
        pointer = lastMatched = found + 1;
    }

    marks.oldDiffers.resize(oldCount);
    for (std::size_t i = 0; i < oldCount; ++i) marks.oldDiffers[i] = !oldMatched[i];
    // New lines after the last matched one that no search reached were added at the
    // end of the new file: they differ as well.
    marks.newDiffers.resize(newCount);
    int passed = 0;
    for (std::size_t j = 0; j < newCount; ++j) {
        passed += passedSteps[j];
        marks.newDiffers[j] = !newMatched[j] && (passed > 0 || j >= lastMatched);
        if (marks.newDiffers[j]) marks.different = true;
    }
    return marks;
}

namespace {

std::vector<CompareLine> MarkedLines(const std::vector<std::string_view>& lines,
                                     const std::vector<char>& differs) {
    std::vector<CompareLine> out;
    out.reserve(lines.size());
    for (std::size_t i = 0; i < lines.size(); ++i)
        out.push_back({std::string(lines[i]), differs[i] != 0});
    return out;
}

}  // namespace

namespace {

Comparison Compared(const CompareText& oldLines, const CompareText& newLines) {
    LineMarks marks = AlignLines(oldLines.lines, newLines.lines);
    return {marks.different, MarkedLines(oldLines.lines, marks.oldDiffers),
            MarkedLines(newLines.lines, marks.newDiffers)};
}

}  // namespace

Comparison CompareTexts(std::string_view oldText, std::string_view newText) {
    return Compared(CompareLinesOf(oldText), CompareLinesOf(newText));
}

CompareFilesResult CompareFiles(const std::string& oldPath, const std::string& newPath) {
    CompareFilesResult result;
    CompareText oldLines, newLines;
    if (!ReadCompareLines(oldPath, oldLines, &result.oldError)) return result;
    result.oldRead = true;
    if (!ReadCompareLines(newPath, newLines, &result.newError)) {
        result.comparison.different = true;
        return result;
    }
    result.newRead = true;
    result.comparison = Compared(oldLines, newLines);
    return result;
}

namespace {

// The line number as the listing writes it: at least three digits and a blank.
std::string ListingNumber(std::size_t n) {
    std::string digits = std::to_string(n);
    if (digits.size() < 3) digits.insert(0, 3 - digits.size(), '0');
    digits += ' ';
    return digits;
}

}  // namespace

void ForEachListingLine(const std::vector<std::string_view>& lines,
                        const std::vector<char>& differs,
                        const std::function<void(const ListingLine&)>& visit, bool differingOnly) {
    ListingLine out;
    bool previousDiffered = false;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        if (differingOnly && !differs[i]) {
            previousDiffered = false;
            continue;
        }
        out.number = ListingNumber(i + 1);
        out.differs = differs[i] != 0;
        out.mark = !out.differs       ? std::string_view()
                   : previousDiffered ? std::string_view("   ")
                                      : DiffMark;
        out.text = lines[i];
        previousDiffered = out.differs;
        visit(out);
    }
}

std::vector<ListingLine> CompareListing(const std::vector<std::string_view>& lines,
                                        const std::vector<char>& differs) {
    std::vector<ListingLine> listing;
    listing.reserve(lines.size());
    ForEachListingLine(lines, differs, [&](const ListingLine& line) { listing.push_back(line); });
    return listing;
}

std::vector<ListingLine> CompareListing(const std::vector<CompareLine>& lines) {
    std::vector<std::string_view> texts;
    std::vector<char> differs;
    for (const CompareLine& line : lines) {
        texts.push_back(line.text);
        differs.push_back(line.differs);
    }
    return CompareListing(texts, differs);
}

}  // namespace lathpad
