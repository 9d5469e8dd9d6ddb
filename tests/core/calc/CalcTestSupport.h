#pragma once
// A program folder of its own for each calculator test, holding copies of the
// shipped data files, so tests can remove or damage them.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "TestSupport.h"
#include "base/ScriptedUi.h"

namespace lathpad::test {

// The surroundings of a fresh start (inch machine, "." separator) and a scripted Ui,
// for calculators without data files.
class FormTest : public ::testing::Test {
  protected:
    FormContext context;
    ScriptedUi ui;
};

class CalcDataTest : public FormTest {
  protected:
    void SetUp() override {
        namespace fs = std::filesystem;
        for (const char* name : {"CEN-INFO.TXT", "TAPDRILL.TXT", "DRILLDAT.TXT"})
            fs::copy_file(fs::path(LATHPAD_SHIPPED_DATA_DIR) / name, folder_ / name);
        context.AppFolder = temp_.path() + "/";
    }

    std::string path(const std::string& name) const { return (folder_ / name).string(); }
    void writeFile(const std::string& name, const std::string& bytes) const {
        WriteBytes(path(name), bytes);
    }
    void removeFile(const std::string& name) const { std::filesystem::remove(folder_ / name); }

    TempDir temp_;
    const std::filesystem::path folder_ = temp_.path();
};

}  // namespace lathpad::test
