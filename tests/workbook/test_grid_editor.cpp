// The grid editor's core: loading a caller's list, packing, validation, the write-back and
// the closing paths, the edit commands and the menu hints.
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "support/ScriptedPlatform.h"
#include "workbook/GridEditor.h"
#include "workbook/SpreadFunc.h"
#include "workbook/common/Error.h"

using namespace fundara;
using fundara::test::ScopedPlatform;

namespace {

// The point-load list of a record editor: seven rows, two of them empty (row 4 holds blanks).
void PointLoads(Book& b) {
    // The title set here is what the editor shows as its caption.
    b.SetBookTitle("Point Loads");
    b.SetColLimit(5);
    const char* headings[] = {"Load Case", "Active", "Po", "Mo", "Xo"};
    for (int c = 1; c <= 5; ++c) {
        b.SetColumnHeading(c, headings[c - 1]);
        b.SetColumnWidthTwips(c, 1440);
    }
    // Rows 2 and 4 are meant to be dropped when the list is packed. Row 3's formula doubles C1,
    // giving -3.68 * 2 = -7.36.
    const std::vector<std::vector<std::string>> rows = {
        {"LL1", "TRUE", "-3.68", "-3.69", "4.25"}, {"", "", "", "", ""},
        {"DL1", "FALSE", "=C1*2", "0", "9.75"},    {"", "", "", "", ""},
        {"WL", "TRUE", "1.5", "0", "2"},           {"DL4", "TRUE", "-2", "0", "7"},
        {"LL4", "TRUE", "-1", "0", "12"},
    };
    for (int r = 1; r <= 7; ++r)
        for (int c = 1; c <= 5; ++c) b.SetCellEntry(r, c, rows[r - 1][c - 1]);
    // Row 4 is given single spaces, which still count as an empty row when packing, as
    // PackByRowDeletes below shows.
    b.SetCellText(4, 1, " ");
    b.SetCellText(4, 3, " ");
}

// Texts of column `col` for rows 1 to `rows`.
std::vector<std::string> Column(const Book& b, int col, int rows) {
    std::vector<std::string> out;
    for (int r = 1; r <= rows; ++r) out.push_back(b.CellText(r, col));
    return out;
}

// Entries rather than texts, so a formula row compares by its formula and not only by its value.
std::vector<std::string> Row(const Book& b, int row) {
    std::vector<std::string> out;
    for (int c = 1; c <= b.ColLimit(); ++c) out.push_back(b.CellEntry(row, c));
    return out;
}

class GridEditorTest : public ::testing::Test {
protected:
    GridEditorTest() {
        PointLoads(caller);
        // `before` is the serialized caller. Comparing against it later proves that nothing was
        // written back.
        before = caller.BookJson();
    }
    // Loads the editor the way Display does, with the caller's current record 3.
    void Open(std::optional<int> record = 3) { editor.Load(caller, record); }
    // Expects exactly one message box and returns it.
    const MessageRequest& OnlyBox() {
        EXPECT_EQ(p.prompter.shown.size(), 1u);
        return p.prompter.shown.back();
    }

    ScopedPlatform p;
    Book caller;
    std::string before;
    GridEditor editor;
    // These stand for the caller's record count and current record. HandBack overwrites them only
    // when a save went through.
    int n = 7, current = 3;
};

TEST_F(GridEditorTest, LoadCopiesColumnsEntriesAndTheCurrentRecord) {
    Open();
    const Book& e = editor.book();
    EXPECT_EQ(editor.Caption(), "Point Loads");
    EXPECT_EQ(e.SheetName(1), "Sheet1");
    EXPECT_EQ(e.ColLimit(), 5);
    for (int c = 1; c <= 5; ++c) {
        EXPECT_EQ(e.ColumnHeading(c), caller.ColumnHeading(c));
        EXPECT_EQ(e.ColumnWidthTwips(c), 1440);
    }
    // Record 3 becomes active cell A3; with no record (the `none` editor below), A1 is active.
    EXPECT_EQ(e.Selection(), "A3");
    EXPECT_EQ(e.GetCellType(1, 2), CellType::Logical);
    EXPECT_EQ(e.CellEntry(3, 3), "=C1*2");
    // The formula is evaluated in the editor's own copy: C1 = -3.68, doubled, gives -7.36.
    EXPECT_DOUBLE_EQ(e.CellNumber(3, 3), -7.36);
    EXPECT_EQ(e.CellText(4, 1), " ");
    EXPECT_EQ(e.PrintSetup().header, "&A");
    EXPECT_EQ(e.PrintSetup().footer, "Page &P");
    // Five columns of 1440 twips: 7200 + 950.
    EXPECT_EQ(editor.GridWidthTwips(), 8150);
    // The window is always 100 twips wider than the grid.
    EXPECT_EQ(editor.WindowWidthTwips(), 8250);
    // Loading reads the caller and leaves it unchanged.
    EXPECT_EQ(caller.BookJson(), before);

    GridEditor none;
    none.Load(caller);
    EXPECT_EQ(none.book().Selection(), "A1");
}

TEST_F(GridEditorTest, ANarrowListGetsTheMinimumWidth) {
    struct Case {
        std::vector<int> widths;
        int grid;
    };
    // The grid is the column widths plus 950, at least 4000. So 1000 gives 1950, raised to 4000;
    // 2600 gives 3550, raised to 4000; 3100 gives 4050; two 1440 columns give 3830, raised to
    // 4000.
    const Case cases[] = {{{1000}, 4000}, {{2600}, 4000}, {{3100}, 4050}, {{1440, 1440}, 4000}};
    for (const Case& c : cases) {
        Book list;
        list.SetColLimit(static_cast<int>(c.widths.size()));
        for (std::size_t i = 0; i < c.widths.size(); ++i)
            list.SetColumnWidthTwips(static_cast<int>(i) + 1, c.widths[i]);
        GridEditor e;
        e.Load(list);
        EXPECT_EQ(e.GridWidthTwips(), c.grid);
        EXPECT_EQ(e.WindowWidthTwips(), c.grid + 100);
    }
}

TEST_F(GridEditorTest, CloseAndSaveWritesThePackedListBack) {
    Open();
    // The active row is set to 7, past the 5 records left after packing, to show how the current
    // record is capped.
    editor.book().SetActiveCell(7, 1);
    ASSERT_TRUE(editor.Save());
    EXPECT_TRUE(p.prompter.shown.empty());
    // Saving packs the list first: empty rows 2 and 4 go, the five records close up, and row 6 is
    // blank.
    EXPECT_EQ(Column(caller, 1, 6),
              (std::vector<std::string>{"LL1", "DL1", "WL", "DL4", "LL4", ""}));
    // Logical cells come back as logical, not as text; DL1's Active was FALSE.
    EXPECT_EQ(caller.GetCellType(2, 2), CellType::Logical);
    EXPECT_FALSE(caller.CellLogical(2, 2));
    EXPECT_EQ(caller.GetCellType(2, 3), CellType::Formula);
    // The formula moved from row 3 to row 2 still reads C1, because the deleted row 2 lies below
    // C1. It still evaluates to -3.68 * 2.
    EXPECT_EQ(caller.CellFormula(2, 3), "C1*2");
    EXPECT_DOUBLE_EQ(caller.CellNumber(2, 3), -3.68 * 2);
    EXPECT_EQ(caller.LastUsedRow(), 5);
    editor.HandBack(&n, &current);
    EXPECT_EQ(n, 5);
    EXPECT_EQ(current, 5);  // the active row 7, lowered to the record count
}

TEST_F(GridEditorTest, ARowWithAnEmptyFieldKeepsTheEditorOpenAndTheCallerUntouched) {
    Open();
    const char* added[] = {"LL9", "TRUE", "", "0", "1"};
    // The added record in row 8 leaves its third field (Po) blank.
    for (int c = 1; c <= 5; ++c) editor.book().SetCellEntry(8, c, added[c - 1]);
    // Validate only returns the fault; Save is what shows it in a box.
    EXPECT_EQ(editor.Validate(), (FormFault{"", "Records can not have empty fields", 0, "Fundara",
                                            MsgIcon::Critical}));
    EXPECT_TRUE(p.prompter.shown.empty());  // the check alone shows nothing
    EXPECT_FALSE(editor.Save());
    const MessageRequest& box = OnlyBox();
    EXPECT_EQ(box.text, "Records can not have empty fields");
    EXPECT_EQ(box.icon, MsgIcon::Critical);
    EXPECT_EQ(box.title, "Fundara");
    // Rows 2 and 4 are gone already; the added record is row 6.
    EXPECT_EQ(Column(editor.book(), 1, 6),
              (std::vector<std::string>{"LL1", "DL1", "WL", "DL4", "LL4", "LL9"}));
    EXPECT_EQ(caller.BookJson(), before);
    // A refused save leaves the editor cancelled, so HandBack keeps the caller's count and current
    // record.
    EXPECT_TRUE(editor.Cancelled());
    editor.HandBack(&n, &current);
    EXPECT_EQ(n, 7);
    EXPECT_EQ(current, 3);
}

TEST_F(GridEditorTest, DiscardingLeavesTheCallerAsPassed) {
    // Close Without Saving and Esc discard without a question; the close box asks.
    for (MsgAnswer closeBox : {MsgAnswer::OK, MsgAnswer::No}) {
        GridEditor e;
        e.Load(caller, 3);
        e.book().SetCellText(1, 1, "changed");
        // DeleteRows acts on the loaded record's row, A3, so the editor book differs from the
        // caller before it closes.
        ASSERT_TRUE(e.DeleteRows());
        if (closeBox == MsgAnswer::No) {
            p.prompter.Answer(MsgAnswer::No);
            EXPECT_TRUE(e.CloseBox());
            const MessageRequest& box = p.prompter.shown.back();
            EXPECT_EQ(box.text, "Save changes to list?");
            EXPECT_EQ(box.buttons, MsgButtons::YesNoCancel);
            EXPECT_EQ(box.icon, MsgIcon::Question);
            EXPECT_EQ(box.title, "Fundara");
        } else {
            e.Discard();
        }
        EXPECT_TRUE(e.Cancelled());
        e.HandBack(&n, &current);
        EXPECT_EQ(n, 7);
        EXPECT_EQ(current, 3);
        EXPECT_EQ(caller.BookJson(), before);
    }
}

TEST_F(GridEditorTest, TheCloseBoxCancelStaysAndYesSavesAfterAnEarlierDiscard) {
    Open();
    // An earlier Discard does not stop a later save: in the close box, Cancel keeps the editor
    // open and Yes saves.
    editor.Discard();
    p.prompter.Answer(MsgAnswer::Cancel);
    EXPECT_FALSE(editor.CloseBox());
    EXPECT_EQ(caller.BookJson(), before);
    p.prompter.Answer(MsgAnswer::Yes);
    EXPECT_TRUE(editor.CloseBox());
    // A successful save clears the cancelled state that Discard had set.
    EXPECT_FALSE(editor.Cancelled());
    editor.HandBack(&n, &current);
    EXPECT_EQ(n, 5);
    // Record 3 is within the 5 packed records, so it stays current.
    EXPECT_EQ(current, 3);
    EXPECT_EQ(caller.CellText(5, 1), "LL4");

    // Yes on a list that does not validate keeps the editor open.
    GridEditor e;
    e.Load(caller, 1);
    // The caller is now packed. Clearing D2 leaves record 2 with an empty field, so Yes fails
    // validation and the editor stays open.
    e.book().ClearCell(2, 4);
    p.prompter.Answer(MsgAnswer::Yes);
    EXPECT_FALSE(e.CloseBox());
    EXPECT_EQ(p.prompter.shown.back().text, "Records can not have empty fields");
}

TEST_F(GridEditorTest, SavingAnEmptyListClearsTheCaller) {
    Open();
    editor.SelectAll();
    // Select All followed by Delete Rows empties the whole list.
    ASSERT_TRUE(editor.DeleteRows());
    ASSERT_TRUE(editor.Save());
    EXPECT_EQ(caller.LastUsedRow(), 0);
    editor.HandBack(&n, &current);
    // An empty list hands back a count of 1 and current record 1, not 0.
    EXPECT_EQ(n, 1);
    EXPECT_EQ(current, 1);
    // Handing back to a caller that passed nothing changes nothing.
    editor.HandBack(nullptr, nullptr);
}

// Fault mended: the write-back cleared the caller first, so a list the caller cannot hold
// left it empty or half written.
TEST_F(GridEditorTest, AListTheCallerCannotHoldLeavesItAsItWas) {
    Book small;
    // The caller can hold only 10 rows of 2 columns, while the editor is given 12 records.
    small.SetRowLimit(10);
    small.SetColLimit(2);
    for (int r = 1; r <= 4; ++r) small.SetCellText(r, 1, "old" + std::to_string(r));
    const std::string smallBefore = small.BookJson();
    GridEditor e;
    e.Load(small, 2);
    for (int r = 1; r <= 12; ++r) {
        e.book().SetCellText(r, 1, "L" + std::to_string(r));
        e.book().SetCellNumber(r, 2, r);
    }
    // The capacity is checked before anything is written, so the small book is unchanged and the
    // box names the limit of 10.
    EXPECT_FALSE(e.Save());
    const MessageRequest& box = OnlyBox();
    EXPECT_EQ(box.text, "The list can hold at most 10 records.");
    EXPECT_EQ(box.icon, MsgIcon::Critical);
    EXPECT_EQ(small.BookJson(), smallBefore);
    EXPECT_TRUE(e.Cancelled());
    // The editor keeps all 12 rows, so the user can delete rows and save again.
    EXPECT_EQ(e.book().LastUsedRow(), 12);  // still there to mend
    int count = 4, row = 2;
    e.HandBack(&count, &row);
    EXPECT_EQ(count, 4);
    EXPECT_EQ(row, 2);

    // Ten records fit.
    e.book().SetSelectionRange(11, 1, 12, 1);
    ASSERT_TRUE(e.DeleteRows());
    EXPECT_TRUE(e.Save());
    EXPECT_EQ(small.CellText(10, 1), "L10");
}

TEST_F(GridEditorTest, ANumberTextReturnsAsANumberAndAFormulaLikeTextStaysText) {
    Book list;
    list.SetColLimit(2);
    list.SetCellText(1, 1, "1.5");              // a number as text (as Replace writes it)
    list.SetCellText(1, 2, "=not a (formula");  // a text that does not parse as a formula
    GridEditor e;
    e.Load(list);
    // On write-back, a text that reads as a number is stored as a number. A text starting with '='
    // that does not parse as a formula stays text, unchanged.
    ASSERT_TRUE(e.Save());
    EXPECT_EQ(list.GetCellType(1, 1), CellType::Number);
    EXPECT_EQ(list.GetCellType(1, 2), CellType::Text);
    EXPECT_EQ(list.CellText(1, 2), "=not a (formula");
}

// ---- Edit commands --------------------------------------------------------------------------

TEST_F(GridEditorTest, InsertDeleteAndFillDownActOnTheSelection) {
    Open();
    Book& e = editor.book();
    e.SetSelection("A3:B4");
    // Two selected rows insert two empty rows at row 3. DL1 moves to row 5, and the blank row 4
    // moves to row 6.
    ASSERT_TRUE(editor.InsertRows());
    EXPECT_EQ(Column(e, 1, 6), (std::vector<std::string>{"LL1", "", "", "", "DL1", " "}));
    EXPECT_TRUE(editor.RowIsEmpty(3) && editor.RowIsEmpty(4));
    // The moved formula still reads C1, because the inserted rows lie below row 1.
    EXPECT_EQ(e.CellFormula(5, 3), "C1*2");

    e.SetSelection("A3:A5");
    // Deleting rows 3 to 5 removes the two inserted rows and DL1. The last used row is 6: LL1,
    // blank, spaces, WL, DL4, LL4.
    ASSERT_TRUE(editor.DeleteRows());
    EXPECT_EQ(Column(e, 1, 3), (std::vector<std::string>{"LL1", "", " "}));
    EXPECT_EQ(e.LastUsedRow(), 6);

    e.SetSelection("A1:E3");
    // Fill Down copies row 1's entries across columns A to E into rows 2 and 3. Row 4 (WL) is
    // outside the selection and keeps its content.
    ASSERT_TRUE(editor.FillDown());
    for (int r = 2; r <= 3; ++r) EXPECT_EQ(Row(e, r), Row(e, 1)) << r;
    EXPECT_EQ(e.CellText(4, 1), "WL");
    EXPECT_TRUE(p.prompter.shown.empty());
}

// Fault mended: Insert Rows that would push records off the sheet (after Select All) was not
// handled.
TEST_F(GridEditorTest, InsertRowsThatWouldPushRecordsOffTheSheetIsRefused) {
    Open();
    // After Select All, inserting rows would push every record off the sheet, so the insert is
    // refused.
    editor.SelectAll();
    const std::string list = editor.book().BookJson();
    EXPECT_FALSE(editor.InsertRows());
    const MessageRequest& box = OnlyBox();
    EXPECT_EQ(box.text, "Cells would be moved off the sheet.");
    EXPECT_EQ(box.icon, MsgIcon::Exclamation);
    EXPECT_EQ(box.title, "Fundara");
    // The refused insert changes nothing and leaves no change group open.
    EXPECT_EQ(editor.book().BookJson(), list);
    EXPECT_EQ(editor.book().OpenChangeGroups(), 0);

    // The last row of the sheet still takes an inserted row when it is empty.
    editor.book().SetSelection("A7");
    EXPECT_TRUE(editor.InsertRows());
    EXPECT_EQ(editor.book().CellText(8, 1), "LL4");
}

TEST_F(GridEditorTest, FillSeriesDownAColumn) {
    // The dialog stub returns a preset answer instead of showing anything.
    struct Dialog : SeriesDialog {
        SeriesAnswer ShowModal() override { return answer; }
        SeriesAnswer answer;
    };
    const struct {
        std::string stop;
        std::vector<std::string> expected;
    } cases[] = {{"", {"1", "3", "5", "7", "9"}}, {"6", {"1", "3", "5", "x4", "x5"}}};
    for (const auto& c : cases) {
        Book list;
        list.SetColLimit(2);
        list.SetCellNumber(1, 1, 1);
        for (int r = 2; r <= 5; ++r) list.SetCellText(r, 1, "x" + std::to_string(r));
        GridEditor e;
        e.Load(list);
        e.book().SetSelection("A1:A5");
        Dialog dialog;
        // Step "2" from the starting value 1. With no stop, all five cells fill: 1, 3, 5, 7, 9.
        // With stop 6, the fill ends after 5 because 7 > 6, and rows 4 and 5 keep x4 and x5.
        dialog.answer = {true, SeriesDirection::Columns, "2", c.stop};
        FillSeriesFromDialog(e.book(), dialog);
        EXPECT_EQ(Column(e.book(), 1, 5), c.expected) << c.stop;
    }
}

// ---- Packing ---------------------------------------------------------------------------------

// The rows deleted one at a time from the bottom, as the sheet deletes them.
void PackByRowDeletes(Book& b) {
    // This is the reference for PackRows. Going from the bottom up keeps the numbers of the rows
    // still to be checked valid. A row is empty when every cell's text is spaces only.
    for (int r = b.LastUsedRow(); r >= 1; --r) {
        bool empty = true;
        for (int c = 1; c <= b.ColLimit() && empty; ++c)
            empty = b.CellText(r, c).find_first_not_of(' ') == std::string::npos;
        if (empty) b.DeleteRange(r, 1, r, b.ColLimit(), ShiftKind::Rows);
    }
}

// Each cell becomes "type:entry=text", so the comparison covers the cell type, the formula or
// entry, and the computed value at once.
std::vector<std::string> Sheet(const Book& b, int rows) {
    std::vector<std::string> out;
    for (int r = 1; r <= rows; ++r)
        for (int c = 1; c <= b.ColLimit(); ++c)
            out.push_back(std::to_string(static_cast<int>(b.GetCellType(r, c))) + ":" +
                          b.CellEntry(r, c) + "=" + b.CellText(r, c));
    return out;
}

TEST_F(GridEditorTest, PackingInOnePassEqualsDeletingTheEmptyRowsOneByOne) {
    // Formulas pointing above, below, into deleted rows, over blocks across them, absolute
    // and beyond the list; texts that read as numbers stay texts.
    const std::vector<std::vector<std::string>> rows = {
        {"a", "1", "=B3+B9", "=SUM(B1:B9)"},
        {"", "", "", ""},
        {"b", "2", "=B2", "=$B$5*2"},
        {"", " ", "", ""},
        {"c", "3", "=SUM(B2:B4)", "=B20"},
        {"", "", "", ""},
        {"", "", "", ""},
        {"d", "TRUE", "=B1", "=SUM(B6:B7)"},
        {"e", "4", "=A9", "=SUM($B$1:B10)"},
    };
    Book a, b;
    for (Book* book : {&a, &b}) {
        book->SetColLimit(4);
        for (std::size_t r = 0; r < rows.size(); ++r)
            for (std::size_t c = 0; c < 4; ++c)
                book->SetCellEntry(static_cast<int>(r) + 1, static_cast<int>(c) + 1, rows[r][c]);
    }
    GridEditor e;
    e.Load(a);
    // B3 is rewritten as the text "2" in both books, to check that a number-like text stays text
    // through packing.
    e.book().SetCellText(3, 2, "2");
    b.SetCellText(3, 2, "2");
    e.PackRows();
    PackByRowDeletes(b);
    // Packing in one pass must leave exactly the cells that deleting one row at a time leaves,
    // through row 10.
    EXPECT_EQ(Sheet(e.book(), 10), Sheet(b, 10));
    // Rows 2, 4, 6 and 7 go: rows 3, 5, 8, 9 become 2, 3, 4, 5.
    const Book& p = e.book();
    EXPECT_EQ(p.LastUsedRow(), 5);
    // Row 1's B3 becomes B2 and B9 becomes B5. The absolute $B$5 in old row 3 becomes $B$3. B20
    // lies past the list and drops by the four deleted rows to B16. In old row 9, the end of the
    // $B$1:B10 range drops from 10 to 6.
    EXPECT_EQ(p.CellFormula(1, 3), "B2+B5");
    EXPECT_EQ(p.CellFormula(2, 4), "$B$3*2");
    EXPECT_EQ(p.CellFormula(3, 4), "B16");
    EXPECT_EQ(p.CellFormula(4, 3), "B1");
    EXPECT_EQ(p.CellFormula(5, 4), "SUM($B$1:B6)");
    EXPECT_EQ(p.GetCellType(2, 2), CellType::Text);
    EXPECT_DOUBLE_EQ(p.CellNumber(1, 4), 1 + 3 + 4);  // SUM passes over the text and the logical
}

TEST_F(GridEditorTest, PackingMatchesRowDeletesOnRandomLists) {
    // The fixed seed 27 makes the 30 random lists the same on every run. About one row in three is
    // left empty.
    std::mt19937 rng(27);
    for (int round = 0; round < 30; ++round) {
        const int rows = 1 + static_cast<int>(rng() % 25);
        Book a, b;
        for (Book* book : {&a, &b}) book->SetColLimit(3);
        for (int r = 1; r <= rows; ++r) {
            if (rng() % 3 == 0) continue;  // an empty row
            for (int c = 1; c <= 3; ++c) {
                std::string entry;
                switch (rng() % 4) {
                case 0: entry = std::to_string(r * 10 + c); break;
                case 1: entry = "t" + std::to_string(r); break;
                // References may point up to two rows past the list, and SUM ranges run to row
                // rows+1, so adjustment beyond the list is exercised too.
                case 2: entry = "=A" + std::to_string(1 + rng() % (rows + 2)); break;
                default:
                    entry = "=SUM(B" + std::to_string(1 + rng() % rows) + ":B" +
                            std::to_string(rows + 1) + ")";
                }
                for (Book* book : {&a, &b}) book->SetCellEntry(r, c, entry);
            }
        }
        GridEditor e;
        e.Load(a);
        e.PackRows();
        PackByRowDeletes(b);
        // The comparison runs one row past the list, to catch anything packing leaves behind.
        ASSERT_EQ(Sheet(e.book(), rows + 1), Sheet(b, rows + 1)) << "round " << round;
    }
}

TEST(MenuHints, EveryItemHasItsHint) {
    // MenuHint matches the item text exactly, so "&copy" differs from "&Copy" and gets "Ready",
    // like the items with no hint of their own. "&Find...\tCtrl+F" gets the same hint as
    // "&Find...", and the empty item gets the right-click hint.
    const std::pair<const char*, const char*> table[] = {
        {"", "Click right mouse button for more options"},
        {"&Copy", "Copy selected cells to clipboard."},
        {"&Paste", "Paste data into selected cells from the Clipboard."},
        {"Cu&t", "Moves the selected cells to the Clipboard."},
        {"&Select All", "Selects all cells."},
        {"Fill &Down", "Copies top row to rest of selections."},
        {"Fill &Series", "Fills selected cell range with numbers."},
        {"&Insert Rows", "Insert entire rows."},
        {"Delete Rows", "Delete selected rows."},
        {"&Find...", "Find cells containing specified text."},
        {"&Replace...", "Replaces specified text with different text."},
        {"&Find...\tCtrl+F", "Find cells containing specified text."},
        {"Close and Save", "Ready"},
        {"Close Without Saving", "Ready"},
        {"&Edit", "Ready"},
        {"&copy", "Ready"},
    };
    for (const auto& [item, hint] : table) EXPECT_EQ(MenuHint(item), hint) << item;
}

}  // namespace
