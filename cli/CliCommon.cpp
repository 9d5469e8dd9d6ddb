#include "CliCommon.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <iostream>

#include "app/AppFolder.h"
#include "base/FileIO.h"

namespace lathpad::cli {

std::string Latin1ToUtf8(std::string_view bytes) {
    std::string out;
    out.reserve(bytes.size());
    for (unsigned char c : bytes) {
        if (c < 0x80) {
            out += static_cast<char>(c);
        } else {
            out += static_cast<char>(0xC0 | (c >> 6));
            out += static_cast<char>(0x80 | (c & 0x3F));
        }
    }
    return out;
}

json Text(std::string_view bytes) { return Latin1ToUtf8(bytes); }

json MessagesJson(const ScriptedUi& ui) {
    json list = json::array();
    for (const auto& shown : ui.shown()) {
        const Message& m = shown.message;
        list.push_back({{"text", Text(m.text)},
                        {"title", Text(m.title)},
                        {"icon", IconName(m.icon)},
                        {"buttons", ButtonsName(m.buttons)},
                        {"default", AnswerName(DefaultAnswer(m))},
                        {"answer", AnswerName(shown.answer)}});
    }
    return list;
}

json MessageTextsJson(const ScriptedUi& ui) {
    json list = json::array();
    for (const auto& text : ui.texts()) list.push_back(Text(text));
    return list;
}

void PrintJson(const json& value) { WriteStandardOutput(value.dump(2) + '\n'); }

namespace {

// The first reason standard output refused what was written to it.
std::string& StandardOutputFailure() {
    static std::string reason;
    return reason;
}

// Flushes what the streams hold; notes the system's reason when that fails.
bool FlushStandardOutput() {
    errno = 0;
    std::cout.flush();  // flushes stdout too: the streams are synchronised
    if (std::fflush(stdout) == 0 && !std::ferror(stdout) && std::cout.good()) return true;
    if (StandardOutputFailure().empty())
        StandardOutputFailure() = std::strerror(errno != 0 ? errno : EIO);
    return false;
}

}  // namespace

bool WriteStandardOutput(std::string_view bytes) {
    std::cout.flush();
    std::fwrite(bytes.data(), 1, bytes.size(), stdout);
    return FlushStandardOutput();
}

int FinishStandardOutput(int exitCode) {
    if (FlushStandardOutput() && StandardOutputFailure().empty()) return exitCode;
    Fail("cannot write standard output: " + StandardOutputFailure());
    return exitCode != 0 ? exitCode : 1;
}

void AddOutputOption(CLI::App* sub, std::string& path) {
    sub->add_option("-o,--output", path,
                    "write the program to this file instead of standard output");
}

int WriteProgramOutput(std::string_view text, const std::string& path) {
    if (path.empty()) return WriteStandardOutput(text) ? 0 : 1;
    WriteFileResult written = WriteFileAtomically(path, text);
    return written.ok() ? 0 : Fail(written.reason);
}

int Fail(const std::string& message) {
    std::cerr << "lathpad-cli: " << message << '\n';
    return 1;
}

bool ReadInputFile(const std::string& path, std::string& bytes) {
    ReadFileResult file = ReadWholeFile(path, static_cast<std::size_t>(1) << 31);
    if (file.status != ReadFileResult::Status::Ok) {
        Fail(file.reason);
        return false;
    }
    bytes = std::move(file.bytes);
    return true;
}

FormContext PrepareRun(bool commaSeparator) {
    FormContext context;
    context.AppFolder = PrepareAppFolder({LATHPAD_INSTALLED_DATA_DIR, LATHPAD_SOURCE_DATA_DIR});
    context.DecimalSeparator = commaSeparator ? ',' : '.';
    return context;
}

CLI::App* AddCommand(CLI::App& app, const std::string& name, const std::string& description,
                     int& exitCode, std::function<int()> run) {
    CLI::App* sub = app.add_subcommand(name, description);
    sub->callback([&exitCode, run = std::move(run)] { exitCode = run(); });
    return sub;
}

}  // namespace lathpad::cli
