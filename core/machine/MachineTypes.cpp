#include "machine/MachineTypes.h"

#include <array>

namespace lathpad {

namespace {

constexpr PathGroup One = PathGroup::Single;
constexpr PathGroup Two = PathGroup::Two;
constexpr PathGroup Three = PathGroup::Three;

// Transfer sequences as ASCII code lists.
constexpr MachineSequences kUsual{"18-37-32-13-10", "13-10"};
constexpr MachineSequences kLineFeed{"18-37-10", "10"};
constexpr MachineSequences kShort{"18-37", "10"};
constexpr MachineSequences kFeedReturns{"18-37-32-10-13-13", "10-13-13"};

constexpr MachineTraits Type(std::string_view name, PathGroup paths, MachineSequences sequences,
                             bool dataPage) {
    MachineTraits traits;
    traits.name = name;
    traits.paths = paths;
    traits.sequences = sequences;
    traits.dataPage = dataPage;
    return traits;
}

constexpr MachineTraits With(MachineTraits traits, bool MachineTraits::*flag) {
    traits.*flag = true;
    return traits;
}

constexpr std::array<MachineTraits, MachineTypeCount> kTraits = {
    With(Type("QX-01 Mitsubishi", Three, kUsual, true), &MachineTraits::simulationData),
    With(Type("QX-02 Mitsubishi", Three, kUsual, true), &MachineTraits::autoSecondPath),
    With(Type("QX-03 Mitsubishi", Three, kUsual, true), &MachineTraits::autoSecondPath),
    Type("QX-04 Mitsubishi", Three, kUsual, true),
    Type("QX-05 Mitsubishi", Two, kUsual, true),
    Type("QX-06 Yasnac", One, kShort, false),
    Type("Fanuc", One, kFeedReturns, false),
    Type("Other", One, kUsual, false),
    Type("QX-09 Mitsubishi", Three, kUsual, true),
    With(Type("QX-10 Fanuc", Two, kFeedReturns, false), &MachineTraits::pathsByProgramHeader),
    Type("QX-11 Fanuc", One, kLineFeed, true),
    Type("QX-12 Mitsubishi", Two, kUsual, true),
    Type("QX-13 Mitsubishi", Two, kUsual, true),
    Type("QX-14 Fanuc", One, kLineFeed, true),
    Type("QX-15 Fanuc", Three, kLineFeed, false),
    Type("QX-16 Fanuc", One, kLineFeed, true),
    Type("QX-17 Mitsubishi", Three, kUsual, true),
    Type("QX-18 Mitsubishi", Three, kUsual, true),
    Type("QX-19 Mitsubishi", Two, kUsual, true),
    Type("QX-20 Fanuc", One, kLineFeed, true),
    Type("QX-21 Mitsubishi", Three, kUsual, true),
    Type("QX-22 Fanuc", One, kLineFeed, true),
    Type("QX-23 Fanuc", Two, kLineFeed, true),
    With(Type("QX-24 Mitsubishi", Three, kUsual, true), &MachineTraits::showsPathsOneAndThree),
    Type("QX-25 Mitsubishi", Three, kUsual, true),
    Type("QX-26 Mitsubishi", Three, kUsual, true),
    Type("QX-27 Mitsubishi", Three, kUsual, true),
    Type("QX-28 Mitsubishi", Two, kUsual, true),
    Type("QX-29 Fanuc", Two, kLineFeed, true),
    Type("QX-30 Fanuc", One, kUsual, false),
    Type("QX-31 Fanuc", Two, kLineFeed, true),
    Type("QX-32 Fanuc", Two, kLineFeed, true),
    Type("QX-33 Fanuc", Two, kLineFeed, true),
    Type("QX-34 Mitsubishi", Two, kUsual, true),
};

constexpr MachineTraits kNoMachine = Type({}, PathGroup::None, kUsual, false);

}  // namespace

bool IsMachineType(int machineType) { return machineType >= 1 && machineType <= MachineTypeCount; }

const MachineTraits& TraitsOf(int machineType) {
    if (!IsMachineType(machineType)) return kNoMachine;
    return kTraits[static_cast<std::size_t>(machineType - 1)];
}

}  // namespace lathpad
