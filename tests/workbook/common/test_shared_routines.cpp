/*
 * Checks the shared helper routines against literal results: bit tests on 32-bit integers,
 * bracket-coded interval tests, near-equality, interpolation and rounding, a reseedable small
 * random source, word, number and replacement helpers on strings, list searches and duplicate
 * checks, and colour bytes. The duplicate checks are also run against a brute-force scan of every
 * pair over random lists, so the rules on tolerance and first index are pinned down for any input.
 * The platform tests need a test::ScopedPlatform in scope: it supplies the scripted prompter, help
 * and clock that record each call, and without it a message box throws.
 */
#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include "support/ScriptedPlatform.h"
#include "workbook/common/Error.h"
#include "workbook/common/HelpContext.h"
#include "workbook/common/ListFunc.h"
#include "workbook/common/MathFunc.h"
#include "workbook/common/StringFunc.h"

using namespace fundara;

// Bits count from 1. 851 is 1101010011 in binary, so bit 3 (value 4) is clear and bit 5 (value 16)
// is set. Bit 13 is 4096.
TEST(MathFunc, BitsIntervalsAndNearEquality) {
    EXPECT_FALSE(IsBitSet(851, 3));
    EXPECT_TRUE(IsBitSet(851, 5));
    std::int32_t f = 0;
    SetBit(f, 13);
    EXPECT_EQ(f, 4096);
    SetBit(f, 1);
    ClearBit(f, 13);
    EXPECT_EQ(f, 1);
    std::int32_t all = 0;
    // Bit 32 is the sign bit of the 32-bit value, and it can still be set and tested.
    SetBit(all, 32);
    EXPECT_TRUE(IsBitSet(all, 32));
    // true maps to -1, with every bit set, not to 1.
    EXPECT_EQ(BoolToInt(true), -1);
    EXPECT_EQ(BoolToInt(false), 0);

    // The two characters give the left and right bound. "[" or "]" includes that end, and "(" or
    // ")" excludes it.
    EXPECT_TRUE(InInterval(2, 2, 5, "[)"));
    EXPECT_FALSE(InInterval(5, 2, 5, "[)"));
    EXPECT_TRUE(InInterval(5, 2, 5, "(]"));
    EXPECT_FALSE(InInterval(2, 2, 5, "()"));
    EXPECT_TRUE(InInterval(2, 2, 5, "[]"));
    // A bound string with anything else between the brackets gives false, even for a point inside
    // the interval.
    EXPECT_FALSE(InInterval(3, 2, 5, "[ )"));

    // The tolerance is strict: a difference of exactly 1E-05 fails, and one of 9E-06 passes.
    EXPECT_FALSE(ApproxEqual(1, 1.00001));
    EXPECT_TRUE(ApproxEqual(1, 1.000009));
    int i = 1;
    // With no step, Inc adds 1, so i goes 1 to 2 and then to 5.
    Inc(i);
    Inc(i, 3);
    EXPECT_EQ(i, 5);
}

TEST(MathFunc, InterpolateRoundUpAndExtremes) {
    // Step 1 of 4 between 0 and 10 gives 0 + (10 - 0) * 1 / 4 = 2.5, exact to within 1e-99.
    EXPECT_NEAR(Interpolate(0, 10, 4, 1), 2.5, 1e-99);
    // Zero steps give 0 rather than a division by zero.
    EXPECT_EQ(Interpolate(3, 10, 0, 1), 0);
    EXPECT_DOUBLE_EQ(Interpolate(2, 4, 2, 1), 3);
    // Ends whose ratio overflows: a subnormal or tiny end against a larger one, also beyond
    // the ends.
    EXPECT_DOUBLE_EQ(Interpolate(1e-310, -3, 6, 2), -1);
    EXPECT_DOUBLE_EQ(Interpolate(-1e-320, 4, 2, 1), 2);
    EXPECT_DOUBLE_EQ(Interpolate(-3, 1e-320, 6, 4), -1);
    EXPECT_DOUBLE_EQ(Interpolate(1e-300, -1e10, 1, 0.5), -5e9);
    // A step of -6 out of 6 extrapolates one full span before the first end, giving 0 - (-3) = 3.
    // A step of 12 gives twice the span past the start, -6.
    EXPECT_DOUBLE_EQ(Interpolate(1e-310, -3, 6, -6), 3);
    EXPECT_DOUBLE_EQ(Interpolate(1e-310, -3, 6, 12), -6);
    // RoundUp rounds toward positive infinity, so -2.5 becomes -2 and a whole number stays as it
    // is.
    EXPECT_EQ(RoundUp(2), 2);
    EXPECT_EQ(RoundUp(2.1), 3);
    EXPECT_EQ(RoundUp(-2.5), -2);
    EXPECT_EQ(MaxValue({1, -3, 7.5}), 7.5);
    EXPECT_EQ(MinValue({1, -3, 7.5}), -3);
    // An empty list gives this lowest value as its maximum.
    EXPECT_EQ(MaxValue({}), -1.7976931348623E+308);
    EXPECT_EQ(MaxInt({-5, 4}), 4);
    // -40000 lies below -32767, so the result is -32767. A value above 32767 throws instead.
    EXPECT_EQ(MaxLong({-40000}), -32767);
    EXPECT_THROW(MaxLong({40000}), FundaraError);
}

TEST(MathFunc, SmallRandomIsSeededOnceAndSmall) {
    // Seeding again with the same seed replays the same sequence.
    SeedSmallRandom(42);
    double a = SmallRandom(), b = SmallRandom();
    SeedSmallRandom(42);
    EXPECT_EQ(SmallRandom(), a);
    EXPECT_EQ(SmallRandom(), b);
    EXPECT_NE(a, b);
    // Every draw lies in [0, 0.0001).
    for (int k = 0; k < 1000; ++k) {
        double r = SmallRandom();
        EXPECT_GE(r, 0);
        EXPECT_LT(r, 0.0001);
    }
}

TEST(StringFunc, WordsAndNumbers) {
    std::string s = "  >0 <=48  ";
    // NextWord skips leading blanks, returns the word and leaves the rest with its leading space.
    // After the last word the trailing blanks go too, which leaves an empty string.
    EXPECT_EQ(NextWord(s), ">0");
    EXPECT_EQ(s, " <=48");
    EXPECT_EQ(NextWord(s), "<=48");
    EXPECT_EQ(s, "");
    EXPECT_EQ(CleanSpaces("a\tb\rc\nd"), "a b c d");
    // Fields split on blanks, tabs and line ends. A field with a numeric start gives that number
    // (3x gives 3), and FALSE gives 0.
    EXPECT_EQ(ParseNumbers("1\t2.5\r\n 3x FALSE"), (std::vector<double>{1, 2.5, 3, 0}));
    EXPECT_EQ(StripChar("[ft]", "["), "ft]");
    // A count of 1 removes only the first occurrence. With no count, every occurrence is removed.
    EXPECT_EQ(StripChar("a]b]", "]", 1), "ab]");
    EXPECT_EQ(StripChar("a]b]", "]"), "ab");
    // Positions count from 1, and 0 means there is no tab.
    EXPECT_EQ(FindTab("ab\tc"), 3);
    EXPECT_EQ(FindTab("abc"), 0);
    std::string m = "Open...\tCtrl+O";
    EXPECT_EQ(TextBeforeTab(m), "Open...");
    // Contains matches case.
    EXPECT_TRUE(Contains("abc", "b"));
    EXPECT_FALSE(Contains("abc", "B"));
}

// After each replacement the search resumes behind the inserted text. So "x" to "xx" ends instead
// of growing, and an empty search changes nothing.
TEST(StringFunc, ReplaceAllEndsWhenTheReplacementHoldsTheSearch) {
    std::string s = "a,b,,c";
    ReplaceAll(s, ",", " ");
    EXPECT_EQ(s, "a b  c");
    std::string t = "xax";
    ReplaceAll(t, "x", "xx");
    EXPECT_EQ(t, "xxaxx");
    std::string u = "abc";
    ReplaceAll(u, "", "z");
    EXPECT_EQ(u, "abc");
}

TEST(StringFunc, ReplaceAllWithoutMatchCaseReplacesEveryCaseOnce) {
    struct Case {
        const char* text;
        const char* find;
        const char* replacement;
        bool matchCase;
        const char* expected;
    };
    // With matchCase true only exact case matches, so "LL14" keeps its text when the search is
    // "ll1".
    const Case cases[] = {
        {"LL14", "ll1", "X", false, "X4"},
        {"LL14", "ll1", "X", true, "LL14"},
        {"aA", "a", "ab", false, "abab"},  // behind each insertion, never into it
        {"Aa", "A", "xa", false, "xaxa"},
        {"Aa", "A", "xa", true, "xaa"},
        {"abcABC", "BC", "", false, "aA"},
        {"\xc3\x89t\xc3\xa9", "\xc3\xa9", "e", false,
         "\xc3\x89te"},  // bytes beyond ASCII match as they are
    };
    // Each case works on a fresh copy, and the streamed text and search name the case that failed.
    for (const Case& c : cases) {
        std::string s = c.text;
        ReplaceAll(s, c.find, c.replacement, c.matchCase);
        EXPECT_EQ(s, c.expected) << c.text << " / " << c.find;
    }
}

TEST(StringFunc, FindSecondCountsOverlappingMatches) {
    // Positions count from 1. The second match may overlap the first by sharing its closing
    // apostrophe, so it is found at 3.
    EXPECT_EQ(FindSecond("'a'a'", "'a'"), 3);
    EXPECT_EQ(FindSecond("'A'x'", "'a'"), 0);
    // Case is ignored: "AB" counts as the second "ab".
    EXPECT_EQ(FindSecond("abAB", "ab"), 3);
}

TEST(ListFunc, SearchesAndDuplicates) {
    // 2 and 2.000001 differ by less than 1E-05, so they count as repeats.
    std::vector<double> l{1, 2, 3, 2.000001};
    // start is a 1-based index that works both ways: it gives where the search begins and receives
    // where the value was found, or -1.
    int start = 1;
    EXPECT_TRUE(InList(l, 2, start));
    EXPECT_EQ(start, 2);
    start = 4;
    EXPECT_TRUE(InList(l, 1, start, Direction::Backward));
    EXPECT_EQ(start, 1);
    start = 1;
    EXPECT_FALSE(InList(l, 9, start));
    EXPECT_EQ(start, -1);
    start = 1;
    // A direction value outside the enumeration finds nothing.
    EXPECT_FALSE(InList(l, 1, start, static_cast<Direction>(2)));
    double v = 0;
    int idx = 0;
    // idx is the 1-based position of the first item that has a near-equal later item, and v is
    // that item.
    EXPECT_TRUE(FindDuplicate(l, v, idx));
    EXPECT_EQ(idx, 2);
    EXPECT_EQ(v, 2);
    EXPECT_FALSE(FindDuplicate({1, 2}, v, idx));
    EXPECT_EQ(idx, -1);
}

TEST(ListChecks, RepeatedAndBlankItems) {
    // -7 marks an index that was never written.
    int idx = -7;
    // Texts compare without case. With a third argument of 0, LL1 reports 0. With 1, B, the second
    // item, reports 2.
    EXPECT_TRUE(HasRepeatedItem(std::vector<std::string>{"LL1", "DL1", "ll1"}, idx, 0));
    EXPECT_EQ(idx, 0);
    EXPECT_TRUE(HasRepeatedItem(std::vector<std::string>{"A", "B", "b"}, idx, 1));
    EXPECT_EQ(idx, 2);
    idx = -7;
    // With no repeat, idx is left as it was.
    EXPECT_FALSE(HasRepeatedItem(std::vector<std::string>{"LL1", "DL1"}, idx));
    EXPECT_EQ(idx, -7);
    // An apostrophe inside an item makes no false match.
    EXPECT_FALSE(HasRepeatedItem(std::vector<std::string>{"a'b", "a", "b"}, idx));
    // The number form reports the first 1.5 as position 1.
    EXPECT_TRUE(HasRepeatedItem(std::vector<double>{1.5, 2, 1.5}, idx));
    EXPECT_EQ(idx, 1);
    // An item made only of blanks counts as blank, like an empty one.
    EXPECT_TRUE(HasBlankItem({"LL1", "  ", "DL1"}));
    EXPECT_TRUE(HasBlankItem({"LL1", "", "DL1"}));
    EXPECT_FALSE(HasBlankItem({"LL1", "DL1"}));
}

// The first item repeated, against every pair compared: the first item with a later one
// within 1E-05 (not transitive), and the first text with an equal anywhere, case ignored.
TEST(ListChecks, FirstRepeatedItemAsEveryPairFindsIt) {
    struct Case {
        std::vector<double> list;
        int index;  // -1: none
    };
    const double inf = std::numeric_limits<double>::infinity();
    const double nan = std::numeric_limits<double>::quiet_NaN();
    // The last case shows the tolerance is absolute: at 1e12 the middle item is more than 1E-05
    // away from both ends, so only the exact repeat of 1e12 counts.
    const Case cases[] = {
        {{1, 2, 2, 1}, 1},                    // the earliest item, not the earliest pair's end
        {{1.2e-5, 0, 0.6e-5}, 1},             // near its later neighbour, not near the middle
        {{0, 1.2e-5, 0.6e-5}, 1},             // 0 is near 0.6e-5, though not near 1.2e-5
        {{1, 1.00001, 3}, -1},                // a difference of 1E-05 is no repeat
        {{nan, 4, nan, inf, inf, -inf}, -1},  // NaN and the infinities equal nothing
        {{-0.0, 7, 0.0}, 1},
        {{1e12, 1e12 + 1.2e-4, 1e12}, 1},
    };
    for (const Case& c : cases) {
        double v = -99;
        int idx = 0;
        // The result must agree with whether an index is expected, and v must be the earlier item
        // of the pair.
        EXPECT_EQ(FindDuplicate(c.list, v, idx), c.index > 0) << c.index;
        EXPECT_EQ(idx, c.index);
        if (c.index > 0) {
            // Subtracting 1 turns the 1-based index into a vector position.
            EXPECT_EQ(v, c.list[static_cast<std::size_t>(c.index - 1)]);
        }
    }

    // A fixed seed makes every round repeatable.
    std::mt19937 random(51);
    for (int round = 0; round < 400; ++round) {
        // List lengths cycle through 1 to 40.
        const int n = 1 + round % 40;
        std::vector<double> list;
        std::vector<std::string> texts;
        for (int i = 0; i < n; ++i) {
            // Values are multiples of 0.7E-05 shifted by -5E-05. Neighbours one step apart are
            // within 1E-05, and two steps apart are not.
            list.push_back(static_cast<int>(random() % 30) * 0.7e-5 - 5e-5);
            const char* words[] = {"LL1", "ll1", "Dl", "DL", "x", "Y", "y'", "a b"};
            // Early rounds draw from few words, so repeats are common. Later rounds add the case
            // variants and the word with an apostrophe.
            texts.push_back(words[random() % (round % 8 + 1)]);
        }
        int expected = -1;
        // A brute-force scan over every pair i < j yields the 1-based index of the first i with
        // any near later item.
        for (int i = 0; i < n && expected < 0; ++i)
            for (int j = i + 1; j < n; ++j)
                if (std::fabs(list[static_cast<std::size_t>(j)] -
                              list[static_cast<std::size_t>(i)]) < 1e-5) {
                    expected = i + 1;
                    break;
                }
        double v = 0;
        int idx = 0;
        FindDuplicate(list, v, idx);
        EXPECT_EQ(idx, expected) << round;

        int expectedText = -7;
        // For texts every j other than i is tried, so the first item with an equal anywhere is
        // found, counted from 0.
        for (int i = 0; i < n && expectedText < 0; ++i)
            for (int j = 0; j < n; ++j)
                if (i != j && EqualsNoCase(texts[static_cast<std::size_t>(i)],
                                           texts[static_cast<std::size_t>(j)])) {
                    expectedText = i;
                    break;
                }
        int at = -7;
        EXPECT_EQ(HasRepeatedItem(texts, at), expectedText >= 0) << round;
        EXPECT_EQ(at, expectedText) << round;
    }
}

// Bytes count from 1. A byte number beyond 3, a negative colour, or a colour of 2^24 or more gives
// -1.
TEST(ListChecks, ColorBytes) {
    EXPECT_EQ(GetColorByte(16744512, 1), 64);
    EXPECT_EQ(GetColorByte(16744512, 2), 128);
    EXPECT_EQ(GetColorByte(16744512, 3), 255);
    EXPECT_EQ(GetColorByte(16744512, 4), -1);
    EXPECT_EQ(GetColorByte(-1, 1), -1);
    EXPECT_EQ(GetColorByte(16777216, 1), -1);
}

TEST(Platform, ScriptedPrompterRecordsAndAnswers) {
    // The scoped platform installs the scripted prompter, help and clock for this test only.
    test::ScopedPlatform p;
    // The queued answer is what the next box returns.
    p.prompter.Answer(MsgAnswer::No);
    EXPECT_EQ(MsgBox("Replace this file?", MsgIcon::Exclamation, "Save Project", MsgButtons::YesNo),
              MsgAnswer::No);
    ASSERT_EQ(p.prompter.shown.size(), 1u);
    EXPECT_EQ(p.prompter.shown[0].title, "Save Project");
    EXPECT_EQ(p.prompter.shown[0].icon, MsgIcon::Exclamation);
    // Each help call is recorded, and the test checks the number stored with it.
    ShowHelp(help::Run);
    ASSERT_EQ(p.help.calls.size(), 1u);
    EXPECT_EQ(p.help.calls[0].second, 19);
    // Pausing for 2 advances the scripted clock's time to 2.
    platform::clock().Pause(2);
    EXPECT_EQ(p.clock.now, 2);
}

TEST(Platform, ScriptedPrompterFailsOnAnUnexpectedBox) {
    test::ScopedPlatform p;
    // With no queued answer, the box adds a non-fatal test failure that calls it unexpected.
    EXPECT_NONFATAL_FAILURE(
        MsgBox("Save changes?", MsgIcon::Exclamation, "Save", MsgButtons::YesNo),
        "Unexpected message box");
}

TEST(Platform, WithoutAnInstalledPrompterABoxFailsLoudly) {
    // Outside a ScopedPlatform no prompter is installed, so the box throws.
    EXPECT_THROW(MsgBox("x", MsgIcon::Critical, "Error"), FundaraError);
}
