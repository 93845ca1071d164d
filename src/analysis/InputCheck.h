#pragma once
// The stored input checked before a model is built, by the rules the input dialogs check on
// OK (workbook/InputRules.h), so that a project whose values no dialog would accept (a
// damaged or hand-edited file) is refused with the dialog's message instead of analysed.
#include <optional>
#include <string>

#include "workbook/common/FormFault.h"

namespace fundara {

class Book;

// A fault of the stored input and where its value lies.
struct InputFault {
    FormFault fault;    // the dialog's message, title and icon
    std::string sheet;  // the project sheet
    int row = 0;        // of the sheet; 0 for the sheet as a whole
    int col = 0;        // 0 for the row as a whole
    std::string name;   // the named parameter, when the value is one
    std::string value;  // as stored
};

// The first fault, in this order: the material parameters, the ACI parameters, the sections, the
// soil springs (the number of supports, the supports, then the removed ranges), the load cases, the
// combinations.
std::optional<InputFault> FirstInputFault(Book& project);

// The fault's message, a blank line, then where its value lies: the sheet, the row (and the
// column), the parameter's name and the value.
std::string InputFaultText(const InputFault& f);

}  // namespace fundara
