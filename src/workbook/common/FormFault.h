#pragma once
// What a dialog's Validate gives: the first fault of the typed state, with the message to show
// and the field (its control name) that gets the focus.
#include <optional>
#include <string>

#include "workbook/common/Platform.h"

namespace fundara {

struct FormFault {
    std::string field;    // control name, such as "Text1"; empty for the form as a whole
    std::string message;  // the text of the message box
    int record = 0;       // in a record editor, the record (from 1) to make current; else 0
    std::string title = "Fundara";     // the message box's title
    MsgIcon icon = MsgIcon::Critical;  // and its icon
    friend bool operator==(const FormFault&, const FormFault&) = default;
};

// Validate returns std::nullopt when the state can be stored.
using FormCheck = std::optional<FormFault>;

// A fault of a dialog's visible grid: the fault (its field the grid) and the cell made active,
// its row scrolled to the top of the grid (row 0: no cell, nothing moves).
struct GridFault {
    FormFault fault;
    int row = 0;
    int col = 0;
    friend bool operator==(const GridFault&, const GridFault&) = default;
};
using GridCheck = std::optional<GridFault>;

}  // namespace fundara
