#include <gtest/gtest.h>

#include <map>

#include "core/generators/GeneratorTestSupport.h"
#include "generators/BlendRadiusForm.h"

using namespace lathpad;
using lathpad::test::CodeLines;

namespace {

using Texts = std::map<std::string, std::string>;

class BlendRadiusFormTest : public lathpad::test::GeneratorTest {
  protected:
    static void fill(BlendRadiusForm& form, const Texts& texts) {
        for (const auto& [key, text] : texts) form.setField(key, text);
    }
};

// The path of the worked example: a 45-degree rise from 1. to 1.5 with .05 radii.
const std::vector<std::string> kExamplePath = {"G1 X.9586Z0", "G2 X1.0293Z.0146R.05",
                                               "G1 X1.4707Z.2354", "G2 X1.5Z.2707R.05", "G1Z"};

TEST_F(BlendRadiusFormTest, WorkedExampleFillsInTheEndAndMakesThePath) {
    BlendRadiusForm form(ui, context);
    fill(form,
         {{"SX", "1."}, {"SZ", "0"}, {"EX", "1.5"}, {"SA", "45"}, {"SR", ".05"}, {"ER", ".05"}});
    form.run(BlendRadiusForm::CalculateCommand);
    EXPECT_EQ(form.field("EZ"), ".25");
    EXPECT_EQ(form.field("EA"), "45.");
    EXPECT_EQ(form.output(), CodeLines(kExamplePath));
    EXPECT_EQ(ui.texts(), std::vector<std::string>{std::string(BlendPasteMessage) + "\r\n\r\n" +
                                                   CodeLines(kExamplePath)});
    EXPECT_TRUE(form.closed());
}

TEST_F(BlendRadiusFormTest, WorksOutWhatIsMissingForBothDirections) {
    struct Case {
        const char* name;
        int direction;
        Texts texts;
        Texts workedOut;
        std::vector<std::string> path;
        bool metric = false;
    };
    const Case cases[] = {
        {"front: angle and Z pair give the end diameter",
         0,
         {{"SX", "1."}, {"SZ", "0"}, {"EZ", ".25"}, {"SA", "45"}, {"SR", ".05"}, {"ER", ".05"}},
         {{"EX", "1.5"}, {"EA", "45."}},
         kExamplePath},
        {"front: angle and Z pair give the start diameter",
         0,
         {{"EX", "1.5"}, {"SZ", "0"}, {"EZ", ".25"}, {"SA", "45"}, {"SR", ".05"}, {"ER", ".05"}},
         {{"SX", "1."}},
         kExamplePath},
        {"front: the end angle and X pair give the start Z",
         0,
         {{"SX", "1."}, {"EX", "1.5"}, {"EZ", ".5"}, {"EA", "45"}},
         {{"SZ", ".25"}, {"SA", "45."}, {"EA", "45."}},
         {"G1 X1.Z.25", "G2 X1.Z.25R0", "G1 X1.5Z.5", "G2 X1.5Z.5R0", "G1Z"}},
        {"front: both pairs give the angles",
         0,
         {{"SX", "1."}, {"SZ", "0"}, {"EX", "1.5"}, {"EZ", ".5"}},
         {{"SA", "26.565052"}, {"EA", "63.434948"}},
         {"G1 X1.Z0", "G2 X1.Z0R0", "G1 X1.5Z.5", "G2 X1.5Z.5R0", "G1Z"}},
        {"back turning: angle and X pair give the end Z",
         1,
         {{"SX", "1.5"}, {"SZ", "0"}, {"EX", "1."}, {"SA", "45"}, {"SR", ".05"}, {"ER", ".05"}},
         {{"EZ", ".25"}},
         {"G1 X1.5Z-.0207", "G2 X1.4707Z.0146R.05", "G1 X1.0293Z.2354", "G2 X.9586Z.25R.05",
          "G1Z"}},
        {"back turning: angle and Z pair give the end diameter",
         1,
         {{"SX", "1.5"}, {"SZ", "0"}, {"EZ", ".25"}, {"SA", "45"}},
         {{"EX", "1."}},
         {"G1 X1.5Z0", "G2 X1.5Z0R0", "G1 X1.Z.25", "G2 X1.Z.25R0", "G1Z"}},
        {"back turning: both pairs give the angles",
         1,
         {{"SX", "1.5"}, {"SZ", "0"}, {"EX", "1."}, {"EZ", ".5"}},
         {{"EA", "26.565052"}, {"SA", "63.434948"}},
         {"G1 X1.5Z0", "G2 X1.5Z0R0", "G1 X1.Z.5", "G2 X1.Z.5R0", "G1Z"}},
        {"metric: three decimals",
         0,
         {{"SX", "20"}, {"SZ", "0"}, {"EX", "30"}, {"SA", "45"}, {"SR", "1"}, {"ER", "1"}},
         {{"EZ", "5."}},
         {"G1 X19.172Z0", "G2 X20.586Z.293R1.", "G1 X29.414Z4.707", "G2 X30.Z5.414R1.", "G1Z"},
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        context.MetricUnits = c.metric ? 1 : 0;
        BlendRadiusForm form(ui, context);
        form.chooseOption(BlendRadiusForm::DirectionChoice, c.direction);
        fill(form, c.texts);
        form.run(BlendRadiusForm::CalculateCommand);
        for (const auto& [key, text] : c.workedOut) EXPECT_EQ(form.field(key), text) << key;
        EXPECT_EQ(form.output(), CodeLines(c.path));
    }
}

TEST_F(BlendRadiusFormTest, MissingDataAndImpossibleAnglesAreRefused) {
    struct Case {
        Texts texts;
        const char* message;
        const char* focus;
    };
    const Case cases[] = {
        {{{"SX", "1."}, {"SA", "45"}}, BlendNeedMoreMessage, "SX"},
        {{{"SX", "1."}, {"SZ", "0"}, {"EX", "1.5"}}, BlendNeedMoreMessage, "SX"},
        {{{"SX", "1."}, {"SZ", "0"}, {"EX", "1.5"}, {"SA", "90"}}, BlendAngleMessage, "SA"},
        {{{"SX", "1."}, {"SZ", "0"}, {"EX", "1.5"}, {"EA", "90"}}, BlendAngleMessage, "SA"},
        {{{"SX", "1."}, {"SZ", "0"}, {"EX", "1.5"}, {"SA", "120"}}, BlendAngleMessage, "SA"},
        {{{"SX", "1."}, {"SZ", "0"}, {"EZ", ".25"}, {"SA", "89.9999"}}, BlendAngleMessage, "SA"},
        {{{"SX", "1."}, {"SZ", "0"}, {"EX", "1.5"}, {"EZ", "0"}}, BlendPointsMessage, "SX"},
        {{{"SX", "1."}, {"SZ", "0"}, {"EX", "1."}, {"EZ", ".5"}}, BlendPointsMessage, "SX"},
        {{{"SX", "1."}, {"SZ", "0"}, {"EX", "1e39"}, {"SA", "45"}},
         "End  X(EX) is out of range! Change it.",
         "EX"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        ui.clear();
        BlendRadiusForm form(ui, context);
        fill(form, c.texts);
        form.run(BlendRadiusForm::CalculateCommand);
        EXPECT_EQ(ui.texts(), std::vector<std::string>{c.message});
        EXPECT_EQ(form.focusField(), c.focus);
        EXPECT_EQ(form.output(), "");
        EXPECT_FALSE(form.closed());
    }
}

TEST_F(BlendRadiusFormTest, LeavingFieldsFillsInAndCopiesTheRadius) {
    BlendRadiusForm form(ui, context);
    fill(form, {{"SX", "1."}, {"SZ", "0"}, {"EX", "1.5"}, {"EA", "10"}});
    form.enterField("SA", "45");
    EXPECT_EQ(form.field("EA"), "45.");
    EXPECT_EQ(form.field("EZ"), ".25");
    form.enterField("SR", ".03");
    EXPECT_EQ(form.field("ER"), ".03");
    form.enterField("SR", ".04");
    EXPECT_EQ(form.field("ER"), ".03");
    EXPECT_TRUE(ui.texts().empty());

    form.chooseOption(BlendRadiusForm::DirectionChoice, 1);
    for (const char* key : {"SX", "SZ", "EX", "EZ", "SA", "EA"}) EXPECT_EQ(form.field(key), "");
    EXPECT_EQ(form.field("SR"), ".04");
    EXPECT_EQ(form.field("ER"), ".03");
}

TEST_F(BlendRadiusFormTest, CommaSeparatorInFieldsPointsInThePath) {
    context.DecimalSeparator = ',';
    BlendRadiusForm form(ui, context);
    fill(form, {{"SX", "1"}, {"SZ", "0"}, {"EX", "1,5"}, {"SR", ",05"}, {"ER", ",05"}});
    form.enterField("SA", "45");
    EXPECT_EQ(form.field("EZ"), ",25");
    EXPECT_EQ(form.field("EX"), "1,5");
    form.run(BlendRadiusForm::CalculateCommand);
    EXPECT_EQ(form.output(), CodeLines(kExamplePath));
}

}  // namespace
