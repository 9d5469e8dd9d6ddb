#pragma once
// A program folder of its own for each calculator test, holding copies of the
// shipped data files, so tests can remove or damage them.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "TestSupport.h"
#include "app/Globals.h"
#include "app/ScriptedUi.h"

namespace lathpad::test {

// The globals of a fresh start and a scripted Ui, for calculators without data files.
class FormTest : public ::testing::Test {
  protected:
    GlobalsGuard guard_;
    ScriptedUi ui;
};

class CalcDataTest : public ::testing::Test {
  protected:
    void SetUp() override {
        namespace fs = std::filesystem;
        for (const char* name : {"CEN-INFO.TXT", "TAPDRILL.TXT", "DRILLDAT.TXT"})
            fs::copy_file(fs::path(LATHPAD_SHIPPED_DATA_DIR) / name, folder_ / name);
        globals().AppFolder = temp_.path() + "/";
    }

    std::string path(const std::string& name) const { return (folder_ / name).string(); }
    void writeFile(const std::string& name, const std::string& bytes) const {
        WriteBytes(path(name), bytes);
    }
    void removeFile(const std::string& name) const { std::filesystem::remove(folder_ / name); }

    GlobalsGuard guard_;
    TempDir temp_;
    const std::filesystem::path folder_ = temp_.path();
    ScriptedUi ui;
};

}  // namespace lathpad::test
