#include "generators/MillFlatsCodes.h"

#include "base/Text.h"

namespace lathpad {

namespace {

// Holder offsets, in inches, of the two turret holder families.
struct Offsets {
    double fixedU, adjustableU, w;
};
constexpr Offsets kBigHolders{2.0, 1.6063, 1.0};
constexpr Offsets kSmallHolders{0.756, 0.5198, 0.775};

// The turret machines: the guide bush or sub spindle side decides how the live tool
// spindle starts and stops, the turret which speed word and spindle it uses.
void TurretMachine(MillMachine& m, int type, const MillSetup& setup) {
    const bool gb = setup.side == 0;
    const bool turret2 = setup.turret == 1;
    if (IsOneOf(type, {1, 2, 3, 9}))
        m.opening = gb ? std::vector<std::string>{"M5", "M74G28H1", "G98M18"}
                       : std::vector<std::string>{"M25", "G98"};
    else if (type == 4)
        m.opening = gb ? std::vector<std::string>{"M5", "M70", "G98"}
                       : std::vector<std::string>{"M25", "G98"};
    else
        m.opening = {gb ? "M5" : "M25", "G98"};
    m.indexWord = !gb ? "M78S" : IsOneOf(type, {1, 2, 3, 4, 9}) ? "G0C" : "M18C";
    m.speedWord = turret2 ? "S4=" : "S3=";
    std::string endOfSide = type == 4 && gb ? "M71" : gb ? "M20" : "M79";
    m.closing = {(turret2 ? "M85" : "M82") + endOfSide};

    if (IsOneOf(type, {1, 2, 9}))
        m.indexStep = gb ? 0 : 5;
    else if (IsOneOf(type, {3, 4}))
        m.indexStep = gb ? 0 : 15;
    else
        m.indexStep = gb && setup.holder == 0 ? 1 : 0;

    const bool fixed = setup.holder == 0;
    const bool useY = setup.holder == 2;
    auto onX = [&](const Offsets& offsets) {
        m.axis = 'X';
        m.doubled = true;
        m.u = fixed ? offsets.fixedU : offsets.adjustableU;
        m.w = offsets.w;
    };
    auto onY = [&](bool doubled, double w) {
        m.axis = 'Y';
        m.doubled = doubled;
        m.w = w;
    };
    switch (type) {
        case 1:
        case 2:
            onX(kBigHolders);
            m.spindle = turret2 ? 84 : 81;
            break;
        case 9:
            if (turret2 && useY)
                onY(false, 1.0);
            else
                onX(kBigHolders);
            m.spindle = turret2 ? 84 : 81;
            break;
        case 3:
            onX(kSmallHolders);
            m.spindle = turret2 ? (useY ? 83 : 84) : (fixed ? 80 : 81);
            break;
        case 4:
            if (turret2)
                onX(kSmallHolders);
            else
                onY(false, 0.5905);
            m.spindle = turret2 ? (fixed ? 83 : 84) : 80;
            break;
        default:  // 17, 18, 25, 26: a gang with a Y axis and a turret
            if (!turret2)
                onY(IsOneOf(type, {25, 26}), IsOneOf(type, {17, 25}) ? 0.3937 : 0.5905);
            else if (type == 26 && useY)
                onY(true, 1.0);
            else
                onX(IsOneOf(type, {17, 25}) ? kSmallHolders : kBigHolders);
            m.spindle = turret2 ? (useY ? 83 : 84) : (fixed ? 80 : 81);
            break;
    }
}

// The machines indexing with M28S or turning the C axis, milling across with Y.
void IndexingMachine(MillMachine& m, int type, const MillSetup& setup) {
    const bool fixed = setup.holder == 0;
    const bool firstM5Commented = IsOneOf(type, {28, 29, 31, 33});
    m.opening = {firstM5Commented ? "(M5)" : "M5", "G98"};
    m.spindleOnOwnLine = !IsOneOf(type, {12, 23});
    if (IsOneOf(type, {16, 30, 23}) || fixed)
        m.indexWord = "M28S";
    else
        m.indexWord = type == 12 ? "M18K1C" : "M18C";
    m.speedWord = IsOneOf(type, {16, 30, 23, 29, 32}) ? "S" : "S3=";
    m.axis = 'Y';
    m.doubled = type != 23;
    if (IsOneOf(type, {16, 30}))
        m.w = 0.2953;
    else if (type == 23)
        m.w = 0.1968;
    else if (IsOneOf(type, {21, 29}))
        m.w = 0.3937;
    else
        m.w = 0.5905;
    const bool m58 = IsOneOf(type, {5, 12, 13, 21, 28, 32});
    m.spindle = m58 ? 58 : 80;
    if (type == 21)
        m.closing = {"M60M20"};
    else if (type == 32)
        m.closing = {"M60"};
    else if (m58)
        m.closing = {"M60M5"};
    else
        m.closing = {"M82", "M20"};
    if (IsOneOf(type, {23, 27}))
        m.indexStep = 0;
    else if (setup.side == 0 && fixed)
        m.indexStep = type == 5 ? 15 : type == 12 ? 5 : 1;
}

}  // namespace

MillLayout MillLayoutFor(int type) {
    MillLayout layout;
    auto turretHolders = [&layout](bool small) {
        layout.holderShown = true;
        layout.holderCaption0 = small ? "PHX-3 Fixd" : "PHX-1 Fixd";
        layout.holderCaption1 = small ? "PHX-4 Adj" : "PHX-2 Adj";
        layout.locationShown = true;
    };
    auto indexTypes = [&layout](bool cAxis) {
        layout.holderShown = true;
        layout.holderIsIndexType = true;
        layout.holderCaption0 = "Indexing (M28S)";
        layout.holderCaption1 = "C-axis (M18C)";
        layout.holderChoice1Shown = cAxis;
    };
    if (IsOneOf(type, {1, 2, 9, 18, 26})) {
        turretHolders(false);
        layout.gangLocation = IsOneOf(type, {18, 26});
    } else if (IsOneOf(type, {3, 4, 17, 25})) {
        turretHolders(true);
        layout.gangLocation = type != 3;
    } else if (IsOneOf(type, {5, 12, 13, 21, 24, 27, 28, 29, 31, 32, 33, 34})) {
        indexTypes(true);
        layout.sideShown = false;
    } else if (IsOneOf(type, {16, 30})) {
        indexTypes(false);
        layout.sideShown = false;
        layout.macroShown = false;
    } else if (IsOneOf(type, {15, 19})) {
        indexTypes(true);
    } else if (type == 10) {
        layout.sideShown = false;
    }
    return layout;
}

MillMachine MillMachineFor(int type, const MillSetup& setup) {
    MillMachine machine;
    if (IsOneOf(type, {1, 2, 3, 4, 9, 17, 18, 25, 26}))
        TurretMachine(machine, type, setup);
    else if (IsOneOf(type, {5, 12, 13, 16, 21, 23, 24, 27, 28, 29, 30, 31, 32, 33, 34}))
        IndexingMachine(machine, type, setup);
    return machine;
}

}  // namespace lathpad
