// AppendNumText writes exactly NumToText's text, after what the buffer already holds.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <random>
#include <string>

#include "workbook/common/NumberText.h"

using fundara::AppendNumText;
using fundara::NumToText;

namespace {

void ExpectSame(double v) {
    std::string out = "x\t";
    AppendNumText(out, v);
    ASSERT_EQ(out, "x\t" + NumToText(v)) << v;
}

}  // namespace

TEST(NumberTextAppend, SameTextAsNumToText) {
    const double lim = std::numeric_limits<double>::max();
    for (double v : {0.0,
                     -0.0,
                     1.0,
                     -1.0,
                     0.5,
                     3.0,
                     2.5,
                     -1e-05,
                     1e-05,
                     0.0001,
                     0.00009999999999999999,
                     1e14,
                     999999999999999.0,
                     999999999999999.5,
                     1e15,
                     1.5e15,
                     123456789012345678.0,
                     0.1 + 0.2,
                     1.0 / 3,
                     -2.0 / 3,
                     9.999999999999999e-5,
                     1e100,
                     1e-100,
                     1e-300,
                     4.9e-324,
                     lim,
                     -lim,
                     std::numeric_limits<double>::infinity(),
                     -std::numeric_limits<double>::infinity(),
                     std::numeric_limits<double>::quiet_NaN()})
        ExpectSame(v);
    std::mt19937_64 rng(42);
    for (int i = 0; i < 50000; ++i) {  // any bit pattern
        std::uint64_t bits = rng();
        double v;
        std::memcpy(&v, &bits, sizeof v);
        ExpectSame(v);
    }
    std::uniform_real_distribution<double> mant(-10, 10);
    std::uniform_int_distribution<int> exp(-8, 17);
    for (int i = 0; i < 50000; ++i) {  // the magnitudes of results, near the form's edges
        const double v = mant(rng) * std::pow(10.0, exp(rng));
        ExpectSame(v);
        ExpectSame(std::nextafter(v, 0.0));
    }
}
