#pragma once
// Small helpers shared by the test suites: a temporary folder removed afterwards,
// whole-file reading and writing, text cut into lines, and a working folder set for
// the length of a test.

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "base/Text.h"

namespace lathpad::test {

class TempDir {
  public:
    TempDir() {
        std::string pattern =
            (std::filesystem::temp_directory_path() / "lathpad-test-XXXXXX").string();
        path_ = ::mkdtemp(pattern.data()) ? pattern : std::string();
    }
    ~TempDir() {
        std::error_code ec;
        std::filesystem::remove_all(path_, ec);
    }
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    const std::string& path() const { return path_; }
    // Path of `name` inside the folder (with its sub-folders created).
    std::string file(const std::string& name) const {
        auto full = std::filesystem::path(path_) / name;
        std::filesystem::create_directories(full.parent_path());
        return full.string();
    }

  private:
    std::string path_;
};

inline void WriteBytes(const std::string& path, const std::string& bytes) {
    std::ofstream out(path, std::ios::binary);
    out << bytes;
}

inline std::string ReadBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The lines of a text cut at its line breaks, for comparing with expected lines.
inline std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    for (std::string_view line : SplitLines(text)) lines.emplace_back(line);
    return lines;
}

// Makes `folder` the process's working folder, and puts the earlier one back when it
// goes out of scope.
class WorkingFolderScope {
  public:
    explicit WorkingFolderScope(const std::string& folder)
        : previous_(std::filesystem::current_path()) {
        std::filesystem::current_path(folder);
    }
    ~WorkingFolderScope() {
        std::error_code ec;
        std::filesystem::current_path(previous_, ec);
    }
    WorkingFolderScope(const WorkingFolderScope&) = delete;
    WorkingFolderScope& operator=(const WorkingFolderScope&) = delete;

  private:
    std::filesystem::path previous_;
};

}  // namespace lathpad::test
