#pragma once
// The unit buttons of the input dialogs: a button shows a field's (or a grid column's) unit;
// pressing it offers the other units of the same quantity and converts the value(s) to the
// unit chosen. The dialogs implement the small control interfaces below on their widgets.
#include <string>
#include <string_view>
#include <vector>

namespace fundara {

class Book;

// A button whose caption (or tag) is a unit.
class UnitButton {
public:
    virtual ~UnitButton() = default;
    virtual std::string Caption() const = 0;
    virtual void SetCaption(const std::string& caption) = 0;
    // The unit of a button that does not show it (the sections dialog).
    virtual std::string Tag() const = 0;
    virtual void SetTag(const std::string& tag) = 0;
    virtual void SetFocus() = 0;
};

// A text field holding one value.
class UnitTextField {
public:
    virtual ~UnitTextField() = default;
    virtual std::string Text() const = 0;
    virtual void SetText(const std::string& text) = 0;
    virtual void SetFocus() = 0;
};

// The popup menu of the units of the same quantity and system, shown below a button.
class UnitChooser {
public:
    virtual ~UnitChooser() = default;
    // Trims unit in place and returns the abbreviation chosen, or the trimmed unit when the
    // menu is dismissed.
    virtual std::string SelectUnits(std::string& unit, UnitButton& button) = 0;
};

// The unit button of a text field: the button's caption becomes the unit chosen; with update
// (the dialog's "Automatically Convert Units" ticked) the field's value (a decimal comma read as
// the point, DecimalCommaText) is converted to it. A value that does not convert is kept.
void ChangeTextUnit(UnitChooser& chooser, UnitButton& unitButton, UnitTextField& textBox,
                    bool update);

// The unit button of a grid column (the column of the grid's active cell, on the grid's
// current sheet): the caption becomes the unit chosen; with update every non-blank cell of
// the column becomes the converted number (a text read as its field reads it, a decimal comma
// as the point). A cell that does not convert keeps its value; blank cells stay blank.
void ChangeGridUnit(UnitChooser& chooser, UnitButton& unitButton, Book& grid, bool update);

// Lets the user choose a new unit for a button that keeps its unit in its tag, and writes it
// there; converts nothing.
void ChangeSectionUnit(UnitChooser& chooser, UnitButton& unitButton);

// With update: converts the numbers of one column of the grid's current sheet from
// fromUnit to toUnit, rows 1 to the last used row (a typed text that reads as a number, a
// decimal comma as the point, is converted as that number); blank cells, cells holding only
// blanks and texts that give no number ("abc", "4,000") stay as they are. All or nothing:
// when a cell does not convert nothing changes and FundaraError says which. (Giving the grid
// the focus is the caller's part.)
void ConvertGridColumn(Book& grid, std::string_view fromUnit, std::string_view toUnit, int column,
                       bool update);

// The record editors' unit change: the number cells of the columns of the grid's current sheet
// converted from fromUnit to toUnit, rows 1 to the last used row; texts and blanks stay as
// they are. All or nothing over every column: when a cell does not convert nothing changes
// and FundaraError says which.
void ConvertRecordColumns(Book& grid, const std::vector<int>& columns, std::string_view fromUnit,
                          std::string_view toUnit);

// "[ " + unit + " ]".
std::string BracketUnit(std::string_view unit);
// Removes from text every "[", "]", "{", "}", "(", ")", "<", ">" and blank.
void StripUnitBrackets(std::string& text);

}  // namespace fundara
