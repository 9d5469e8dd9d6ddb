// The shipped THREAD.TXT against the thread standards: sizes and leads as the
// standards give them, pass depths that reach the thread depth.

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <regex>
#include <set>

#include "TestSupport.h"
#include "generators/ThreadTable.h"

using namespace lathpad;

namespace {

struct Standard {
    double od = 0;
    double lead = 0;
    double pipe = 0;
    double depthPerLead = 0.61343;  // external thread depth, 17/24 of the sharp V
};

// NPT outside diameter and hand-tight engagement L1 by nominal size (ASME B1.20.1).
const std::map<std::string, std::pair<double, double>> kPipeSizes = {
    {"1/16", {.3125, .160}}, {"1/8", {.405, .1615}},   {"1/4", {.540, .2278}},
    {"3/8", {.675, .240}},   {"1/2", {.840, .320}},    {"3/4", {1.050, .339}},
    {"1", {1.315, .400}},    {"1-1/4", {1.660, .420}}, {"1-1/2", {1.900, .420}},
    {"2", {2.375, .436}},
};

// "#10", "3/8", "1-1/4" in inches; unified numbered sizes are .060 + .013 per number.
double InchSize(const std::string& size) {
    if (size[0] == '#') return .060 + .013 * std::stoi(size.substr(1));
    std::smatch m;
    if (std::regex_match(size, m, std::regex(R"((?:(\d+)-)?(\d+)/(\d+))")))
        return (m[1].matched ? std::stod(m[1]) : 0) + std::stod(m[2]) / std::stod(m[3]);
    return std::stod(size);
}

// The standard's values of a thread named as the file names it.
std::optional<Standard> StandardOf(const std::string& name) {
    std::smatch m;
    if (std::regex_match(name, m, std::regex(R"(M([\d.]+)x([\d.]+))")))
        return Standard{std::stod(m[1]), std::stod(m[2])};
    if (!std::regex_match(name, m, std::regex(R"((.+)-([\d.]+) (UNC|UNF|NPT))")))
        return std::nullopt;
    const double lead = 1 / std::stod(m[2]);
    if (m[3] != "NPT") return Standard{InchSize(m[1]), lead};
    auto pipe = kPipeSizes.find(m[1]);
    if (pipe == kPipeSizes.end()) return std::nullopt;
    return Standard{pipe->second.first, lead, pipe->second.second, 0.8};  // NPT: 0.8 x lead
}

TEST(ShippedThreadDataTest, EveryLineMatchesItsStandard) {
    const std::string bytes =
        test::ReadBytes(std::string(LATHPAD_SHIPPED_DATA_DIR) + "/THREAD.TXT");
    // Each line is read in its own unit: inch lines by an inch machine, metric by a metric one.
    const ThreadTable inch = ParseThreadTable(bytes, false);
    const ThreadTable metric = ParseThreadTable(bytes, true);
    ASSERT_FALSE(inch.damaged);
    ASSERT_FALSE(inch.types.empty());
    for (const std::string& option : inch.options) EXPECT_FALSE(option.empty());

    std::set<std::string> names;
    for (std::size_t i = 0; i < inch.types.size(); ++i) {
        const bool metricLine = inch.types[i].name[0] == 'M';
        const ThreadType& type = metricLine ? metric.types[i] : inch.types[i];
        SCOPED_TRACE(type.name);
        EXPECT_TRUE(names.insert(type.name).second) << "named twice";
        std::optional<Standard> standard = StandardOf(type.name);
        ASSERT_TRUE(standard) << "no standard thread";
        EXPECT_NEAR(type.od, standard->od, 1e-4 * standard->od);
        EXPECT_NEAR(type.lead, standard->lead, 1e-5 * standard->lead);  // seven digits
        EXPECT_NEAR(type.pipe, standard->pipe, 1e-6);
        const double depth = standard->depthPerLead * standard->lead;
        EXPECT_NEAR(type.depths.back(), depth, 0.02 * depth);
        for (std::size_t k = 1; k < type.depths.size(); ++k)
            EXPECT_LT(type.depths[k - 1], type.depths[k]) << "pass " << k + 1;
        EXPECT_GT(type.depths.front(), 0);
    }
    for (const char* name : {"#4-40 UNC", "#4-48 UNF", "1/4-20 UNC", "1-1/2-6 UNC", "1-1/2-12 UNF",
                             "1/16-27 NPT", "2-11.5 NPT", "M3x0.5", "M36x4", "M10x1.25"})
        EXPECT_TRUE(names.count(name)) << name << " missing";
}

}  // namespace
