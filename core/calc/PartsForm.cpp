#include "calc/PartsForm.h"

#include <cmath>

#include "base/Numbers.h"
#include "calc/CalcCommon.h"

namespace lathpad {

PartsForm::PartsForm(Ui& ui, FormContext formContext) : FormModel(ui, std::move(formContext)) {
    addField(CycleTimeField);
    addField(BarLengthField, "144.");
    addField(MinimumRemnantField, "6.");
    addField(PartLengthField);
    addField(CutOffWidthField, ".1");
    addField(EfficiencyField, "95");
    addField(BarLoadTimeField, "50");
    addField(HoursPerDayField, "24");
    addField(DaysPerWeekField, "6");
    addField(PartsRequiredField);
}

double PartsForm::value(const std::string& key) const { return LeadingValue(field(key)); }

void PartsForm::complain(const std::string& text, const std::string& key) {
    ui().inform(text, ProgramTitle);
    focus_ = key;
}

void PartsForm::calc() {
    focus_.clear();
    const double cycle = value(CycleTimeField), barLength = value(BarLengthField),
                 remnantMin = value(MinimumRemnantField), part = value(PartLengthField);
    const double cutOff = value(CutOffWidthField), efficiency = value(EfficiencyField),
                 barLoad = value(BarLoadTimeField);
    const double hours = value(HoursPerDayField), days = value(DaysPerWeekField),
                 required = value(PartsRequiredField);
    if (!(cycle > 0)) return complain("You need to set the cycle time >0 !", CycleTimeField);
    if (!(part > 0)) return complain("You need to set the part length >0 !", PartLengthField);
    // Without these the estimate divides by zero; say which value is wrong instead.
    if (!(efficiency > 0))
        return complain("You need to set the efficiency factor >0 !", EfficiencyField);
    const double perPart = part + cutOff;
    const double onBar = perPart > 0 ? FloorOfDecimal((barLength - remnantMin) / perPart) : 0;
    if (!(onBar >= 1))
        return complain(
            "No part fits on the bar!\n(Bar Length - Minimum Remnant) is less than\n"
            "Part Length + CutOff Width.",
            PartLengthField);

    PartsEstimate& est = estimate_;
    est.partsOnBar = onBar;
    est.remnant = barLength - onBar * perPart;
    est.secondsPerPart = cycle / (efficiency * 0.01) + barLoad / onBar;
    est.perHour = FloorOfDecimal(3600 / est.secondsPerPart);
    est.perDay = FloorOfDecimal(3600 * hours / est.secondsPerPart);
    est.perWeek = FloorOfDecimal(3600 * hours * days / est.secondsPerPart);
    est.perYear = FloorOfDecimal(3600 * hours * 52 * days / est.secondsPerPart);
    est.barsNeeded = required / onBar;

    std::string text =
        "Parts including the bar load time\nat " + PlainNumber(efficiency) + "% efficiency\n\n";
    text += formatNumber(est.secondsPerPart, "###.#") + " seconds per part \n";
    text += PlainNumber(est.perHour) + " Parts Hour\n";
    text += PlainNumber(est.perDay) + " Parts per Day\n";
    text += PlainNumber(est.perWeek) + " Parts per Week\n";
    text += PlainNumber(est.perYear) + " Parts per Year\n";
    text += PlainNumber(est.partsOnBar) + " Parts on Bar\n";
    text += formatNumber(est.barsNeeded, "###.##") + " Bars needed\n";
    text += formatNumber(est.remnant, "##.####") + " Remnant length";
    ui().inform(text, ProgramTitle);
}

void PartsForm::onCommand(const std::string& command) {
    if (command == "Calc") calc();
}

}  // namespace lathpad
