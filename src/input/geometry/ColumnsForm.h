#pragma once
// The "Column Properties" dialog's form: the columns standing on the rururur in a grid book of
// the dialog's own (sheet "Columns": A width, B length along the rururur, C x of the centre),
// the three column units, the unit change, the checks of OK against the rururur as saved, and
// the store.
#include <array>
#include <string>
#include <string_view>

#include "workbook/InputRules.h"
#include "workbook/common/FormFault.h"
#include "workbook/sheet/Book.h"

namespace fundara {

struct ColumnsForm {
    // The unit labels Unit(i), one per grid column, in column order.
    enum class UnitGroup : int { Width = 0, Length = 1, Xo = 2 };
    static constexpr std::size_t kUnits = 3;
    // The parameter each unit label names (its tag) and the unit key it is recorded under.
    static constexpr std::array<const char*, kUnits> kParameters = {"vColumnWidth", "vColumnLength",
                                                                    "vColumnXC"};
    static constexpr std::array<const char*, kUnits> kUnitKeys = kColumnUnitKeys;

    struct State {
        Book grid;                                // the columns as edited
        std::array<std::string, kUnits> units{};  // ColumnUnits: the unit of columns A, B, C
        std::string standardUnit;                 // the standard length unit of the system
    };

    // Makes `grid` the dialog's book: one empty sheet "Columns" of three columns headed
    // "Width", "Length", " Xo".
    static void NewGrid(Book& grid);

    // The project's columns (rows 1 to the last used row: a blank cell in column A ends
    // nothing) and the units of the project's system. Reads without selecting.
    static State Load(const Book& project);

    // Clears the contents of sheet dstSheet of dst and copies into it, from A1, columns A to C
    // of rows 1 .. rows of sheet srcSheet of src, values as they are.
    static void CopySheetBlock(const Book& src, std::string_view srcSheet, int rows, Book& dst,
                               std::string_view dstSheet);

    // The units chosen in the picker (bare abbreviations, column order): every column is
    // converted from its unit to the new one and takes it. All or nothing: when a value does
    // not convert, FundaraError says which and neither the grid nor the units change.
    static void ChangeUnits(State& s, const std::array<std::string, kUnits>& units);

    // The checks of OK (ColumnsFault against the rururur as saved: its length and its width
    // along it, in the standard length unit); a repeated Xo names no cell. It tidies the grid
    // first: wholly blank rows are removed (from the bottom up to the first row with one or two
    // blank cells, which is refused); then numbers typed as texts become numbers, up to the
    // first text that is none.
    static GridCheck Validate(State& s, double rurururLength, const RurururWidth& rurururWidth);

    // Replaces the project's columns with the grid's rows and records the three units. All or
    // nothing: a failure undoes every change to the project and rethrows.
    static void Store(Book& project, const State& s);
};

}  // namespace fundara
