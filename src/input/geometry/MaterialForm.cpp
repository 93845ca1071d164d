#include "input/geometry/MaterialForm.h"

#include <cmath>
#include <limits>
#include <optional>

#include "workbook/ProjectLayout.h"
#include "workbook/SpreadFunc.h"
#include "workbook/ValidationRules.h"
#include "workbook/common/NumberText.h"
#include "workbook/units/ParamUnits.h"

namespace fundara {

namespace {

const char kTypeMismatch[] = "  Type mismatch  ";

// The number a field stores: its whole text in single precision; nothing when the text is no
// number or the number lies beyond single precision.
std::optional<float> SingleValue(const std::string& text) {
    const std::optional<double> v = ParseNumber(DecimalCommaText(text));
    if (!v || std::fabs(*v) > std::numeric_limits<float>::max()) return std::nullopt;
    return static_cast<float>(*v);
}

}  // namespace

const std::array<MaterialForm::RowSpec, MaterialForm::kRows>& MaterialForm::Rows() {
    static const std::array<RowSpec, kRows> rows = {
        {{"Den", ">0", project::kDensity, "Concrete Density"},
         {"Es", ">0", project::kElasticModulus, "Concrete Modulus of Elasticity"},
         {"Fc", ">0", project::kConcreteStrength, "Concrete Compressive Strength"},
         {"Fy", ">0", project::kSteelYield, "Steel Yield Strength"},
         {"Ks", "", project::kSubgradeModulus, "Soil Modulus of Subgrade Reaction"}}};
    return rows;
}

MaterialForm::State MaterialForm::Load(const Book& project) {
    State s;
    const int system = GetCellInt(project, project::kSystem);
    for (std::size_t i = 0; i < kRows; ++i) {
        s.Text[i] = SingleToText(GetCellSingle(project, Rows()[i].cell));
        s.Unit[i] = GetParamUnit(project, Rows()[i].parameter, system);
    }
    return s;
}

FormCheck MaterialForm::Validate(const State& s) {
    for (std::size_t i = 0; i < kRows; ++i) {
        const RowSpec& row = Rows()[i];
        // An empty rule holds for any number: the subgrade modulus must still be one.
        if (FormCheck fault = RuleFault(row.field, row.rule, DecimalCommaText(s.Text[i])))
            return fault;
        if (!SingleValue(s.Text[i])) return FormFault{row.field, kTypeMismatch};
    }
    return std::nullopt;
}

void MaterialForm::Store(Book& project, const State& s) {
    for (std::size_t i = 0; i < kRows; ++i)
        SetCellSingle(project, Rows()[i].cell, SingleValue(s.Text[i]).value_or(0.0f));
    for (std::size_t i = 0; i < kRows; ++i) SetParamUnit(project, Rows()[i].parameter, s.Unit[i]);
}

}  // namespace fundara
