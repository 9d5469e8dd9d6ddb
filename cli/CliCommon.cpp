#include "CliCommon.h"

#include <fstream>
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

void PrintJson(const json& value) { std::cout << value.dump(2) << '\n'; }

int Fail(const std::string& message) {
    std::cerr << "lathpad-cli: " << message << '\n';
    return 1;
}

bool ReadInputFile(const std::string& path, std::string& bytes) {
    ReadFileResult file = ReadWholeFile(path, static_cast<std::size_t>(1) << 31);
    if (file.status != ReadFileResult::Status::Ok) {
        Fail("cannot read " + path + ": " + (file.reason.empty() ? "too big" : file.reason));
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
