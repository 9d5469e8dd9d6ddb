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
// The offscreen platform's font cache is never freed by the system library.
extern "C" const char* __lsan_default_suppressions() { return "leak:libfontconfig\n"; }
#endif
