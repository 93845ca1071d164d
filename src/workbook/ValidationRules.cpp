/*
 * Checks a typed number against a rule of one or two comparison clauses. ParseRule splits the rule
 * into words and GetOperator takes each word's leading operator. RuleFault parses the value and
 * each limit, compares them, and builds the fault with its message, title and icon. ValidateRule
 * turns that fault into a bool and an optional message box. The operator table sets both the
 * matching order and each operator's phrase in messages.
 */
#include "workbook/ValidationRules.h"

#include <array>
#include <optional>

#include "workbook/common/NumberText.h"
#include "workbook/common/Platform.h"
#include "workbook/common/StringFunc.h"

namespace fundara {

namespace {

struct Operator {
    std::string_view text;
    std::string_view phrase;
};

// Two-character operators first, so that "<=" is not read as "<".
constexpr std::array<Operator, 6> kOperators{{
    {"<=", "less or equal to "},
    {">=", "greater or equal to "},
    {"<>", "different than "},
    {"=", "equal to "},
    {"<", "less than "},
    {">", "greater than "},
}};

// Title of both range messages, with its blanks kept as shown.
const std::string kRangeTitle = " Range Error    ";
// This text is both a message and the marker ValidateRule uses to show a rule fault even when no
// message is asked for.
constexpr char kNoRule[] = "Unable to process rule.";

// Only the six table operators reach here, because an empty operator returns before Compare is
// called.
bool Compare(std::string_view op, double x, double limit) {
    if (op == "<") return x < limit;
    if (op == ">") return x > limit;
    if (op == "=") return x == limit;
    if (op == ">=") return x >= limit;
    if (op == "<=") return x <= limit;
    return x != limit;  // "<>"
}

std::string_view PhraseOf(std::string_view op) {
    for (const Operator& o : kOperators)
        if (o.text == op) return o.phrase;
    return {};
}

FormFault Mismatch() { return {{}, "  Type mismatch  ", 0, "Fundara", MsgIcon::Critical}; }

}  // namespace

// Example: ">=0,<=48" becomes ">=0 <=48 " and gives the clauses ">=0" and "<=48".
std::vector<std::string> ParseRule(std::string_view rule) {
    std::string s = CleanSpaces(rule);
    ReplaceAll(s, ",", " ");
    s = Trim(s) + " ";
    std::vector<std::string> clauses;
    for (std::string w = NextWord(s); !w.empty(); w = NextWord(s)) clauses.push_back(w);
    return clauses;
}

// Example: "<=48" matches "<=" before "<" because of the table order. A clause shorter than an
// operator fails that operator's prefix compare.
std::string GetOperator(std::string_view clause) {
    std::string c = ToUpper(clause);
    for (const Operator& o : kOperators)
        if (c.compare(0, o.text.size(), o.text) == 0) return std::string(o.text);
    return {};
}

FormCheck RuleFault(std::string_view field, std::string_view rule, std::string_view value) {
    // The lambda builds the fault without a field, so the field is filled in one place for every
    // kind of fault.
    FormCheck fault = [&]() -> FormCheck {
        const std::vector<std::string> clauses = ParseRule(rule);
        const std::optional<double> x = ParseNumber(value);
        if (!x) return Mismatch();

        // Only two limits fit, so a third clause gives Mismatch. Each limit is parsed before its
        // operator is checked: "abc" gives Mismatch, while "5" gives the Logic Error.
        std::array<double, 2> limits{};
        std::string limitText;  // as written, for the one-clause message
        std::string_view phrase;
        bool ok = true;
        for (std::size_t k = 0; k < clauses.size(); ++k) {
            const std::string op = GetOperator(clauses[k]);
            std::string text = clauses[k];
            // Example: "<=48" loses "<=" and trims to "48".
            ReplaceAll(text, op, " ");
            text = Trim(text);
            const std::optional<double> limit = ParseNumber(text);
            if (!limit || k >= limits.size()) return Mismatch();
            limits[k] = *limit;
            if (op.empty()) return FormFault{{}, kNoRule, 0, "Logic Error", MsgIcon::Critical};
            // Every clause is still parsed after a failing one, so a bad later clause gives its
            // own fault instead of the range message.
            ok = ok && Compare(op, *x, *limit);
            // These keep the last clause's phrase and text; only the one-clause message uses them.
            phrase = PhraseOf(op);
            limitText = text;
        }
        // An empty rule has no clauses, leaves ok true, and holds for any number.
        if (ok) return std::nullopt;
        if (clauses.size() == 1)
            return FormFault{{},
                             "Valid value must be " + std::string(phrase) + limitText,
                             0,
                             kRangeTitle,
                             MsgIcon::Critical};
        return FormFault{{},
                         "Valid values are numbers from " + FormatNumber(limits[0], "0.000") +
                             " to " + FormatNumber(limits[1], "0.000"),
                         0,
                         kRangeTitle,
                         MsgIcon::Critical};
    }();
    if (fault) fault->field = std::string(field);
    return fault;
}

// No field name is passed, because only the message, title and icon are used.
bool ValidateRule(std::string_view rule, std::string_view value, bool showMessage) {
    const FormCheck fault = RuleFault({}, rule, value);
    if (!fault) return true;
    // A rule that cannot be read is a fault of the program: it shows whatever is asked.
    if (showMessage || fault->message == kNoRule) MsgBox(fault->message, fault->icon, fault->title);
    return false;
}

}  // namespace fundara
