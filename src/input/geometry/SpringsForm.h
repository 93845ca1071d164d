#pragma once
// The "Soil Springs" dialog's form: the two spring switches of "vSpringFlags", the unit of the
// removed ranges, and the dialog's own grid of ranges (a book with one sheet
// "Removed Springs", A "From", B "To") with its copy, unit change and checks.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "workbook/common/FormFault.h"

namespace fundara {

class Book;

struct SpringsForm {
    // The switches and the caption of the unit button.
    struct State {
        bool Generate = true;       // "&Generate Soil Springs"
        bool RemoveTension = true;  // "&Remove Springs in Tension"
        std::string Unit;           // the distance unit of the ranges
    };

    // A fault of the grid: the message (exclamation, "Fundara", field "F1Book1") and its cell.
    using CellFault = GridFault;

    // The switches from the bits of vSpringFlags, the unit of "Removed Spring Location" in the
    // current system.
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

    // Rewrites both columns of the grid, rows 1 to the last used row, from one unit to
    // another: numbers are converted, blank cells stay blank and other texts stay as they are
    // (the check on OK refuses them). Equal units change nothing.
    static void ChangeUnit(Book& grid, std::string_view fromUnit, std::string_view toUnit);

    // The grid's check on OK, in this order: rows from the last used up to row 1 that are
    // blank in both columns are deleted, a row with one of them blank fails at that cell
    // ("Invalid range."); every cell must be a number ("Invalid data type.") and not negative
    // ("FROM and TO values less than zero not allowed."); To must be at least From ("FROM
    // values greater than TO values are not allowed.", at the From cell).
    static std::optional<CellFault> ValidData(Book& grid);

    // Without generated springs the model needs at least two supports (rows of "Supports"
    // with a non-blank column A). Reads without selecting.
    static FormCheck Validate(const Book& project, const State& s);

    // Copies the checked ranges of the grid into the project, records the unit and writes
    // vSpringFlags (the two switches; every other bit 0).
    static void Store(Book& project, const State& s, Book& grid);
};

}  // namespace fundara
