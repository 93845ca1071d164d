#pragma once
// The "Sections Properties" dialog's form: the sections as a record buffer, one section per
// record (start width, end width, thickness, length), the three units, the boxes' texts, the
// total length, the checks on OK and the store.
#include <array>
#include <string>

#include "workbook/ProjectLayout.h"
#include "workbook/RecordBuffer.h"
#include "workbook/common/FormFault.h"

namespace fundara {

class Book;

struct SectionForm {
    // The unit groups, by their arrow buttons CmdUnit1(i): the two widths share one unit.
    enum class UnitGroup : int { StartWidth = 0, EndWidth = 1, Thickness = 2, Length = 3 };

    struct State {
        RecordBuffer records{Layout()};
        std::string WidthUnit, ThicknessUnit, LengthUnit;
    };

    // The grid: sheet "Sections", headings "S.Width", "E.Width", "Thickness", "Length".
    static RecordLayout Layout();
    // The boxes in column order: Width2 (A), Width3 (B), Thickness (C), Length (D).
    static constexpr std::array<const char*, 4> kFields = {"Width2", "Width3", "Thickness",
                                                           "Length"};

    // The project's sections and units, on section 1.
    static State Load(const Book& project);

    // A typed text of the box of column col, on record n: that cell becomes the number the
    // text reads as (FieldNumber: a blank reads 0), and a text that reads as no number stays
    // as typed, for OK to refuse; the record's other cells keep a number, and a blank or a
    // text that reads as one becomes that number (so a new section gets 0 there).
    static void Write(State& s, int n, int col, const std::string& text);

    // The unit of a column.
    static const std::string& Unit(const State& s, int col);
    // A box's text: focused, the cell's text; otherwise a number as "0.000" + " " + unit, a
    // text as it is, a blank empty.
    static std::string BoxText(const State& s, int n, int col, bool focused);
    // Panel 3: "Length : " + total + "  " + unit + " ", the lengths of every row summed; in
    // double precision for a shown record, in single precision after a write.
    static std::string LengthPanel(const State& s, bool afterWrite);

    // Chooses a new unit for a group (with update, its columns converted; the widths both).
    // All or nothing: FundaraError leaves the units and the grid as they were.
    static void ChangeUnit(State& s, UnitGroup group, const std::string& unit, bool update);

    // The checks of OK, after removing the rows blank in every column: at least one section;
    // no empty cell; numbers only; every value above zero. The fault names the record and the
    // box.
    static FormCheck Validate(State& s);

    // Writes the sections and the three units into the project. All or nothing.
    static void Store(Book& project, const State& s);
};

}  // namespace fundara
