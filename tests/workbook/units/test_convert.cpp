/*
 * Checks the unit catalogue, the per-quantity factor tables and the text converters against sizes
 * worked out apart from the code. Factor pairs are compared with ratios from PhysicalSizes to a
 * relative tolerance, and chosen pairs are compared exactly. ConvertUnits is checked as a string
 * contract: number formatting, invalid and blank input, overflow, and which calls raise an error
 * prompt. The remaining tests cover the lookups between names, abbreviations, quantities and
 * systems, the standard unit of each system and the unit lists per quantity and system.
 * ScopedPlatform records prompts so tests can assert that one was shown, or that none was.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <set>

#include "support/ScriptedPlatform.h"
#include "workbook/common/NumberText.h"
#include "workbook/common/StringFunc.h"
#include "workbook/units/ConvertFunc.h"
#include "workbook/units/UnitTables.h"

using namespace fundara;
using fundara::test::ScopedPlatform;

namespace {

// Physical size of every unit from independent definitions: lengths in metres, forces in
// newtons (1 ft = 0.3048 m, 1 lbf = 4.4482216152605 N). The kilogram is a kilogram-force: beside
// the other SI units it weighs 9.81 N, beside the US units it is 1 / 0.45359237 pound-force (the
// factors between pounds and kilograms are the mass ratio).
const double kFt = 0.3048, kIn = 0.0254, kLbf = 4.4482216152605, kKgf = 9.81;
// A kilogram-force among the US units: 4.4482216152605 / 0.45359237 is about 9.80665 N, slightly
// less than the 9.81 N used among the SI units.
const double kKgfUS = kLbf / 0.45359237;
const double kPi = 3.14159265358979323846;

// Builds the size of every spelling used in the tables. Lengths get squared, cubed and
// fourth-power forms, and each force gets per-length forms up to the cube and a force-length
// product. For example "kip/ft²" is 1000 x 4.4482216 / 0.3048² = about 47880 N/m². The SI moments
// and pressures, which are spelled differently, are added by hand.
std::map<std::string, double> PhysicalSizes() {
    std::map<std::string, double> s;
    const std::pair<const char*, double> len[] = {
        {"in", kIn}, {"ft", kFt}, {"mm", 1e-3}, {"cm", 1e-2}, {"m", 1}};
    const std::pair<const char*, double> force[] = {
        {"lb", kLbf}, {"kip", 1000 * kLbf}, {"Ton", 2000 * kLbf}, {"kg", kKgf},
        {"N", 1},     {"kN", 1e3},          {"MN", 1e6}};
    for (auto [u, v] : len) {
        s[u] = v;
        s[std::string(u) + "²"] = v * v;
        s[std::string(u) + "³"] = v * v * v;
        s[std::string(u) + "^4"] = v * v * v * v;
    }
    for (auto [f, fv] : force) {
        s[f] = fv;
        for (auto [u, v] : len) {
            const std::string per = std::string(f) + "/" + u;
            s[per] = fv / v;
            s[per + "²"] = fv / (v * v);
            s[per + "³"] = fv / (v * v * v);
            s[std::string(f) + "-" + u] = fv * v;
        }
    }
    s["Nm"] = 1;
    s["kNm"] = 1e3;
    s["MNm"] = 1e6;
    s["Pa"] = 1;
    s["kPa"] = 1e3;
    s["MPa"] = 1e6;
    s["deg"] = kPi / 180;
    s["rad"] = 1;
    return s;
}

// Starts with two entries so that a missing Clear would show in the list, and counts the clears.
struct FakeList : UnitsListControl {
    std::vector<std::string> items{"old entry", "another"};
    int clears = 0;
    void Clear() override {
        ++clears;
        items.clear();
    }
    void AddItem(const std::string& text) override { items.push_back(text); }
};

}  // namespace

TEST(UnitCatalogue, HoldsSeventyFourUnitsWithUniqueNames) {
    const auto& cat = units::Catalogue();
    ASSERT_EQ(cat.size(), 74u);
    // The counts per quantity add up to 5+5+5+7+9+12+12+12+5+2 = 74, matching the catalogue size.
    const int perQuantity[] = {5, 5, 5, 7, 9, 12, 12, 12, 5, 2};
    std::set<std::string> abbrevs, names;
    int count[units::kQuantityCount] = {};
    for (const auto& u : cat) {
        ++count[u.quantity];
        // A name must find its own unit whatever its case.
        EXPECT_TRUE(abbrevs.insert(ToLower(u.abbrev)).second) << u.abbrev;
        // Units whose name equals their abbreviation, like "kip", are checked only once, as
        // abbreviations.
        if (u.name != u.abbrev) {
            EXPECT_TRUE(names.insert(ToLower(u.name)).second) << u.name;
        }
    }
    for (int q = 0; q < units::kQuantityCount; ++q) EXPECT_EQ(count[q], perQuantity[q]) << q;
}

TEST(UnitCatalogue, EveryFactorTableListsItsQuantitysUnits) {
    const char* sheets[] = {"Length",   "Area",    "Volume",     "Force",   "Moment",
                            "Pressure", "Density", "LinearLoad", "Inertia", "Angle"};
    for (int q = 0; q < units::kQuantityCount; ++q) {
        const auto& t = units::Factors(q);
        EXPECT_EQ(t.sheet, sheets[q]);
        std::vector<std::string> fromCatalogue;
        for (const auto& u : units::Catalogue())
            if (u.quantity == q) fromCatalogue.push_back(ToLower(u.abbrev));
        std::vector<std::string> inTable;
        for (const auto& u : t.units) inTable.push_back(ToLower(u));
        // The table's order must match the catalogue's order for the quantity; case is ignored
        // because the two spell some units differently.
        EXPECT_EQ(inTable, fromCatalogue) << t.sheet;
    }
    // The table spells the kilo-newton per metre with a small k, the catalogue with a capital.
    EXPECT_EQ(units::Factors(units::kLinearLoad).units[10], "kN/m");
}

TEST(UnitFactors, AgreeWithPhysicalDefinitions) {
    const auto sizes = PhysicalSizes();
    for (int q = 0; q < units::kQuantityCount; ++q) {
        const auto& t = units::Factors(q);
        for (std::size_t i = 0; i < t.units.size(); ++i) {
            for (std::size_t j = 0; j < t.units.size(); ++j) {
                // At(i, j) is the factor taking a value in unit i to unit j, so the expected value
                // is size(i) / size(j).
                double expected = sizes.at(t.units[i]) / sizes.at(t.units[j]);
                const bool kgI = t.units[i].starts_with("kg"), kgJ = t.units[j].starts_with("kg");
                const int sysI = GetUnitSystem(t.units[i]), sysJ = GetUnitSystem(t.units[j]);
                // When a kg unit meets a US unit, the kilogram counts as about 9.80665 N rather
                // than 9.81. The ratio is scaled by kKgfUS / kKgf (about 0.99966), so kg to lb
                // comes to about 2.20462.
                if (kgI && sysJ == 0) expected *= kKgfUS / kKgf;
                if (kgJ && sysI == 0) expected /= kKgfUS / kKgf;
                // The typed constants carry 6 to 7 significant digits.
                EXPECT_NEAR(t.At(i, j) / expected, 1.0, 2e-6)
                    << t.sheet << ": " << t.units[i] << " -> " << t.units[j];
                // The diagonal must be exactly one, not merely within the tolerance.
                if (i == j) {
                    EXPECT_EQ(t.At(i, j), 1.0);
                }
            }
        }
    }
}

TEST(UnitFactors, TypedAndExactFactorsAreExact) {
    struct Case {
        int q;
        const char* from;
        const char* to;
        double factor;
    };
    const Case cases[] = {
        {units::kLength, "ft", "m", 0.3048},
        {units::kLength, "in", "ft", 1.0 / 12.0},
        {units::kLength, "m", "ft", 1.0 / 0.3048},
        {units::kLength, "cm", "mm", 10},
        {units::kArea, "ft²", "in²", 144},
        {units::kVolume, "ft³", "in³", 1728},
        {units::kInertia, "ft^4", "in^4", 20736},
        {units::kForce, "lb", "N", 4.448222},
        {units::kForce, "N", "lb", 0.224809},  // not the reciprocal of lb -> N
        {units::kForce, "kip", "Ton", 0.5},
        {units::kForce, "kg", "N", 9.81},
        {units::kMoment, "lb-ft", "Nm", 1.355818},
        {units::kMoment, "kip-ft", "Nm", 112.985 * 12},  // 1355.82, not 1000 x 1.355818
        {units::kMoment, "kip-ft", "lb-in", 12000},
        {units::kMoment, "Ton-ft", "kip-in", 24},
        {units::kPressure, "lb/in²", "Pa", 6894.757},
        {units::kPressure, "kip/ft²", "lb/in²", 1000.0 / 144.0},
        {units::kPressure, "kg/cm²", "kPa", 9.81 * 10},
        {units::kLinearLoad, "kip/ft", "lb/in", 1000.0 / 12.0},
        {units::kDensity, "lb/ft³", "kN/m³", 1 / 0.224809 / std::pow(0.3048, 3) / 1000},
        {units::kAngle, "deg", "rad", kPi / 180},
    };
    for (const auto& c : cases) {
        // EXPECT_DOUBLE_EQ allows a few units in the last place, so these checks tolerate rounding
        // in how the factor is computed but not a different constant.
        auto f = ConversionFactor(c.q, c.from, c.to);
        ASSERT_TRUE(f.has_value()) << c.from << " -> " << c.to;
        EXPECT_DOUBLE_EQ(*f, c.factor) << c.from << " -> " << c.to;
    }
    // A to-unit of another quantity gives no factor, and so does quantity 10, one past the last.
    EXPECT_FALSE(ConversionFactor(units::kLength, "ft", "kip"));
    EXPECT_FALSE(ConversionFactor(10, "ft", "m"));
}

// Factors to the last bit, worked out apart from the code in the order of operations of each
// table (typed constants, successive divisions, reciprocals) and, for the ratios that are exact
// by definition, as the nearest double to the true ratio (1 kg = 9.81 N among the SI units).
TEST(UnitFactors, SampleToTheLastDigit) {
    struct Case {
        int q;
        const char* from;
        const char* to;
        double factor;
    };
    const Case cases[] = {
        {units::kPressure, "MPa", "kg/m²", 101936.79918450561},  // 1E6 / 9.81
        {units::kPressure, "kg/m²", "kPa", 0.00981},
        {units::kPressure, "kPa", "kg/cm²", 0.010193679918450561},
        {units::kPressure, "kg/cm²", "kPa", 98.1},
        {units::kDensity, "MN/m³", "kg/m³", 101936.79918450561},
        {units::kDensity, "kg/m³", "MN/m³", 9.81e-06},
        {units::kLinearLoad, "kg/cm", "kN/m", 0.981},
        {units::kLinearLoad, "kg/m", "kN/m", 0.00981},
        {units::kDensity, "lb/ft³", "kN/m³", 0.15708742408661838},
        {units::kDensity, "kip/in³", "kg/cm³", 27.679912517761444},
        {units::kDensity, "kN/m³", "Ton/ft³", 0.003182940982750464},
        {units::kMoment, "kNm", "kip-ft", 0.7375623333333333},
        {units::kMoment, "Ton-ft", "kNm", 2.71164},
        {units::kMoment, "MNm", "Ton-in", 4425.366199052972},
        {units::kLinearLoad, "kip/ft", "kg/m", 1488.1643633299147},
        {units::kPressure, "Ton/ft²", "MPa", 0.09576051388888888},
        {units::kForce, "Ton", "MN", 0.008896444},
        {units::kForce, "MN", "Ton", 112.40446182766958},
        {units::kForce, "kg", "kip", 0.0022046220000000003},  // 2.204622 / 1000
        {units::kInertia, "ft^4", "mm^4", 8630974841.241602},
        {units::kVolume, "m³", "in³", 61023.74409473229},
        {units::kAngle, "rad", "deg", 57.29577951308232},
    };
    for (const auto& c : cases) {
        auto f = ConversionFactor(c.q, c.from, c.to);
        ASSERT_TRUE(f.has_value()) << c.from << " -> " << c.to;
        // Exact equality: any change in the order of the table's operations shows up here.
        EXPECT_EQ(*f, c.factor) << c.from << " -> " << c.to;
    }
}

TEST(ConvertUnits, CasesOfTheContract) {
    ScopedPlatform p;
    struct Case {
        const char* from;
        const char* to;
        const char* value;
        const char* result;
    };
    // The results are formatted to at most 15 significant digits, as in 0.0833333333333333, and
    // switch to E notation for small values, as in 2.54E-09. Equal names give back the value text
    // untouched, even "abc", while different names need a number. Overflow gives an empty text.
    const Case cases[] = {
        {"ft", "m", "10", "3.048"},
        {"in", "ft", "1", "0.0833333333333333"},
        {"lb/in²", "kPa", "4000", "27579.028"},
        {"ft", "ft", "1.50", "1.50"},    // equal names: the text itself
        {"KN/m", "kN/m", "1.5", "1.5"},  // names differing in case convert with factor 1
        {"KIP", "N", "1", "4448.222"},   // factor lookup ignores case
        {"kip-ft", "Nm", "1", "1355.82"},
        {"lb-ft", "Nm", "1", "1.355818"},
        {"lb/in²", "kPa", "1", "6.894757"},
        {"ft", "kip", "1", ""},  // another quantity: no factor
        {"ft", "m", "", ""},
        {"ft", "m", "abc", ""},
        {"ft", "m", "12abc", ""},
        {"ft", "ft", "", ""},
        {"ft", "ft", "abc", "abc"},
        {"ft", "m", " 10 ", "3.048"},  // blanks around the number
        {"ft", "m", "-2.5E1", "-7.62"},
        {"m", "mm", "1E-7", "0.0001"},
        {"mm", "m", "1", "0.001"},
        {"in", "mm", "1E-10", "2.54E-09"},
        {"MN", "lb", "1E308", ""},  // overflow
        {"deg", "rad", "180", "3.14159265358979"},
        {"rad", "deg", "1", "57.2957795130823"},
        {"Ton", "kip", "3", "6"},
        {"kip", "kN", "10", "44.48222"},
        {"MPa", "kg/m²", "1.7", "173292.55861366"},  // 1.7E6 / 9.81, rounded once
    };
    for (const auto& c : cases)
        EXPECT_EQ(ConvertUnits(c.from, c.to, c.value), c.result)
            << c.from << " -> " << c.to << " of '" << c.value << "'";
    // None of these cases, the failing ones included, raises a prompt.
    EXPECT_TRUE(p.prompter.shown.empty());
}

TEST(ConvertUnits, ConvertsThroughTheQuantityOfTheFromUnit) {
    ScopedPlatform p;
    // 150 lb/ft³ in kN/m³, by hand: 150 x 4.448222 N / 0.0283168 m³.
    const double expected = 150 * kLbf / std::pow(kFt, 3) / 1000;
    const std::string got = ConvertUnits("lb/ft³", "kN/m³", "150");
    EXPECT_NEAR(LeadingNumber(got), expected, expected * 1e-6);
    // ConvertUnits picks the converter by the from-unit's quantity, so it matches calling the
    // density converter directly.
    EXPECT_EQ(got, ConvertDensity("lb/ft³", "kN/m³", "150"));
    // A unit of the wrong quantity is not on the converter's table.
    EXPECT_EQ(ConvertLength("lb/ft³", "kN/m³", "150"), "");
    EXPECT_EQ(ConvertForce("kip", "N", "1"), "4448.222");
    EXPECT_EQ(ConvertArea("ft²", "m²", "1"), "0.09290304");
    EXPECT_EQ(ConvertVolume("m³", "cm³", "1"), "1000000");
    EXPECT_EQ(ConvertInertia("in^4", "cm^4", "1"), "41.62314256");
    EXPECT_EQ(ConvertMoment("kNm", "MNm", "2500"), "2.5");
    EXPECT_EQ(ConvertPressure("MPa", "kPa", "2"), "2000");
    EXPECT_EQ(ConvertLinearLoad("kip/ft", "lb/in", "1.2"), "100");
    // Unlike ConvertUnits with equal names, a per-quantity converter parses the value even from a
    // unit to itself, so a non-number gives an empty text.
    EXPECT_EQ(ConvertAngle("rad", "rad", "x"), "");  // a converter always reads the value
    EXPECT_TRUE(p.prompter.shown.empty());
}

TEST(ConvertUnits, UnknownFromUnitShowsTheTypeMessageAndTriesLength) {
    ScopedPlatform p;
    // An unknown from-unit raises one critical prompt with an OK button and yields an empty
    // result.
    EXPECT_EQ(ConvertUnits("furlong", "m", "1"), "");
    ASSERT_EQ(p.prompter.shown.size(), 1u);
    EXPECT_EQ(p.prompter.shown[0].text, "                : furlong");
    EXPECT_EQ(p.prompter.shown[0].title, "Error");
    EXPECT_EQ(p.prompter.shown[0].icon, MsgIcon::Critical);
    EXPECT_EQ(p.prompter.shown[0].buttons, MsgButtons::OK);
}

TEST(UnitLookups, ResultsAndMessages) {
    ScopedPlatform p;
    // GetUnitType returns the quantity index (Force 3, LinearLoad 7, Angle 9) for an abbreviation
    // or a full name, in any case.
    EXPECT_EQ(GetUnitType("kip"), 3);
    EXPECT_EQ(GetUnitType("kilo-newton"), 3);  // a full name, from the second table
    EXPECT_EQ(GetUnitType("KIP"), 3);
    EXPECT_EQ(GetUnitType("rad"), 9);
    EXPECT_EQ(GetUnitType("kN/m"), 7);
    EXPECT_EQ(GetUnitSystem("deg"), 0);
    EXPECT_EQ(GetUnitSystem("rad"), 1);
    EXPECT_EQ(GetUnitSystem("kilo-newton/cu meter"), 1);
    EXPECT_EQ(GetUnitTypeName("foot"), "uLength");
    EXPECT_EQ(GetUnitTypeName("Ton-ft"), "uMoment");
    // GetUnitName goes from abbreviation to name and GetUnitAbbrev back, each ignoring case on its
    // input.
    EXPECT_EQ(GetUnitName("KN/M"), "kilo-newton/meter");
    EXPECT_EQ(GetUnitName("kip"), "kip");
    EXPECT_EQ(GetUnitAbbrev("kilo-newton/meter"), "KN/m");
    EXPECT_EQ(GetUnitAbbrev("Pound/Sq Inch"), "lb/in²");
    EXPECT_TRUE(p.prompter.shown.empty());

    struct Case {
        const char* what;
        std::string got;
        std::string result;
        std::string message;
    };
    std::vector<Case> cases;
    // Each call must raise exactly one new prompt; the returned text and the prompt's message,
    // title and icon are compared.
    auto run = [&](const char* what, auto f, std::string result, std::string message) {
        std::size_t before = p.prompter.shown.size();
        std::string got = f();
        ASSERT_EQ(p.prompter.shown.size(), before + 1) << what;
        EXPECT_EQ(got, result) << what;
        const auto& m = p.prompter.shown.back();
        EXPECT_EQ(m.text, message) << what;
        EXPECT_EQ(m.title, "Error") << what;
        EXPECT_EQ(m.icon, MsgIcon::Critical) << what;
    };
    run(
        "type of empty", [] { return std::to_string(GetUnitType("")); }, "0", "                : ");
    run(
        "type of unknown", [] { return std::to_string(GetUnitType("parsec")); }, "0",
        "                : parsec");
    run(
        "name of empty", [] { return GetUnitName(""); }, "", "Invalid unit name : ");
    // Each lookup accepts only one kind of input: a full name passed to GetUnitName, or an
    // abbreviation passed to GetUnitAbbrev, is an invalid unit name.
    run(
        "name of a full name", [] { return GetUnitName("foot"); }, "", "Invalid unit name : foot");
    run(
        "abbrev of an abbreviation", [] { return GetUnitAbbrev("ft"); }, "",
        "Invalid unit name : ft");
    run(
        "system of unknown", [] { return std::to_string(GetUnitSystem("square in")); }, "0",
        "Invalid unit name : square in");
    // A trailing blank is not trimmed, so "ft " is unknown.
    run(
        "type name of unknown", [] { return GetUnitTypeName("ft "); }, "",
        "Invalid unit name : ft ");
}

TEST(StdUnits, PerSystemAndApproximateKey) {
    struct Case {
        const char* key;
        const char* us;
        const char* si;
    };
    const Case cases[] = {
        {"uLength", "ft", "m"},
        {"uArea", "ft²", "m²"},
        {"uVolume", "ft³", "m³"},
        {"uForce", "kip", "kN"},
        {"uMoment", "kip-ft", "kNm"},
        {"uPressure", "kip/ft²", "kPa"},
        {"uDensity", "kip/ft³", "kN/m³"},
        {"uLinearLoad", "kip/ft", "kN/m"},
        {"uInertia", "ft^4", "m^4"},
        {"uAngle", "rad", "rad"},
        {"ULENGTH", "ft", "m"},   // case ignored
        {"uLengthy", "ft", "m"},  // the last key not greater
        {"", "#N/A", "#N/A"},     // below the first key
    };
    for (const auto& c : cases) {
        EXPECT_EQ(StdUnitOfSystem(c.key, 0), c.us) << c.key;
        EXPECT_EQ(StdUnitOfSystem(c.key, 1), c.si) << c.key;
        // Only systems 0 (US) and 1 (SI) have standard units; any other system gives an empty
        // text.
        EXPECT_EQ(StdUnitOfSystem(c.key, 2), "") << c.key;
        EXPECT_EQ(StdUnitOfSystem(c.key, -1), "") << c.key;
    }
}

TEST(UnitLists, NamesPerQuantityAndSystem) {
    using L = std::vector<std::string>;
    const L us[] = {
        {"inch", "foot"},
        {"square inch", "square foot"},
        {"cubic inch", "cubic foot"},
        {"pound", "kip", "Ton"},
        {"pound-inch", "pound-foot", "kip-inch", "kip-foot", "Ton-inch", "Ton-foot"},
        {"pound/sq inch", "pound/sq foot", "kip/sq inch", "kip/sq foot", "Ton/sq inch",
         "Ton/sq foot"},
        {"pound/cu inch", "pound/cu foot", "kip/cu inch", "kip/cu foot", "Ton/cu inch",
         "Ton/cu foot"},
        {"pound/inch", "pound/foot", "kip/inch", "kip/foot", "Ton/inch", "Ton/foot"},
        {"in^4", "ft^4"},
        {"degree", "radian"},
    };
    const L si[] = {
        {"millimeter", "centimeter", "meter"},
        {"square millimeter", "square centimeter", "square meter"},
        {"cubic millimeter", "cubic centimeter", "cubic meter"},
        {"kilogram", "newton", "kilo-newton", "mega-newton"},
        {"newton-meter", "kilo-newton-meter", "mega-newton-meter"},
        {"kilogram/sq millimeter", "kilogram/sq centimeter", "kilogram/sq meter", "newton/sq meter",
         "kilo-newton/sq meter", "mega-newton/sq meter"},
        {"kilogram/cu millimeter", "kilogram/cu centimeter", "kilogram/cu meter", "newton/cu meter",
         "kilo-newton/cu meter", "mega-newton/cu meter"},
        {"kilogram/millimeter", "kilogram/centimeter", "kilogram/meter", "newton/meter",
         "kilo-newton/meter", "mega-newton/meter"},
        {"mm^4", "cm^4", "m^4"},
        {"degree", "radian"},
    };
    for (int q = 0; q < 10; ++q) {
        EXPECT_EQ(BuildUnitsCollection(q, 0), us[q]) << q;
        EXPECT_EQ(BuildUnitsCollection(q, 1), si[q]) << q;
    }
    // System 2 still yields the angle list, which is the same in both systems, but nothing for any
    // other quantity. Quantities outside 0-9 give an empty list.
    EXPECT_EQ(BuildUnitsCollection(9, 2), us[9]);
    EXPECT_TRUE(BuildUnitsCollection(0, 2).empty());
    EXPECT_TRUE(BuildUnitsCollection(10, 0).empty());
    EXPECT_TRUE(BuildUnitsCollection(-1, 0).empty());

    FakeList list;
    FillUnitsList(list, 3, 1);
    EXPECT_EQ(list.items, si[3]);
    FillUnitsList(list, 9, 0);
    EXPECT_EQ(list.items, us[9]);
    FillUnitsList(list, 4, 7);
    EXPECT_TRUE(list.items.empty());
    // FillUnitsList clears the control on every call, including the one with an unknown system
    // that adds nothing, so three calls make three clears.
    EXPECT_EQ(list.clears, 3);
}
