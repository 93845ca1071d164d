#include "workbook/SeriesForm.h"

#include "workbook/common/NumberText.h"
#include "workbook/common/StringFunc.h"

namespace fundara {

namespace {
constexpr char kNotANumber[] = "Number is NOT valid.      ";
}

FormCheck SeriesForm::Validate(const State& state) {
    if (!ParseNumber(state.step)) return FormFault{"Step", kNotANumber};
    if (!Trim(state.stop).empty() && !ParseNumber(state.stop))
        return FormFault{"StopVal", kNotANumber};
    return std::nullopt;
}

SeriesAnswer SeriesForm::Answer(const State& state, bool accepted) {
    return {accepted, state.direction, state.step, state.stop};
}

}  // namespace fundara
