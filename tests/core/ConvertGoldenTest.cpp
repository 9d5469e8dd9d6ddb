// Whole programs converted as the conversion window converts them, compared byte for
// byte with the expected files. Each folder of tests/data/convert holds input.CNC and
// expected.CNM (to millimetres) or expected.CNI (to inches), and messages.txt when
// lines are reported.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "TestSupport.h"
#include "base/ScriptedUi.h"
#include "convert/ConvertFileForm.h"

using namespace lathpad;
namespace fs = std::filesystem;

using lathpad::test::ReadBytes;

namespace {

std::vector<fs::path> GoldenCases() {
    std::vector<fs::path> cases;
    for (const auto& entry : fs::directory_iterator(fs::path(LATHPAD_TEST_DATA_DIR) / "convert")) {
        if (entry.is_directory()) cases.push_back(entry.path());
    }
    std::sort(cases.begin(), cases.end());
    return cases;
}

TEST(ConvertGolden, EveryCaseMatchesItsExpectedFile) {
    auto cases = GoldenCases();
    ASSERT_GE(cases.size(), 3u);
    for (const fs::path& dir : cases) {
        SCOPED_TRACE(dir.filename().string());
        bool toMm = fs::exists(dir / "expected.CNM");
        fs::path expectedPath = dir / (toMm ? "expected.CNM" : "expected.CNI");
        ASSERT_TRUE(fs::exists(expectedPath));

        ScriptedUi ui({(dir / "input.CNC").string()});
        ConvertFileForm form(ui, FormContext{});
        ASSERT_TRUE(form.run(toMm ? "Choose an Inch File" : "Choose a Metric File"));
        EXPECT_EQ(form.output(), ReadBytes(expectedPath));

        std::string messages;
        for (const auto& shown : ui.shown()) {
            if (shown.message.text.starts_with("There was")) messages += shown.message.text + "\n";
        }
        std::string expectedMessages =
            fs::exists(dir / "messages.txt") ? ReadBytes(dir / "messages.txt") : "";
        EXPECT_EQ(messages, expectedMessages);
    }
}

}  // namespace
