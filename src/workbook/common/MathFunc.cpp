/*
 * Small numeric helpers: bit flags on 32-bit integers, interval tests, tolerance comparison,
 * linear interpolation, a ceiling, vector extremes and a tiny random offset. SetBit, ClearBit and
 * IsBitSet all turn a bit number into a mask through BitValue. SmallRandom and SeedSmallRandom
 * share one generator, which is created lazily and can be seeded before first use.
 */
#include "workbook/common/MathFunc.h"

#include <chrono>
#include <cmath>
#include <limits>
#include <optional>
#include <random>

#include "workbook/common/Error.h"

namespace fundara {

namespace {
// Bit numbers outside 1..32 give a mask of 0, so SetBit and ClearBit leave flags unchanged and
// IsBitSet returns false; bit 32 gives 0x80000000. The work is done on unsigned values so the top
// bit can be set without a signed shift.
std::uint32_t BitValue(int bit) { return bit >= 1 && bit <= 32 ? (1u << (bit - 1)) : 0u; }
}  // namespace

void SetBit(std::int32_t& flags, int bit) {
    flags = static_cast<std::int32_t>(static_cast<std::uint32_t>(flags) | BitValue(bit));
}

void ClearBit(std::int32_t& flags, int bit) {
    flags = static_cast<std::int32_t>(static_cast<std::uint32_t>(flags) & ~BitValue(bit));
}

bool IsBitSet(std::int32_t flags, int bit) {
    std::uint32_t v = BitValue(bit);
    return v != 0 && (static_cast<std::uint32_t>(flags) & v) == v;
}

// True maps to -1 (all bits set), not 1.
int BoolToInt(bool b) { return b ? -1 : 0; }

bool InInterval(double x, double a, double b, std::string_view brackets) {
    if (brackets == "()") return a < x && x < b;
    if (brackets == "[]") return a <= x && x <= b;
    if (brackets == "(]") return a < x && x <= b;
    if (brackets == "[)") return a <= x && x < b;
    return false;
}

bool ApproxEqual(double a, double b) { return std::fabs(b - a) < 1E-05; }

double Interpolate(double a, double b, double length, double x) {
    if (length == 0) return 0.0;
    // A zero start is replaced by a tiny nonzero value so that b / a can be formed; with a = 2, b
    // = 6, length = 4 and x = 1: ((3 - 1) * 1 / 4 + 1) * 2 = 3.
    if (a == 0) a = 1.7976931348623E-100;
    double r = ((b / a - 1) * x / length + 1) * a;
    if (std::isfinite(r)) return r;
    // The ratio of the ends overflows (an end near zero, a subnormal one, against a larger
    // one): the same line weighted from both ends.
    const double t = x / length;
    r = a * (1 - t) + b * t;
    return std::isfinite(r) ? r : 0.0;
}

double RoundUp(double x) {
    double f = std::floor(x);
    return f == x ? x : f + 1;
}

double MaxValue(const std::vector<double>& values) {
    // An empty vector returns this starting value, close to the most negative double.
    double m = -1.7976931348623E+308;
    for (double v : values)
        if (v > m) m = v;
    return m;
}

double MinValue(const std::vector<double>& values) {
    double m = 1.7976931348623E+308;
    for (double v : values)
        if (v < m) m = v;
    return m;
}

int MaxInt(const std::vector<std::int16_t>& values) {
    // An empty vector returns -32768.
    int m = -32768;
    for (auto v : values)
        if (v > m) m = v;
    return m;
}

std::int16_t MaxLong(const std::vector<std::int32_t>& values) {
    // An empty vector, or one whose values are all below -32767, returns -32767.
    std::int32_t m = -32767;
    for (auto v : values)
        if (v > m) m = v;
    if (m > 32767) throw FundaraError("Overflow", ErrorKind::BadInput);
    return static_cast<std::int16_t>(m);
}

namespace {
std::optional<std::mt19937_64>& Generator() {
    // The generator stays empty until SeedSmallRandom or the first SmallRandom call fills it.
    static std::optional<std::mt19937_64> g;
    return g;
}
}  // namespace

void SeedSmallRandom(std::uint64_t seed) { Generator().emplace(seed); }

double SmallRandom() {
    auto& g = Generator();
    // Without an earlier seed, the first call seeds the generator from the steady clock, so runs
    // differ.
    if (!g)
        g.emplace(static_cast<std::uint64_t>(
            std::chrono::steady_clock::now().time_since_epoch().count()));
    double r = std::uniform_real_distribution<double>(0.0, 1.0)(*g);
    // The distribution may round up to its upper bound; keep the result below 0.0001.
    if (r >= 1.0) r = std::nextafter(1.0, 0.0);
    // Scales [0, 1) down to [0, 0.0001); r = 0.5 gives 0.00005.
    return r / 10000.0;
}

}  // namespace fundara
