#include <gtest/gtest.h>

#include <sstream>

#include "app/CommandLine.h"

using namespace lathpad;
using Course = CommandLine::Course;

TEST(CommandLine, RecognisesTheFiveForms) {
    struct Case {
        const char* text;
        Course course;
        const char* file;
        int romVersion;
    } cases[] = {
        {"", Course::Normal, "", 115},
        {"/cnc/a.cnc", Course::Normal, "/cnc/a.cnc", 115},
        {"/cnc/a.cnc/RV=109", Course::Normal, "/cnc/a.cnc", 109},
        {"/cnc/a.cnc /RV=112", Course::Normal, "/cnc/a.cnc", 112},
        {"/RV=112", Course::Normal, "", 112},
        {"\"/cnc/my part.cnc\"", Course::Normal, "/cnc/my part.cnc", 115},
        {"/h", Course::Normal, "", 115},  // lower case is not help
        {"/H", Course::Help, "", 115},
        {"/cnc/a.cnc /?", Course::Help, "", 115},
        {"/p /cnc/x.cnc", Course::Print, "/cnc/x.cnc", 115},
        {"/P \"/cnc/x y.cnc\"", Course::Print, "/cnc/x y.cnc", 115},
        {"/cnc/x.cnc /P", Course::Normal, "/cnc/x.cnc", 115},  // print only at the start
        {"/x/scsetup", Course::Setup, "", 115},
        {"/Programs/p/H/Part.CNC", Course::Normal, "/Programs/p/H/Part.CNC",
         115},  // folders, not options
        {"/cnc/RV=1234.cnc", Course::Normal, "/cnc/RV=1234.cnc", 123},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        CommandLine cl = ParseCommandLine(c.text, true);
        EXPECT_EQ(cl.course, c.course);
        if (c.course == Course::Normal || c.course == Course::Print) {
            EXPECT_EQ(cl.file, c.file);
            EXPECT_EQ(cl.romVersion, c.romVersion);
        }
    }
}

TEST(CommandLine, FirstRunAlwaysGoesToSetup) {
    EXPECT_EQ(ParseCommandLine("/cnc/a.cnc /H", false).course, Course::Setup);
    EXPECT_EQ(ParseCommandLine("", false).course, Course::Setup);
}

// An argument naming an existing file or folder is a path, whatever "/" words its
// folders hold; the other arguments still give the options.
TEST(CommandLine, AnArgumentThatNamesAnExistingPathIsThePath) {
    const auto exists = [](const std::string& path) {
        return path == "/x/H 1/A.CNC" || path == "/x/p 2/A.CNC";
    };
    struct Case {
        std::vector<std::string> args;
        Course course;
        std::string file;
        int romVersion;
    } cases[] = {
        {{"/x/H 1/A.CNC"}, Course::Normal, "/x/H 1/A.CNC", 115},
        {{"\"/x/p 2/A.CNC\""}, Course::Normal, "/x/p 2/A.CNC", 115},
        {{"/x/p 2/A.CNC", "/RV=109"}, Course::Normal, "/x/p 2/A.CNC", 109},
        {{"/P", "/x/H 1/A.CNC"}, Course::Print, "/x/H 1/A.CNC", 115},
        {{"/x/H 1/A.CNC", "/?"}, Course::Help, "", 115},
        {{"/cnc/new.cnc/RV=112"}, Course::Normal, "/cnc/new.cnc", 112},  // no such file
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(JoinArguments(c.args));
        CommandLine cl = ParseArguments(c.args, true, exists);
        EXPECT_EQ(cl.course, c.course);
        EXPECT_EQ(cl.file, c.file);
        EXPECT_EQ(cl.romVersion, c.romVersion);
    }
}

TEST(CommandLine, JoinsArgumentsAndShowsTheHelpText) {
    EXPECT_EQ(JoinArguments({"/p", "/cnc/x.cnc"}), "/p /cnc/x.cnc");
    EXPECT_EQ(CommandLineHelpText(),
              "lathpad /home/user/CNC/PART.CNC /RV=115\r\n\r\n"
              "/home/user/CNC/PART.CNC   -FILE TO LOAD   MUST BE BEFORE ANY /OPTION\r\n"
              "/RV=     -TO SET THE ROM VERSION FOR THE T-LINE DATA PAGE\r\n"
              "                 109  112  115");
}

TEST(CommandLine, TheHelpTextsExampleIsAcceptedAsShown) {
    // The example's words as a shell hands them over, without the program's name.
    const std::string help = CommandLineHelpText();
    std::istringstream example(help.substr(0, help.find('\r')));
    std::vector<std::string> args;
    for (std::string word; example >> word;) args.push_back(word);
    ASSERT_EQ(args.size(), 3u);
    EXPECT_EQ(args[0], "lathpad");
    args.erase(args.begin());
    for (bool fileExists : {true, false}) {
        SCOPED_TRACE(fileExists);
        CommandLine cl = ParseArguments(args, true, [&](const std::string& path) {
            return fileExists && path == "/home/user/CNC/PART.CNC";
        });
        EXPECT_EQ(cl.course, CommandLine::Course::Normal);
        EXPECT_EQ(cl.file, "/home/user/CNC/PART.CNC");
        EXPECT_EQ(cl.romVersion, 115);
        EXPECT_TRUE(cl.romVersionGiven);
    }
}

TEST(CommandLine, PrintRunWithoutParametersNamesTheFolderAsTheSystemDoes) {
    Message message = PrintParametersMissingMessage("/cnc/lathe");
    EXPECT_EQ(message.text,
              "The LATHPAD parameters in folder /cnc/lathe are not setup and saved yet. Please Set "
              "and Save "
              "the Param's with LATHPAD");
    EXPECT_EQ(message.title, "LATHPAD Print Error");
    EXPECT_EQ(message.icon, Icon::Critical);
    EXPECT_EQ(message.buttons, Buttons::Ok);
}
