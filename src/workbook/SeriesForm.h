#pragma once
// The fill-series dialog's window-free side: its design values and the check of OK.
#include <string>

#include "workbook/SpreadFunc.h"
#include "workbook/common/FormFault.h"

namespace fundara {

struct SeriesForm {
    // The texts as typed and the chosen "Series in" option.
    struct State {
        SeriesDirection direction = SeriesDirection::Columns;
        std::string step = "1";
        std::string stop;
    };

    // What each opening starts from: Columns, step "1", stop empty.
    static State Design() { return {}; }
    // The step must be a number (blanks around it allowed, a dot as the decimal point), the
    // stop too unless it is empty or blank: else "Number is NOT valid.      " on field "Step"
    // or "StopVal".
    static FormCheck Validate(const State& state);
    // The answer the fill command reads.
    static SeriesAnswer Answer(const State& state, bool accepted);
};

}  // namespace fundara
