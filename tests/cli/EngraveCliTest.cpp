// The engraving window and its preview from the command line.

#include <gtest/gtest.h>

#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>

#include "TestSupport.h"
#include "cli/CliRunner.h"

using lathpad::test::ReadBytes;
using lathpad::test::RunCli;

namespace {

std::size_t Count(const std::string& text, const std::string& what) {
    std::size_t n = 0;
    for (auto at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
    return n;
}

}  // namespace

TEST(EngraveCliTest, MakeCncSubWritesTheChosenFileAndShowsItsText) {
    lathpad::test::TempDir dir;
    const std::string path = dir.file("TAG.CNC");
    auto result = RunCli({"form", "engrave", "--enter", "Text(0)=-", "--option", "ckWidthCen=1",
                          "--do", "Make CNC Sub", "--answer", path});
    ASSERT_EQ(result.exitCode, 0) << result.err;
    auto json = nlohmann::json::parse(result.out);
    const std::string expected =
        "O0001(-)\r\n(-)G0Y0Z-.0167\r\nV.1W.0167\r\nG1X0F10.\r\nW.0333\r\nG0X.1\r\nM99\r\n";
    EXPECT_EQ(json["output"], expected);
    EXPECT_EQ(ReadBytes(path), expected);
    EXPECT_EQ(json["fields"]["Text(13)"], "-.CNC");
    EXPECT_EQ(json["fields"]["LabelLng(0)"], ".0333 MAX WIDE");
    EXPECT_EQ(json["messages"][0]["title"], "Save Engraving Sub-Program File As...");
}

TEST(EngraveCliTest, CalcDpmAndItsRefusalOnNoDiameter) {
    struct Case {
        const char* depth;
        const char* polarFeed;
        std::size_t messages;
    };
    for (const Case& c : {Case{"Text(10)=2", "573.", 0}, Case{"Text(10)=0", "100.", 1}}) {
        SCOPED_TRACE(c.depth);
        auto result = RunCli({"form", "engrave", "--set", c.depth, "--do", "Calc DPM"});
        ASSERT_EQ(result.exitCode, 0) << result.err;
        auto json = nlohmann::json::parse(result.out);
        EXPECT_EQ(json["fields"]["Text(15)"], c.polarFeed);
        EXPECT_EQ(json["messages"].size(), c.messages);
    }
}

TEST(EngraveCliTest, PreviewWritesTheStrokesAsSvg) {
    lathpad::test::TempDir dir;
    const std::string svg = dir.file("tag.svg");
    auto result = RunCli({"engrave-preview", "77\n7", "--set", "Text(2)=YVR", "--svg", svg});
    ASSERT_EQ(result.exitCode, 0) << result.err;
    const std::string picture = ReadBytes(svg);
    EXPECT_TRUE(picture.starts_with("<svg "));
    EXPECT_EQ(Count(picture, "class=\"cut\""), 6u);    // two strokes per 7
    EXPECT_EQ(Count(picture, "class=\"rapid\""), 2u);  // from one 7 to the next
    EXPECT_EQ(Count(picture, "class=\"start\""), 1u);

    auto toStdout = RunCli({"engrave-preview", "7", "--svg", "-"});
    ASSERT_EQ(toStdout.exitCode, 0) << toStdout.err;
    EXPECT_EQ(Count(toStdout.out, "class=\"cut\""), 2u);
}

TEST(EngraveCliTest, PreviewFailuresAreReported) {
    lathpad::test::TempDir dir;
    const std::string svg = dir.file("x.svg");
    struct Case {
        std::vector<std::string> args;
        std::string error;
    };
    for (const Case& c : {
             Case{{"engrave-preview", "--set", "Text(0)=", "--svg", svg},
                  "the text to engrave is empty"},
             Case{{"engrave-preview", "A", "--set", "Text(99)=1", "--svg", svg},
                  "cannot set Text(99): no such field"},
             Case{{"engrave-preview", "A", "--set", "Text(1)", "--svg", svg}, "expected KEY=TEXT"},
             Case{{"engrave-preview", "A", "--svg", dir.path() + "/no/such/folder/x.svg"},
                  "cannot write"},
         }) {
        SCOPED_TRACE(c.error);
        auto result = RunCli(c.args);
        EXPECT_EQ(result.exitCode, 1);
        EXPECT_NE(result.err.find(c.error), std::string::npos) << result.err;
        EXPECT_FALSE(std::filesystem::exists(svg));
    }
}
