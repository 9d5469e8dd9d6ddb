#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "CliRunner.h"
#include "PdfText.h"
#include "TestSupport.h"

using namespace lathpad::test;
using nlohmann::json;

namespace {

const char* ThreePaths =
    "O1000\r\n(ROUGH X)\r\nG0 X1.\r\nM30\r\n"
    "$2\r\nO2000\r\nG1 Z2.\r\nM30\r\n"
    "$3\r\nO3000\r\nG28 U0.\r\nM30\r\n";

// A single-path program of `count` lines "N1" ... "Ncount".
std::string SinglePath(int count) {
    std::string text;
    for (int i = 1; i <= count; ++i) text += "N" + std::to_string(i) + "\r\n";
    return text;
}

// Body cells of one JSON page as "row:column:text".
std::vector<std::string> BodyCells(const json& page) {
    std::vector<std::string> cells;
    for (const json& line : page)
        if (!line["header"].get<bool>())
            cells.push_back(std::to_string(line["row"].get<int>()) + ":" +
                            std::to_string(line["column"].get<int>()) + ":" +
                            line["text"].get<std::string>());
    return cells;
}

TEST(CliPrint, ThreePathPagesAsJsonSideBySide) {
    TempDir dir;
    WriteBytes(dir.file("P.CNC"), ThreePaths);
    CliResult result = RunCli({"print", dir.file("P.CNC"), "--type", "1", "--text-only", "--json"});
    ASSERT_EQ(result.exitCode, 0) << result.err;
    json out = json::parse(result.out);
    EXPECT_EQ(out["pageCount"], 1);
    EXPECT_EQ(out["lineCount"], 5);
    ASSERT_EQ(out["pages"].size(), 1u);
    EXPECT_EQ(BodyCells(out["pages"][0]),
              (std::vector<std::string>{"2:0:O1000", "2:1:|$2", "2:2:|$3",            //
                                        "3:0:(ROUGH X)", "3:1:|O2000", "3:2:|O3000",  //
                                        "4:0:G0 X1.", "4:1:|G1 Z2.", "4:2:|G28 U0.",  //
                                        "5:0:M30", "5:1:|M30", "5:2:|M30",            //
                                        "6:1:|", "6:2:|"}));
    EXPECT_EQ(out["pages"][0][2]["text"], "Machine= QX-01 Mitsubishi");
}

TEST(CliPrint, PdfReadsBackWithTheHeaderAndThePathsInOrder) {
    TempDir dir;
    WriteBytes(dir.file("P.CNC"), ThreePaths);
    const std::string pdf = dir.file("P.pdf");
    CliResult result = RunCli({"print", dir.file("P.CNC"), "--type", "1", "--pdf", pdf});
    ASSERT_EQ(result.exitCode, 0) << result.err;

    EXPECT_TRUE(RowsInOrder(PdfText(pdf),
                            {{"File Name: " + dir.file("P.CNC") + "   Printed ", "Page 1 of 1"},
                             {"Machine= QX-01 Mitsubishi"},
                             {"O1000", "|$2", "|$3"},
                             {"(ROUGH X)", "|O2000", "|O3000"},
                             {"G0 X1.", "|G1 Z2.", "|G28 U0."},
                             {"M30", "|M30", "|M30"}}));
}

TEST(CliPrint, SinglePathColumnsAndPageRange) {
    TempDir dir;
    WriteBytes(dir.file("S.CNC"), SinglePath(200));
    const std::vector<std::pair<std::string, std::size_t>> answers = {
        {"0", 3}, {"4", 3}, {"", 3}, {"2", 2}};
    for (const auto& [answer, columns] : answers) {
        CliResult result =
            RunCli({"print", dir.file("S.CNC"), "--type", "7", "--columns", answer, "--json"});
        ASSERT_EQ(result.exitCode, 0) << result.err;
        EXPECT_EQ(json::parse(result.out)["columns"].size(), columns) << answer;
    }

    // 55 body lines a page in one column: 201 lines make 4 pages.
    CliResult range = RunCli({"print", dir.file("S.CNC"), "--type", "7", "--text-only", "--from",
                              "2", "--to", "2", "--json"});
    ASSERT_EQ(range.exitCode, 0) << range.err;
    json out = json::parse(range.out);
    EXPECT_EQ(out["pageNumbers"], json::array({2}));
    EXPECT_EQ(out["pages"][0][1]["text"], "Page 2 of 4");
    const std::vector<std::string> body = BodyCells(out["pages"][0]);
    ASSERT_EQ(body.size(), 55u);
    EXPECT_EQ(body.front(), "2:0:N56");
    EXPECT_EQ(body.back(), "56:0:N110");
}

TEST(CliPrint, ExistingPdfIsReplacedOnlyWhenAnsweredYes) {
    TempDir dir;
    WriteBytes(dir.file("P.CNC"), ThreePaths);
    const std::string pdf = dir.file("P.pdf");
    WriteBytes(pdf, "keep me");

    CliResult refused = RunCli({"print", dir.file("P.CNC"), "--type", "1", "--pdf", pdf});
    EXPECT_NE(refused.exitCode, 0);
    EXPECT_NE(refused.err.find("was not replaced"), std::string::npos) << refused.err;
    EXPECT_EQ(ReadBytes(pdf), "keep me");

    CliResult replaced =
        RunCli({"print", dir.file("P.CNC"), "--type", "1", "--pdf", pdf, "--answer", "yes"});
    ASSERT_EQ(replaced.exitCode, 0) << replaced.err;
    EXPECT_EQ(ReadBytes(pdf).rfind("%PDF-", 0), 0u);
}

TEST(CliPrint, NothingToPrintIsAnErrorWithItsReason) {
    TempDir dir;
    WriteBytes(dir.file("P.CNC"), ThreePaths);
    const std::vector<std::vector<std::string>> cases = {
        {"print", dir.file("MISSING.CNC"), "--type", "1"},
        {"print", dir.file("P.CNC"), "--type", "1", "--from", "3", "--to", "4"},
    };
    for (const auto& args : cases) {
        CliResult result = RunCli(args);
        EXPECT_NE(result.exitCode, 0) << args[1];
        EXPECT_NE(result.err.find("lathpad-cli: "), std::string::npos) << result.err;
    }
}

}  // namespace
