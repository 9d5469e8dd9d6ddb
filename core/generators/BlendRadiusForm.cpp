#include "generators/BlendRadiusForm.h"

#include <cmath>

#include "base/Numbers.h"
#include "base/Text.h"
#include "generators/GeneratorCommon.h"

namespace lathpad {

namespace {

constexpr double kRadiansPerDegree = 0.0174532925199433;
// An angle this close to 0 or 90 degrees makes a tangent or a division blow up.
constexpr double kAngleMargin = 0.001;

double Radians(double degrees) { return degrees * kRadiansPerDegree; }

bool UsableAngle(double degrees) { return degrees >= kAngleMargin && degrees <= 90 - kAngleMargin; }

struct Point {
    float x = 0;
    float z = 0;
};

}  // namespace

const std::vector<std::string>& BlendRadiusForm::FieldKeys() {
    static const std::vector<std::string> keys = {StartXField,      StartZField,     EndXField,
                                                  EndZField,        StartAngleField, EndAngleField,
                                                  StartRadiusField, EndRadiusField};
    return keys;
}

std::string BlendRadiusForm::FieldLabel(std::size_t index) {
    static const char* const labels[] = {
        "Start X(SX):",     "Start  Z(SZ):",  "End  X(EX):",       "End Z(EZ:",
        "Start Angle(SA):", "End Angle(EA):", "Start Radius(SR):", "End Radius(ER):"};
    return labels[index];
}

BlendRadiusForm::BlendRadiusForm(Ui& ui, FormContext formContext)
    : FormModel(ui, std::move(formContext)) {
    for (const std::string& key : FieldKeys()) addField(key);
    addOption(DirectionChoice, 0);
}

float BlendRadiusForm::value(const std::string& key) const {
    return static_cast<float>(readNumber(field(key)));
}

void BlendRadiusForm::setWorkedOut(const std::string& key, double number) {
    setField(key, formatNumber(static_cast<float>(number), "##.######"));
}

void BlendRadiusForm::onOption(const std::string& /*group*/) {
    for (const char* key :
         {StartXField, StartZField, EndXField, EndZField, StartAngleField, EndAngleField})
        setField(key, {});
}

void BlendRadiusForm::onLeave(const std::string& key) {
    std::string text = field(key);
    localize(text);
    setField(key, text);
    calculate();
    if (key == StartRadiusField && field(EndRadiusField).empty())
        setField(EndRadiusField, field(StartRadiusField));
    if (context().DecimalSeparator == ',') {
        for (const std::string& each : FieldKeys()) {
            std::string local = field(each);
            localize(local);
            setField(each, local);
        }
    }
}

BlendRadiusForm::Outcome BlendRadiusForm::calculate() {
    for (std::size_t i = 0; i < FieldKeys().size(); ++i) {
        if (std::isfinite(value(FieldKeys()[i]))) continue;
        outOfRange_ = i;
        return Outcome::OutOfRange;
    }
    if (value(StartAngleField) == 0 && value(EndAngleField) != 0)
        setWorkedOut(StartAngleField, 90 - value(EndAngleField));
    if (value(StartAngleField) != 0) setWorkedOut(EndAngleField, 90 - value(StartAngleField));
    const bool angleKnown = value(StartAngleField) != 0 || value(EndAngleField) != 0;

    const bool back = backTurning();
    const bool xKnown = known(StartXField) && known(EndXField);
    const bool zKnown = known(StartZField) && known(EndZField);
    const float sx = value(StartXField), ex = value(EndXField);
    const float sz = value(StartZField), ez = value(EndZField);
    const float a = back ? (sx - ex) / 2 : (ex - sx) / 2;
    const float b = ez - sz;
    if (!((angleKnown && (xKnown || zKnown)) || (xKnown && zKnown))) return Outcome::NeedMore;

    if (angleKnown) {
        if (!UsableAngle(value(StartAngleField))) return Outcome::BadAngle;
        const double sa = Radians(value(StartAngleField));
        const double ea = Radians(value(EndAngleField));
        if (xKnown) {
            // Along Z the angle covers the radial rise times the tangent of its far angle.
            const float t = static_cast<float>(std::tan(back ? sa : ea) * a);
            if (known(StartZField))
                setWorkedOut(EndZField, sz + t);
            else
                setWorkedOut(StartZField, ez - t);
        } else {
            const float t = static_cast<float>(2 * std::tan(back ? ea : sa) * b);
            const float sign = back ? -1.0f : 1.0f;
            if (known(StartXField))
                setWorkedOut(EndXField, sx + sign * t);
            else
                setWorkedOut(StartXField, ex - sign * t);
        }
        return Outcome::Done;
    }
    if (b == 0) return Outcome::BadPoints;
    const float angle =
        static_cast<float>(std::atan(static_cast<double>(a) / b) / kRadiansPerDegree);
    if (!UsableAngle(angle)) return Outcome::BadPoints;
    setWorkedOut(back ? EndAngleField : StartAngleField, angle);
    setWorkedOut(back ? StartAngleField : EndAngleField, 90 - angle);
    return Outcome::Done;
}

std::string BlendRadiusForm::makePath() const {
    const float sx = value(StartXField), sz = value(StartZField);
    const float ex = value(EndXField), ez = value(EndZField);
    const float sr = value(StartRadiusField), er = value(EndRadiusField);
    const double sa = Radians(value(StartAngleField));
    const double ea = Radians(value(EndAngleField));
    auto f = [](double v) { return static_cast<float>(v); };

    Point p1, p2, p3, p4;
    if (!backTurning()) {
        p1 = {f(sx - 2 * sr * std::tan(ea / 2)), sz};
        p2 = {f(p1.x + 2 * sr * std::sin(ea)), f(sz + sr - sr * std::sin(sa))};
        p4 = {ex, f(ez + er * std::tan(sa / 2))};
        p3 = {f(ex - 2 * (er - er * std::cos(sa))), f(p4.z - er * std::sin(sa))};
    } else {
        p1 = {sx, f(sz - sr * std::tan(ea / 2))};
        p2 = {f(sx - 2 * (sr - sr * std::sin(sa))), f(p1.z + sr * std::sin(ea))};
        p4 = {f(ex - 2 * er * std::tan(sa / 2)), ez};
        p3 = {f(p4.x + 2 * er * std::cos(ea)), f(ez - (er - er * std::sin(ea)))};
    }
    const char* pattern = context().metric() ? "###.###;-###.###;0" : "##.####;-##.####;0";
    auto n = [pattern](float v) { return FormatCnc(v, pattern); };
    std::string path;
    for (const std::string& line :
         {"G1 X" + n(p1.x) + "Z" + n(p1.z), "G2 X" + n(p2.x) + "Z" + n(p2.z) + "R" + n(sr),
          "G1 X" + n(p3.x) + "Z" + n(p3.z), "G2 X" + n(p4.x) + "Z" + n(p4.z) + "R" + n(er),
          std::string("G1Z")}) {
        path += line;
        path += CrLf;
    }
    return path;
}

void BlendRadiusForm::onCommand(const std::string& command) {
    focus_.clear();
    if (command == CancelCommand) {
        closed_ = true;
        return;
    }
    switch (calculate()) {
        case Outcome::NeedMore:
            ui().inform(BlendNeedMoreMessage, ProgramTitle);
            focus_ = StartXField;
            return;
        case Outcome::BadAngle:
            ui().inform(BlendAngleMessage, ProgramTitle);
            focus_ = StartAngleField;
            return;
        case Outcome::BadPoints:
            ui().inform(BlendPointsMessage, ProgramTitle);
            focus_ = StartXField;
            return;
        case Outcome::OutOfRange:
            ui().inform(OutOfRangeMessage(FieldLabel(outOfRange_)), ProgramTitle);
            focus_ = FieldKeys()[outOfRange_];
            return;
        case Outcome::Done:
            break;
    }
    path_ = makePath();
    ui().inform(std::string(BlendPasteMessage) + std::string(CrLf) + std::string(CrLf) + path_,
                ProgramTitle);
    closed_ = true;
}

}  // namespace lathpad
