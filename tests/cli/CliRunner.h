#pragma once
// Runs lathpad-cli as a user would and captures its output and exit code.

#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace lathpad::test {

struct CliResult {
    int exitCode = -1;
    std::string out;  // standard output
    std::string err;  // standard error
};

inline std::string ShellQuote(const std::string& arg) {
    std::string quoted = "'";
    for (char c : arg) quoted += (c == '\'') ? std::string("'\\''") : std::string(1, c);
    return quoted + "'";
}

// `standardOutput` not empty: the file standard output goes to (such as /dev/full)
// instead of the result.
inline CliResult RunCli(const std::vector<std::string>& args,
                        const std::string& standardOutput = "") {
    char errTemplate[] = "/tmp/lathpad-cli-err-XXXXXX";
    int errFd = ::mkstemp(errTemplate);
    if (errFd >= 0) ::close(errFd);
    std::string errFile = errTemplate;
    std::string command = ShellQuote(LATHPAD_CLI_PATH);
    for (const auto& arg : args) command += " " + ShellQuote(arg);
    command += " 2>" + ShellQuote(errFile);
    if (!standardOutput.empty()) command += " >" + ShellQuote(standardOutput);
    CliResult result;
    if (FILE* pipe = ::popen(command.c_str(), "r")) {
        std::array<char, 4096> buffer;
        while (std::size_t n = std::fread(buffer.data(), 1, buffer.size(), pipe))
            result.out.append(buffer.data(), n);
        int status = ::pclose(pipe);
        result.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
    if (FILE* err = std::fopen(errFile.c_str(), "rb")) {
        std::array<char, 4096> buffer;
        while (std::size_t n = std::fread(buffer.data(), 1, buffer.size(), err))
            result.err.append(buffer.data(), n);
        std::fclose(err);
    }
    std::remove(errFile.c_str());
    return result;
}

}  // namespace lathpad::test
