#pragma once
// Validation rules of number fields: one or two comparisons of a typed number with fixed
// limits, such as ">0" or ">=0,<=48".
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "workbook/common/FormFault.h"

namespace fundara {

// The clauses of a rule: CR, TAB, LF and commas become blanks, then the rule is split into
// words. A blank between an operator and its number splits them ("> 0" gives ">" and "0").
std::vector<std::string> ParseRule(std::string_view rule);

// The operator a clause begins with: the first of "<=", ">=", "<>", "=", "<", ">" that
// matches; "" when none does.
std::string GetOperator(std::string_view clause);

// True when value is a number that satisfies every clause of rule (an empty rule holds for
// any number). A failure gives false and, when showMessage is set, a critical message box:
//   "  Type mismatch  " (title "Fundara") for a value or limit that is not a number or a
//     rule of more than two clauses;
//   "Valid value must be " + operator phrase + limit as written (one clause) or
//     "Valid values are numbers from " + limit 1 + " to " + limit 2, both as "0.000"
//     (two clauses), title " Range Error    ".
// A clause without an operator always shows "Unable to process rule." (title "Logic Error").
// Never throws.
bool ValidateRule(std::string_view rule, std::string_view value, bool showMessage = false);

// The fault of field `field` when value breaks rule: the message, title and icon ValidateRule
// shows; nothing when the rule holds. Shows nothing.
FormCheck RuleFault(std::string_view field, std::string_view rule, std::string_view value);

// A form's rule: the field's control name, its rule and its text in the form's State.
template <typename State>
struct FieldRule {
    const char* field;
    const char* rule;
    std::string State::*text;
};

// The first rule of `rules` (the form's tab order) that its text breaks.
template <typename State>
FormCheck CheckRules(std::span<const FieldRule<State>> rules, const State& state) {
    for (const FieldRule<State>& r : rules)
        if (FormCheck fault = RuleFault(r.field, r.rule, state.*r.text)) return fault;
    return std::nullopt;
}

}  // namespace fundara
