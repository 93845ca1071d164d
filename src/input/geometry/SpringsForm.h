#pragma once
// The "Soil Springs" dialog's form: the two spring switches of "vSpringFlags", the unit of the
// removed ranges, and the dialog's own grid of ranges (a book with one sheet
// "Removed Springs", A "From", B "To") with its copy, unit change, checks and store.
#include <string>
#include <string_view>
#include <vector>

#include "workbook/common/FormFault.h"
#include "workbook/sheet/Book.h"

namespace fundara {

struct SpringsForm {
    // The switches, the caption of the unit button and the ranges as edited.
    struct State {
        bool Generate = true;       // "&Generate Soil Springs"
        bool RemoveTension = true;  // "&Remove Springs in Tension"
        std::string Unit;           // the distance unit of the ranges
        Book grid;                  // the dialog's grid (NewGrid)
    };

    // The switches from the bits of vSpringFlags, the unit of "Removed Spring Location" in the
    // current system, and the project's ranges copied into the grid. Reads without selecting.
    static State Load(const Book& project);

    // Makes `grid` the dialog's book: one empty sheet "Removed Springs" of two columns headed
    // "From" and "To".
    static void NewGrid(Book& grid);

    // The texts of column `column` of sheet "Removed Springs", rows 1 to the last used row,
    // whose trimmed text is not empty, top to bottom. Reads without selecting.
    static std::vector<std::string> GetList(const Book& book, int column);

    // Clears the target's "Removed Springs" and fills its columns From and To from row 1, each
    // with the source column's list (without gaps); a text that is no number leaves its cell
    // empty. The target's selection is A1, and it offers at least the rows the source's sheet
    // offers. The source is read without selecting.
    static void CopyRemovedSprings(const Book& source, Book& target);

    // The unit button's new unit: both columns of the grid, rows 1 to the last used row, are
    // rewritten from s.Unit to `unit`: numbers are converted, blank cells stay blank and other
    // texts stay as they are (the check on OK refuses them). Equal units change nothing.
    static void ChangeUnit(State& s, std::string_view unit);

    // The checks of OK, in this order; the grid's faults give their cell (exclamation,
    // "Fundara", field "F1Book1"). The check tidies the grid: rows from the last used up to
    // row 1 that are blank in both columns are deleted, and a text that reads as a number (a
    // decimal comma as the point) becomes that number. A row with one cell blank fails at
    // that cell ("Invalid range."); every cell must be a number ("Invalid data type.") and
    // not negative ("FROM and TO values less than zero not allowed."); To must be at least
    // From ("FROM values greater than TO values are not allowed.", at the From cell). Last,
    // without generated springs the model needs at least two supports (rows of the project's
    // "Supports" with a non-blank column A; critical, no cell). Reads the project without
    // selecting.
    static GridCheck Validate(State& s, const Book& project);

    // Copies the checked ranges of the grid into the project, records the unit and writes
    // vSpringFlags (the two switches; every other bit 0). All or nothing.
    static void Store(Book& project, const State& s);
};

}  // namespace fundara
