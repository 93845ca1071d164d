/*
 * Checks the fill-series dialog's typed step and stop and passes them through unchanged, as text,
 * into the answer.
 */
#include "workbook/SeriesForm.h"

#include "workbook/common/NumberText.h"
#include "workbook/common/StringFunc.h"

namespace fundara {

namespace {
FormFault NotANumber(const char* field) {
    return {field, "Number is NOT valid.      ", 0, "Fundara", MsgIcon::Exclamation};
}
}  // namespace

FormCheck SeriesForm::Validate(const State& state) {
    if (!ParseNumber(state.step)) return NotANumber("Step");
    // A stop of only blanks passes unchecked; the step has no such exemption.
    if (!Trim(state.stop).empty() && !ParseNumber(state.stop)) return NotANumber("StopVal");
    return std::nullopt;
}

SeriesAnswer SeriesForm::Answer(const State& state, bool accepted) {
    return {accepted, state.direction, state.step, state.stop};
}

}  // namespace fundara
