/*
 * Builds, once, the unit tables that the unit functions look up: a catalogue of units with name,
 * quantity and system, one standard US and SI unit per quantity key, and a square factor table per
 * quantity. Every table is made on first use of T() and kept for the program's life. Length, force
 * and moment are filled by hand, and area, volume and inertia are length factors raised to a
 * power. Pressure, density and linear load share one builder over force per length to the power k.
 * Lookups compare with EqualsNoCase and return the first match in catalogue or table order.
 */
#include "workbook/units/UnitTables.h"

#include <array>
#include <cmath>
#include <numbers>

#include "workbook/common/StringFunc.h"

namespace fundara::units {

namespace {

// Indexed by the quantity constants, so QuantityKey and QuantityOfKey map both ways; the array
// size makes a missing key a compile error.
constexpr std::array<std::string_view, kQuantityCount> kKeys = {
    "uLength",   "uArea",    "uVolume",     "uForce",   "uMoment",
    "uPressure", "uDensity", "uLinearLoad", "uInertia", "uAngle",
};

std::vector<UnitInfo> MakeCatalogue() {
    struct Row {
        const char* abbrev;
        const char* name;
        int quantity;
        int system;
    };
    // The order of rows is the catalogue's order, which decides which unit FindByAbbrev and
    // FindByName return first.
    static const Row rows[] = {
        {"in", "inch", kLength, kUS},
        {"ft", "foot", kLength, kUS},
        {"mm", "millimeter", kLength, kSI},
        {"cm", "centimeter", kLength, kSI},
        {"m", "meter", kLength, kSI},

        {"in²", "square inch", kArea, kUS},
        {"ft²", "square foot", kArea, kUS},
        {"mm²", "square millimeter", kArea, kSI},
        {"cm²", "square centimeter", kArea, kSI},
        {"m²", "square meter", kArea, kSI},

        {"in³", "cubic inch", kVolume, kUS},
        {"ft³", "cubic foot", kVolume, kUS},
        {"mm³", "cubic millimeter", kVolume, kSI},
        {"cm³", "cubic centimeter", kVolume, kSI},
        {"m³", "cubic meter", kVolume, kSI},

        {"lb", "pound", kForce, kUS},
        {"kip", "kip", kForce, kUS},
        {"Ton", "Ton", kForce, kUS},
        {"kg", "kilogram", kForce, kSI},
        {"N", "newton", kForce, kSI},
        {"kN", "kilo-newton", kForce, kSI},
        {"MN", "mega-newton", kForce, kSI},

        {"lb-in", "pound-inch", kMoment, kUS},
        {"lb-ft", "pound-foot", kMoment, kUS},
        {"kip-in", "kip-inch", kMoment, kUS},
        {"kip-ft", "kip-foot", kMoment, kUS},
        {"Ton-in", "Ton-inch", kMoment, kUS},
        {"Ton-ft", "Ton-foot", kMoment, kUS},
        {"Nm", "newton-meter", kMoment, kSI},
        {"kNm", "kilo-newton-meter", kMoment, kSI},
        {"MNm", "mega-newton-meter", kMoment, kSI},

        {"lb/in²", "pound/sq inch", kPressure, kUS},
        {"lb/ft²", "pound/sq foot", kPressure, kUS},
        {"kip/in²", "kip/sq inch", kPressure, kUS},
        {"kip/ft²", "kip/sq foot", kPressure, kUS},
        {"Ton/in²", "Ton/sq inch", kPressure, kUS},
        {"Ton/ft²", "Ton/sq foot", kPressure, kUS},
        {"kg/mm²", "kilogram/sq millimeter", kPressure, kSI},
        {"kg/cm²", "kilogram/sq centimeter", kPressure, kSI},
        {"kg/m²", "kilogram/sq meter", kPressure, kSI},
        {"Pa", "newton/sq meter", kPressure, kSI},
        {"kPa", "kilo-newton/sq meter", kPressure, kSI},
        {"MPa", "mega-newton/sq meter", kPressure, kSI},

        {"lb/in³", "pound/cu inch", kDensity, kUS},
        {"lb/ft³", "pound/cu foot", kDensity, kUS},
        {"kip/in³", "kip/cu inch", kDensity, kUS},
        {"kip/ft³", "kip/cu foot", kDensity, kUS},
        {"Ton/in³", "Ton/cu inch", kDensity, kUS},
        {"Ton/ft³", "Ton/cu foot", kDensity, kUS},
        {"kg/mm³", "kilogram/cu millimeter", kDensity, kSI},
        {"kg/cm³", "kilogram/cu centimeter", kDensity, kSI},
        {"kg/m³", "kilogram/cu meter", kDensity, kSI},
        {"N/m³", "newton/cu meter", kDensity, kSI},
        {"kN/m³", "kilo-newton/cu meter", kDensity, kSI},
        {"MN/m³", "mega-newton/cu meter", kDensity, kSI},

        {"lb/in", "pound/inch", kLinearLoad, kUS},
        {"lb/ft", "pound/foot", kLinearLoad, kUS},
        {"kip/in", "kip/inch", kLinearLoad, kUS},
        {"kip/ft", "kip/foot", kLinearLoad, kUS},
        {"Ton/in", "Ton/inch", kLinearLoad, kUS},
        {"Ton/ft", "Ton/foot", kLinearLoad, kUS},
        {"kg/mm", "kilogram/millimeter", kLinearLoad, kSI},
        {"kg/cm", "kilogram/centimeter", kLinearLoad, kSI},
        {"kg/m", "kilogram/meter", kLinearLoad, kSI},
        {"N/m", "newton/meter", kLinearLoad, kSI},
        {"KN/m", "kilo-newton/meter", kLinearLoad, kSI},
        {"MN/m", "mega-newton/meter", kLinearLoad, kSI},

        {"in^4", "in^4", kInertia, kUS},
        {"ft^4", "ft^4", kInertia, kUS},
        {"mm^4", "mm^4", kInertia, kSI},
        {"cm^4", "cm^4", kInertia, kSI},
        {"m^4", "m^4", kInertia, kSI},

        {"deg", "degree", kAngle, kUS},
        {"rad", "radian", kAngle, kSI},
    };
    std::vector<UnitInfo> out;
    // Copies the rows into UnitInfo entries in the same order.
    for (const Row& r : rows) out.push_back({r.abbrev, r.name, r.quantity, r.system});
    return out;
}

// A square table filled in place; every diagonal factor is 1.
struct Builder {
    // factors holds one row per "from" unit, stored row by row. With 5 units, f(1,3) is element
    // 1*5+3 = 8.
    FactorTable t;
    Builder(std::string sheet, std::vector<std::string> units) {
        t.sheet = std::move(sheet);
        t.units = std::move(units);
        // Every pair starts at 0.0, so any pair a builder never sets has a factor of zero.
        t.factors.assign(t.units.size() * t.units.size(), 0.0);
        // Each unit converts to itself with factor 1.
        for (std::size_t i = 0; i < t.units.size(); ++i) f(i, i) = 1.0;
    }
    double& f(std::size_t from, std::size_t to) { return t.factors[from * t.units.size() + to]; }
};

FactorTable MakeLength() {
    enum { in, ft, mm, cm, m };
    Builder b("Length", {"in", "ft", "mm", "cm", "m"});
    // Each factor multiplies a value in the row unit to give the column unit: 1 in is 1/12 ft, and
    // 1 ft is 12 in.
    b.f(in, ft) = 1.0 / 12.0;
    b.f(ft, in) = 12.0;
    b.f(in, mm) = 25.4;
    b.f(in, cm) = 2.54;
    b.f(in, m) = 0.0254;
    b.f(ft, mm) = 304.8;
    b.f(ft, cm) = 30.48;
    b.f(ft, m) = 0.3048;
    for (int us : {in, ft})
        for (int si : {mm, cm, m}) b.f(si, us) = 1.0 / b.f(us, si);
    // The SI units among themselves are exact powers of ten.
    b.f(mm, cm) = 0.1;
    b.f(mm, m) = 0.001;
    b.f(cm, mm) = 10.0;
    b.f(cm, m) = 0.01;
    b.f(m, mm) = 1000.0;
    b.f(m, cm) = 100.0;
    return b.t;
}

// Area, volume and inertia: the length factors to the power k.
FactorTable MakePowerOfLength(const FactorTable& length, std::string sheet, const char* suffix,
                              int k) {
    std::vector<std::string> units;
    // "in" with suffix "²" gives "in²"; the units keep the length table's order.
    for (const auto& u : length.units) units.push_back(u + suffix);
    Builder b(std::move(sheet), std::move(units));
    for (std::size_t i = 0; i < length.units.size(); ++i)
        for (std::size_t j = 0; j < length.units.size(); ++j)
            b.f(i, j) = std::pow(length.At(i, j), k);
    return b.t;
}

FactorTable MakeAngle() {
    Builder b("Angle", {"deg", "rad"});
    // deg to rad is π/180 ≈ 0.0174533, and rad to deg is its reciprocal, ≈ 57.2958.
    b.f(0, 1) = std::numbers::pi / 180.0;
    b.f(1, 0) = 1.0 / (std::numbers::pi / 180.0);
    return b.t;
}

FactorTable MakeForce() {
    enum { lb, kip, Ton, kg, N, kN, MN };
    Builder b("Force", {"lb", "kip", "Ton", "kg", "N", "kN", "MN"});
    // The four SI units, used below to fill whole rows.
    const int si[] = {kg, N, kN, MN};
    b.f(lb, kip) = 1.0 / 1000.0;
    b.f(lb, Ton) = 1.0 / 2000.0;
    // The lb row gives the base factors for the US-to-SI conversions; the kip and Ton rows are
    // scaled from it.
    b.f(lb, kg) = 0.453592;
    b.f(lb, N) = 4.448222;
    b.f(lb, kN) = 4.448222 / 1000.0;
    b.f(lb, MN) = 4.448222 / 1000.0 / 1000.0;

    b.f(kip, lb) = 1000.0;
    b.f(kip, Ton) = 1.0 / 2.0;
    // A kip is 1000 lb, so kip to N is 4.448222 × 1000 = 4448.222.
    for (int x : si) b.f(kip, x) = b.f(lb, x) * 1000.0;

    b.f(Ton, lb) = 2000.0;
    b.f(Ton, kip) = 1.0 / b.f(kip, Ton);
    // A Ton is 2 kip here, so Ton to N is 8896.444.
    for (int x : si) b.f(Ton, x) = b.f(kip, x) * 2.0;

    b.f(kg, lb) = 2.204622;
    b.f(kg, kip) = 2.204622 / 1000.0;
    // kg is treated as a force through g = 9.81: 1 kg gives 9.81 N.
    b.f(kg, N) = 9.81;
    b.f(kg, kN) = 9.81 / 1000.0;
    b.f(kg, MN) = 9.81 / 1000.0 / 1000.0;

    b.f(N, lb) = 0.224809;
    b.f(N, kip) = 0.224809 / 1000.0;
    b.f(N, kg) = 1.0 / 9.81;
    b.f(N, kN) = 1.0 / 1000.0;
    b.f(N, MN) = 1.0 / 1000000.0;

    b.f(kN, lb) = 0.224809 * 1000.0;
    b.f(kN, kip) = 0.224809;
    b.f(kN, kg) = 1000.0 / 9.81;
    b.f(kN, N) = 1000.0;
    b.f(kN, MN) = 0.001;

    b.f(MN, lb) = b.f(kN, lb) * 1000.0;
    b.f(MN, kip) = b.f(kN, kip) * 1000.0;
    b.f(MN, kg) = 1000000.0 / 9.81;
    b.f(MN, N) = 1000000.0;
    b.f(MN, kN) = 1000.0;

    // The SI-to-Ton factors are left out of the rows above and come last, as reciprocals of the
    // Ton row now complete.
    for (int x : si) b.f(x, Ton) = 1.0 / b.f(Ton, x);
    return b.t;
}

FactorTable MakeMoment() {
    enum { lbin, lbft, kipin, kipft, Tonin, Tonft, Nm, kNm, MNm };
    Builder b("Moment",
              {"lb-in", "lb-ft", "kip-in", "kip-ft", "Ton-in", "Ton-ft", "Nm", "kNm", "MNm"});
    // US units in lb-in, SI units in Nm: the exact ratios within each system.
    const double us[] = {1, 12, 1000, 12000, 2000, 24000};
    // Sizes in Nm, so kNm to Nm is 1000 and Nm to MNm is 1/1000000.
    const double si[] = {1, 1000, 1000000};
    for (int i = lbin; i <= Tonft; ++i)
        for (int j = lbin; j <= Tonft; ++j)
            if (i != j) b.f(i, j) = us[i] / us[j];
    for (int i = Nm; i <= MNm; ++i)
        for (int j = Nm; j <= MNm; ++j)
            if (i != j) b.f(i, j) = si[i - Nm] / si[j - Nm];

    b.f(lbin, Nm) = 0.112985;
    b.f(lbft, Nm) = 1.355818;
    b.f(kipin, Nm) = 112.985;
    b.f(kipft, Nm) = 112.985 * 12.0;
    // The Ton rows double the kip rows, the same Ton = 2 kip used for force.
    b.f(Tonin, Nm) = b.f(kipin, Nm) * 2.0;
    b.f(Tonft, Nm) = b.f(kipft, Nm) * 2.0;
    for (int u = lbin; u <= Tonft; ++u) {
        // Each US row's kNm and MNm factors come from its Nm factor, so all three stay consistent.
        b.f(u, kNm) = b.f(u, Nm) / 1000.0;
        b.f(u, MNm) = b.f(u, Nm) / 1000.0 / 1000.0;
    }

    b.f(Nm, lbin) = 8.850748;
    b.f(Nm, lbft) = 8.850748 / 12.0;
    b.f(Nm, kipin) = 8.850748 / 1000.0;
    b.f(Nm, kipft) = b.f(Nm, lbft) / 1000.0;
    // The loop covers only lb-in to kip-ft; the SI-to-Ton factors are set next as reciprocals of
    // the Ton rows.
    for (int u = lbin; u <= kipft; ++u) {
        b.f(kNm, u) = b.f(Nm, u) * 1000.0;
        b.f(MNm, u) = b.f(kNm, u) * 1000.0;
    }
    for (int x = Nm; x <= MNm; ++x) {
        b.f(x, Tonin) = 1.0 / b.f(Tonin, x);
        b.f(x, Tonft) = 1.0 / b.f(Tonft, x);
    }
    return b.t;
}

// Force per length to the power k: pressure (k = 2), density (3) and linear load (1).
FactorTable MakeForcePerLength(std::string sheet, int k) {
    enum { lbin, lbft, kipin, kipft, Tonin, Tonft, kgmm, kgcm, kgm, N, kN, MN };
    // The exponent sets the unit suffix: k = 2 gives "lb/in²", k = 3 gives "lb/in³", and k = 1
    // gives "lb/in".
    const char* sup = k == 2 ? "²" : k == 3 ? "³" : "";
    auto per = [&](const char* force, const char* length) {
        return std::string(force) + "/" + length + sup;
    };
    std::vector<std::string> units = {per("lb", "in"),  per("lb", "ft"),  per("kip", "in"),
                                      per("kip", "ft"), per("Ton", "in"), per("Ton", "ft"),
                                      per("kg", "mm"),  per("kg", "cm"),  per("kg", "m")};
    if (k == 2) {
        // For pressure the last three units are Pa, kPa and MPa, but they keep the indices N, kN
        // and MN, so the code below serves every k.
        units.insert(units.end(), {"Pa", "kPa", "MPa"});
    } else {
        units.insert(units.end(), {per("N", "m"), per("kN", "m"), per("MN", "m")});
    }
    Builder b(std::move(sheet), std::move(units));
    // One lb/in^k is 12^k lb/ft^k. For pressure r = 144, so 1 lb/in² = 144 lb/ft².
    const double r = std::pow(12.0, k);

    // The lb rows.
    b.f(lbin, lbft) = r;
    b.f(lbin, kipin) = 1.0 / 1000.0;
    b.f(lbin, kipft) = r / 1000.0;
    b.f(lbin, Tonin) = 1.0 / 2000.0;
    b.f(lbin, Tonft) = r / 2000.0;
    // lb becomes kg by dividing by 2.204622, and in^k becomes mm^k by dividing by 25.4^k. For k =
    // 2, 1 lb/in² ≈ 0.453592/645.16 ≈ 0.000703 kg/mm².
    b.f(lbin, kgmm) = 1.0 / 2.204622 / std::pow(25.4, k);
    b.f(lbin, kgcm) = 1.0 / 2.204622 / std::pow(2.54, k);
    b.f(lbin, kgm) = 1.0 / 2.204622 / std::pow(0.0254, k);
    b.f(lbft, lbin) = 1.0 / r;
    b.f(lbft, kipin) = 1.0 / 1000.0 / r;
    b.f(lbft, kipft) = 1.0 / 1000.0;
    b.f(lbft, Tonin) = 1.0 / 2000.0 / r;
    b.f(lbft, Tonft) = 1.0 / 2000.0;
    b.f(lbft, kgmm) = 1.0 / 2.204622 / std::pow(304.8, k);
    b.f(lbft, kgcm) = 1.0 / 2.204622 / std::pow(30.48, k);
    b.f(lbft, kgm) = 1.0 / 2.204622 / std::pow(0.3048, k);
    // The lb-to-N factors come from a separate constant for each k, not from one formula.
    if (k == 2) {
        b.f(lbin, N) = 6894.757;
        b.f(lbft, N) = 6894.757 / 144.0;
    } else if (k == 3) {
        b.f(lbin, N) = 6894.757 / 0.0254;
        b.f(lbft, N) = 1.0 / 0.224809 / std::pow(0.3048, 3);
    } else {
        b.f(lbin, N) = 1.0 / 0.224809 / 0.0254;
        b.f(lbft, N) = 1.0 / 0.224809 / 0.3048;
    }
    // The kN and MN columns of the lb rows follow from their N column.
    for (int u : {lbin, lbft}) {
        b.f(u, kN) = b.f(u, N) / 1000.0;
        b.f(u, MN) = b.f(u, N) / 1000.0 / 1000.0;
    }

    // The kip and Ton rows: exact ratios among the US units, SI factors from the lb rows.
    const long long force[] = {1, 1, 1000, 1000, 2000, 2000};
    const long long area[] = {1, static_cast<long long>(r), 1, static_cast<long long>(r),
                              1, static_cast<long long>(r)};
    // Only the kip and Ton rows are set here; the lb rows were filled above and keep their values.
    for (int i = kipin; i <= Tonft; ++i)
        for (int j = lbin; j <= Tonft; ++j)
            if (i != j)
                b.f(i, j) = static_cast<double>(force[i] * area[j]) /
                            static_cast<double>(area[i] * force[j]);
    // Each kip row is its lb row times 1000, and each Ton row is its kip row times 2, towards
    // every SI unit.
    for (int x = kgmm; x <= MN; ++x) {
        b.f(kipin, x) = b.f(lbin, x) * 1000.0;
        b.f(kipft, x) = b.f(lbft, x) * 1000.0;
        b.f(Tonin, x) = b.f(kipin, x) * 2.0;
        b.f(Tonft, x) = b.f(kipft, x) * 2.0;
    }

    // The SI rows: reciprocals towards the US units, exact ratios (1 kg = 9.81 N) among themselves.
    for (int x = kgmm; x <= MN; ++x)
        for (int u = lbin; u <= Tonft; ++u) b.f(x, u) = 1.0 / b.f(u, x);
    // Each SI unit's size in N/m^k as a fraction of whole numbers (1 kg = 981/100 N), so that
    // every ratio is one division of exact whole numbers, rounded once.
    struct Size {
        long long num;
        long long den;
    };
    // Powers of ten up to 1000^k fit in long long for k ≤ 3: the largest size, 981 × 10^9, is well
    // within range.
    const long long p10 = k == 1 ? 10 : k == 2 ? 100 : 1000;  // 10^k
    const long long p100 = p10 * p10;                         // 100^k
    const long long p1000 = p100 * p10;                       // 1000^k
    // The sizes in N/m^k are: kg/mm^k = 9.81·1000^k, kg/cm^k = 9.81·100^k, kg/m^k = 9.81, then 1,
    // 1000 and 1000000. For k = 2, kg/cm² to kPa is 981·10000 / (100·1000) = 98.1.
    const Size size[] = {{981 * p1000, 100}, {981 * p100, 100}, {981, 100}, {1, 1},
                         {1000, 1},          {1000000, 1}};
    for (int i = kgmm; i <= MN; ++i) {
        for (int j = kgmm; j <= MN; ++j) {
            if (i == j) continue;
            const Size& a = size[i - kgmm];
            const Size& c = size[j - kgmm];
            // One division of two whole-number products, so each SI ratio is rounded only once.
            b.f(i, j) = static_cast<double>(a.num * c.den) / static_cast<double>(a.den * c.num);
        }
    }
    return b.t;
}

struct Tables {
    std::vector<UnitInfo> catalogue = MakeCatalogue();
    // One row per quantity key, in key order, giving one US and one SI unit: length gives ft and
    // m, force gives kip and kN.
    std::vector<StdUnitRow> std = {
        {"uAngle", "rad", "rad"},          {"uArea", "ft²", "m²"},
        {"uDensity", "kip/ft³", "kN/m³"},  {"uForce", "kip", "kN"},
        {"uInertia", "ft^4", "m^4"},       {"uLength", "ft", "m"},
        {"uLinearLoad", "kip/ft", "kN/m"}, {"uMoment", "kip-ft", "kNm"},
        {"uPressure", "kip/ft²", "kPa"},   {"uVolume", "ft³", "m³"},
    };
    std::array<FactorTable, kQuantityCount> factors;
    // Area, volume and inertia are built from the length table, so length must be filled first.
    Tables() {
        factors[kLength] = MakeLength();
        factors[kArea] = MakePowerOfLength(factors[kLength], "Area", "²", 2);
        factors[kVolume] = MakePowerOfLength(factors[kLength], "Volume", "³", 3);
        factors[kForce] = MakeForce();
        factors[kMoment] = MakeMoment();
        factors[kPressure] = MakeForcePerLength("Pressure", 2);
        factors[kDensity] = MakeForcePerLength("Density", 3);
        factors[kLinearLoad] = MakeForcePerLength("LinearLoad", 1);
        factors[kInertia] = MakePowerOfLength(factors[kLength], "Inertia", "^4", 4);
        factors[kAngle] = MakeAngle();
    }
};

const Tables& T() {
    // A function-local static: built once, on the first call, with thread-safe initialisation, and
    // shared by every lookup after that.
    static const Tables tables;
    return tables;
}

}  // namespace

std::string_view QuantityKey(int quantity) {
    // Outside 0 to kQuantityCount-1 the answer is an empty view.
    if (quantity < 0 || quantity >= kQuantityCount) return {};
    return kKeys[static_cast<std::size_t>(quantity)];
}

int QuantityOfKey(std::string_view key) {
    for (int q = 0; q < kQuantityCount; ++q)
        if (kKeys[static_cast<std::size_t>(q)] == key) return q;
    // -1 for a key not in the list; the comparison is exact, unlike the unit lookups.
    return -1;
}

const std::vector<UnitInfo>& Catalogue() { return T().catalogue; }

const UnitInfo* FindByAbbrev(std::string_view abbrev) {
    for (const UnitInfo& u : T().catalogue)
        if (EqualsNoCase(u.abbrev, abbrev)) return &u;
    return nullptr;
}

const UnitInfo* FindByName(std::string_view name) {
    for (const UnitInfo& u : T().catalogue)
        if (EqualsNoCase(u.name, name)) return &u;
    return nullptr;
}

const std::vector<StdUnitRow>& StdUnits() { return T().std; }

int FactorTable::IndexOf(std::string_view unit) const {
    // The unit's position in the table's units, which is also its row and column in factors; -1
    // when absent.
    for (std::size_t i = 0; i < units.size(); ++i)
        if (EqualsNoCase(units[i], unit)) return static_cast<int>(i);
    return -1;
}

const FactorTable& Factors(int quantity) {
    // at() throws std::out_of_range for a quantity outside the array, instead of reading past it.
    return T().factors.at(static_cast<std::size_t>(quantity));
}

}  // namespace fundara::units
