#include "dialogs/FileSeek.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <functional>
#include <set>

#include "base/Paths.h"
#include "base/Text.h"

namespace lathpad {

namespace fs = std::filesystem;

namespace {

char LowerChar(char c) { return static_cast<char>(std::tolower(static_cast<unsigned char>(c))); }

std::string Lower(std::string_view text) {
    std::string lower(text);
    std::transform(lower.begin(), lower.end(), lower.begin(), LowerChar);
    return lower;
}

// How many entries the walk reads between two calls of keepGoing.
constexpr int kEntriesPerYield = 256;

class Walker {
  public:
    Walker(const SeekRequest& request, const SeekCallbacks& callbacks)
        : request_(request), callbacks_(callbacks), containing_(Lower(request.containing)) {}

    SeekResult run() {
        std::error_code ec;
        fs::path start = fs::absolute(NormalizeFolderPath(request_.folder).bare, ec);
        fs::path real = fs::canonical(start, ec);
        if (ec) {
            result_.errors.push_back("cannot read " + start.string() + ": " + ec.message());
            return std::move(result_);
        }
        result_.searched = true;
        walk(start.lexically_normal(), real.string());
        return std::move(result_);
    }

  private:
    bool stopped() const { return result_.cancelled || result_.listFull; }

    bool yield() {
        if (!stopped() && callbacks_.keepGoing && !callbacks_.keepGoing()) result_.cancelled = true;
        return !stopped();
    }

    // The real path of a sub-folder: only a link needs looking up.
    static std::optional<std::string> realPath(const fs::directory_entry& entry,
                                               const std::string& parentReal) {
        std::error_code ec;
        if (!entry.is_symlink(ec)) return (fs::path(parentReal) / entry.path().filename()).string();
        fs::path real = fs::canonical(entry.path(), ec);
        if (ec) return std::nullopt;
        return real.string();
    }

    // Walks a folder whose real path (links resolved) is `real`, unless the walk has
    // already been there: a link back to a folder above ends instead of looping.
    void walk(const fs::path& folder, const std::string& real) {
        if (!visited_.insert(real).second) return;
        if (callbacks_.enteringFolder) callbacks_.enteringFolder(folder.string());
        if (!yield()) return;
        std::vector<std::pair<std::string, std::string>> folders;  // name and real path
        std::vector<std::string> files;
        std::error_code ec;
        int sinceYield = 0;
        for (fs::directory_iterator it(folder, fs::directory_options::skip_permission_denied, ec),
             end;
             !ec && it != end; it.increment(ec)) {
            if (++sinceYield == kEntriesPerYield) {
                sinceYield = 0;
                if (!yield()) return;
            }
            std::error_code typeError;
            std::string name = it->path().filename().string();
            if (it->is_directory(typeError)) {
                if (auto subReal = realPath(*it, real))
                    folders.emplace_back(std::move(name), std::move(*subReal));
            } else if (MatchesAnyPattern(request_.patterns, name) &&
                       it->is_regular_file(typeError)) {
                // Pipes and devices are no program files, and reading one could wait forever.
                files.push_back(std::move(name));
            }
        }
        if (ec) {
            result_.errors.push_back("cannot read " + folder.string() + ": " + ec.message());
            return;
        }
        std::sort(folders.begin(), folders.end(),
                  [](const auto& a, const auto& b) { return ListBoxOrder(a.first, b.first); });
        for (auto it = folders.rbegin(); it != folders.rend() && !stopped(); ++it)
            walk(folder / it->first, it->second);
        if (!folders.empty() && !yield()) return;
        std::sort(files.begin(), files.end(), ListBoxOrder);
        for (const std::string& name : files) {
            std::string path = (folder / name).string();
            if (!containing_.empty()) {
                if (!yield()) return;
                if (!FileContains(path, containing_)) continue;
            }
            if (result_.paths.size() >= request_.capacity) {
                result_.listFull = true;
                return;
            }
            result_.paths.push_back(path);
            if (callbacks_.found) callbacks_.found(path);
        }
    }

    const SeekRequest& request_;
    const SeekCallbacks& callbacks_;
    std::string containing_;
    std::set<std::string> visited_;
    SeekResult result_;
};

}  // namespace

std::optional<std::vector<std::string>> ParseFileSpec(std::string_view spec) {
    std::vector<std::string> patterns;
    for (std::string& pattern : SplitFields(spec, ";")) {
        pattern = TrimBlanks(pattern);
        if (pattern.empty() || pattern.find('/') != std::string::npos) return std::nullopt;
        patterns.push_back(std::move(pattern));
    }
    return patterns;
}

bool ListBoxOrder(const std::string& a, const std::string& b) {
    std::string lowerA = Lower(a), lowerB = Lower(b);
    return lowerA != lowerB ? lowerA < lowerB : a < b;
}

bool MatchesAnyPattern(const std::vector<std::string>& patterns, std::string_view name) {
    return std::any_of(patterns.begin(), patterns.end(), [name](const std::string& pattern) {
        return WildcardMatch(pattern, name, true);
    });
}

std::vector<std::string> SubFoldersOf(const std::string& folder) {
    std::vector<std::string> folders;
    std::error_code ec;
    for (fs::directory_iterator it(folder, fs::directory_options::skip_permission_denied, ec), end;
         !ec && it != end; it.increment(ec)) {
        std::error_code typeError;
        if (it->is_directory(typeError)) folders.push_back(it->path().string());
    }
    std::sort(folders.begin(), folders.end(), ListBoxOrder);
    return folders;
}

std::string ParentFolderOf(const std::string& folder) {
    fs::path path(folder);
    return path.has_parent_path() && path.parent_path() != path ? path.parent_path().string()
                                                                : std::string();
}

std::vector<std::string> FilesMatching(const std::string& folder,
                                       const std::vector<std::string>& patterns) {
    std::vector<std::string> files;
    std::error_code ec;
    for (fs::directory_iterator it(folder, fs::directory_options::skip_permission_denied, ec), end;
         !ec && it != end; it.increment(ec)) {
        std::error_code typeError;
        std::string name = it->path().filename().string();
        if (it->is_regular_file(typeError) && MatchesAnyPattern(patterns, name))
            files.push_back(std::move(name));
    }
    std::sort(files.begin(), files.end(), ListBoxOrder);
    return files;
}

bool FileContains(const std::string& path, std::string_view text) {
    if (text.empty()) return true;
    std::string wanted = Lower(text);
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    // Chunks overlap by the text's length less one, so a match across two is found.
    constexpr std::size_t kChunk = 64 * 1024;
    std::string window;
    std::vector<char> chunk(kChunk);
    std::boyer_moore_horspool_searcher searcher(wanted.begin(), wanted.end());
    while (in.read(chunk.data(), static_cast<std::streamsize>(chunk.size())) || in.gcount() > 0) {
        std::size_t keep = std::min(window.size(), wanted.size() - 1);
        window.erase(0, window.size() - keep);
        std::size_t start = window.size();
        window.append(chunk.data(), static_cast<std::size_t>(in.gcount()));
        std::transform(window.begin() + static_cast<std::ptrdiff_t>(start), window.end(),
                       window.begin() + static_cast<std::ptrdiff_t>(start), LowerChar);
        if (std::search(window.begin(), window.end(), searcher) != window.end()) return true;
    }
    return false;
}

SeekResult SeekFiles(const SeekRequest& request, const SeekCallbacks& callbacks) {
    return Walker(request, callbacks).run();
}

}  // namespace lathpad
