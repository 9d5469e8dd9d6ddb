// The calculator windows driven from the command line, with the shipped data files
// installed in the test's program folder as the program does at start-up.

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "cli/CliRunner.h"

namespace {

// The JSON printed by "form" with the arguments (split at blanks); null when it failed.
nlohmann::json RunForm(const std::string& arguments) {
    std::vector<std::string> args = {"form"};
    std::istringstream words(arguments);
    for (std::string word; words >> word;) args.push_back(word);
    lathpad::test::CliResult result = lathpad::test::RunCli(args);
    if (result.exitCode != 0) return {};
    return nlohmann::json::parse(result.out, nullptr, false);
}

TEST(CalcCliTest, FormsGiveTheirResults) {
    struct Case {
        const char* arguments;
        const char* pointer;  // where the result is in the JSON
        const char* expected;
    };
    const Case cases[] = {
        {"calc --do key:2 --do key:+ --do key:3 --do key:=", "/fields/readout", "5."},
        {"calc --comma --do key:1 --do key:, --do key:5 --do CSCmd1", "/status", "Calc = 1,5"},
        {"sfm --enter D=.1 --enter V=800", "/fields/N", "20000"},
        {"sfm --metric --enter D=50 --enter V=200 --do CSCmd1", "/status",
         "RPM 1273  SMM 200  MPR   MPM "},
        {"cdrill --enter H=.125 --enter A=.02", "/fields/C", ".165"},
        {"rad --enter r=.0312 --enter theta=45", "/status", "Radius Comp = U-.0366 W.0183"},
        {"tri --enter B=30 --enter a=2 --do CSCmd1", "/fields/c", "1.7321"},
        {"tap --metric --enter Text1=1 --enter Text2=6", "/output",
         "Tap Drill Size = .1979in / 5.026mm"},
        {"tap --option List1=19 --option Option1=1", "/output",
         "Tap Drill Size = .2245in / 5.702mm"},
        {"drills --do search --answer .2", "/output", "|#8    .199"},
        {"parts --set t=10 --set p=1 --set N=1000 --do Calc", "/messages/0/text",
         "Parts including the bar load time\nat 95% efficiency\n\n10.9 seconds per part \n329 "
         "Parts Hour\n"
         "7907 Parts per Day\n47445 Parts per Week\n2467144 Parts per Year\n125 Parts on Bar\n8. "
         "Bars needed\n"
         "6.5 Remnant length"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.arguments);
        nlohmann::json result = RunForm(c.arguments);
        ASSERT_TRUE(result.is_object());
        ASSERT_TRUE(result.contains(nlohmann::json::json_pointer(c.pointer))) << result.dump(2);
        EXPECT_EQ(result.at(nlohmann::json::json_pointer(c.pointer)), c.expected);
    }
}

TEST(CalcCliTest, UnknownKeyIsRefused) { EXPECT_TRUE(RunForm("calc --do key:X").is_null()); }

}  // namespace
