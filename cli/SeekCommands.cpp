// seek: the file search from a shell; lists what the search window finds, in its order.

#include "CliCommon.h"
#include "dialogs/FileSeek.h"

namespace lathpad::cli {

namespace {

struct SeekArgs {
    std::string folder, pattern, containing;
    bool asJson = false;
};

int RunSeek(const SeekArgs& args) {
    std::optional<std::vector<std::string>> patterns = ParseFileSpec(args.pattern);
    if (!patterns) return Fail(BadFileSpecMessage);
    SeekResult result = SeekFiles(SeekRequest{args.folder, *patterns, args.containing});
    std::vector<std::string> messages = result.errors;
    if (result.listFull) messages.push_back(ListFullMessage);
    if (args.asJson) {
        json files = json::array();
        for (const std::string& path : result.paths) files.push_back(Text(path));
        json texts = json::array();
        for (const std::string& message : messages) texts.push_back(Text(message));
        PrintJson({{"folder", Text(args.folder)},
                   {"pattern", Text(args.pattern)},
                   {"containing", Text(args.containing)},
                   {"files", files},
                   {"count", result.paths.size()},
                   {"messages", texts}});
    } else {
        std::string listing;
        for (const std::string& path : result.paths) listing += path + '\n';
        WriteStandardOutput(listing);
        for (const std::string& message : messages) Fail(message);
    }
    // A folder that could not be searched at all is a failure; one below it that could
    // not be read is only reported.
    return result.searched ? 0 : 1;
}

}  // namespace

void RegisterSeekCommands(CLI::App& app, int& exitCode) {
    auto args = std::make_shared<SeekArgs>();
    auto* sub = AddCommand(app, "seek", "Find files below a folder by pattern and contents",
                           exitCode, [args] { return RunSeek(*args); });
    sub->add_option("FOLDER", args->folder, "the folder searched with all folders below it")
        ->required();
    sub->add_option("PATTERN", args->pattern, "file pattern, several joined by \";\"")->required();
    sub->add_option("--containing", args->containing,
                    "only files whose contents hold this text (letter case ignored)");
    sub->add_flag("--json", args->asJson, "JSON output");
}

}  // namespace lathpad::cli
