#pragma once
// Formulas of the workbook: parsing to a tree, printing back, and moving the references
// when cells are inserted, deleted, copied or filled. Evaluation lives in the book.
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "workbook/sheet/CellValue.h"
#include "workbook/sheet/SheetFormat.h"

namespace fundara::sheet {

// One corner of a reference: the cell it points at and which parts are absolute.
struct RefCorner {
    int row = 1;
    int col = 1;
    bool absRow = false;
    bool absCol = false;
};

// A cell or block reference, optionally on a named sheet.
struct AreaRef {
    bool hasSheet = false;
    std::string sheet;
    RefCorner a, b;        // b == a for one cell
    bool isArea = false;   // written with ":"
    bool deleted = false;  // its cells were deleted: #REF!
    CellRange Range() const { return {a.row, a.col, b.row, b.col}; }
};

struct Node {
    enum class Kind {
        Number,
        Text,
        Logical,
        Error,
        Ref,
        Name,
        Func,
        Neg,
        Plus,
        Paren,
        Add,
        Sub,
        Mul,
        Div,
        Pow
    };
    Kind kind = Kind::Number;
    double number = 0;
    std::string text;  // number lexeme, text constant, name, function name (upper case)
    bool logical = false;
    CellError error = CellError::None;
    AreaRef ref;
    std::vector<Node> kids;
    int height = 0;  // levels below this node
};

struct Formula {
    std::string text;  // without "="
    Node root;
};

// Parses a formula (without "="). Fails with FundaraError naming the fault.
std::shared_ptr<const Formula> ParseFormula(std::string_view text);

// Prints a tree back as formula text.
std::string PrintFormula(const Node& root);

// Parses a reference "A1", "$A$2:$D$75", "Sheet1!B5", "'All Units'!A1:B2" (no name);
// nothing when the text is not one. Rows and columns are checked against the limits.
std::optional<AreaRef> ParseReference(std::string_view text, int maxRows, int maxCols);

// "B5" / "$B$5"; a sheet prefix quoted when the name needs it.
std::string CornerText(const RefCorner& c);
std::string AreaText(const AreaRef& ref);               // with the sheet prefix when it has one
std::string SheetPrefix(const std::string& sheetName);  // "Name!" or "'All Units'!"
std::string ColumnLetters(int col);

// True when the text is a valid defined name (not a reference, not TRUE/FALSE).
bool IsValidName(std::string_view name);

// A structural change of one sheet: cells of rows [p1, p2] (or columns) inserted or
// deleted, within the band of columns (or rows) [q1, q2] across.
struct Shift {
    bool vertical = true;  // rows move (true) or columns move (false)
    bool insert = true;
    int p1 = 1, p2 = 1;  // the inserted/deleted rows (vertical) or columns
    int q1 = 1, q2 = 1;  // the columns (vertical) or rows the shift spans
    int Count() const { return p2 - p1 + 1; }
};

// Moves one span [a, b] along a shift; false when all of it was deleted.
bool ShiftSpan(int& a, int& b, bool insert, int p1, int p2);

// Adjusts a reference that points into the shifted sheet. True when it changed.
bool ShiftArea(AreaRef& ref, const Shift& s);

// Applies `fn(AreaRef&, bool ownSheet)` to every reference of a tree; true when any
// call returned true.
template <typename Fn>
bool ForEachRef(Node& n, Fn&& fn) {
    bool changed = false;
    if (n.kind == Node::Kind::Ref) changed = fn(n.ref) || changed;
    for (Node& k : n.kids) changed = ForEachRef(k, fn) || changed;
    return changed;
}
template <typename Fn>
void ForEachRefConst(const Node& n, Fn&& fn) {
    if (n.kind == Node::Kind::Ref) fn(n.ref);
    for (const Node& k : n.kids) ForEachRefConst(k, fn);
}

// The formula copied by (dRows, dCols): relative parts move; a part leaving the sheet
// becomes #REF!. Returns the same formula when nothing moves.
std::shared_ptr<const Formula> OffsetFormula(const std::shared_ptr<const Formula>& f, int dRows,
                                             int dCols, int maxRows, int maxCols);

// The block a reference reads from a cell (dRows, dCols) away from where its formula was
// written: relative parts move, corners ordered (as OffsetFormula moves them).
CellRange ShiftedRange(const AreaRef& ref, int dRows, int dCols);

// The text of the formula copied by (dRows, dCols), as OffsetFormula would give it; nothing
// when a reference would leave the sheet.
std::optional<std::string> OffsetFormulaText(const Formula& f, int dRows, int dCols, int maxRows,
                                             int maxCols);

// Quotes a text as a formula text constant: "a""b".
std::string QuoteText(std::string_view text);

}  // namespace fundara::sheet
