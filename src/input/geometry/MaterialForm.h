#pragma once
// The "Material Properties" dialog's form: the five material values of the project, each in
// the unit recorded for its parameter, their checks and their store.
#include <array>
#include <cstddef>
#include <string>

#include "workbook/InputRules.h"
#include "workbook/common/FormFault.h"

namespace fundara {

class Book;

struct MaterialForm {
    // The rows of the dialog, by index (the index of the row's unit buttons).
    enum Row : std::size_t { kDensity = 0, kElasticity, kStrength, kYield, kSubgrade, kRows };

    // One row: the field's control name, its rule ("" for none), the named cell and the
    // "Parameter Units" description of its parameter (the rules the analysis checks too).
    using RowSpec = ParameterRule;
    static const std::array<RowSpec, kRows>& Rows();

    // The fields' texts as typed and the captions of the unit buttons, by row.
    struct State {
        std::array<std::string, kRows> Text;
        std::array<std::string, kRows> Unit;
    };

    // The values as the dialog shows them: each named cell read in single precision and
    // written in its shortest form, with its parameter's unit in the current system.
    static State Load(const Book& project);
    // The first field, in tab order, whose text breaks its rule, is no number (the subgrade
    // modulus has no rule, but must be a number) or lies beyond single precision: the
    // message ValidateRule shows, and "  Type mismatch  " for the last two.
    static FormCheck Validate(const State& s);
    // Writes the five named cells in single precision (vDensity, vEs, vFc, vFy, vKs), then
    // records the five units. The texts are those Validate passed. All or nothing.
    static void Store(Book& project, const State& s);
};

}  // namespace fundara
