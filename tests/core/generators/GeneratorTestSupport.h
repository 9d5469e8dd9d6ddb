#pragma once
// A program folder of its own for each generator test, a scripted Ui and a disk that
// can be made to fail.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "FaultyDisk.h"
#include "TestSupport.h"
#include "base/FormModel.h"
#include "base/ScriptedUi.h"
#include "base/Text.h"

namespace lathpad::test {

class GeneratorTest : public ::testing::Test {
  protected:
    GeneratorTest() { context.AppFolder = folder.path() + "/"; }

    std::string path(const std::string& name) const { return context.AppFolder + name; }

    TempDir folder;
    FormContext context;
    ScriptedUi ui;
    FaultyDisk disk;
};

// Lines written one a line, each ended by CR LF, as the generators write code.
inline std::string CodeLines(const std::vector<std::string>& lines) {
    std::string text;
    for (const std::string& line : lines) text += line + std::string(CrLf);
    return text;
}

}  // namespace lathpad::test
