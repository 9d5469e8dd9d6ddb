#include "base/Paths.h"

#include <cctype>
#include <filesystem>
#include <system_error>

#include "base/Text.h"

namespace lathpad {

bool IsPathSeparator(char c) { return c == '/'; }

FolderPath NormalizeFolderPath(std::string_view folder) {
    FolderPath result;
    result.folder = std::string(folder);
    if (result.folder.empty() || !IsPathSeparator(result.folder.back())) result.folder += '/';
    result.bare = result.folder.size() > 1 ? result.folder.substr(0, result.folder.size() - 1)
                                           : result.folder;
    return result;
}

bool WildcardMatch(std::string_view pattern, std::string_view text, bool ignoreCase) {
    auto same = [&](char a, char b) {
        if (!ignoreCase) return a == b;
        return std::toupper(static_cast<unsigned char>(a)) ==
               std::toupper(static_cast<unsigned char>(b));
    };
    // Iterative matcher with one backtrack point for the last "*".
    std::size_t p = 0, t = 0, star = std::string_view::npos, resume = 0;
    while (t < text.size()) {
        if (p < pattern.size() &&
            (pattern[p] == '?' || (pattern[p] != '*' && same(pattern[p], text[t])))) {
            ++p;
            ++t;
        } else if (p < pattern.size() && pattern[p] == '*') {
            star = p++;
            resume = t;
        } else if (star != std::string_view::npos) {
            p = star + 1;
            t = ++resume;
        } else {
            return false;
        }
    }
    while (p < pattern.size() && pattern[p] == '*') ++p;
    return p == pattern.size();
}

bool FileExists(const std::string& path) {
    namespace fs = std::filesystem;
    std::error_code ec;
    if (path.find_first_of("*?") == std::string::npos) return fs::is_regular_file(path, ec);
    fs::path p(path);
    fs::path folder = p.has_parent_path() ? p.parent_path() : fs::path(".");
    std::string pattern = p.filename().string();
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        if (it->is_regular_file(ec) &&
            WildcardMatch(pattern, it->path().filename().string(), false))
            return true;
    }
    return false;
}

std::string FindFileNoCase(const std::string& folder, std::string_view name) {
    namespace fs = std::filesystem;
    std::string dir = NormalizeFolderPath(folder).folder;
    std::error_code ec;
    if (fs::exists(dir + std::string(name), ec)) return dir + std::string(name);
    std::string wanted = ToUpper(name);
    for (fs::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec)) {
        std::string candidate = it->path().filename().string();
        if (ToUpper(candidate) == wanted) return dir + candidate;
    }
    return dir + std::string(name);
}

}  // namespace lathpad
