/*
 * ParseNumber, LeadingNumber and NumToText are compared with strtod_l and strtold_l in a "C"
 * locale, using fixed cases at the edges of the double range, 20000 generated texts, and round
 * trips of random finite doubles. A text that strtod sends to infinity is read by ParseNumber as
 * the largest double when its long double value is below that of "1.79769313486232E+308" (the
 * largest double's own text), and is refused above it. LeadingNumber gives plus or minus the
 * largest double in both cases.
 */
#include <gtest/gtest.h>

#include <locale.h>
#include <bit>
#include <cerrno>
#include <cfloat>
#include <clocale>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <limits>
#include <optional>
#include <random>
#include <string>

#include "workbook/common/NumberText.h"

// The number text against the C library's own reader, strtod in the "C" locale: the reference
// for what a decimal text denotes.

using namespace fundara;

namespace {

constexpr double kMax = std::numeric_limits<double>::max();

// It owns a "C" locale handle, freed in the destructor, so the reads do not depend on the process
// locale.
struct CReader {
    locale_t c = newlocale(LC_ALL_MASK, "C", nullptr);
    ~CReader() { freelocale(c); }
    // strtod's value and whether it consumed the whole text.
    double Read(const std::string& s, bool& whole) const {
        char* end = nullptr;
        double v = strtod_l(s.c_str(), &end, c);
        // whole is true only when strtod stopped at the text's end. Every generated text is a
        // complete number, which is asserted later.
        whole = end == s.c_str() + s.size();
        return v;
    }
    long double ReadLong(const std::string& s) const { return strtold_l(s.c_str(), nullptr, c); }
};

bool SameDouble(double a, double b) {
    return std::bit_cast<std::uint64_t>(a) == std::bit_cast<std::uint64_t>(b);
}

std::string Zeros(int n) { return std::string(static_cast<std::size_t>(n), '0'); }

// A decimal text of the number grammar: every part drawn from what breaks parsers (long runs of
// zeros, long mantissas, exponents near and far past the double range).
std::string RandomNumberText(std::mt19937_64& rng) {
    auto pick = [&](int n) { return static_cast<int>(rng() % static_cast<std::uint64_t>(n)); };
    auto digits = [&](int n) {
        std::string s;
        for (int i = 0; i < n; ++i) s.push_back(static_cast<char>('0' + pick(10)));
        return s;
    };
    // The lengths fall into five classes: empty, 1 to 3, 1 to 17, 18 to 57, and 300 to 799 digits.
    auto length = [&] {
        switch (pick(5)) {
        case 0: return 0;
        case 1: return 1 + pick(3);
        case 2: return 1 + pick(17);
        case 3: return 18 + pick(40);
        default: return 300 + pick(500);
        }
    };
    std::string s;
    if (pick(3) == 0) s += pick(2) ? "-" : "+";
    std::string ip = digits(length());
    // This is a power of ten one digit longer, for example "4821" becoming "10000".
    if (pick(4) == 0 && !ip.empty()) ip = "1" + Zeros(static_cast<int>(ip.size()));
    std::string fp = digits(length());
    // Up to 499 zeros go before the fraction digits, giving tiny values written long.
    if (pick(4) == 0) fp = Zeros(pick(500)) + fp;
    // At least one digit is kept, so a sign or a point never stands alone.
    if (ip.empty() && fp.empty()) ip = digits(1);
    s += ip;
    // A point may come with no fraction digits, as in "12.".
    if (!fp.empty() || pick(4) == 0) s += "." + fp;
    if (pick(3) != 0) {
        s += pick(2) ? "e" : "E";
        if (pick(2)) s += pick(2) ? "-" : "+";
        int e;
        // The exponent classes are 0 to 19, 290 to 339, 300 to 899, and 0 to 99999.
        switch (pick(4)) {
        case 0: e = pick(20); break;
        case 1: e = 290 + pick(50); break;
        case 2: e = 300 + pick(600); break;
        default: e = pick(100000); break;
        }
        s += std::to_string(e);
    }
    return s;
}

}  // namespace

TEST(NumberTextRange, LongMantissasAndFractionsReadAsTheirValue) {
    const std::string bigMantissa = "1" + Zeros(400) + "e-10";  // 1E+390
    const std::string tinyFraction = "0." + Zeros(400) + "1";   // 1E-401
    EXPECT_FALSE(ParseNumber(bigMantissa));
    EXPECT_EQ(LeadingNumber(bigMantissa), kMax);
    EXPECT_EQ(LeadingNumber("-" + bigMantissa), -kMax);
    EXPECT_EQ(ParseNumber(tinyFraction), 0.0);
    EXPECT_EQ(ParseNumber("1e-401"), 0.0);
    EXPECT_EQ(LeadingNumber(tinyFraction), 0.0);
    EXPECT_EQ(LeadingNumber("1e-401"), 0.0);
    // Written long but well inside the range.
    EXPECT_EQ(ParseNumber("1" + Zeros(400) + "e-400"), 1.0);
    EXPECT_EQ(ParseNumber("0." + Zeros(400) + "25e401"), 2.5);
    EXPECT_EQ(LeadingNumber("0." + Zeros(400) + "25e401x"), 2.5);
    // Exponents far past any counter.
    EXPECT_EQ(ParseNumber("0e99999999999999999999"), 0.0);
    EXPECT_EQ(ParseNumber("1e-99999999999999999999"), 0.0);
    EXPECT_FALSE(ParseNumber("1e99999999999999999999"));
    EXPECT_EQ(LeadingNumber("-1e99999999999999999999"), -kMax);
}

// The largest double is 1.7976931348623157E+308, so its 15-digit text rounds above it, yet it must
// still read back as the largest.
TEST(NumberTextRange, LargestNumbersReadBack) {
    EXPECT_EQ(NumToText(kMax), "1.79769313486232E+308");
    EXPECT_EQ(ParseNumber("1.79769313486232E+308"), kMax);
    EXPECT_EQ(ParseNumber("-1.79769313486232E+308"), -kMax);
    EXPECT_EQ(ParseNumber("179769313486232" + Zeros(294)), kMax);
    EXPECT_EQ(LeadingNumber("1.79769313486232E+308"), kMax);
    // The next double down prints the same 15-digit text, so it too reads back as the largest,
    // with the sign of v.
    for (double v : {kMax, std::nextafter(kMax, 0.0), -kMax}) {
        auto back = ParseNumber(NumToText(v));
        ASSERT_TRUE(back) << NumToText(v);
        EXPECT_EQ(*back, std::copysign(kMax, v));
    }
    // Truly beyond the largest double: refused, however little.
    for (const char* t :
         {"1.797693134862321E+308", "1.7976931348623200001E+308", "1.8E+308", "1E+309"})
        EXPECT_FALSE(ParseNumber(t)) << t;
    // Below the rounding boundary of the largest double the value itself is finite.
    EXPECT_EQ(ParseNumber("1.7976931348623158E+308"), kMax);
}

TEST(NumberTextRange, ParseAgreesWithStrtodOverGeneratedTexts) {
    CReader c;
    // This value marks the line between clamping to the largest double and refusing.
    const long double limit = c.ReadLong("1.79769313486232e308");
    std::mt19937_64 rng(28);
    for (int i = 0; i < 20000; ++i) {
        std::string t = RandomNumberText(rng);
        SCOPED_TRACE(t.substr(0, 120));
        bool whole = false;
        errno = 0;
        double expected = c.Read(t, whole);
        ASSERT_TRUE(whole);
        std::optional<double> got = ParseNumber(t);
        // When strtod overflows, the long double value decides. For example, "1.8E+308" lies above
        // the limit and is refused, while "1.7976931348623158E+308" never gets here, because
        // strtod keeps it finite.
        if (std::isinf(expected)) {
            long double wide = std::fabs(c.ReadLong(t));
            if (wide == limit) continue;  // at the boundary itself: the fixed cases above
            if (wide < limit) {
                ASSERT_TRUE(got);
                EXPECT_EQ(*got, std::copysign(kMax, expected));
            } else {
                EXPECT_FALSE(got);
            }
        } else {
            ASSERT_TRUE(got);
            EXPECT_TRUE(SameDouble(*got, expected)) << *got << " vs " << expected;
        }
        // The same number leading a longer text.
        std::string longer = t + (i % 3 == 0 ? "abc" : i % 3 == 1 ? "e+" : ",5");
        double lead = LeadingNumber(longer);
        double want = std::isinf(expected) ? std::copysign(kMax, expected) : expected;
        // Only an overflowing text lying exactly at the limit is left out.
        if (!std::isinf(expected) || std::fabs(c.ReadLong(t)) != limit) {
            EXPECT_TRUE(SameDouble(lead, want)) << lead << " vs " << want;
        }
    }
}

TEST(NumberTextRange, EveryFiniteDoubleReadsBackFromItsText) {
    CReader c;
    std::mt19937_64 rng(2026);
    std::vector<double> values = {kMax,
                                  -kMax,
                                  DBL_MIN,
                                  -DBL_MIN,
                                  std::numeric_limits<double>::denorm_min(),
                                  std::nextafter(0.0, 1.0) * 3,
                                  1e-320,
                                  1.0,
                                  0.1,
                                  1e15,
                                  1e-5,
                                  std::nextafter(kMax, 0.0),
                                  1.797693134862315e308,
                                  1.797693134862314e308};
    for (int i = 0; i < 100000; ++i) {
        // The bit patterns are random, with NaN and infinities dropped.
        double v = std::bit_cast<double>(rng());
        if (std::isfinite(v)) values.push_back(v);
    }
    for (double v : values) {
        const std::string t = NumToText(v);
        SCOPED_TRACE(t);
        std::optional<double> back = ParseNumber(t);
        ASSERT_TRUE(back);
        bool whole = false;
        double ref = c.Read(t, whole);
        EXPECT_TRUE(whole);
        // The strtod result clamps to the largest double when NumToText's text exceeds it. In the
        // bound, 5.1e-15 of |v| is half a unit in the 15th digit (for 1.0, that is 0.5E-14) plus
        // slack, and two denormal steps cover the subnormals.
        EXPECT_EQ(*back, std::isinf(ref) ? std::copysign(kMax, ref) : ref);
        // 15 significant digits: within half a unit of the 15th digit (whole subnormal steps).
        EXPECT_LE(std::fabs(*back - v), std::max(std::fabs(v) * 5.1e-15, 5e-324 * 2));
    }
}
