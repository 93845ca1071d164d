#include "analysis/InputCheck.h"

#include <string_view>
#include <utility>

#include "workbook/InputRules.h"
#include "workbook/ProjectLayout.h"
#include "workbook/SpreadFunc.h"
#include "workbook/ValidationRules.h"
#include "workbook/common/Error.h"
#include "workbook/common/MathFunc.h"
#include "workbook/common/NumberText.h"
#include "workbook/sheet/Book.h"

namespace fundara {

using namespace project;

namespace {

// A stored value as a dialog's field would hold it: a number in its text form, a text as it
// is; a blank, a logical or an error reads as no number.
std::string ValueText(const CellValue& v) {
    if (v.IsNumber()) return NumToText(v.number);
    if (v.IsText()) return v.text;
    if (v.IsLogical()) return v.logical ? "TRUE" : "FALSE";
    return {};
}

// A named parameter with its place; nothing when the name is not defined (the access layer
// reports that where the parameter is read).
struct NamedValue {
    int sheet = 0, row = 0, col = 0;
    std::string text;
};
std::optional<NamedValue> Named(const Book& project, std::string_view name) {
    try {
        const auto [sheet, range] = project.ResolveRange(std::string(name));
        return NamedValue{sheet, range.r1, range.c1,
                          ValueText(project.SheetValue(sheet, range.r1, range.c1))};
    } catch (const FundaraError&) {
        return std::nullopt;
    }
}

InputFault ParameterFault(const Book& project, FormFault fault, const NamedValue& v,
                          std::string_view name) {
    return {std::move(fault), project.SheetName(v.sheet), v.row, 0, std::string(name), v.text};
}

template <typename Check>
std::optional<InputFault> FirstParameterFault(const Book& project, const auto& rules, Check check) {
    for (const ParameterRule& rule : rules) {
        const std::optional<NamedValue> v = Named(project, rule.cell);
        if (!v) continue;
        if (FormCheck fault = check(rule, v->text))
            return ParameterFault(project, std::move(*fault), *v, rule.cell);
    }
    return std::nullopt;
}

// A fault of a stored sheet's rows, at its cell; nothing when the project has no such sheet.
std::optional<InputFault> SheetFault(const Book& project, const char* name,
                                     GridCheck (*rule)(const Book&, int)) {
    const int sheet = project.SheetIndex(name);
    if (sheet < 1) return std::nullopt;
    GridCheck grid = rule(project, sheet);
    if (!grid) return std::nullopt;
    InputFault f{std::move(grid->fault), name, grid->row, grid->col, {}, {}};
    if (f.row > 0) f.value = project.SheetCellText(sheet, f.row, f.col > 0 ? f.col : 1);
    return f;
}

std::optional<InputFault> SpringsFault(Book& project) {
    const std::optional<NamedValue> flags = Named(project, kSpringFlags);
    bool generate = true;  // flags that are no 32-bit number are read, and refused, later
    try {
        if (flags)
            generate =
                IsBitSet(RoundToInt32(ParseNumber(flags->text).value_or(0)), kGenerateSprings);
    } catch (const FundaraError&) {
    }
    if (FormCheck fault = SpringSupportsFault(project, generate))
        return ParameterFault(project, std::move(*fault), *flags, kSpringFlags);
    if (auto f = SheetFault(project, kSupportsSheet, SupportsFault)) return f;
    const int sheet = project.SheetIndex(kRemovedSpringsSheet);
    if (sheet < 1) return std::nullopt;
    if (GridCheck grid = RemovedSpringsFault(project, sheet))
        return InputFault{std::move(grid->fault),
                          kRemovedSpringsSheet,
                          grid->row,
                          grid->col,
                          {},
                          project.SheetCellText(sheet, grid->row, grid->col)};
    return std::nullopt;
}

std::optional<InputFault> LoadCaseFault(Book& project) {
    FormCheck fault = LoadCasesFault(project);
    if (!fault) return std::nullopt;
    InputFault f{std::move(*fault), kLoadCasesSheet, 0, 0, {}, {}};
    const int sheet = project.SheetIndex(kLoadCasesSheet);
    if (CountActiveLoadCases(project) >= 1 && sheet > 0) {  // the first case past the limit
        f.row = kMaxLoadCases + 1;
        f.value = project.SheetCellText(sheet, f.row, kCaseName);
    }
    return f;
}

std::optional<InputFault> CombinationFault(Book& project) {
    FormCheck fault = CombinationsFault(project);
    if (!fault) return std::nullopt;
    InputFault f{std::move(*fault), kCombinationsSheet, 0, 0, {}, {}};
    const int sheet = project.SheetIndex(kCombinationsSheet);
    if (CountCombinations(project) > kMaxCombinations && sheet > 0) {  // the first one past it
        f.row = kCombinationNameRow;
        f.col = kMaxCombinations + 1;
        f.value = project.SheetCellText(sheet, f.row, f.col);
    }
    return f;
}

}  // namespace

std::optional<InputFault> FirstInputFault(Book& project) {
    const KeepCurrentSheet keep(project);
    if (auto f = FirstParameterFault(project, MaterialRules(), MaterialFault)) return f;
    if (auto f = FirstParameterFault(project, AciRules(),
                                     [](const ParameterRule& rule, std::string_view text) {
                                         return RuleFault(rule.field, rule.rule, text);
                                     }))
        return f;
    if (auto f = SheetFault(project, kSectionsSheet, SectionsFault)) return f;
    if (auto f = SpringsFault(project)) return f;
    if (auto f = LoadCaseFault(project)) return f;
    return CombinationFault(project);
}

std::string InputFaultText(const InputFault& f) {
    std::string where = "Sheet \"" + f.sheet + "\"";
    if (f.row > 0) where += ", row " + std::to_string(f.row);
    if (f.col > 0) where += ", column " + Book::ColumnLetters(f.col);
    if (f.row > 0 || !f.name.empty()) {
        where += ": ";
        if (!f.name.empty()) where += f.name + " = ";
        where += f.value.empty() ? "(blank)" : "\"" + f.value + "\"";
    }
    return f.fault.message + "\n\n" + where;
}

}  // namespace fundara
