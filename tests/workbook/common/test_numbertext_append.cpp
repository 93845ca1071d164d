// The general text form against the C library's "%.15G" (exact, ties to even), and the value
// that text reads back as against strtod. AppendNumText writes exactly NumToText's text.
#include <gtest/gtest.h>
#include <locale.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <random>
#include <string>

#include "workbook/common/NumberText.h"

using fundara::AppendNumText;
using fundara::NumTextValue;
using fundara::NumToText;

namespace {

locale_t CLocale() {
    static locale_t c = newlocale(LC_ALL_MASK, "C", nullptr);
    return c;
}

std::string PrintfG15(double v) {
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.15G", v);
    return buf;
}

void ExpectSame(double v) {
    std::string out = "x\t";
    AppendNumText(out, v);
    ASSERT_EQ(out, "x\t" + NumToText(v)) << v;
    if (v == 0 || !std::isfinite(v)) return;
    const std::string ref = PrintfG15(v);
    ASSERT_EQ(NumToText(v), ref) << std::hexfloat << v;
    double back = strtod_l(ref.c_str(), nullptr, CLocale());
    // The 15-digit form of the largest double reads as the largest.
    if (std::isinf(back)) back = std::copysign(std::numeric_limits<double>::max(), back);
    ASSERT_EQ(std::bit_cast<std::uint64_t>(NumTextValue(v)), std::bit_cast<std::uint64_t>(back))
        << ref;
}

}  // namespace

TEST(NumberTextAppend, SameTextAsTheCLibrary) {
    const double lim = std::numeric_limits<double>::max();
    for (double v : {1.0,
                     -1.0,
                     0.5,
                     3.0,
                     2.5,
                     -1e-05,
                     1e-05,
                     0.0001,
                     0.00009999999999999999,
                     1e-8,
                     1.00000000000000005e-8,
                     9.99999999999999e-9,
                     1e14,
                     99999999999999.95,
                     99999999999999.97,
                     999999999999999.0,
                     999999999999999.5,
                     999999999999999.4,
                     1e15,
                     1.5e15,
                     123456789012345678.0,
                     0.1 + 0.2,
                     1.0 / 3,
                     -2.0 / 3,
                     0.30000000000000004,
                     1.0000000000000005,  // a tie on the 15th digit in decimal, not in binary
                     2.0000000000000005,
                     0.12345678901234550,
                     9.999999999999995,
                     9.9999999999999953,
                     9.999999999999999e-5,
                     1e100,
                     1e-100,
                     1e-300,
                     4.9e-324,
                     lim,
                     -lim})
        ExpectSame(v);
    for (double v :
         {0.0, -0.0, std::numeric_limits<double>::infinity(),
          -std::numeric_limits<double>::infinity(), std::numeric_limits<double>::quiet_NaN()})
        ExpectSame(v);
    EXPECT_EQ(NumToText(-0.0), "0");
    EXPECT_EQ(std::bit_cast<std::uint64_t>(NumTextValue(-0.0)), 0u);

    std::mt19937_64 rng(42);
    for (int i = 0; i < 50000; ++i) {  // any bit pattern
        const double v = std::bit_cast<double>(rng());
        ExpectSame(v);
    }
    std::uniform_real_distribution<double> mant(-10, 10);
    std::uniform_int_distribution<int> exp(-10, 17);
    for (int i = 0; i < 200000; ++i) {  // the magnitudes of loads and results, edges included
        const double v = mant(rng) * std::pow(10.0, exp(rng));
        ExpectSame(v);
        ExpectSame(std::nextafter(v, 0.0));
    }
    // Sums of products, as combinations form them: many digits past the fifteenth.
    for (int i = 0; i < 50000; ++i) ExpectSame(1.2 * mant(rng) + 1.6 * mant(rng) / 7.0);
}

TEST(NumberTextAppend, ExactDecimalTiesRoundToEven) {
    // 15-digit ties exact in binary: x.5 at the 16th digit with a value of few bits.
    for (double v : {100000000000000.5, 100000000000001.5, 999999999999998.5, 0.5e-3 + 0.0})
        ExpectSame(v);
}
