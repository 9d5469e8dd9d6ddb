#include "datapage/DataPageLayout.h"

#include <algorithm>
#include <initializer_list>

#include "base/Text.h"

namespace lathpad {

namespace {

using Names = std::vector<std::string>;

// Captions and register prefixes of fields 1-10 shared by the newer machine types.
const Names CommonCaptions = {
    "Stock Diameter=",    "Positioning Point=", "Cut-Off Tool(##)=", "Cut-Off RPM=",
    "Cut-Off Feed=",      "Cut-Off End Point=", "Machining Length=", "Parts Per 1/Chuck=",
    "Pipe ID / Tube ID=", "Back Spl Length="};
const Names CommonPrefixes = {
    "#814=", "#815=", "#816=", "#817=", "#822=", "#824=", "#818=", "#819=", "#820=", "#821="};

Names Join(const Names& head, std::initializer_list<const char*> tail) {
    Names all = head;
    all.insert(all.end(), tail.begin(), tail.end());
    return all;
}

Names First(const Names& names, int count) { return Names(names.begin(), names.begin() + count); }

// "#0" followed by 16, 20, 24, ... and "=".
Names CountingByFour(int count) {
    Names prefixes;
    for (int k = 0; k < count; ++k) prefixes.push_back("#0" + std::to_string(16 + 4 * k) + "=");
    return prefixes;
}

// "#" followed by first, first + 1, ... and "=".
Names CountingByOne(int first, int count) {
    Names prefixes;
    for (int k = 0; k < count; ++k) prefixes.push_back("#" + std::to_string(first + k) + "=");
    return prefixes;
}

void Replace(Names& prefixes, int firstField, std::initializer_list<const char*> replacements) {
    int field = firstField;
    for (const char* prefix : replacements)
        prefixes.at(static_cast<std::size_t>(field++ - 1)) = prefix;
}

Names CaptionsFor(int type) {
    const Names older = {
        "Catching Tool(##)=", "Stock Diameter=",   "Positioning Point=", "Cut-Off Tool(##)=",
        "Cut-Off RPM=",       "Machining Length=", "Parts Per 1/Chuck=", "Pipe ID / Tube ID=",
        "Back Spl Length=",   "Cut-Off Feed=",     "Gang Tool Pattern="};
    const Names turret = {
        "Stock Diameter=",   "Positioning Point=", "Tooling Pattern=", "Cut-Off RPM=",
        "Machining Length=", "Parts Per 1/Chuck=", "Cut-Off Feed=",    "Cut-Off End Point=",
        "Back Spl Chk Pos=", "Back Work Pos="};
    const Names single = {"Stock Diameter=",
                          "Positioning Point=",
                          "Tooling Pattern=",
                          "Machining Length=",
                          "Cut-Off RPM=",
                          "Cut-Off Feed=",
                          "Cut-Off End Point=",
                          "Start Pos. Shift=",
                          "Catching Tool?"
                          "?=",
                          "Back Spl Length="};
    switch (type) {
        case 1:
        case 2:
        case 3:
            return First(older, 10);
        case 4:
        case 9:
            return older;
        case 5:
            return First(turret, 6);
        case 11:
            return First(turret, 8);
        case 14:
        case 16:
            return turret;
        case 12:
            return {"Stock Diameter=",       "Positioning Point=",
                    "Cut-Off Tool(##)=",     "Cut-Off RPM=",
                    "Machining Length=",     "Parts Per 1/Chuck=",
                    "Pipe ID / Tube ID=",    "Back Spl Length=",
                    "Cut-Off Feed=",         "Gang Tool Pattern=",
                    "Cut-Off End Point=",    "Holder TFA###=",
                    "Holder TFB###=",        "B-Spl Supt 1=Yes 2=No 3=Catch =",
                    "B-Spl Ext 1=Yes 2=No ="};
        case 13:
            return Join(CommonCaptions,
                        {"Gang TFA2001=1 2002=29", "Front Drill Hldr 51=Std 52=Free",
                         "Back Drill Hldr 61=Std 62=Free", "B-Spl 0=Std 1=Catch 2=Supt"});
        case 28:
            return Join(CaptionsFor(13), {"Part Len+C/O width+face(CAV)"});
        case 17:
            return Join(CommonCaptions, {"Catching Tool(##)=", "Gang Holder TFA2003L=25",
                                         "Back Drill Hldr 62=Std", "B-Spl 0=Std 1=Support"});
        case 25:
            return Join(CaptionsFor(17), {"Part Len+C/O width+face(CAV)", "?"});
        case 18:
            return Join(CommonCaptions, {"Catching Tool(##)=", "Gang Holder TFA2004L= 2",
                                         "Back Drill Hldr 61=Std", "B-Spl 0=Std 1=Support"});
        case 26:
            return Join(CaptionsFor(18), {"Part Len+C/O width+face(CAV)", "?"});
        case 19:
            return Join(
                CommonCaptions,
                {"Start Pos Tool(##)=", "Start Pos Shift=", "B-Spl 0=Std 1=Support", "?", "?"});
        case 20:
            return First(single, 8);
        case 22:
            return single;
        case 21:
            return Join(CommonCaptions, {"Gang TFA2005L+TFC1=5", "Back Drill Hldr 61=Std 62=Free",
                                         "B-Spl 0=Std 1=Catch 2=Supt"});
        case 23:
            return {"Stock Diameter=",    "Positioning Point=", "Machining Length=",
                    "Parts Per 1/Chuck=", "Cut-Off Tool(##)=",  "Cut-Off RPM=",
                    "Cut-Off Feed=",      "Cut-Off End Point=", "Tool Pattern P1=",
                    "Tool Pattern P2=",   "Pair Tool(##)=",     "Pair Tool End Point=",
                    "Back Spl Length="};
        case 24:
            return Join(CommonCaptions,
                        {"Gang Holder Std=30", "Back Drill Hldr 64=Std", "B-Spl 0=Std 1=Support",
                         "Part Len+C/O width+face(CAV)", "?"});
        case 27:
            return Join(CommonCaptions,
                        {"Gang Holder TFA2004L= 2", "Front Drill Hldr 51=Std 52=Free",
                         "Back Drill Hldr 61=Std 62=Free", "B-Spl 0=Std 1=Catch 2=Supt",
                         "Part Len+C/O width+face(CAV)", "?"});
        case 29:
            return {"Stock Diameter=",
                    "Positioning Point=",
                    "Machining Length=",
                    "Parts Per 1/Chuck=",
                    "Cut-Off Tool(##)=",
                    "Cut-Off RPM=",
                    "Cut-Off Feed=",
                    "Cut-Off End Point=",
                    "Back Spl Length=",
                    "Front Tool Hldr 8=Std FtBkLive=12",
                    "Opp Tool Hldr 101=Std",
                    "Back Tool Holder 121=Std",
                    "Back Spl Type 141=Std",
                    "Stopper Tool 0=not used",
                    "Part Len+C/O width+face(CAV)"};
        case 31:
            return {"Stock Diameter=",       "Positioning Point=",   "Machining Length=",
                    "Parts Per 1/Chuck=",    "Cut-Off Tool(4)=",     "Cut-Off RPM=",
                    "Cut-Off Feed=",         "Cut-Off End Point=",   "Back Spl Length=",
                    "Front Tool Hldr 4=Std", "Back Spl Type 201=Std"};
        case 32:
            return {"Stock Diameter=",    "Positioning Point=", "Tooling Pattern(6=std)=",
                    "Machining Length=",  "Cut-Off RPM=",       "Cut-Off Feed=",
                    "Cut-Off End Point=", "Start Pos Shift=",   "Catching Tool(18=Std)",
                    "Back Spl Len="};
        case 33:
            return {"Stock Diameter=",
                    "Positioning Point=",
                    "Machining Length=",
                    "Parts Per 1/Chuck=",
                    "Cut-Off Tool(1)=",
                    "Cut-Off RPM=",
                    "Cut-Off Feed=",
                    "Cut-Off End Point=",
                    "Back Spl Extension=",
                    "Back Spl Length=",
                    "Front Tool Hldr 4=Std (3=Std for 3 live)",
                    "Back Tool Hldr 601=Std",
                    "Back Spl Type 201=Std",
                    "Stopper Tool 0=not used"};
        case 34:
            return Join(
                CommonCaptions,
                {"GangHolder TFA2006=1001 w/TFD2007=1002", "Back Drill Hldr 1101=Std 1121=Free1",
                 "B-Spl 0=Std 1=Catch 2=Supt", "Part Len+C/O width+face(CAV)", "Stopper Tool(##)",
                 "Back Spl Extention="});
        default:
            return {};
    }
}

Names PrefixesFor(int type, int count) {
    Names prefixes;
    switch (type) {
        case 1:
        case 2:
        case 3:
        case 4:
        case 9:
            prefixes = CountingByOne(813, count);
            if (count == 11) Replace(prefixes, 11, {"#847="});
            return prefixes;
        case 5:
            return CountingByOne(814, count);
        case 12:
            prefixes = CountingByOne(814, count);
            Replace(prefixes, 12, {"RREG=", "RREG=", "RREG=", "RREG="});
            return prefixes;
        case 13:
            return Join(CommonPrefixes, {"#990=", "#991=", "#992=", "#893="});
        case 28:
            return Join(CommonPrefixes, {"#990=", "#991=", "#992=", "#893=", "#25119="});
        case 17:
        case 18:
            return Join(CommonPrefixes, {"#813=", "#990=", "#992=", "#893="});
        case 25:
        case 26:
            return Join(CommonPrefixes, {"#813=", "#990=", "#992=", "#893=", "#25563=", "#25118="});
        case 19:
            return Join(CommonPrefixes, {"#990=", "#991=", "#893=", "#823=", "#993="});
        case 21:
            return Join(CommonPrefixes, {"#990=", "#991=", "#893="});
        case 24:
            return Join(CommonPrefixes, {"#990=", "#992=", "#893=", "#25563=", "#25118="});
        case 27:
            return Join(CommonPrefixes, {"#990=", "#991=", "#992=", "#893=", "#25563=", "#25118="});
        case 34:
            return Join(CommonPrefixes,
                        {"#990=", "#992=", "#893=", "#25119=", "#26029=", "#25115="});
        default:
            break;
    }
    prefixes = CountingByFour(count);
    if (type == 14 || type == 16) Replace(prefixes, 9, {"#928=", "#932="});
    if (type == 22) Replace(prefixes, 9, {"#052=", "#056="});
    if (type == 23) Replace(prefixes, 9, {"#052=", "#056=", "#060=", "#064=", "#048="});
    if (type == 31) Replace(prefixes, 11, {"#064="});
    if (type == 32) Replace(prefixes, 9, {"#052=", "#064="});
    if (type == 33) Replace(prefixes, 9, {"#076=", "#048=", "#052=", "#060=", "#064=", "#068="});
    return prefixes;
}

// Fields that keep seven integer digits on an inch machine; the others have six
// integer and four decimal digits.
std::vector<int> InchSevenThreeFields(int type, int romVersion) {
    switch (type) {
        case 5:
            if (romVersion == 112) return {3, 4, 6};
            return {1, 2, 3, 4, 5, 6};
        case 11:
        case 14:
        case 16:
            return {3, 4, 6};
        case 13:
        case 17:
        case 18:
        case 21:
        case 25:
        case 26:
        case 27:
        case 28:
            return {3, 4, 8, 11, 12, 13, 14};
        case 19:
            return {3, 4, 8, 11, 13, 14, 15};
        case 20:
        case 22:
        case 32:
            return {3, 5, 9};
        case 24:
            return {3, 4, 8, 11, 12, 13, 14, 15};
        case 29:
            return {4, 5, 6, 10, 11, 12, 13};
        case 31:
            return {4, 5, 6, 10, 11};
        case 33:
            return {4, 5, 6, 11, 12, 13, 14};
        case 34:
            return {2, 3, 4, 8, 11, 12, 13, 15};
        default:
            return {};
    }
}

struct FieldDefault {
    int field;
    const char* inch;
    const char* metric;  // nullptr: as on an inch machine
};

std::vector<FieldDefault> DefaultsFor(int type) {
    switch (type) {
        case 1:
        case 2:
        case 3:
        case 4:
        case 9: {
            std::vector<FieldDefault> d = {{3, ".1", "2.5"},
                                           {10, ".002", ".05"},
                                           {5, "1000", nullptr},
                                           {7, "1", nullptr},
                                           {11, "1", nullptr}};
            if (type == 4) d.insert(d.end(), {{1, "20", nullptr}, {4, "11", nullptr}});
            return d;
        }
        case 5:
        case 11:
        case 14:
        case 16:
            return {{2, ".08", "2."},     {7, ".001", ".025"},
                    {8, "-.1", "-3."},    {3, type == 16 ? "46" : "1", nullptr},
                    {4, "2000", nullptr}, {6, "1", nullptr}};
        case 12:
            return {{2, ".1", "2.5"},   {9, ".002", ".05"},   {11, "-.15", "-4."},
                    {3, "11", nullptr}, {4, "1000", nullptr}, {6, "1", nullptr},
                    {10, "2", nullptr}, {12, "516", nullptr}, {14, "2", nullptr},
                    {15, "2", nullptr}};
        case 13:
        case 28:
            return {{2, ".1", "2."},    {5, ".002", ".05"},   {6, "-.1", "-3."},
                    {3, "01", nullptr}, {4, "1000", nullptr}, {8, "1", nullptr},
                    {11, "1", nullptr}, {12, "51", nullptr},  {13, "61", nullptr},
                    {14, "0", nullptr}};
        case 17:
        case 25:
        case 18:
        case 26: {
            bool b = type == 18 || type == 26;
            return {{2, ".1", "2."},
                    {5, ".002", ".05"},
                    {6, "-.1", "-3."},
                    {3, "01", nullptr},
                    {4, "2000", nullptr},
                    {8, "1", nullptr},
                    {11, "20", nullptr},
                    {12, b ? "2" : "25", nullptr},
                    {13, b ? "61" : "62", nullptr},
                    {14, "0", nullptr}};
        }
        case 19:
            return {{2, ".1", "2."},     {5, ".002", ".05"},   {6, "-.1", "-3."},
                    {3, "12", nullptr},  {4, "1000", nullptr}, {8, "1", nullptr},
                    {11, "01", nullptr}, {13, "0", nullptr},   {14, "3.", nullptr},
                    {15, "3.", nullptr}};
        case 20:
        case 22:
            return {{2, ".1", "2."},
                    {6, ".002", ".05"},
                    {7, "-.1", "-3."},
                    {3, "1", nullptr},
                    {5, "2000", nullptr}};
        case 21:
            return {{2, ".1", "2."},    {5, ".002", ".05"},   {6, "-.05", "-2."},
                    {3, "01", nullptr}, {4, "2000", nullptr}, {8, "1", nullptr},
                    {11, "5", nullptr}, {12, "61", nullptr},  {13, "0", nullptr}};
        case 23:
            return {{2, ".08", "2."},      {7, ".001", ".03"}, {8, "-.04", "-1."},
                    {4, "1", nullptr},     {5, "11", nullptr}, {6, "3000", nullptr},
                    {9, "3", nullptr},     {10, "4", nullptr}, {11, "21", nullptr},
                    {12, "1.575", nullptr}};
        case 24:
            return {{2, ".1", "2."},     {5, ".002", ".05"},   {6, "-.1", "-3."},
                    {3, "01", nullptr},  {4, "2000", nullptr}, {8, "1", nullptr},
                    {11, "30", nullptr}, {12, "64", nullptr},  {13, "0", nullptr}};
        case 27:
            return {{2, ".1", "2."},    {5, ".002", ".05"},   {6, "-.1", "-3."},
                    {3, "01", nullptr}, {4, "1000", nullptr}, {8, "1", nullptr},
                    {11, "2", nullptr}, {12, "51", nullptr},  {13, "61", nullptr},
                    {14, "0", nullptr}};
        case 29:
            return {{2, ".1", "2."},     {7, ".002", ".05"},   {8, "-.1", "-3."},
                    {4, "1", nullptr},   {5, "01", nullptr},   {6, "2000", nullptr},
                    {10, "8", nullptr},  {11, "101", nullptr}, {12, "121", nullptr},
                    {13, "141", nullptr}};
        case 31:
            // The cut-off speed gets the same starting value as the other sliding-head types.
            return {{2, ".1", "2."},    {7, ".002", ".05"},  {8, "-.08", "-2."},
                    {4, "1", nullptr},  {5, "4", nullptr},   {6, "2000", nullptr},
                    {10, "4", nullptr}, {11, "201", nullptr}};
        case 32:
            return {{2, ".1", "2."},
                    {6, ".002", ".05"},
                    {7, "-.08", "-2."},
                    {3, "6", nullptr},
                    {9, "18", nullptr}};
        case 33:
            return {{2, ".1", "2."},      {7, ".002", ".05"},  {8, "-.08", "-2."},
                    {4, "1", nullptr},    {5, "1", nullptr},   {11, "4", nullptr},
                    {12, "601", nullptr}, {13, "201", nullptr}};
        case 34:
            return {{2, ".1", "2."},       {5, ".002", ".05"}, {6, "-.1", "-3."},
                    {3, "1", nullptr},     {8, "1", nullptr},  {11, "1001", nullptr},
                    {12, "1101", nullptr}, {13, "0", nullptr}};
        default:
            return {};
    }
}

int PaneOf(int type) {
    if (IsOneOf(type, {11, 14, 16, 20, 22})) return 0;
    if (IsOneOf(type, {5, 12, 13, 28, 19, 23, 29, 31, 32, 33, 34})) return 1;
    return 2;
}

std::string MarkerOf(int type, int romVersion) {
    if (IsOneOf(type, {1, 2, 3})) return {};
    if (type == 5) return romVersion <= 112 ? std::string{} : std::string{"A"};
    if (IsOneOf(type, {14, 16, 12})) return "B";
    if (IsOneOf(type, {20, 22})) return "C";
    if (IsOneOf(type, {23, 29, 31, 32})) return "D";
    if (type == 33) return "D2";
    if (type == 34) return "A2";
    return "A";
}

}  // namespace

std::optional<DataPageLayout> DataPageLayoutFor(int machineType, bool metric, int romVersion) {
    DataPageLayout layout;
    layout.captions = CaptionsFor(machineType);
    if (layout.captions.empty()) return std::nullopt;
    const int n = layout.fieldCount();
    layout.pane = PaneOf(machineType);
    layout.endsWithM2 = IsOneOf(machineType, {11, 14, 16, 20, 22});
    layout.marker = MarkerOf(machineType, romVersion);
    layout.prefixes = PrefixesFor(machineType, n);

    const std::vector<int> sevenThree = InchSevenThreeFields(machineType, romVersion);
    for (int k = 1; k <= n; ++k) {
        bool wide =
            metric || std::find(sevenThree.begin(), sevenThree.end(), k) != sevenThree.end();
        layout.splits.push_back(wide ? DigitSplit{7, 3} : DigitSplit{6, 4});
    }

    layout.defaults.assign(static_cast<std::size_t>(n), std::string{});
    for (const FieldDefault& d : DefaultsFor(machineType)) {
        if (d.field > n) continue;
        layout.defaults[static_cast<std::size_t>(d.field - 1)] =
            metric && d.metric ? d.metric : d.inch;
    }
    return layout;
}

}  // namespace lathpad
