#include <gtest/gtest.h>

#include "calc/PartsForm.h"
#include "core/calc/CalcTestSupport.h"

using namespace lathpad;

namespace {

class PartsFormTest : public lathpad::test::FormTest {};

TEST_F(PartsFormTest, EstimateForAnOrder) {
    PartsForm form(ui, context);
    form.setField(PartsForm::CycleTimeField, "10");
    form.setField(PartsForm::PartLengthField, "1");
    form.setField(PartsForm::PartsRequiredField, "1000");
    form.run("Calc");
    ASSERT_EQ(ui.shown().size(), 1u);
    EXPECT_EQ(ui.shown()[0].message.text,
              "Parts including the bar load time\nat 95% efficiency\n\n10.9 seconds per part \n329 "
              "Parts Hour\n"
              "7907 Parts per Day\n47445 Parts per Week\n2467144 Parts per Year\n125 Parts on "
              "Bar\n8. Bars needed\n"
              "6.5 Remnant length");
    EXPECT_EQ(ui.shown()[0].message.buttons, Buttons::Ok);
    EXPECT_EQ(form.focusField(), "");
}

TEST_F(PartsFormTest, MissingOrImpossibleValuesAreReported) {
    struct Case {
        std::vector<std::pair<const char*, const char*>> fields;
        const char* message;
        const char* focus;
    };
    const Case cases[] = {
        {{{PartsForm::PartLengthField, "1"}},
         "You need to set the cycle time >0 !",
         PartsForm::CycleTimeField},
        {{{PartsForm::CycleTimeField, "10"}},
         "You need to set the part length >0 !",
         PartsForm::PartLengthField},
        {{{PartsForm::CycleTimeField, "10"},
          {PartsForm::PartLengthField, "1"},
          {PartsForm::EfficiencyField, "0"}},
         "You need to set the efficiency factor >0 !",
         PartsForm::EfficiencyField},
        {{{PartsForm::CycleTimeField, "10"}, {PartsForm::PartLengthField, "138"}},
         "No part fits on the bar!\n(Bar Length - Minimum Remnant) is less than\nPart Length + "
         "CutOff Width.",
         PartsForm::PartLengthField},
        {{{PartsForm::CycleTimeField, "10"},
          {PartsForm::PartLengthField, "1"},
          {PartsForm::CutOffWidthField, "-1"}},
         "No part fits on the bar!\n(Bar Length - Minimum Remnant) is less than\nPart Length + "
         "CutOff Width.",
         PartsForm::PartLengthField},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        ui.clear();
        PartsForm form(ui, context);
        for (const auto& [key, text] : c.fields) form.setField(key, text);
        form.run("Calc");
        EXPECT_EQ(ui.texts(), std::vector<std::string>{c.message});
        EXPECT_EQ(form.focusField(), c.focus);
    }
}

TEST_F(PartsFormTest, PartsOnBarAreExactForDecimalLengths) {
    struct Case {
        const char *bar, *remnant, *part, *cutOff;
        double parts;
        const char* remnantText;
    } cases[] = {
        {"144.", "6.", ".2", ".1", 460, "6. Remnant length"},  // 138 / .3 is 459.999... in binary
        {"12.", "0", ".3", ".1", 30, "0 Remnant length"},
        {"144.", "6.", "1", ".1", 125, "6.5 Remnant length"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.part);
        ui.clear();
        PartsForm form(ui, context);
        form.setField(PartsForm::CycleTimeField, "10");
        form.setField(PartsForm::BarLengthField, c.bar);
        form.setField(PartsForm::MinimumRemnantField, c.remnant);
        form.setField(PartsForm::PartLengthField, c.part);
        form.setField(PartsForm::CutOffWidthField, c.cutOff);
        form.run("Calc");
        EXPECT_EQ(form.estimate().partsOnBar, c.parts);
        ASSERT_EQ(ui.texts().size(), 1u);
        const std::string text = ui.texts()[0];
        EXPECT_EQ(text.substr(text.rfind('\n') + 1), c.remnantText);
    }
}

TEST_F(PartsFormTest, ExactlyOnePartFits) {
    PartsForm form(ui, context);
    form.setField(PartsForm::CycleTimeField, "60");
    form.setField(PartsForm::PartLengthField, "137.9");
    form.setField(PartsForm::EfficiencyField, "100");
    form.setField(PartsForm::PartsRequiredField, "3");
    form.run("Calc");
    EXPECT_EQ(form.estimate().partsOnBar, 1);
    EXPECT_DOUBLE_EQ(form.estimate().secondsPerPart, 110);
    EXPECT_NEAR(form.estimate().remnant, 6, 1e-9);
    EXPECT_EQ(form.estimate().barsNeeded, 3);
}

}  // namespace
