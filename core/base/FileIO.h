#pragma once
// Whole-file reading and safe writing. A file is written to a temporary file in the
// same folder and renamed over the target, so a failed write never leaves a
// shortened file behind.

#include <cstddef>
#include <string>
#include <string_view>

namespace lathpad {

struct ReadFileResult {
    enum class Status { Ok, NotFound, Unreadable, TooBig };
    Status status = Status::Ok;
    std::string bytes;
    std::string reason;  // the system's description when not Ok
};

// Reads at most `limit` bytes; a larger file gives TooBig without reading it.
ReadFileResult ReadWholeFile(const std::string& path, std::size_t limit);

struct WriteFileResult {
    enum class Status { Ok, AccessDenied, NotReady, Failed };
    enum class Phase { Open, Write };
    Status status = Status::Ok;
    Phase phase = Phase::Open;  // where a failure happened
    std::string reason;         // "cannot write <path>: <system reason>" when not Ok
};

WriteFileResult WriteFileAtomically(const std::string& path, std::string_view bytes);

}  // namespace lathpad
