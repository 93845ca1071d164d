#pragma once
// The "Supports" dialog's form: the supports as a record buffer (x, type, prescribed vertical
// displacement, prescribed rotation), the three units, the field writers, the checks on OK
// and the store. Supports are optional: the table may be empty.
#include <array>
#include <string>

#include "workbook/ProjectLayout.h"
#include "workbook/RecordBuffer.h"
#include "workbook/common/FormFault.h"

namespace fundara {

class Book;

struct SupportsForm {
    // A record's type as its option buttons show it: Support(0) "Pinned", Support(1) "Fixed",
    // or neither (a new record, or a text that is neither).
    enum class Type : int { Pinned = 0, Fixed = 1, None = 2 };
    // The unit buttons CmdUnit2(i).
    enum class UnitGroup : int { Location = 0, Displacement = 1, Rotation = 2 };

    struct State {
        RecordBuffer records{Layout()};
        std::string LocationUnit, DisplacementUnit, RotationUnit;
    };

    // The grid: sheet "Supports", headings "X-Coordinate", "Support", "Disp - Y", "Rotation";
    // columns A to D (the project's column E is emptied by the store).
    static RecordLayout Layout();
    // The fields of columns A to D (the type's field is its first option button).
    static constexpr std::array<const char*, 4> kFields = {"XCoord", "Support(0)", "YDisp",
                                                           "Rotation"};

    // The project's supports and units, on support 1 (the new record when there is none).
    static State Load(const Book& project);

    // The type a record shows: its text without regard to case.
    static Type TypeOf(const State& s, int n);
    // A number field typed on record n: its cell (column A, C or D) becomes the number its
    // text reads as (FieldNumber: a blank reads 0); a text that reads as no number stays as
    // typed, for OK to refuse.
    static void WriteNumber(State& s, int n, int col, const std::string& text);
    // An option clicked on record n: column B becomes "Pinned" or "Fixed"; columns A, C and D
    // keep a number, and a blank or a text that reads as a number becomes it.
    static void WriteType(State& s, int n, Type type);
    // Whether the rotation's controls are enabled for a type chosen (Fixed) or not (Pinned).
    static bool RotationEnabled(Type type) { return type != Type::Pinned; }

    // Chooses a new unit for a column (with update, the column converted). All or nothing.
    static void ChangeUnit(State& s, UnitGroup group, const std::string& unit, bool update);

    // The checks of OK, after removing the wholly blank rows: x and type both given (a row
    // with a displacement or rotation but neither is refused too), the type Pinned or Fixed,
    // numbers only, no two supports closer than 0.00001.
    static FormCheck Validate(State& s);

    // Writes the supports (columns A to D) and the three units into the project. All or
    // nothing.
    static void Store(Book& project, const State& s);
};

}  // namespace fundara
