/*
 * Handles the unit buttons of the input dialogs. The chooser picks a new unit, the button's
 * caption or tag records it, and ConvertUnits turns old values into new ones. For a text field the
 * value is kept when the conversion gives nothing. ChangeGridUnit writes each converted cell as it
 * goes. ConvertGridColumn and ConvertRecordColumns first collect every new value and write only
 * when all rows converted, so a failure leaves the grid untouched. BracketUnit and
 * StripUnitBrackets wrap a unit in brackets and strip them off again.
 */
#include "workbook/units/UnitButtons.h"

#include <optional>
#include <vector>

#include "workbook/common/Error.h"
#include "workbook/common/NumberText.h"
#include "workbook/common/StringFunc.h"
#include "workbook/sheet/Book.h"
#include "workbook/units/ConvertFunc.h"

namespace fundara {

void ChangeTextUnit(UnitChooser& chooser, UnitButton& unitButton, UnitTextField& textBox,
                    bool update) {
    unitButton.SetFocus();
    // The field's text and the button's caption are read before the menu opens. SelectUnits trims
    // oldUnit in place, so the conversion below uses the trimmed old unit.
    const std::string old = textBox.Text();
    std::string oldUnit = unitButton.Caption();
    textBox.SetFocus();
    const std::string newUnit = chooser.SelectUnits(oldUnit, unitButton);
    // The caption changes even when update is off; only the value conversion depends on it.
    unitButton.SetCaption(newUnit);
    if (!update) return;
    const std::string converted = ConvertUnits(oldUnit, newUnit, DecimalCommaText(old));
    // An empty result means the value did not convert, and the field keeps its old text.
    if (!converted.empty()) textBox.SetText(converted);
}

void ChangeGridUnit(UnitChooser& chooser, UnitButton& unitButton, Book& grid, bool update) {
    // The active column is read before the menu opens, so the column converted is the one active
    // when the button was pressed.
    const int column = grid.ActiveCol();
    std::string oldUnit = unitButton.Caption();
    const std::string newUnit = chooser.SelectUnits(oldUnit, unitButton);
    unitButton.SetCaption(newUnit);
    // Choosing the same unit again leaves every cell alone, even with update on.
    if (!update || oldUnit == newUnit) return;
    const int last = grid.LastUsedRow();
    for (int r = 1; r <= last; ++r) {
        const std::string text = grid.Value(r, column).ToText();
        if (Trim(text).empty()) continue;
        // Cells are written one at a time, and a cell whose result ParseNumber does not read as a
        // number keeps its value. Rows already written stay converted.
        if (std::optional<double> v =
                ParseNumber(ConvertUnits(oldUnit, newUnit, DecimalCommaText(text))))
            grid.SetCellNumber(r, column, *v);
    }
}

void ChangeSectionUnit(UnitChooser& chooser, UnitButton& unitButton) {
    // The tag is copied, because SelectUnits trims its argument in place; the trimmed unit comes
    // back when the menu is dismissed.
    std::string unit = unitButton.Tag();
    unitButton.SetTag(chooser.SelectUnits(unit, unitButton));
}

void ConvertGridColumn(Book& grid, std::string_view fromUnit, std::string_view toUnit, int column,
                       bool update) {
    // With update off the column is left as it is; the caller still changes the unit.
    if (!update) return;
    struct Change {
        int row;
        double value;
    };
    // New values are collected first and written only after every row has converted, so a throw on
    // any row leaves the whole column unchanged.
    std::vector<Change> changes;
    const int last = grid.LastUsedRow();
    for (int r = 1; r <= last; ++r) {
        // A cell holding only blanks reads as blank, as in the record counts: it stays as it is.
        if (grid.GetCellType(r, column) == CellType::Blank ||
            Trim(grid.CellText(r, column)).empty())
            continue;
        // A typed text is read as its field reads it; one that gives no number stays for OK.
        const CellValue cell = grid.Value(r, column);
        // A number cell is used as it is. A text such as "2,5" goes through DecimalCommaText, and
        // the converted result becomes a number cell.
        const std::optional<double> typed =
            cell.IsNumber() ? cell.number : ParseNumber(DecimalCommaText(cell.ToText()));
        // Texts that give no number are skipped silently, not reported as failures.
        if (!typed) continue;
        // The number goes through its text form, because ConvertUnits takes and returns text; a
        // result that cannot be parsed is a failure.
        const std::string converted = ConvertUnits(fromUnit, toUnit, NumToText(*typed));
        const std::optional<double> v = ParseNumber(converted);
        if (!v)
            throw FundaraError("Cannot convert row " + std::to_string(r) + ", column " +
                                   std::to_string(column) + " from " + std::string(fromUnit) +
                                   " to " + std::string(toUnit) + ".",
                               ErrorKind::BadInput);
        changes.push_back({r, *v});
    }
    for (const Change& c : changes) grid.SetCellNumber(c.row, column, c.value);
}

void ConvertRecordColumns(Book& grid, const std::vector<int>& columns, std::string_view fromUnit,
                          std::string_view toUnit) {
    // Identical unit strings need no conversion, so no cell is read.
    if (fromUnit == toUnit) return;
    struct Change {
        int row, col;
        double value;
    };
    std::vector<Change> changes;
    const int last = grid.LastUsedRow();
    // Columns are walked in the order given, so the error names the first failing cell in that
    // order.
    for (int col : columns)
        for (int r = 1; r <= last; ++r) {
            // Only cells typed as numbers are converted; text cells, even numeric-looking ones,
            // stay as they are.
            if (grid.GetCellType(r, col) != CellType::Number) continue;
            const std::optional<double> v =
                ParseNumber(ConvertUnits(fromUnit, toUnit, NumToText(grid.CellNumber(r, col))));
            if (!v)
                throw FundaraError("Cannot convert row " + std::to_string(r) + ", column " +
                                       std::to_string(col) + " from " + std::string(fromUnit) +
                                       " to " + std::string(toUnit) + ".",
                                   ErrorKind::BadInput);
            changes.push_back({r, col, *v});
        }
    // All cells are written only after every column has converted.
    for (const Change& c : changes) grid.SetCellNumber(c.row, c.col, c.value);
}

// "m" gives "[ m ]"; StripUnitBrackets turns it back into "m".
std::string BracketUnit(std::string_view unit) { return "[ " + std::string(unit) + " ]"; }

void StripUnitBrackets(std::string& text) {
    // Each character is removed by its own StripChar pass. "[ kN/m ]" gives "kN/m", and "( lb-ft
    // )" gives "lb-ft".
    for (const char* ch : {"[", "]", "{", "}", "(", ")", "<", ">", " "}) text = StripChar(text, ch);
}

}  // namespace fundara
