#pragma once
// THREAD.TXT: the G76 cycle options and the common thread types of the threading
// window. Marker lines are found anywhere in a line; values are separated by commas
// and use "." as decimal point. Values are converted into the machine's unit as read.

#include <array>
#include <string>
#include <string_view>
#include <vector>

namespace lathpad {

inline constexpr const char* ThreadDataFileName = "THREAD.TXT";
inline constexpr std::size_t MaxThreadTypes = 100;
// The options window rewrites the file only when it has no more lines than this.
inline constexpr std::size_t MaxThreadFileLines = 200;

// Finish passes, pullout, infeed angle, clamp value, amount of the last pass: texts
// as written in the file ("01" keeps its zero).
using G76Options = std::array<std::string, 5>;

struct ThreadType {
    std::string name;
    double od = 0;
    double lead = 0;
    double pipe = 0;             // only on pipe thread (NPT) lines
    std::vector<double> depths;  // cumulative radial depth after each pass

    bool isPipeThread() const { return IsPipeThreadName(name); }
    static bool IsPipeThreadName(std::string_view name) {
        return name.find("NPT") != std::string_view::npos;
    }
};

struct ThreadTable {
    G76Options options;
    std::vector<ThreadType> types;  // inch and metric lines in file order
    // The file broke off or held a line that is no thread line; what came before it
    // was read.
    bool damaged = false;
};

// Reads the file's text for a machine in inches (`metricMachine` false) or millimetres.
ThreadTable ParseThreadTable(std::string_view bytes, bool metricMachine);

// The file with the line after the "[Threading Options]" line replaced by `options`
// joined with commas; lines end with CR LF. False when the file has more than
// MaxThreadFileLines lines.
bool ReplaceThreadOptions(std::string_view bytes, const G76Options& options, std::string& result);

}  // namespace lathpad
