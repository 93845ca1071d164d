#pragma once
// Where the input dialogs' number fields are stored, for the tests that type into every one:
// a stored cell read as a number, and the wizard's fields with the cell each is stored in and
// the message that refuses a text one cannot read.
#include <optional>
#include <string>
#include <vector>

#include "input/geometry/WizardForm.h"
#include "workbook/ProjectLayout.h"
#include "workbook/SpreadFunc.h"
#include "workbook/common/NumberText.h"
#include "workbook/resources/BuiltinBooks.h"
#include "workbook/sheet/Book.h"

namespace fundara::test {

// A stored cell as the number it holds (a number, or a text that reads as one), as text.
inline std::string StoredAt(const Book& p, const char* sheet, int row, int col) {
    const CellValue v = p.SheetValue(p.SheetIndex(sheet), row, col);
    if (v.IsNumber()) return NumToText(v.number);
    if (v.IsText())
        if (const std::optional<double> x = ParseNumber(v.text)) return NumToText(*x);
    return "not a number: " + v.ToText();
}

// A named parameter cell, in single precision as the dialogs store it.
inline std::string StoredIn(const Book& p, const char* name) {
    return NumToText(GetCellSingle(p, name));
}

// Where the wizard stores a field: a cell of a sheet, or a named cell (row 0).
struct WizardField {
    const char* field;
    WizardForm::FoundationType type;
    const char* where;
    int row = 0, col = 0;
};

inline std::string StoredBy(const Book& p, const WizardField& w) {
    return w.row == 0 ? StoredIn(p, w.where) : StoredAt(p, w.where, w.row, w.col);
}

inline std::vector<WizardField> WizardFields() {
    using namespace project;
    using T = WizardForm::FoundationType;
    return {
        {"Length1", T::Rectangular, kSectionsSheet, 1, kSectionLength},
        {"Width1", T::Rectangular, kSectionsSheet, 1, kSectionStartWidth},
        {"Thk1Val", T::Rectangular, kSectionsSheet, 1, kSectionThickness},
        {"Length2Val", T::Trapezoidal, kSectionsSheet, 1, kSectionLength},
        {"Width2Val1", T::Trapezoidal, kSectionsSheet, 1, kSectionStartWidth},
        {"Width2Val2", T::Trapezoidal, kSectionsSheet, 1, kSectionEndWidth},
        {"Thk2Val", T::Trapezoidal, kSectionsSheet, 1, kSectionThickness},
        {"Length3Val1", T::Strap, kSectionsSheet, 1, kSectionLength},
        {"Width3Val1", T::Strap, kSectionsSheet, 1, kSectionStartWidth},
        {"Thk3Val1", T::Strap, kSectionsSheet, 1, kSectionThickness},
        {"Length3Val2", T::Strap, kSectionsSheet, 3, kSectionLength},
        {"Width3Val2", T::Strap, kSectionsSheet, 3, kSectionStartWidth},
        {"Thk3Val2", T::Strap, kSectionsSheet, 3, kSectionThickness},
        {"Length3Val3", T::Strap, kSectionsSheet, 2, kSectionLength},
        {"Width3Val3", T::Strap, kSectionsSheet, 2, kSectionStartWidth},
        {"Thk3Val3", T::Strap, kSectionsSheet, 2, kSectionThickness},
        {"Width4Val1", T::Rectangular, kColumnsSheet, 1, kColumnWidth},
        {"Length4Val1", T::Rectangular, kColumnsSheet, 1, kColumnLength},
        {"X4Val1", T::Rectangular, kColumnsSheet, 1, kColumnX},
        {"Width4Val2", T::Rectangular, kColumnsSheet, 2, kColumnWidth},
        {"Length4Val2", T::Rectangular, kColumnsSheet, 2, kColumnLength},
        {"X4Val2", T::Rectangular, kColumnsSheet, 2, kColumnX},
        {"Den", T::Rectangular, kDensity},
        {"Es", T::Rectangular, kElasticModulus},
        {"Fc", T::Rectangular, kConcreteStrength},
        {"Fy", T::Rectangular, kSteelYield},
        {"Ks", T::Rectangular, kSubgradeModulus},
        {"Vert6Val1", T::Rectangular, kPointLoadsSheet, 1, kPointForce},
        {"Mo6Val1", T::Rectangular, kPointLoadsSheet, 1, kPointMoment},
        {"Vert6Val2", T::Rectangular, kPointLoadsSheet, 2, kPointForce},
        {"Mo6Val2", T::Rectangular, kPointLoadsSheet, 2, kPointMoment},
        {"LoadFactor", T::Rectangular, kCombinationsSheet, CombinationFactorRow(2), 1},
    };
}

// The wizard's refusal of a text its field cannot read, the field in the unit it shows in the
// template (the wizard's own tests pin its labels and units).
inline std::string WizardRefusal(const WizardField& w, const std::string& typed) {
    Book p;
    LoadBuiltinBook(p, kProjectTemplateBook);
    const WizardForm::Field f = *WizardForm::FieldNamed(w.field);
    return WizardForm::UnreadableMessage(f, typed, WizardForm::Load(p).Units[f]);
}

}  // namespace fundara::test
