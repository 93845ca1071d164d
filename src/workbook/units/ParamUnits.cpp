/*
 * Reads and records the units of a project's parameters on "Parameter Units", and converts the
 * stored data when one parameter's unit or the whole system of units changes. Description lookups
 * go through LookupRow, which scans rows 2 to 31 the way a sorted-table lookup would; searches by
 * parameter name go through FindNameRow over column G, rows 2 to 40. A tabular parameter's values
 * are converted column by column through ConvertColumns, which works out every new number before
 * it writes any. Every other parameter is a named cell, converted as text by ConvertNamedValue.
 * The public converters hold a ChangeGroup for the whole conversion and unit recording, and many
 * calls on `Book&` leave a different sheet selected.
 */
#include "workbook/units/ParamUnits.h"

#include <optional>

#include "workbook/ProjectLayout.h"
#include "workbook/SpreadFunc.h"
#include "workbook/common/Error.h"
#include "workbook/common/NumberText.h"
#include "workbook/common/Platform.h"
#include "workbook/common/StringFunc.h"
#include "workbook/sheet/Book.h"
#include "workbook/sheet/ChangeGroup.h"
#include "workbook/units/ConvertFunc.h"
#include "workbook/units/UnitTables.h"

namespace fundara {

namespace {

using namespace project;

constexpr std::string_view kParamUnits = kParameterUnitsSheet;
constexpr std::string_view kSystemName = kSystem;
// The rows the description lookup sees, and the rows searched by parameter name.
constexpr int kFirstRow = kUnitLookupRow + 1;
constexpr int kLastLookupRow = 31;
// Name searches reach further than description lookups, so a parameter in rows 32 to 40 can be
// found by its name but never by its description.
constexpr int kLastNameRow = 40;

std::string Quoted(std::string_view s) { return "\"" + std::string(s) + "\""; }

// Reads the cell's value from the currently selected sheet, not its display text, so numbers keep
// full precision. Callers must select the sheet first.
std::string TextAt(const Book& book, int row, int col) { return book.Value(row, col).ToText(); }

// Byte-wise order of two texts with case ignored: <0, 0, >0.
int CompareNoCase(std::string_view a, std::string_view b) { return ToLower(a).compare(ToLower(b)); }

// The row the lookup row finds for a description on sheet `sheet` (the current sheet when
// 0): the last row of 2..31 whose description is not greater than the key (case ignored); 0
// when none.
int LookupRow(const Book& book, std::string_view description, int sheet = 0) {
    // Stays 0 when every description is greater than the key, which callers report as "#N/A".
    int found = 0;
    // The scan does not stop at the first greater description, so the last qualifying row wins.
    // Example: rows "Area", "Force", "Length" and key "Height" give "Area" <= key, "Force" <= key,
    // "Length" > key, so found is the "Force" row. On sorted rows this matches an approximate
    // sorted lookup.
    for (int r = kFirstRow; r <= kLastLookupRow; ++r) {
        // Sheet 0 reads whatever sheet is current, so the `Book&` callers select "Parameter Units"
        // before calling.
        const CellValue v = sheet == 0 ? book.Value(r, kUnitDescription)
                                       : book.SheetValue(sheet, r, kUnitDescription);
        // Blank descriptions neither match nor end the scan.
        if (v.IsBlank()) continue;
        if (CompareNoCase(v.ToText(), description) <= 0) found = r;
    }
    return found;
}

// Column `col` of the row found for the description; "#N/A" when none, "" on any failure.
std::string LookupColumn(Book& project, std::string_view description, int col) {
    try {
        // Selecting the sheet is what makes the sheet-0 lookup below read "Parameter Units".
        if (!SelectSheet(project, kParamUnits)) return {};
        const int row = LookupRow(project, description);
        // "#N/A" is kept apart from empty text so that callers can tell a key below the first
        // description from a failure.
        if (row == 0) return ErrorText(CellError::NA);
        return TextAt(project, row, col);
    } catch (const FundaraError&) {
        return {};
    }
}

// The same, selecting nothing.
std::string LookupColumn(const Book& project, std::string_view description, int col) {
    try {
        // Index 0 means the sheet was not found. The index is passed down, so the current sheet
        // never changes.
        const int sheet = GetSheetIndex(project, kParamUnits);
        if (sheet == 0) return {};
        const int row = LookupRow(project, description, sheet);
        if (row == 0) return ErrorText(CellError::NA);
        return project.SheetValue(sheet, row, col).ToText();
    } catch (const FundaraError&) {
        return {};
    }
}

// Selects "Parameter Units" and finds the row of a description for writing.
int RowForWriting(Book& project, std::string_view description) {
    // A write needs a real row, so both a missing sheet and a key below the first description
    // throw here instead of giving text.
    if (!SelectSheet(project, kParamUnits))
        throw FundaraError("Sheet " + Quoted(kParamUnits) + " not found.", ErrorKind::NotFound);
    const int row = LookupRow(project, description);
    if (row == 0)
        throw FundaraError("No parameter unit row for \"" + std::string(description) + "\".",
                           ErrorKind::NotFound);
    return row;
}

// Writes a unit and its full name into the US or SI columns of a row of "Parameter Units".
void WriteUnitAt(Book& project, int row, std::string_view unit, const std::string& longName,
                 int system) {
    // Selected again because a caller such as ConvertSystemUnits may have left a data sheet
    // current.
    if (!SelectSheet(project, kParamUnits))
        throw FundaraError("Sheet " + Quoted(kParamUnits) + " not found.", ErrorKind::NotFound);
    // Any system other than units::kUS writes the SI columns.
    const int shortCol = system == units::kUS ? kUnitShortUS : kUnitShortSI;
    project.SetCellText(row, shortCol, std::string(unit));
    // The long-name column sits directly left of the short one (C/D for US, E/F for SI).
    project.SetCellText(row, shortCol - 1, longName);
}

void WriteUnit(Book& project, std::string_view description, std::string_view unit, int system) {
    // The full name is looked up from the abbreviation before the row is found and any cell is
    // written.
    const std::string longName = GetUnitName(unit);
    WriteUnitAt(project, RowForWriting(project, description), unit, longName, system);
}

// The full-precision text of a named cell: its value rather than its display text. A name
// that cannot be read shows the access layer's message and gives "".
std::string NamedValueText(Book& project, std::string_view name) {
    const std::string n(name);
    // A defined name is read through its selection: the value of its top-left cell only, even for
    // a larger range.
    if (project.HasName(n)) {
        try {
            project.SetSelection(n);
            return TextAt(project, project.SelFirstRow(), project.SelFirstCol());
        } catch (const FundaraError&) {
        }
    }
    // Used for names that are not defined, and when selecting one threw.
    return GetCellText(project, name);
}

// The row 2..40 whose parameter name (column G) matches, trimmed and case ignored; 0 when
// none. Selects "Parameter Units".
int FindNameRow(Book& project, std::string_view parameterName) {
    // A missing sheet gives 0 without the "NOT found" message.
    if (!SelectSheet(project, kParamUnits)) return 0;
    // row and col go in as the search start and come out at the match; the search covers column G
    // only, down to row 40.
    int row = kFirstRow, col = kUnitVarName;
    if (!FindText(project, parameterName, row, col, kLastNameRow, kUnitVarName)) {
        MsgBox(std::string(parameterName) + " NOT found.", MsgIcon::Exclamation, "Fundara");
        return 0;
    }
    return row;
}

// A planned change of one data cell.
struct CellChange {
    int row;
    int col;
    double value;
};

// Converts columns of a data sheet, all or nothing: every new value is worked out before
// any cell changes, and a cell that does not convert throws with nothing changed.
void ConvertColumns(Book& project, std::string_view sheet, const std::vector<int>& columns,
                    std::string_view fromUnit, std::string_view toUnit) {
    // Units are compared exactly, as ConvertUnits does. The check runs before the sheet is
    // selected, so equal units never look for the sheet.
    if (fromUnit == toUnit) return;
    if (!SelectSheet(project, sheet))
        throw FundaraError("Sheet " + Quoted(sheet) + " not found.", ErrorKind::NotFound);
    const int last = project.LastUsedRow();
    std::vector<CellChange> changes;
    for (int col : columns) {
        // Rows are read from row 1 to the sheet's last used row.
        for (int r = 1; r <= last; ++r) {
            const std::string text = TextAt(project, r, col);
            // Blank cells are left out of the plan and so stay blank.
            if (Trim(text).empty()) continue;
            // A text is read by the stored cells' comma rule, as every reader reads it.
            const std::optional<double> v =
                ParseNumber(ConvertUnits(fromUnit, toUnit, DecimalCommaText(text)));
            // A throw here comes before any SetCellNumber call, so the sheet is unchanged.
            if (!v)
                throw FundaraError("Cannot convert " + Quoted(text) + " in sheet " + Quoted(sheet) +
                                       ", row " + std::to_string(r) + ", column " +
                                       std::to_string(col) + ", from " + std::string(fromUnit) +
                                       " to " + std::string(toUnit) + ".",
                                   ErrorKind::BadInput);
            // Changes are planned column by column, then row by row, in the order of `columns`.
            changes.push_back({r, col, *v});
        }
    }
    // Writes start only after every cell has converted, and each cell gets a number, not text.
    for (const CellChange& c : changes) project.SetCellNumber(c.row, c.col, c.value);
}

// Converts a named value, written back as text; a blank value stays blank.
void ConvertNamedValue(Book& project, std::string_view name, std::string_view fromUnit,
                       std::string_view toUnit) {
    if (fromUnit == toUnit) return;
    const std::string text = NamedValueText(project, name);
    // Empty text comes either from a defined name whose value is blank, which is left as it is, or
    // from a name that does not exist, which throws.
    if (Trim(text).empty()) {
        if (!project.HasName(std::string(name)))
            throw FundaraError("Invalid defined name : " + std::string(name), ErrorKind::NotFound);
        return;
    }
    // The named value goes to ConvertUnits as read, without the comma rule applied to column
    // cells.
    const std::string converted = ConvertUnits(fromUnit, toUnit, text);
    // ConvertUnits reports every failure as empty text.
    if (converted.empty())
        throw FundaraError("Cannot convert " + Quoted(text) + " of " + std::string(name) +
                               " from " + std::string(fromUnit) + " to " + std::string(toUnit) +
                               ".",
                           ErrorKind::BadInput);
    SetCellText(project, name, converted);
}

// Unlike FindTabularParameter, a name outside the table throws instead of giving null.
const TabularParameter& Tabular(std::string_view name) {
    const TabularParameter* t = FindTabularParameter(name);
    if (!t)
        throw FundaraError("Not a tabular parameter: " + std::string(name), ErrorKind::NotFound);
    return *t;
}

// One column of a tabular parameter converted, then the unit recorded.
void ConvertOneColumn(Book& project, std::string_view parameterName, int column,
                      std::string_view fromUnit, std::string_view toUnit,
                      std::string_view description) {
    const TabularParameter& t = Tabular(parameterName);
    // The group spans both the conversion and the unit recording.
    const ChangeGroup group(project);
    // Only the given column of the entry is converted; the sheet comes from the table.
    ConvertColumns(project, t.sheet, {column}, fromUnit, toUnit);
    // Recorded only after the conversion returns, so a cell that fails to convert leaves the
    // recorded unit as it was.
    SetParamUnit(project, description, toUnit);
}

// Every column of a tabular parameter converted, then the unit recorded.
void ConvertAllColumns(Book& project, std::string_view parameterName, std::string_view fromUnit,
                       std::string_view toUnit, std::string_view description) {
    const TabularParameter& t = Tabular(parameterName);
    const ChangeGroup group(project);
    ConvertColumns(project, t.sheet, t.columns, fromUnit, toUnit);
    SetParamUnit(project, description, toUnit);
}

}  // namespace

std::string GetStdUnit(Book& project, std::string_view quantityKey) {
    // vSystem is read on each call; values other than 0 and 1 give empty text from
    // StdUnitOfSystem.
    return StdUnitOfSystem(quantityKey, GetCellInt(project, kSystemName));
}

std::string GetParamUnit(Book& project, std::string_view description) {
    return GetParamUnit(project, description, GetCellInt(project, kSystemName));
}

std::string GetParamUnit(Book& project, std::string_view description, int system) {
    // Dispatches to the selecting readers, so the current sheet becomes "Parameter Units".
    if (system == units::kUS) return GetParamUSUnit(project, description);
    if (system == units::kSI) return GetParamSIUnit(project, description);
    return {};
}

std::string GetParamUnit(const Book& project, std::string_view description) {
    return GetParamUnit(project, description, GetCellInt(project, kSystemName));
}

// Uses the non-selecting LookupColumn, so the project's current sheet is left alone.
std::string GetParamUnit(const Book& project, std::string_view description, int system) {
    if (system == units::kUS) return LookupColumn(project, description, kUnitShortUS);
    if (system == units::kSI) return LookupColumn(project, description, kUnitShortSI);
    return {};
}

std::string GetParamUnitName(const Book& project, std::string_view description, int system) {
    if (system == units::kUS) return LookupColumn(project, description, kUnitLongUS);
    if (system == units::kSI) return LookupColumn(project, description, kUnitLongSI);
    return {};
}

std::string GetParamUnitName(Book& project, std::string_view description, int system) {
    if (system == units::kUS) return GetParamUSUnitName(project, description);
    if (system == units::kSI) return GetParamSIUnitName(project, description);
    return {};
}

std::string GetParamUSUnit(Book& project, std::string_view description) {
    return LookupColumn(project, description, kUnitShortUS);
}
std::string GetParamSIUnit(Book& project, std::string_view description) {
    return LookupColumn(project, description, kUnitShortSI);
}
std::string GetParamUSUnitName(Book& project, std::string_view description) {
    return LookupColumn(project, description, kUnitLongUS);
}
std::string GetParamSIUnitName(Book& project, std::string_view description) {
    return LookupColumn(project, description, kUnitLongSI);
}
std::string GetParamName(Book& project, std::string_view description) {
    return LookupColumn(project, description, kUnitVarName);
}

void SetParamUSUnit(Book& project, std::string_view description, std::string_view unit) {
    WriteUnit(project, description, unit, units::kUS);
}

void SetParamSIUnit(Book& project, std::string_view description, std::string_view unit) {
    WriteUnit(project, description, unit, units::kSI);
}

void SetParamUnit(Book& project, std::string_view description, std::string_view unit) {
    // Abbreviations are tried first, then full names, the same order as the catalogue lookups.
    const units::UnitInfo* u = units::FindByAbbrev(unit);
    if (!u) u = units::FindByName(unit);
    if (!u) {
        // A bad unit shows a message and returns, while a missing row throws from RowForWriting.
        MsgBox("Invalid unit name : " + std::string(unit), MsgIcon::Critical, "Error");
        return;
    }
    int system = u->system;
    // Either angle unit may be chosen in either system: record it where it is in force.
    if (u->quantity == units::kAngle) system = GetCellInt(project, kSystemName);
    // When vSystem is neither 0 nor 1 for an angle unit, nothing is recorded and nothing is shown.
    if (system == units::kUS) {
        SetParamUSUnit(project, description, unit);
    } else if (system == units::kSI) {
        SetParamSIUnit(project, description, unit);
    }
}

std::string GetCurrentParamUnit(Book& project, std::string_view parameterName) {
    // vSystem is read before FindNameRow changes the current sheet.
    const int system = GetCellInt(project, kSystemName);
    try {
        const int row = FindNameRow(project, parameterName);
        // FindNameRow has already shown its message for a missing name.
        if (row == 0) return {};
        // TextAt reads the current sheet, which FindNameRow left at "Parameter Units".
        if (system == units::kUS) return TextAt(project, row, kUnitShortUS);
        if (system == units::kSI) return TextAt(project, row, kUnitShortSI);
        return {};
    } catch (const FundaraError&) {
        return {};
    }
}

std::string GetParamLabel(Book& project, std::string_view parameterName) {
    try {
        const int row = FindNameRow(project, parameterName);
        // Column A of the row found by name.
        return row == 0 ? std::string() : TextAt(project, row, kUnitDescription);
    } catch (const FundaraError&) {
        return {};
    }
}

std::string GetStdValue(Book& project, std::string_view parameterName) {
    // Without a value, the named cell's own full-precision value is converted.
    return GetStdValue(project, parameterName, NamedValueText(project, parameterName));
}

std::string GetStdValue(Book& project, std::string_view parameterName, double value) {
    // The number becomes text first and then goes through the same text path.
    return GetStdValue(project, parameterName, NumToText(value));
}

std::string GetStdValue(Book& project, std::string_view parameterName, std::string_view value) {
    // Each lookup that fails has shown its one message; the next would only repeat it.
    const std::string unit = GetCurrentParamUnit(project, parameterName);
    if (unit.empty()) return {};
    // A unit that is not in the catalogue gives empty text here, after GetUnitTypeName's message.
    const std::string quantity = GetUnitTypeName(unit);
    if (quantity.empty()) return {};
    const std::string stdUnit = GetStdUnit(project, quantity);
    if (stdUnit.empty()) return {};
    // When the parameter's unit is the standard unit (same exact text), ConvertUnits returns the
    // value unchanged. With value "1", the result is the factor from the parameter's unit to the
    // standard unit.
    return ConvertUnits(unit, stdUnit, value);
}

const std::vector<TabularParameter>& TabularParameters() {
    // Built once, on the first call, as a function-local static. Each name must match the column G
    // text exactly, because FindTabularParameter compares case-sensitively; a G cell that differs
    // only in case is treated as a named value.
    static const std::vector<TabularParameter> table = {
        {"vSectionWidth", kSectionsSheet, {kSectionStartWidth, kSectionEndWidth}},
        {"vSectionThk", kSectionsSheet, {kSectionThickness}},
        {"vSectionLength", kSectionsSheet, {kSectionLength}},
        {"vSupportLocation", kSupportsSheet, {kSupportX}},
        {"vSupportDisp", kSupportsSheet, {kSupportDisplacement}},
        {"vSupportRot", kSupportsSheet, {kSupportRotation}},
        {"vColumnWidth", kColumnsSheet, {kColumnWidth}},
        {"vColumnLength", kColumnsSheet, {kColumnLength}},
        {"vColumnXC", kColumnsSheet, {kColumnX}},
        {"vWo", kUniformLoadsSheet, {kUniformIntensity}},
        {"vDist_a_b", kUniformLoadsSheet, {kUniformStart, kUniformEnd}},
        {"vLocations", kIntervalsSheet, {kLocationX}},
        {"vTrapW_ab", kTrapezoidalLoadsSheet, {kTrapezoidStartIntensity, kTrapezoidEndIntensity}},
        {"vTrapDist_ab", kTrapezoidalLoadsSheet, {kTrapezoidStart, kTrapezoidEnd}},
        {"vPa", kPressureLoadsSheet, {kPressure}},
        {"vPressDist_a_b", kPressureLoadsSheet, {kPressureStart, kPressureEnd}},
        {"vPo", kPointLoadsSheet, {kPointForce}},
        {"vMo", kPointLoadsSheet, {kPointMoment}},
        {"vXo", kPointLoadsSheet, {kPointX}},
        {"vRemovedSpring", kRemovedSpringsSheet, {kRemovedFrom, kRemovedTo}},
    };
    return table;
}

const TabularParameter* FindTabularParameter(std::string_view parameterName) {
    // Linear search; the pointer refers into the static table and stays valid for the rest of the
    // program.
    for (const TabularParameter& t : TabularParameters())
        if (t.name == parameterName) return &t;
    return nullptr;
}

// Each wrapper names a table entry. The ...A and ...B ones convert one column of a two-column
// entry; the others convert every column of their entry.
void ConvertSectionWidths(Book& p, std::string_view f, std::string_view t, std::string_view d) {
    ConvertAllColumns(p, "vSectionWidth", f, t, d);
}
void ConvertSectionThk(Book& p, std::string_view f, std::string_view t, std::string_view d) {
    ConvertAllColumns(p, "vSectionThk", f, t, d);
}
void ConvertSectionLength(Book& p, std::string_view f, std::string_view t, std::string_view d) {
    ConvertAllColumns(p, "vSectionLength", f, t, d);
}
void ConvertSupportLocation(Book& p, std::string_view f, std::string_view t, std::string_view d) {
    ConvertAllColumns(p, "vSupportLocation", f, t, d);
}
void ConvertSupportDisp(Book& p, std::string_view f, std::string_view t, std::string_view d) {
    ConvertAllColumns(p, "vSupportDisp", f, t, d);
}
void ConvertSupportRot(Book& p, std::string_view f, std::string_view t, std::string_view d) {
    ConvertAllColumns(p, "vSupportRot", f, t, d);
}
void ConvertColumnWidth(Book& p, std::string_view f, std::string_view t, std::string_view d) {
    ConvertAllColumns(p, "vColumnWidth", f, t, d);
}
void ConvertColumnLength(Book& p, std::string_view f, std::string_view t, std::string_view d) {
    ConvertAllColumns(p, "vColumnLength", f, t, d);
}
void ConvertColumnXC(Book& p, std::string_view f, std::string_view t, std::string_view d) {
    ConvertAllColumns(p, "vColumnXC", f, t, d);
}
void ConvertUniformWo(Book& p, std::string_view f, std::string_view t, std::string_view d) {
    ConvertAllColumns(p, "vWo", f, t, d);
}
// Only the start column; this call leaves the end column of the same entry in its old unit.
void ConvertUniformDistA(Book& p, std::string_view f, std::string_view t, std::string_view d) {
    ConvertOneColumn(p, "vDist_a_b", kUniformStart, f, t, d);
}
void ConvertUniformDistB(Book& p, std::string_view f, std::string_view t, std::string_view d) {
    ConvertOneColumn(p, "vDist_a_b", kUniformEnd, f, t, d);
}
void ConvertIntervalLocations(Book& p, std::string_view f, std::string_view t, std::string_view d) {
    ConvertAllColumns(p, "vLocations", f, t, d);
}
void ConvertTrapWa(Book& p, std::string_view f, std::string_view t, std::string_view d) {
    ConvertOneColumn(p, "vTrapW_ab", kTrapezoidStartIntensity, f, t, d);
}
void ConvertTrapWb(Book& p, std::string_view f, std::string_view t, std::string_view d) {
    ConvertOneColumn(p, "vTrapW_ab", kTrapezoidEndIntensity, f, t, d);
}
void ConvertTrapDistA(Book& p, std::string_view f, std::string_view t, std::string_view d) {
    ConvertOneColumn(p, "vTrapDist_ab", kTrapezoidStart, f, t, d);
}
void ConvertTrapDistB(Book& p, std::string_view f, std::string_view t, std::string_view d) {
    ConvertOneColumn(p, "vTrapDist_ab", kTrapezoidEnd, f, t, d);
}
void ConvertPressurePa(Book& p, std::string_view f, std::string_view t, std::string_view d) {
    ConvertAllColumns(p, "vPa", f, t, d);
}
void ConvertPressureDistA(Book& p, std::string_view f, std::string_view t, std::string_view d) {
    ConvertOneColumn(p, "vPressDist_a_b", kPressureStart, f, t, d);
}
void ConvertPressureDistB(Book& p, std::string_view f, std::string_view t, std::string_view d) {
    ConvertOneColumn(p, "vPressDist_a_b", kPressureEnd, f, t, d);
}
void ConvertPointPo(Book& p, std::string_view f, std::string_view t, std::string_view d) {
    ConvertAllColumns(p, "vPo", f, t, d);
}
void ConvertPointMo(Book& p, std::string_view f, std::string_view t, std::string_view d) {
    ConvertAllColumns(p, "vMo", f, t, d);
}
void ConvertPointXo(Book& p, std::string_view f, std::string_view t, std::string_view d) {
    ConvertAllColumns(p, "vXo", f, t, d);
}

void ConvertSystemUnits(Book& project, int system) {
    // The system is checked before the group is opened and before any sheet is touched.
    if (system != units::kUS && system != units::kSI)
        throw FundaraError("No system of units " + std::to_string(system) + ".",
                           ErrorKind::BadInput);
    // Converting into `system` reads the other system's short units. Example: system = units::kSI
    // gives fromCol kUnitShortUS and toCol kUnitShortSI.
    const int fromCol = system == units::kUS ? kUnitShortSI : kUnitShortUS;
    const int toCol = system == units::kUS ? kUnitShortUS : kUnitShortSI;
    // One group covers every row, so a failure in any row belongs to the same undo as the earlier
    // rows.
    const ChangeGroup group(project);
    if (!SelectSheet(project, kParamUnits))
        throw FundaraError("Sheet " + Quoted(kParamUnits) + " not found.", ErrorKind::NotFound);
    // The last used row of "Parameter Units", which may lie beyond row 31.
    const int last = project.LastUsedRow();
    for (int r = kFirstRow; r <= last; ++r) {
        // Selected again on each pass, because ConvertColumns and ConvertNamedValue may leave
        // another sheet current while TextAt reads the current sheet.
        SelectSheet(project, kParamUnits);
        const std::string name = Trim(TextAt(project, r, kUnitVarName));
        // Rows without a parameter name are skipped.
        if (name.empty()) continue;
        const std::string fromUnit = TextAt(project, r, fromCol);
        const std::string toUnit = TextAt(project, r, toCol);
        if (const TabularParameter* t = FindTabularParameter(name)) {
            // A cell that does not convert throws out of the loop, and the rows after it are not
            // processed.
            ConvertColumns(project, t->sheet, t->columns, fromUnit, toUnit);
            // Recorded again in the columns of the new system, where toUnit came from,
            // with the catalogue's full name.
            if (const units::UnitInfo* u = units::FindByAbbrev(toUnit))
                WriteUnitAt(project, r, toUnit, u->name, system);
        } else {
            // Nothing is recorded for a named value, because its toCol unit is already in place.
            ConvertNamedValue(project, name, fromUnit, toUnit);
        }
    }
}

void ChangeParameterUnit(Book& project, std::string_view description, std::string_view fromUnit,
                         std::string_view toUnit) {
    const ChangeGroup group(project);
    // A failed lookup gives "#N/A" or empty text, which no table entry matches, so it is then
    // handled as a named value.
    const std::string name = GetParamName(project, description);
    if (const TabularParameter* t = FindTabularParameter(name)) {
        ConvertColumns(project, t->sheet, t->columns, fromUnit, toUnit);
    } else {
        ConvertNamedValue(project, name, fromUnit, toUnit);
    }
    // Recorded only after the conversion succeeds; a throw above skips it.
    SetParamUnit(project, description, toUnit);
}

}  // namespace fundara
