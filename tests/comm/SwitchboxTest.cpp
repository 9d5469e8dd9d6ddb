#include <gtest/gtest.h>

#include "base/MemorySettingsStore.h"
#include "base/Settings.h"
#include "comm/SerialPort.h"
#include "comm/Switchbox.h"

namespace lathpad {
namespace {

TEST(SwitchboxTest, CodesGiveOneCharacterPerNumber) {
    struct Case {
        const char* codes;
        std::string chars;
    } cases[] = {{"25-64", "\x19@"},
                 {"130", "\x82"},
                 {"", ""},
                 {"25- -65",
                  "\x19"
                  "A"},
                 {"x-65-300", "A"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.codes);
        EXPECT_EQ(SwitchboxCodes(c.codes), c.chars);
    }
}

TEST(SwitchboxTest, PortNumberIsTheOneCharacterAfterCom) {
    EXPECT_EQ(SwitchboxPortNumber("COM1:"), 1);
    EXPECT_EQ(SwitchboxPortNumber("COM12:"), 1);
    EXPECT_EQ(SwitchboxPortNumber("com9"), 9);
    EXPECT_EQ(SwitchboxPortNumber(""), 0);
}

TEST(SwitchboxTest, LineSettingsFromTheDefaults) {
    MemorySettingsStore store;
    EXPECT_EQ(SwitchboxLineSettings(store), "4800,E,7,2");
    ASSERT_TRUE(ParseLineSettings(SwitchboxLineSettings(store)));
    EXPECT_EQ(ParseLineSettings("4800,E,7,2")->parity, 'e');
    EXPECT_FALSE(ParseLineSettings("4800,,7,2"));
    EXPECT_FALSE(ParseLineSettings("4800,e,9,2"));
    EXPECT_FALSE(ParseLineSettings("fast,e,7,2"));
}

}  // namespace
}  // namespace lathpad
