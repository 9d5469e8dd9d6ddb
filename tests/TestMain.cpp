// The main function of every test executable: each keeps its settings and its
// program folder inside the build folder and runs Qt offscreen, however it is
// started (ctest or by hand). A variable already set is left as it is.

#include <gtest/gtest.h>

#include <cstdlib>

int main(int argc, char** argv) {
    ::setenv("QT_QPA_PLATFORM", "offscreen", 0);
    ::setenv("LATHPAD_HOME", LATHPAD_TEST_HOME, 0);
    ::setenv("LATHPAD_SETTINGS", LATHPAD_TEST_HOME "/settings.ini", 0);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}

#if defined(__SANITIZE_ADDRESS__)
// Font caches that the system libraries and Qt's font database keep for the life of
// the process. Objects the program leaks are still reported: their allocation is
// made by the program's own code.
extern "C" const char* __lsan_default_suppressions() {
    return "leak:libfontconfig\nleak:libfreetype\nleak:libQt6Gui\n";
}
#endif
