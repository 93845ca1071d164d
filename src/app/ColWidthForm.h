#pragma once
// The Column Width dialog's form: the width of the report's selected columns.
#include <string>

#include "workbook/common/FormFault.h"

namespace fundara {

class Book;

struct ColWidthForm {
    struct State {
        std::string width;  // ColWidthField, as typed
    };

    // The field as the dialog opens on the current sheet's selection: the active column's
    // width / 256 as "0.000" when the selected columns share one width, else empty.
    static State Load(const Book& report);
    // A text that is no number gives "Numeric value required.", a width below 0 or above
    // 32767/256 "Range error." (both exclamation, "Fundara"; the focus stays where it is).
    static FormCheck Validate(const State& s);
    // The width for every selected column (its 256ths, halves to even).
    static void Store(Book& report, const State& s);
};

}  // namespace fundara
