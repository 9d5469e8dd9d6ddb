#include <gtest/gtest.h>

#include "calc/CalcForm.h"
#include "core/calc/CalcTestSupport.h"

using namespace lathpad;

namespace {

class CalcFormTest : public lathpad::test::FormTest {
  protected:
    void keys(CalcForm& form, std::initializer_list<const char*> sequence) {
        for (const char* key : sequence) ASSERT_TRUE(form.run(std::string("key:") + key)) << key;
    }
};

struct KeyCase {
    const char* name;
    std::vector<const char*> keys;
    const char* readout;
};

TEST_F(CalcFormTest, KeySequencesGiveReadouts) {
    const KeyCase cases[] = {
        {"sum with result pattern", {"2", "+", "3", "="}, "5."},
        {"equals again keeps the result", {"2", "+", "3", "=", "="}, "5."},
        {"Enter is equals", {"2", "*", "4", "Enter"}, "8."},
        {"chained operators", {"2", "+", "3", "*", "4", "="}, "20."},
        {"fraction", {"5", "/", "2", "="}, "2.5"},
        {"negative result", {"2", "-", "5", "="}, "-3."},
        {"zero result", {"2", "-", "2", "="}, "0"},
        {"percent of accumulator", {"1", "0", "0", "+", "1", "0", "%"}, "10."},
        {"percent then equals adds it", {"1", "0", "0", "+", "1", "0", "%", "="}, "110."},
        {"second decimal key ignored", {"1", ".", "2", ".", "3"}, "1.23"},
        {"decimal starts a number", {"+", "."}, "0."},
        {"comma key is the decimal key", {"1", ",", "5", "+", "1", "="}, "2.5"},
        {"MM", {"1", "M"}, "25.4"},
        {"Inch", {"2", "5", ".", "4", "I"}, "1."},
        {"hexagon across corners", {"1", "H"}, "1.1548"},
        {"square across corners", {"1", "N"}, "1.4142"},
        {"lower case letters", {"1", "h"}, "1.1548"},
        {"sine of degrees", {"3", "0", "S"}, ".5"},
        {"cosine of degrees", {"6", "0", "O"}, ".5"},
        {"tangent of degrees", {"4", "5", "T"}, "1."},
        {"arc tangent in degrees", {"1", "A"}, "45."},
        {"square", {"1", "2", "Q"}, "144."},
        {"square root", {"1", "4", "4", "R"}, "12."},
        {"zero takes no function", {"0", "R"}, "0"},
        {"clear entry keeps the pending sum", {"2", "+", "9", "E", "3", "="}, "5."},
        {"Backspace clears the entry", {"7", "Backspace"}, "0"},
        {"clear all forgets the sum", {"2", "+", "C", "3", "="}, "3"},
        {"Esc clears all", {"2", "+", "Esc", "3", "="}, "3"},
    };
    for (const KeyCase& c : cases) {
        SCOPED_TRACE(c.name);
        CalcForm form(ui, context);
        for (const char* key : c.keys) ASSERT_TRUE(form.run(std::string("key:") + key)) << key;
        EXPECT_EQ(form.field(CalcForm::ReadoutField), c.readout);
    }
    EXPECT_TRUE(ui.shown().empty());
}

TEST_F(CalcFormTest, DivideByZeroKeepsTheAccumulator) {
    CalcForm form(ui, context);
    keys(form, {"7", "/", "0", "="});
    ASSERT_EQ(ui.shown().size(), 1u);
    EXPECT_EQ(ui.shown()[0].message.text, "Can't divide by zero");
    EXPECT_EQ(ui.shown()[0].message.title, "Calculator");
    EXPECT_EQ(form.field(CalcForm::ReadoutField), "7.");
    keys(form, {"+", "1", "="});
    EXPECT_EQ(form.field(CalcForm::ReadoutField), "8.");
}

TEST_F(CalcFormTest, FunctionsIgnoreNegativeValues) {
    CalcForm form(ui, context);
    keys(form, {"3", "0"});
    form.run("+/-");
    EXPECT_EQ(form.field(CalcForm::ReadoutField), "-30");
    keys(form, {"S", "R", "M"});
    EXPECT_EQ(form.field(CalcForm::ReadoutField), "-30");
    form.run("+/-");
    EXPECT_EQ(form.field(CalcForm::ReadoutField), "30");
}

TEST_F(CalcFormTest, OperatorLabelAndUnknownKeys) {
    CalcForm form(ui, context);
    keys(form, {"4", "*"});
    EXPECT_EQ(form.field(CalcForm::OperatorField), "*");
    EXPECT_FALSE(form.pressKey("X"));
    EXPECT_FALSE(form.run("key:X"));
    EXPECT_EQ(form.field(CalcForm::ReadoutField), "4");
}

TEST_F(CalcFormTest, CommaLocaleShowsCommaAndReadsEither) {
    context.DecimalSeparator = ',';
    CalcForm form(ui, context);
    keys(form, {
                   "1",
                   ".",
                   "5",
                   "+",
                   "1",
                   "=",
               });
    EXPECT_EQ(form.field(CalcForm::ReadoutField), "2,5");
    keys(form, {"*", "2", "="});
    EXPECT_EQ(form.field(CalcForm::ReadoutField), "5,");
}

TEST_F(CalcFormTest, CloseButtonEqualsAndLeavesResultInStatus) {
    CalcForm form(ui, context);
    keys(form, {"6", "*", "7"});
    form.run(CalcForm::OkCommand);
    EXPECT_EQ(form.field(CalcForm::ReadoutField), "42.");
    EXPECT_EQ(form.status(), "Calc = 42.");
}

}  // namespace
