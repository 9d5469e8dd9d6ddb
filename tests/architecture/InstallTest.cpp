// `cmake --install` into a fresh prefix puts the programs, the data files, the icon
// and a desktop entry that opens CNC programs where a Linux desktop looks for them.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>

#include "TestSupport.h"

namespace {

namespace fs = std::filesystem;

std::string ReadText(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// Keys of the [Desktop Entry] group.
std::map<std::string, std::string> DesktopEntry(const fs::path& file) {
    std::map<std::string, std::string> keys;
    std::istringstream lines(ReadText(file));
    for (std::string line; std::getline(lines, line);) {
        auto eq = line.find('=');
        if (eq != std::string::npos) keys[line.substr(0, eq)] = line.substr(eq + 1);
    }
    return keys;
}

// Width and height from a PNG's header.
std::pair<int, int> PngSize(const fs::path& file) {
    const std::string bytes = ReadText(file);
    if (bytes.size() < 24 || bytes.compare(1, 3, "PNG") != 0) return {0, 0};
    auto big = [&](std::size_t at) {
        int value = 0;
        for (std::size_t i = 0; i < 4; ++i)
            value = value * 256 + static_cast<unsigned char>(bytes[at + i]);
        return value;
    };
    return {big(16), big(20)};
}

class InstallTest : public ::testing::Test {
  protected:
    void SetUp() override {
        const std::string command = std::string("\"") + LATHPAD_CMAKE_COMMAND + "\" --install \"" +
                                    LATHPAD_BINARY_DIR + "\" --prefix \"" + prefix.path() +
                                    "\" > \"" + (fs::path(prefix.path()) / "install.log").string() +
                                    "\" 2>&1";
        ASSERT_EQ(std::system(command.c_str()), 0)
            << ReadText(fs::path(prefix.path()) / "install.log");
    }

    lathpad::test::TempDir prefix;
};

// One installation per run: tests running side by side would share the build
// folder's install manifest.
TEST_F(InstallTest, PutsProgramsDataIconAndDesktopEntryInTheUsualPlaces) {
    const fs::path root = prefix.path();
    for (const char* program : {"bin/lathpad", "bin/lathpad-cli"}) {
        SCOPED_TRACE(program);
        ASSERT_TRUE(fs::is_regular_file(root / program));
        EXPECT_NE(fs::status(root / program).permissions() & fs::perms::owner_exec,
                  fs::perms::none);
    }
    for (const char* data : {"QUECODES.TXT", "DRILLDAT.TXT", "EDITOR.TXT", "lathpad.svg"}) {
        SCOPED_TRACE(data);
        EXPECT_EQ(ReadText(root / "share/lathpad" / data),
                  ReadText(fs::path(LATHPAD_SHIPPED_DATA_DIR) / data));
    }
    EXPECT_NE(ReadText(root / "share/icons/hicolor/scalable/apps/lathpad.svg").find("<svg"),
              std::string::npos);
    for (int size : {16, 24, 32, 48, 64, 128, 256}) {
        SCOPED_TRACE(size);
        const std::string folder = std::to_string(size) + "x" + std::to_string(size);
        EXPECT_EQ(PngSize(root / "share/icons/hicolor" / folder / "apps/lathpad.png"),
                  std::make_pair(size, size));
    }

    // The menu entry opens CNC programs with the installed program.
    auto entry = DesktopEntry(root / "share/applications/lathpad.desktop");
    EXPECT_EQ(entry["Type"], "Application");
    EXPECT_EQ(entry["Exec"], "lathpad %f");
    EXPECT_EQ(entry["Icon"], "lathpad");
    EXPECT_NE(entry["Categories"].find("Development;"), std::string::npos);
    EXPECT_NE(entry["Categories"].find("Engineering;"), std::string::npos);

    // The entry's file type is the one the installed type definition gives .CNC and .NC.
    const std::string mimeType = entry["MimeType"].substr(0, entry["MimeType"].find(';'));
    ASSERT_FALSE(mimeType.empty());
    const std::string types = ReadText(root / "share/mime/packages/lathpad.xml");
    EXPECT_NE(types.find("<mime-type type=\"" + mimeType + "\">"), std::string::npos);
    for (const char* glob : {"*.cnc", "*.nc"}) {
        SCOPED_TRACE(glob);
        // Globs without case-sensitive="true" match .CNC and .NC too.
        EXPECT_NE(types.find(std::string("<glob pattern=\"") + glob + "\"/>"), std::string::npos);
    }
}

}  // namespace
