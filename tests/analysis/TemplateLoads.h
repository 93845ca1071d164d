#pragma once
// The built-in template's loads by hand, for checking the statics of its solved analyses: the
// point loads as its sheet holds them, its four combinations' factors and the total of a
// combination's loads.
#include <cmath>
#include <cstddef>
#include <map>
#include <string>
#include <vector>

#include "analysis/engine/feEngine.h"
#include "support/TextTables.h"

namespace fundara::test {

// The offset the load build is given in these tests (its source replaced), ft.
inline constexpr double kTemplateLoadOffset = 0.00003;
inline double TemplateLoadOffset() { return kTemplateLoadOffset; }

// A point load of the template: case, Po (kip, up), Mo (kip-ft), x (ft).
struct TemplatePoint {
    const char* name;
    double Po, Mo, x;
};
inline constexpr TemplatePoint kTemplatePoints[] = {
    {"LL4", -3.68, -3.69, 4.25},  {"LL1", -4.76, -3.74, 9.75},  {"DL4", -7.74, -1.38, 4.25},
    {"DL1", -8.61, -1.39, 9.75},  {"WLD4", -19.5, -1.25, 4.25}, {"WLD1", 18.24, -0.54, 9.75},
    {"WLU4", -18.24, 0.54, 4.25}, {"WLU1", 19.5, 1.25, 9.75},
};

// A combination: the factor of each case it includes.
using Factors = std::map<std::string, double>;
inline const Factors kCombination1 = {{"Selfweight", 1}, {"LL4", 1},  {"LL1", 1},  {"DL4", 1},
                                      {"DL1", 1},        {"WLD4", 1}, {"WLD1", 1}, {"WLU4", 1},
                                      {"WLU1", 1},       {"OVER", 1}};
inline const Factors kDlll = {{"Selfweight", 1}, {"LL4", 1.6}, {"LL1", 1.6},
                              {"DL4", 1.2},      {"DL1", 1.2}, {"OVER", 1}};
inline const Factors kDlllwld = {{"Selfweight", 1}, {"LL4", 1},    {"LL1", 1},    {"DL4", 1.2},
                                 {"DL1", 1.2},      {"WLD4", 1.6}, {"WLD1", 1.6}, {"OVER", 1}};
inline const Factors kDlwlu = {{"Selfweight", 1}, {"DL4", 0.9},  {"DL1", 0.9},
                               {"WLU4", 1.6},     {"WLU1", 1.6}, {"OVER", 1}};

// The same cases, each with factor 1.
inline Factors Unfactored(Factors factors) {
    for (auto& [name, f] : factors) f = 1;
    return factors;
}

struct Total {
    double force = 0, moment = 0;  // the moment about x = 0, counterclockwise positive
};

// A combination's loads: the self weight 2 ft x 7 ft x 0.15 kip/ft³ over 14 ft, the point loads,
// the pressure of case OVER, -0.77 kip/ft² x 7 ft between the two load offsets (ft from each
// end).
inline Total TemplateLoads(const Factors& factors, double startOffset = kTemplateLoadOffset,
                           double endOffset = kTemplateLoadOffset) {
    auto factor = [&](const char* name) {
        const auto f = factors.find(name);
        return f == factors.end() ? 0.0 : f->second;
    };
    Total t;
    const double sw = -2 * 7 * 0.15 * 14;
    t.force += factor("Selfweight") * sw;
    t.moment += factor("Selfweight") * sw * 7;
    for (const TemplatePoint& p : kTemplatePoints) {
        t.force += factor(p.name) * p.Po;
        t.moment += factor(p.name) * (p.Po * p.x - p.Mo);
    }
    const double a = startOffset, b = 14 - endOffset;
    const double over = -0.77 * 7 * (b - a);
    t.force += factor("OVER") * over;
    t.moment += factor("OVER") * over * (a + b) / 2;
    return t;
}

// The reactions of an analysis balance the loads (labels: its tables carry the joint column).
inline void ExpectBalance(const feEngine& e, int analysis, const Total& loads, bool labels) {
    SCOPED_TRACE("analysis " + std::to_string(analysis));
    const std::vector<double> x = TableColumn(e.GetX(), 1);
    const std::vector<double> ry = TableColumn(e.Reactions(analysis), labels ? 3 : 2);
    const std::vector<double> rz = TableColumn(e.Reactions(analysis), labels ? 4 : 3);
    ASSERT_EQ(ry.size(), x.size());
    double force = 0, moment = 0;
    for (std::size_t k = 0; k < x.size(); ++k) {
        force += ry[k];
        moment += x[k] * ry[k] + rz[k];
    }
    EXPECT_NEAR(force, -loads.force, 1e-9 * std::fabs(loads.force));
    EXPECT_NEAR(moment, -loads.moment, 1e-9 * std::fabs(loads.moment));
}

}  // namespace fundara::test
