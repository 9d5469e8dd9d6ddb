#pragma once
// The queuing codes of a machine type, read from its section of QUECODES.TXT: a
// field "[" + machine name + "]", then pairs of fields (code, path set) up to "[END]".
// Fields are separated by commas or line ends and may be quoted.

#include <string>
#include <string_view>
#include <vector>

namespace lathpad {

inline constexpr const char* QueCodesFileName = "QUECODES.TXT";
inline constexpr int MaxQueCodes = 100;

struct QueCode {
    std::string code;     // one CNC word, e.g. M200
    std::string pathSet;  // the paths it synchronises, e.g. 123, 12, 2
};

struct QueCodesRead {
    enum class Status { Ok, Corrupt, SectionNotFound };
    Status status = Status::Ok;
    std::vector<QueCode> codes;
};

// The codes of the section of `machineName`. A section holds at most 99 codes before
// "[END]" (100 when it runs to the end of the file); more, or a code without its path
// set, is a corrupt file.
QueCodesRead ReadQueCodes(std::string_view fileText, std::string_view machineName);

}  // namespace lathpad
