#pragma once
// A program folder of its own for each calculator test, holding copies of the
// shipped data files, so tests can remove or damage them.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "app/Globals.h"
#include "app/ScriptedUi.h"

namespace lathpad::test {

class CalcDataTest : public ::testing::Test {
protected:
    void SetUp() override {
        ResetGlobals();
        namespace fs = std::filesystem;
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        folder_ = fs::temp_directory_path() /
                  ("lathpad-calc-" + std::string(info->test_suite_name()) + "-" + info->name());
        fs::remove_all(folder_);
        fs::create_directories(folder_);
        for (const char* name : {"CEN-INFO.TXT", "TAPDRILL.TXT", "DRILLDAT.TXT"})
            fs::copy_file(fs::path(LATHPAD_SHIPPED_DATA_DIR) / name, folder_ / name);
        globals().AppFolder = folder_.string() + "/";
    }
    void TearDown() override { std::filesystem::remove_all(folder_); }

    std::string path(const std::string& name) const { return (folder_ / name).string(); }
    void writeFile(const std::string& name, const std::string& bytes) const {
        std::ofstream(folder_ / name, std::ios::binary) << bytes;
    }
    void removeFile(const std::string& name) const { std::filesystem::remove(folder_ / name); }

    std::filesystem::path folder_;
    ScriptedUi ui;
};

}  // namespace lathpad::test
