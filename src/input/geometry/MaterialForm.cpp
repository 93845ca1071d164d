/*
 * Loads, checks and stores the material dialog's values by walking Rows() in index order, so a
 * row's text, unit, cell and parameter share one index. Load reads every cell and its unit,
 * Validate stops at the first faulty row, and Store writes all cells and then all units inside one
 * change group.
 */
#include "input/geometry/MaterialForm.h"

#include "workbook/ProjectLayout.h"
#include "workbook/SpreadFunc.h"
#include "workbook/common/NumberText.h"
#include "workbook/sheet/ChangeGroup.h"
#include "workbook/units/ParamUnits.h"

namespace fundara {

const std::array<MaterialForm::RowSpec, MaterialForm::kRows>& MaterialForm::Rows() {
    return MaterialRules();
}

MaterialForm::State MaterialForm::Load(const Book& project) {
    State s;
    // The system is read once and serves every row's unit lookup.
    const int system = GetCellInt(project, project::kSystem);
    for (std::size_t i = 0; i < kRows; ++i) {
        s.Text[i] = SingleToText(GetCellSingle(project, Rows()[i].cell));
        s.Unit[i] = GetParamUnit(project, Rows()[i].parameter, system);
    }
    return s;
}

FormCheck MaterialForm::Validate(const State& s) {
    for (std::size_t i = 0; i < kRows; ++i)
        if (FormCheck fault = MaterialFault(Rows()[i], DecimalCommaText(s.Text[i]))) return fault;
    return std::nullopt;
}

void MaterialForm::Store(Book& project, const State& s) {
    const ChangeGroup group(project);
    for (std::size_t i = 0; i < kRows; ++i)
        SetCellSingle(project, Rows()[i].cell,
                      MaterialValue(DecimalCommaText(s.Text[i])).value_or(0.0f));
    for (std::size_t i = 0; i < kRows; ++i) SetParamUnit(project, Rows()[i].parameter, s.Unit[i]);
}

}  // namespace fundara
