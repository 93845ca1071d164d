/*
 * Checks the numeric validation rules. ValidateRule takes a rule text, a value and whether to show
 * messages, and returns whether the value passes. It reports faults through the scripted prompter
 * of test::ScopedPlatform. A parameterized table drives one test that compares the result and,
 * where a message is expected, the single box shown with its text, title, critical icon and OK
 * button. ParseRule, which splits a rule into clauses, and GetOperator, which takes the operator
 * from the front of a clause, are checked on their own.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/ScriptedPlatform.h"
#include "workbook/ValidationRules.h"

using namespace fundara;

namespace {

// The padding blanks are part of the title the prompter receives, and the test compares them
// exactly.
const char* const kRange = " Range Error    ";

// When text is nullptr, title is nullptr too, and no box may be shown.
struct RuleCase {
    const char* rule;
    const char* value;
    bool showMessage;
    bool expected;
    const char* text;  // message expected, nullptr for none
    const char* title;
};

// Lets gtest name a failing case by its rule, value and flag instead of dumping the struct's
// bytes.
void PrintTo(const RuleCase& c, std::ostream* os) {
    *os << "rule \"" << c.rule << "\" value \"" << c.value << "\" show " << c.showMessage;
}

class ValidateRuleTable : public ::testing::TestWithParam<RuleCase> {};

TEST_P(ValidateRuleTable, ResultAndMessage) {
    const RuleCase& c = GetParam();
    // Each case gets a fresh scripted platform, so the shown list starts empty.
    test::ScopedPlatform p;
    EXPECT_EQ(ValidateRule(c.rule, c.value, c.showMessage), c.expected);
    if (!c.text) {
        // gtest evaluates the streamed text only when the expectation fails, that is when the list
        // is not empty, so front() is never reached on an empty list.
        EXPECT_TRUE(p.prompter.shown.empty()) << p.prompter.shown.front().text;
        return;
    }
    // ASSERT ends the test here when the count is wrong, so the indexing below stays in range.
    ASSERT_EQ(p.prompter.shown.size(), 1u);
    EXPECT_EQ(p.prompter.shown[0].text, c.text);
    EXPECT_EQ(p.prompter.shown[0].title, c.title);
    EXPECT_EQ(p.prompter.shown[0].icon, MsgIcon::Critical);
    EXPECT_EQ(p.prompter.shown[0].buttons, MsgButtons::OK);
}

// Example: ">=0,<=48" with "-0.1" fails the first clause, and the message gives both limits to
// three decimals, "0.000 to 48.000". One clause names its limit as written, "1.0". "> 0" splits
// into ">" and "0" and reads as a type mismatch, not as a missing operator. Three clauses also
// read as a type mismatch.
INSTANTIATE_TEST_SUITE_P(
    Rules, ValidateRuleTable,
    ::testing::Values(
        // One clause: the limit is named as written in the rule.
        RuleCase{">0", "0", true, false, "Valid value must be greater than 0", kRange},
        RuleCase{">0", "0.001", true, true, nullptr, nullptr},
        RuleCase{">=1.0", "0.5", true, false, "Valid value must be greater or equal to 1.0",
                 kRange},
        RuleCase{">=1.0", "1", true, true, nullptr, nullptr},
        RuleCase{"<5", "5", true, false, "Valid value must be less than 5", kRange},
        RuleCase{"<=5", "5.5", true, false, "Valid value must be less or equal to 5", kRange},
        RuleCase{"=2", "2.5", true, false, "Valid value must be equal to 2", kRange},
        RuleCase{"<>2", "2", true, false, "Valid value must be different than 2", kRange},
        RuleCase{"<>2", "-2", true, true, nullptr, nullptr},
        RuleCase{">=0.0", " 12.5 ", true, true, nullptr, nullptr},
        // Two clauses: both limits as 0.000, whatever the operators.
        RuleCase{">=0,<=48", "50", true, false, "Valid values are numbers from 0.000 to 48.000",
                 kRange},
        RuleCase{">=0,<=48", "48", true, true, nullptr, nullptr},
        RuleCase{">=0,<=48", "-0.1", true, false, "Valid values are numbers from 0.000 to 48.000",
                 kRange},
        RuleCase{">0,<6", "6", true, false, "Valid values are numbers from 0.000 to 6.000", kRange},
        RuleCase{">0 <6", "5.99", true, true, nullptr, nullptr},
        RuleCase{">=10\r\n<=400", "401", true, false,
                 "Valid values are numbers from 10.000 to 400.000", kRange},
        RuleCase{">=-1.25,<=2.5", "3", true, false, "Valid values are numbers from -1.250 to 2.500",
                 kRange},
        // Messages only when asked for.
        RuleCase{">0", "0", false, false, nullptr, nullptr},
        RuleCase{">=0,<=48", "50", false, false, nullptr, nullptr},
        // Values and limits that are not numbers.
        RuleCase{">0", "abc", true, false, "  Type mismatch  ", "Fundara"},
        RuleCase{">0", "abc", false, false, nullptr, nullptr},
        RuleCase{">0", "", true, false, "  Type mismatch  ", "Fundara"},
        RuleCase{">0", "1,5", true, false, "  Type mismatch  ", "Fundara"},
        RuleCase{"> 0", "5", true, false, "  Type mismatch  ", "Fundara"},
        RuleCase{">x", "5", true, false, "  Type mismatch  ", "Fundara"},
        RuleCase{">0,<6,<7", "5", true, false, "  Type mismatch  ", "Fundara"},
        // A clause without an operator is reported whatever showMessage says...
        RuleCase{"5", "1", false, false, "Unable to process rule.", "Logic Error"},
        RuleCase{">0,5", "1", true, false, "Unable to process rule.", "Logic Error"},
        // ...but a value that is not a number is found first.
        RuleCase{"5", "abc", true, false, "  Type mismatch  ", "Fundara"},
        // An empty rule holds for any number, not for a value that is not one.
        RuleCase{"", "-3", true, true, nullptr, nullptr},
        RuleCase{" , ", "7", true, true, nullptr, nullptr},
        RuleCase{"", "abc", true, false, "  Type mismatch  ", "Fundara"}));

// Commas, spaces, tabs, CR and LF all separate clauses, and runs of them leave no empty clause. A
// blank inside a clause still splits it: "> 0" becomes ">" and "0".
TEST(ParseRule, SplitsOnCommasBlanksAndLineBreaks) {
    using V = std::vector<std::string>;
    EXPECT_EQ(ParseRule(">=0,<=48"), (V{">=0", "<=48"}));
    EXPECT_EQ(ParseRule("  >0 \t<6\r\n"), (V{">0", "<6"}));
    EXPECT_EQ(ParseRule("> 0"), (V{">", "0"}));
    EXPECT_EQ(ParseRule(",,>1,,"), (V{">1"}));
    EXPECT_TRUE(ParseRule("").empty());
    EXPECT_TRUE(ParseRule(" \r\n, ").empty());
}

// Two-character operators are tried before their one-character prefixes, so "<=48" gives "<=" and
// not "<". "=>" is no operator, so "=>5" gives only "=". A clause without an operator gives the
// empty string.
TEST(GetOperator, LongestOperatorFirst) {
    EXPECT_EQ(GetOperator("<=48"), "<=");
    EXPECT_EQ(GetOperator(">=1.0"), ">=");
    EXPECT_EQ(GetOperator("<>0"), "<>");
    EXPECT_EQ(GetOperator("=3"), "=");
    EXPECT_EQ(GetOperator("<6"), "<");
    EXPECT_EQ(GetOperator(">"), ">");
    EXPECT_EQ(GetOperator("=>5"), "=");
    EXPECT_EQ(GetOperator("5"), "");
    EXPECT_EQ(GetOperator(""), "");
}

}  // namespace
