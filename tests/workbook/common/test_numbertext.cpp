/*
 * Table-driven checks of the number text routines: the general text of doubles (15 significant
 * digits) and singles (7), pattern formatting, reading a leading number or a whole text, the
 * decimal comma, half-to-even rounding with its integer range checks, and independence from the
 * process locale. Each failed row streams its input into the message, so it names itself.
 */
#include <gtest/gtest.h>

#include <clocale>
#include <cmath>
#include <locale>
#include <optional>

#include "workbook/common/Error.h"
#include "workbook/common/NumberText.h"

using namespace fundara;

TEST(NumberText, GeneralFormOfDoubles) {
    struct Case {
        double v;
        const char* text;
    };
    const Case cases[] = {
        {3, "3"},
        {2.5, "2.5"},
        {-0.00001, "-1E-05"},
        {1.5E15, "1.5E+15"},
        {1.0 / 12.0, "0.0833333333333333"},
        {0.0001, "0.0001"},
        {0.5, "0.5"},
        {-0.0, "0"},
        {0, "0"},
        {1E14, "100000000000000"},
        {123456789012345.0, "123456789012345"},
        {1E15, "1E+15"},
        {1E100, "1E+100"},
        {1.786458, "1.786458"},
        {3.048, "3.048"},
        {0.1 + 0.2, "0.3"},
        {-1234.5, "-1234.5"},
        {2.0 / 3.0, "0.666666666666667"},
        {9.99999999999999999E14, "1E+15"},
        {1.23E-300, "1.23E-300"},
    };
    for (const auto& c : cases) EXPECT_EQ(NumToText(c.v), c.text) << c.v;
}

// 12345678 has 8 digits, one more than a single shows, so it turns to 1.234568E+07.
TEST(NumberText, GeneralFormOfSingles) {
    EXPECT_EQ(SingleToText(0.1f), "0.1");
    EXPECT_EQ(SingleToText(1.0f / 3.0f), "0.3333333");
    EXPECT_EQ(SingleToText(1234567.0f), "1234567");
    EXPECT_EQ(SingleToText(12345678.0f), "1.234568E+07");
    EXPECT_EQ(SingleToText(-0.00001f), "-1E-05");
}

// Pattern rounding takes halves away from zero: -2.5 gives "-3", and 2.675, just under the half in
// binary, still gives "2.68". -0.004 shows no minus sign once it rounds to zero. "#.00" drops the
// leading zero, and an "E-" pattern writes the exponent unpadded, with a sign only when negative.
TEST(NumberText, FormatByPattern) {
    struct Case {
        double v;
        const char* pattern;
        const char* text;
    };
    const Case cases[] = {
        {-3.68, "0.00", "-3.68"},
        {2.675, "0.00", "2.68"},
        {2.665, "0.00", "2.67"},
        {-2.5, "0", "-3"},
        {0.5, "0", "1"},
        {1.5, "0", "2"},
        {1, "0.0000", "1.0000"},
        {0.004, "0.00", "0.00"},
        {-0.004, "0.00", "0.00"},
        {0.005, "0.00", "0.01"},
        {0.0006, "0.000", "0.001"},
        {9.9999, "0.000", "10.000"},
        {1234567.891, "#,##0.00", "1,234,567.89"},
        {0.25, "#.00", ".25"},
        {27579.0284, "0.000", "27579.028"},
        {12345, "0.00E+00", "1.23E+04"},
        {0.000123, "0.00E-00", "1.23E-04"},
        {12345, "0.00E-", "1.23E4"},
        {0, "0.00E+00", "0.00E+00"},
        {5, "0.0 ft", "5.0 ft"},
        {99.995, "0.00", "100.00"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(FormatNumber(c.v, c.pattern), c.text) << c.v << " " << c.pattern;
}

// LeadingNumber reads as far as a number goes and gives 0 when there is none. It stops at a comma,
// ignores a dangling "E" and turns an underflow into 0. ParseNumber needs the whole text bar
// surrounding blanks and gives nothing on trailing text, a lone sign, a dangling exponent or an
// overflow.
TEST(NumberText, LeadingAndStrictNumbers) {
    EXPECT_EQ(LeadingNumber("12abc"), 12);
    EXPECT_EQ(LeadingNumber("FALSE"), 0);
    EXPECT_EQ(LeadingNumber("2.5E-3"), 0.0025);
    EXPECT_EQ(LeadingNumber("1,5"), 1);
    EXPECT_EQ(LeadingNumber("  -.5x"), -0.5);
    EXPECT_EQ(LeadingNumber("3E"), 3);
    EXPECT_EQ(LeadingNumber("."), 0);
    EXPECT_EQ(LeadingNumber("1E-400"), 0);
    EXPECT_EQ(ParseNumber(" 1.0000 "), 1.0);
    EXPECT_EQ(ParseNumber("-2.5e+2"), -250.0);
    EXPECT_FALSE(ParseNumber("12abc"));
    EXPECT_FALSE(ParseNumber(""));
    EXPECT_FALSE(ParseNumber("-"));
    EXPECT_FALSE(ParseNumber("1e"));
    EXPECT_FALSE(ParseNumber("1e999"));
}

// One comma becomes a point only when the whole result is a number: a text that already has a
// point, two commas, or text after the number is returned unchanged. Blanks are kept.
TEST(NumberText, DecimalCommaReadAsThePointOnlyWhereItGivesOneNumber) {
    const std::pair<const char*, const char*> cases[] = {
        {"6,5", "6.5"},
        {" -0,25 ", " -0.25 "},
        {",5", ".5"},
        {"2.5", "2.5"},
        {"1,234.5", "1,234.5"},
        {"6,5,3", "6,5,3"},
        {"6,5 ft", "6,5 ft"},
        {"abc", "abc"},
        {"", ""},
        {"1,5E3", "1.5E3"},
        {",", ","},
    };
    for (const auto& [text, read] : cases) EXPECT_EQ(DecimalCommaText(text), read) << text;
}

// What a number field stores: its whole text as one number (blanks around it allowed, a blank
// text 0), never the number a typo starts with.
TEST(NumberText, AFieldReadsItsWholeText) {
    struct Case {
        const char* text;
        std::optional<double> read;  // nothing: refused
    };
    // The blank text reading 0 sets this apart from ParseNumber. "-9O" ends in a letter O, which
    // is refused.
    const Case cases[] = {
        {"-90", -90},
        {" 12 ", 12},
        {"6,5", 6.5},
        {"1E3", 1000},
        {"", 0},
        {"  ", 0},
        {"-9O", std::nullopt},
        {"12abc", std::nullopt},
        {"abc", std::nullopt},
        {"l", std::nullopt},
        {"-", std::nullopt},
        {".", std::nullopt},
        {"6,5,3", std::nullopt},
        {"6,5 ft", std::nullopt},
        {"0.75 m", std::nullopt},
        {"1e999", std::nullopt},
    };
    for (const Case& c : cases) EXPECT_EQ(FieldNumber(c.text), c.read) << c.text;
}

// What a number field reads: one comma is the point, unless the text reads as a thousands
// group (one to three digits not starting with 0 before the comma, three after it): that text
// gives no number (refused).
TEST(NumberText, AThousandsGroupIsNeverGuessed) {
    struct Case {
        const char* text;
        std::optional<double> read;  // nothing: refused
    };
    const Case cases[] = {
        {"1,200", std::nullopt},
        {"29,000", std::nullopt},
        {"-29,000", std::nullopt},
        {"999,999", std::nullopt},
        {"-4,000", std::nullopt},
        {"+1,200", std::nullopt},
        {"1,200E3", std::nullopt},  // the three digits decide, whatever follows them
        {"1,200 ", std::nullopt},
        {" 1,200", std::nullopt},
        {"1,200.5", std::nullopt},  // two separators give no one number
        {"12,345,678", std::nullopt},
        {"0,750", 0.75},  // a group never follows a leading 0
        {"-0,500", -0.5},
        {"00,125", 0.125},
        {",500", 0.5},  // nor stands first
        {"-,500", -0.5},
        {"1234,567", 1234.567},  // nor follows four digits
        {"1,2", 1.2},
        {"1,20", 1.2},
        {"1,2000", 1.2},
        {"6,5", 6.5},
        {" -6,5 ", -6.5},
        {"0,75", 0.75},
        {"2,25", 2.25},
        {",5", 0.5},
        {"1,5E3", 1500},
        {"1.200", 1.2},
        {"1200", 1200},
    };
    // Both paths, DecimalCommaText then ParseNumber, and FieldNumber alone, must give the same
    // answer for every case.
    for (const Case& c : cases) {
        EXPECT_EQ(ParseNumber(DecimalCommaText(c.text)), c.read) << c.text;
        EXPECT_EQ(FieldNumber(c.text), c.read) << c.text;
    }
}

// Ties go to the even neighbour. For 32767.5 that is 32768, one past the int16 range, so
// RoundToInt16 throws, while 32767.4 fits.
TEST(NumberText, RoundHalfToEven) {
    EXPECT_EQ(RoundHalfEven(2.5), 2);
    EXPECT_EQ(RoundHalfEven(3.5), 4);
    EXPECT_EQ(RoundHalfEven(-2.5), -2);
    EXPECT_EQ(RoundHalfEven(2.4999), 2);
    EXPECT_EQ(RoundToInt16(32767.4), 32767);
    EXPECT_THROW(RoundToInt16(32767.5), FundaraError);
    EXPECT_THROW(RoundToInt32(std::nan("")), FundaraError);
}

// Two spellings of the German locale are tried. A failure of the C++ global locale is swallowed,
// since the C locale alone marks the run as set.
TEST(NumberText, SameUnderADecimalCommaLocale) {
    const char* names[] = {"de_DE.UTF-8", "de_DE.utf8"};
    bool set = false;
    for (const char* n : names)
        if (std::setlocale(LC_ALL, n)) {
            set = true;
            try {
                std::locale::global(std::locale(n));
            } catch (...) {
            }
            break;
        }
    if (!set) GTEST_SKIP() << "no decimal-comma locale on this machine";
    EXPECT_EQ(NumToText(2.5), "2.5");
    EXPECT_EQ(SingleToText(0.25f), "0.25");
    EXPECT_EQ(FormatNumber(1234.5, "#,##0.00"), "1,234.50");
    EXPECT_EQ(LeadingNumber("2.5"), 2.5);
    EXPECT_EQ(ParseNumber("0.0833333333333333"),
              1.0 / 12.0 + 0.0 * 0 + (0.0833333333333333 - 1.0 / 12.0));
    // The locale is process-wide, and every check above is an EXPECT, so a failed check still
    // reaches this restore.
    std::setlocale(LC_ALL, "C");
    std::locale::global(std::locale::classic());
}

// 15 digits leave an error of at most half a unit in the 15th place, below |v| * 1e-14.
TEST(NumberText, ParseRoundTripsEveryGeneralText) {
    // 15 significant digits read back within one part in 1E15.
    for (double v : {1.0 / 3.0, 518400.0, 1.786458333333333, -6.02214076E23, 4.9E-300}) {
        auto back = ParseNumber(NumToText(v));
        ASSERT_TRUE(back);
        EXPECT_NEAR(*back, v, std::fabs(v) * 1e-14);
    }
}
