// Files of a book: our workbook format, tab-delimited text and the Excel 5.0 export.
#include <gtest/gtest.h>

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <csignal>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <limits>
#include <string>
#include <vector>

#include "workbook/common/Error.h"
#include "workbook/sheet/Book.h"

using namespace fundara;
namespace fs = std::filesystem;

namespace {

// Each test gets its own folder named by the run's random seed and the test name; removing it
// first keeps files from an earlier run out of Files(), and TearDown removes it again.
class BookFiles : public ::testing::Test {
protected:
    void SetUp() override {
        dir = fs::temp_directory_path() /
              ("fundara_book_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
               "_" + ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir);
        fs::create_directories(dir);
    }
    void TearDown() override { fs::remove_all(dir); }
    std::string Path(const char* name) const { return (dir / name).string(); }
    // Binary mode reads the bytes as stored, so line ends and every other byte compare exactly
    // with what a writer produced; an unreadable file gives an empty string.
    static std::string Read(const std::string& p) {
        std::ifstream in(p, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }
    // The files in the folder, sorted: a save leaves its file and no temporary one.
    std::vector<std::string> Files() const {
        std::vector<std::string> names;
        for (const auto& e : fs::directory_iterator(dir)) names.push_back(e.path().filename());
        std::sort(names.begin(), names.end());
        return names;
    }
    static void Write(const std::string& p, const std::string& text) {
        std::ofstream out(p, std::ios::binary | std::ios::trunc);
        out << text;
    }
    fs::path dir;
};

// Compares stored bits, not values: == takes -0.0 for 0.0, so only this shows the sign of zero
// survived.
bool SameBits(double a, double b) { return std::memcmp(&a, &b, sizeof a) == 0; }

// Values whose text form is easy to spoil: fractions with no short decimal, negative zero, the
// smallest subnormal, the largest finite double, an integer beyond what a double holds exactly,
// and 0.1 + 0.2, which differs from 0.3.
const double kDoubles[] = {
    0.1,     1.0 / 3.0, -0.0, 1e-300, 5e-324, 1.7976931348623157e308, 123456789012345678.0,
    -2.5e-5, 0.1 + 0.2};

// A book that uses every attribute the file keeps.
void Fill(Book& b) {
    // Three sheets; row 1 of Sections takes the nine doubles in columns 1 to 9, row 2 a text that
    // looks like a number, a text with a quote, a tab and letters beyond ASCII, both logical
    // values, formulas, and a single space.
    b.SetBookTitle("Fundara");
    b.SetSheetName(1, "Sections");
    b.InsertSheet(2, "All Units");
    b.InsertSheet(3, "Parameters");
    b.SetCurrentSheet(1);
    int col = 1;
    for (double d : kDoubles) b.SetCellNumber(1, col++, d);
    b.SetCellText(2, 1, "1.0000");
    b.SetCellText(2, 2, "quote \" and tab\t and ünïcode");
    b.SetCellLogical(2, 3, true);
    b.SetCellLogical(2, 4, false);
    b.SetCellFormula(2, 5, "VLOOKUP(A2,'All Units'!$A$2:$D$75,2)");
    b.SetCellFormula(2, 6, "1/0");
    // vFc is defined only at the end, as B18 of Parameters, which then holds 4000.
    b.SetCellFormula(2, 7, "vFc*2");
    b.SetCellText(2, 8, " ");
    b.SetColumnHeading(1, "Start Width\r\n(ft)");
    b.SetRowHeading(1, "Name");
    b.SetColumnWidth(1, 1, 2560);
    b.SetColumnHidden(5, 5, true);
    b.SetRowHeight(3, 300);
    b.SetSelection("A1:B3");
    b.SetSelectionNumberFormat("0.0000");
    b.SetFont("Courier New", 9, true, true, false, true, 0x00FF00, false, true);
    b.SetSelectionAlignment(HAlignCenter, true, VAlignTop, 0);
    // Thin outline and dotted left edges over A1:B3 with shade 1; the read checks show the outline
    // taking A2's left edge and the dotted one B2's.
    b.SetSelectionBorders(BorderThin, BorderDotted, -1, -1, -1, 1, 0x112233, 0x445566, 0, 0, 0);
    b.SetZoomPercent(150);
    ViewSettings v = b.View();
    v.gridLines = false;
    v.rowHeadings = false;
    b.SetView(v);
    PrintSettings p = b.PrintSetup();
    p.header = "&A";
    p.footer = "Page &P";
    p.topMargin = 0.75;
    p.bottomMargin = 0.5;
    p.leftMargin = 0.5;
    p.rightMargin = 0;
    p.centerHorizontally = true;
    p.gridLines = true;
    p.blackAndWhite = true;
    p.landscape = true;
    p.printTitles = "$1:$2";
    p.rowHeadings = true;
    b.SetPrintSetup(p);
    b.SetPrintScale(85, true, 3, 2);
    b.SetRowPageBreak(40, true);
    b.SetFirstVisibleRow(5);
    b.SetSheetSelected(3, true);
    b.SetCurrentSheet(3);
    b.SetCellNumber(18, 2, 4000);
    b.DefineName("vFc", "Parameters!$B$18");
    b.DefineName("Table", "'All Units'!$A$2:$D$75");
    // The column limit drops to 20 after everything above was set.
    b.SetColLimit(20);
    // The book is saved with Parameters current and B18 selected, which the read book must report.
    b.SetSelection("B18");
}

TEST_F(BookFiles, WorkbookRoundTripKeepsEveryAttribute) {
    Book a;
    Fill(a);
    std::string path = Path("project.fdn");
    a.WriteBook(path, FileType::Workbook);
    // Only the saved file remains, so the save left no temporary beside it.
    EXPECT_EQ(Files(), std::vector<std::string>{"project.fdn"});

    Book b;
    b.ReadBook(path);
    // BookJson is the book's whole saved form, so equal texts mean nothing was lost or added; the
    // checks after it look at single attributes.
    EXPECT_EQ(b.BookJson(), a.BookJson());
    EXPECT_EQ(b.BookTitle(), "Fundara");
    EXPECT_EQ(b.CurrentSheet(), 3);
    EXPECT_EQ(b.Selection(), "B18");
    EXPECT_EQ(b.ColLimit(), 20);
    EXPECT_TRUE(b.SheetSelected(3));
    EXPECT_EQ(b.NameReference("VFC"), "Parameters!$B$18");
    EXPECT_EQ(b.NameReference("table"), "'All Units'!$A$2:$D$75");

    b.SetCurrentSheet(1);
    int col = 1;
    for (double d : kDoubles) EXPECT_TRUE(SameBits(b.CellNumber(1, col++), d)) << d;
    EXPECT_EQ(b.GetCellType(2, 1), CellType::Text);
    EXPECT_EQ(b.CellText(2, 1), "1.0000");
    EXPECT_EQ(b.CellText(2, 2), "quote \" and tab\t and ünïcode");
    EXPECT_EQ(b.Value(2, 3), CellValue::Bool(true));
    EXPECT_EQ(b.Value(2, 4), CellValue::Bool(false));
    EXPECT_EQ(b.CellFormula(2, 5), "VLOOKUP(A2,'All Units'!$A$2:$D$75,2)");
    // The lookup reads 'All Units', which has no cells, so it gives #N/A.
    EXPECT_EQ(b.CellText(2, 5), "#N/A");
    EXPECT_EQ(b.CellText(2, 6), "#DIV/0!");
    EXPECT_EQ(b.CellNumber(2, 7), 8000);  // recalculated on reading
    EXPECT_EQ(b.CellText(2, 8), " ");
    EXPECT_EQ(b.ColumnHeading(1), "Start Width\r\n(ft)");
    EXPECT_EQ(b.RowHeading(1), "Name");
    EXPECT_EQ(b.ColumnWidth(1), 2560);
    EXPECT_TRUE(b.ColumnHidden(5));
    EXPECT_EQ(b.RowHeight(3), 300);
    CellFormat f = b.GetCellFormat(2, 1);
    EXPECT_EQ(f.numberFormat, "0.0000");
    // 9 points are stored as 180 twentieths.
    EXPECT_EQ(f.font, (Font{"Courier New", 180, true, true, false, true, 0x00FF00, false, true}));
    EXPECT_EQ(f.alignment, (Alignment{HAlignCenter, true, VAlignTop, 0}));
    EXPECT_EQ(f.borders.left, BorderThin);  // the outline wins over the dotted edge
    EXPECT_EQ(f.borders.leftColor, 0x112233u);
    EXPECT_EQ(b.GetCellFormat(2, 2).borders.left, BorderDotted);
    EXPECT_EQ(f.shade, 1);
    EXPECT_EQ(b.ZoomPercent(), 150);
    EXPECT_FALSE(b.View().gridLines);
    EXPECT_FALSE(b.View().rowHeadings);
    PrintSettings p = b.PrintSetup();
    EXPECT_EQ(p.header, "&A");
    EXPECT_EQ(p.footer, "Page &P");
    EXPECT_EQ(p.rightMargin, 0);
    EXPECT_TRUE(p.centerHorizontally && p.gridLines && p.blackAndWhite && p.landscape &&
                p.rowHeadings);
    EXPECT_EQ(p.printTitles, "$1:$2");
    EXPECT_EQ(p.scalePercent, 85);
    EXPECT_TRUE(p.fitToPages);
    EXPECT_EQ(p.pagesHigh, 3);
    EXPECT_EQ(p.pagesWide, 2);
    EXPECT_EQ(b.RowPageBreaks(), std::vector<int>{40});
    EXPECT_EQ(b.FirstVisibleRow(), 5);

    // Names and dependencies work in the read book.
    b.SetCurrentSheet(3);
    // Setting the named cell to 1 makes vFc*2 on Sections give 2, so the formula still depends on
    // the name after reading.
    b.SetCellNumber(18, 2, 1);
    EXPECT_EQ(b.SheetCellNumber(1, 2, 7), 2);
}

TEST_F(BookFiles, ReadsTheAgreedSchema) {
    Book b;
    // Cells are [row, column, value] with a number, text, logical or {"f": formula}; a formula may
    // start with =, and =vfc finds vFc, showing the text in B1; map keys are numbers written as
    // text; the format block A1:A10 shows 7 as 7.00.
    b.LoadBookJson(R"J({
      "format": "Fundara Workbook", "version": 1, "title": "Fundara", "currentSheet": 1,
      "names": [ {"name": "vFc", "ref": "Sections!$B$1"} ],
      "sheets": [ {
        "name": "Sections",
        "cells": [ [1, 1, 7], [1, 2, "text"], [1, 3, true], [1, 4, {"f": "A1*2"}], [1, 5, {"f": "=vfc"}] ],
        "columnLabels": {"1": "Start Width\r\n(ft)"}, "rowLabels": {"1": "Name"},
        "columnWidths": {"1": 2560}, "hiddenColumns": [5], "rowHeights": {"3": 300},
        "formats": [ {"r1": 1, "c1": 1, "r2": 10, "c2": 1, "numberFormat": "0.00"} ]
      }, {"name": "Empty"} ]
    })J");
    // The second sheet gives only its name and loads empty.
    EXPECT_EQ(b.SheetCount(), 2);
    EXPECT_EQ(b.CellText(1, 1), "7.00");
    EXPECT_EQ(b.CellText(1, 2), "text");
    EXPECT_EQ(b.CellText(1, 3), "TRUE");
    EXPECT_EQ(b.CellNumber(1, 4), 14);
    EXPECT_EQ(b.CellText(1, 5), "text");
    EXPECT_EQ(b.ColumnHeading(1), "Start Width\r\n(ft)");
    EXPECT_EQ(b.ColumnWidth(1), 2560);
    EXPECT_TRUE(b.ColumnHidden(5));
    EXPECT_EQ(b.RowHeight(3), 300);
}

TEST_F(BookFiles, BadFilesFailAndLeaveTheBookAsItWas) {
    Book a;
    Fill(a);
    std::string good = Path("good.fdn");
    a.WriteBook(good, FileType::Workbook);
    std::string text = Read(good);

    Book b;
    b.SetCellNumber(3, 3, 42);
    b.DefineName("keep", "C3");
    // The saved form of b before any bad read, to compare with after each one.
    const std::string before = b.BookJson();
    struct Case {
        const char* what;
        std::string content;
    } cases[] = {
        {"truncated", text.substr(0, text.size() / 2)},
        {"cut at the last brace", text.substr(0, text.size() - 1)},
        {"empty", ""},
        {"plain text", "1\t2\r3\t4\r"},
        {"another JSON", R"({"format": "Something Else", "version": 1, "sheets": []})"},
        {"newer version",
         R"({"format": "Fundara Workbook", "version": 2, "sheets": [{"name": "A"}]})"},
        {"no sheets", R"({"format": "Fundara Workbook", "version": 1, "sheets": []})"},
        {"bad cell",
         R"({"format": "Fundara Workbook", "version": 1, "sheets": [{"name": "A", "cells": [[0, 1, 1]]}]})"},
        {"bad formula",
         R"({"format": "Fundara Workbook", "version": 1, "sheets": [{"name": "A", "cells": [[1, 1, {"f": "1+"}]]}]})"},
        {"twice a sheet",
         R"({"format": "Fundara Workbook", "version": 1, "sheets": [{"name": "A"}, {"name": "a"}]})"},
        {"name to no cell",
         R"({"format": "Fundara Workbook", "version": 1, "names": [{"name": "x", "ref": "A!ZZZZ1"}], "sheets": [{"name": "A"}]})"},
        {"name to no sheet given",
         R"({"format": "Fundara Workbook", "version": 1, "names": [{"name": "x", "ref": "$A$1"}], "sheets": [{"name": "A"}]})"},
        {"bad current sheet",
         R"({"format": "Fundara Workbook", "version": 1, "currentSheet": 2, "sheets": [{"name": "A"}]})"},
        {"bad width",
         R"({"format": "Fundara Workbook", "version": 1, "sheets": [{"name": "A", "columnWidths": {"x": 5}}]})"},
    };
    // Every case goes to the same file; reading it must throw an error whose message names the
    // path and leave b exactly as it was.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::string p = Path("bad.fdn");
        Write(p, c.content);
        try {
            b.ReadBook(p);
            // Reached only if ReadBook returned normally.
            ADD_FAILURE() << "read without error";
        } catch (const FundaraError& e) {
            EXPECT_NE(std::string(e.what()).find(p), std::string::npos) << e.what();
        }
        EXPECT_EQ(b.BookJson(), before);
    }
    // A file that does not exist fails the same way and also changes nothing.
    EXPECT_THROW(b.ReadBook(Path("missing.fdn")), FundaraError);
    EXPECT_EQ(b.BookJson(), before);
}

// A sheet name or a defined name given twice (case ignored) is refused where it repeats,
// however many names come before it; names alike only beyond plain letters both load.
TEST_F(BookFiles, RepeatedNamesAreRefusedWhereTheyRepeat) {
    // Builders for workbook text: a file from lists of sheets and names, a sheet with only a name,
    // and a name pointing at $A$1 of sheet A, which each case has.
    auto file = [](const std::string& sheets, const std::string& names) {
        return R"({"format": "Fundara Workbook", "version": 1, "sheets": [)" + sheets +
               R"(], "names": [)" + names + "]}";
    };
    auto sheet = [](const std::string& name) { return R"({"name": ")" + name + R"("})"; };
    auto name = [](const std::string& n) { return R"({"name": ")" + n + R"(", "ref": "A!$A$1"})"; };
    // Sheet A and 2,000 sheets named by a 300-letter prefix, x and a number, and 2,000 names
    // Name_0 to Name_1999, so a repeat at the end must be found among many long names.
    const std::string prefix(300, 'P');
    std::string manySheets = sheet("A"), manyNames;
    for (int i = 0; i < 2000; ++i) {
        manySheets += "," + sheet(prefix + "x" + std::to_string(i));
        manyNames += (i ? "," : "") + name("Name_" + std::to_string(i));
    }
    // The expected error is matched as a prefix, so for the long sheet names it stops at the name:
    // sheets[2001] is the prefix with X0, repeating the prefix with x0 at index 1; NAME_0 at index
    // 2000 repeats Name_0.
    struct Case {
        const char* what;
        std::string text;
        const char* error;  // empty: loads
    } cases[] = {
        {"a sheet again in other letters",
         file(sheet("A") + "," + sheet("b") + "," + sheet("a"), ""),
         "The workbook file is damaged (sheets[2]: sheet name a twice)."},
        {"a name again in other letters",
         file(sheet("A"), name("vFc") + "," + name("x") + "," + name("VFC")),
         "The workbook file is damaged (names[2]: name VFC twice)."},
        {"the last of 2,001 long sheet names", file(manySheets + "," + sheet(prefix + "X0"), ""),
         "The workbook file is damaged (sheets[2001]: sheet name PPP"},
        {"the last of 2,001 names", file(sheet("A"), manyNames + "," + name("NAME_0")),
         "The workbook file is damaged (names[2000]: name NAME_0 twice)."},
        {"2,001 sheets alike but for their last letter",
         file(manySheets + "," + sheet(prefix + "y0"), ""), ""},
        {"letters beyond plain ones are not folded",
         file(sheet("A") + "," + sheet("\u00e9") + "," + sheet("\u00c9"),
              name("\u00e9") + "," + name("\u00c9")),
         ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Book b;
        try {
            b.LoadBookJson(c.text);
            // Reached when the text loaded, which passes only for cases that expect no error.
            EXPECT_EQ(std::string(c.error), "") << "loaded";
        } catch (const FundaraError& e) {
            // rfind at position 0 checks that the message starts with the expected text; the next
            // check keeps an empty expectation, a prefix of every message, from letting a wrong
            // failure pass.
            EXPECT_EQ(std::string(e.what()).rfind(c.error, 0), 0u) << e.what();
            EXPECT_NE(std::string(c.error), "") << e.what();
        }
    }
}

// Every state a book can be brought to is saved in a form that reads back the same.
TEST_F(BookFiles, EveryReachableStateSavesAndReadsBack) {
    // make brings a fresh book to a state and check inspects the book read back; the captureless
    // lambdas convert to these function pointers.
    struct Case {
        const char* what;
        void (*make)(Book&);
        void (*check)(Book&);
    } cases[] = {
        {"a name on a deleted sheet",
         [](Book& b) {
             b.InsertSheet(2, "Gone");
             b.DefineName("n", "Gone!$B$2");
             b.SetCellFormula(1, 1, "n+1");
             // Sheet 2 goes while the name, and through it the formula n+1, still point at it.
             b.DeleteSheets(2, 1);
         },
         [](Book& b) {
             EXPECT_EQ(b.CellText(1, 1), "#REF!");
             b.InsertSheet(2, "Gone");  // the name comes back with its sheet
             // B2 of the new Gone set to 4 makes n+1 give 5.
             b.SetSheetCellNumber(2, 2, 2, 4);
             EXPECT_EQ(b.CellNumber(1, 1), 5);
         }},
        {"a name whose cells were deleted",
         [](Book& b) {
             b.DefineName("n", "$A$3");
             // Deleting row 3 removes the named A3 itself.
             b.DeleteRange(3, 1, 3, 1, ShiftKind::Rows);
         },
         [](Book& b) { EXPECT_EQ(b.NameReference("n"), "Sheet1!#REF!"); }},
        {"references pushed past the last row",
         [](Book& b) {
             // With kMaxRows as the limit, row 1048576 here is the last row, so a row inserted
             // above pushes B1048576 off the sheet.
             b.SetRowLimit(Book::kMaxRows);
             b.SetCellFormula(1, 1, "B1048576+SUM(C2:C1048576)");
             b.DefineName("last", "$D$1048576");
             b.InsertRange(1, 1, 1, 1, ShiftKind::Rows);
         },
         [](Book& b) {
             // The formula moved from A1 to A2; C2 becomes C3 while the end of the sum stays at
             // the last row, but the lone reference and the name break.
             EXPECT_EQ(b.CellFormula(2, 1), "#REF!+SUM(C3:C1048576)");
             EXPECT_EQ(b.NameReference("last"), "Sheet1!#REF!");
         }},
        {"a sheet renamed to names that need quotes",
         [](Book& b) {
             b.InsertSheet(2, "S");
             b.SetSheetCellNumber(2, 1, 1, 3);
             b.SetCellFormula(1, 1, "S!A1*2");
             // .x needs quotes in a reference, and the formula text takes them on; 3 * 2 gives 6.
             b.SetSheetName(2, ".x");
         },
         [](Book& b) {
             EXPECT_EQ(b.CellFormula(1, 1), "'.x'!A1*2");
             EXPECT_EQ(b.CellNumber(1, 1), 6);
         }},
        {"limits lowered below widths, formats and the selection",
         [](Book& b) {
             // Widths, a heading, a hidden column, a formatted selection, a page break and a row
             // height all lie beyond the limits lowered at the end.
             b.SetColumnWidth(25, 30, 3000);
             b.SetColumnHeading(30, "far");
             b.SetColumnHidden(28, 28, true);
             b.SetSelectionRange(1, 10, 3, 30);
             b.SetSelectionNumberFormat("0.00");
             b.SetRowPageBreak(500, true);
             b.SetRowHeight(600, 400);
             b.SetColLimit(20);
             b.SetRowLimit(400);
         },
         [](Book& b) {
             // The selection to column 30 is cut back to column 20, the format stays on cells
             // still inside, and the break at row 500 goes under a row limit of 400.
             EXPECT_EQ(b.SelectionRange(), (CellRange{1, 10, 3, 20}));
             EXPECT_EQ(b.GetCellFormat(3, 20).numberFormat, "0.00");
             EXPECT_TRUE(b.RowPageBreaks().empty());
         }},
        {"colours, shading, turned text and pages of any size",
         [](Book& b) {
             // Values at the ends of their ranges: a colour with the top bit set, an all-ones
             // border colour, shade 2, orientation 900 and 40,000 pages high.
             b.SetFont("Arial", 10, false, false, false, false, 0x80000008u, false, false);
             b.SetSelectionBorders(BorderThin, -1, -1, -1, -1, 2, 0xFFFFFFFFu, 0, 0, 0, 0);
             b.SetSelectionAlignment(HAlignLeft, false, VAlignTop, 900);
             b.SetPrintScale(100, true, 40000, 1);
         },
         [](Book& b) {
             EXPECT_EQ(b.GetFont().color, 0x80000008u);
             EXPECT_EQ(b.GetSelectionBorders().shade, 2);
             EXPECT_EQ(b.SelectionAlignment().orientation, 900);
             EXPECT_EQ(b.GetPrintScale().pagesHigh, 40000);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Book a;
        c.make(a);
        std::string path = Path("state.fdn");
        a.WriteBook(path, FileType::Workbook);
        Book b;
        ASSERT_NO_THROW(b.ReadBook(path));
        // The read book must save the same text as the book it came from.
        EXPECT_EQ(b.BookJson(), a.BookJson());
        c.check(b);
    }
}

// The disk fills up half way through a save: the old file stays and no temporary is left.
TEST_F(BookFiles, AWriteThatFailsHalfWayLeavesTheOldFile) {
    Book a;
    a.SetCellNumber(1, 1, 1);
    std::string path = Path("project.fdn");
    a.WriteBook(path, FileType::Workbook);
    const std::string old = Read(path);

    Book big;
    for (int r = 1; r <= 200; ++r) big.SetCellText(r, 1, std::string(100, 'x'));
    // Files may grow to only 4096 bytes; with SIGXFSZ ignored, passing the limit makes the write
    // fail with an error instead of ending the test process, and 200 texts of 100 characters need
    // more.
    rlimit saved{};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &saved), 0);
    auto oldSignal = std::signal(SIGXFSZ, SIG_IGN);
    rlimit small = saved;
    small.rlim_cur = 4096;
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
    bool threw = false;
    std::string message;
    try {
        big.WriteBook(path, FileType::Workbook);
    } catch (const FundaraError& e) {
        threw = true;
        message = e.what();
    }
    // Limit and handler go back before the checks, so the reads below and later tests run without
    // the limit.
    setrlimit(RLIMIT_FSIZE, &saved);
    std::signal(SIGXFSZ, oldSignal);
    EXPECT_TRUE(threw);
    EXPECT_NE(message.find(path), std::string::npos) << message;
    // The old bytes are unchanged and no temporary file is left next to them.
    EXPECT_EQ(Read(path), old);
    EXPECT_EQ(Files(), std::vector<std::string>{"project.fdn"});
}

TEST_F(BookFiles, AFailedWriteLeavesTheOldFileIntact) {
    Book a;
    a.SetCellNumber(1, 1, 1);
    std::string path = Path("project.fdn");
    a.WriteBook(path, FileType::Workbook);
    const std::string old = Read(path);

    Book b;
    b.SetCellNumber(1, 1, 2);
    // The target cannot be replaced: it is a directory. The temporary file goes too.
    std::string dirTarget = Path("folder.fdn");
    // A directory stands where the file would go, so it cannot be replaced.
    fs::create_directory(dirTarget);
    EXPECT_THROW(b.WriteBook(dirTarget, FileType::Workbook), FundaraError);
    EXPECT_TRUE(fs::is_directory(dirTarget));
    EXPECT_EQ(Files(), (std::vector<std::string>{"folder.fdn", "project.fdn"}));
    // The folder does not exist.
    EXPECT_THROW(b.WriteBook(Path("no/such/dir.fdn"), FileType::Workbook), FundaraError);
    // A FileType outside the enumeration is refused; none of these failed writes touched
    // project.fdn.
    EXPECT_THROW(b.WriteBook(path, static_cast<FileType>(7)), FundaraError);
    EXPECT_EQ(Read(path), old);

    // After the failures the same book still saves and reads back.
    b.WriteBook(path, FileType::Workbook);
    Book c;
    c.ReadBook(path);
    EXPECT_EQ(c.CellNumber(1, 1), 2);
}

// The project of writer k: its title, its size and every one of its cells tell it from the
// others (a mixture of two files of one size would hide more easily).
Book WriterProject(int k) {
    // Writer k has 100 + 50k rows of 10 numbers k * 100000 + i; writer 2 has 200 rows holding
    // 200000 to 201999, and with at most 2,500 cells per writer no two writers share a number.
    const int kRows = 100 + 50 * k, kCols = 10;
    std::vector<double> v(static_cast<std::size_t>(kRows * kCols));
    for (std::size_t i = 0; i < v.size(); ++i) v[i] = k * 100000.0 + static_cast<double>(i);
    Book b;
    b.SetBookTitle("writer " + std::to_string(k));
    b.SetBlockNumbers(1, 1, 1, kRows, kCols, v.data());
    return b;
}

// Saves `book` to `path` in a child process, up to `times` times (the child may be killed
// before); the child starts when `gate` is closed for writing and ends with the number of
// failed saves. Returns its process id.
pid_t SaveInChild(const Book& book, const std::string& path, int times, const int gate[2]) {
    // fork gives 0 in the child and the child's id, or -1, in the parent, which returns it for the
    // caller to check.
    const pid_t pid = ::fork();
    if (pid != 0) return pid;
    ::close(gate[1]);
    char c;
    while (::read(gate[0], &c, 1) < 0 && errno == EINTR) {
    }
    // The count of failed saves becomes the exit status; _exit ends the child without running
    // destructors or exit handlers copied from the parent.
    int failed = 0;
    for (int i = 0; i < times; ++i) {
        try {
            book.WriteBook(path, FileType::Workbook);
        } catch (const FundaraError&) {
            ++failed;
        }
    }
    ::_exit(failed);
}

// Whether the file at `path` reads as one of `projects`, whole.
::testing::AssertionResult LoadsAsOneOf(const std::string& path,
                                        const std::vector<std::string>& projects) {
    // A file that fails to read, or reads as a book no writer saved, gives a failure carrying the
    // reason.
    Book b;
    try {
        b.ReadBook(path);
    } catch (const FundaraError& e) {
        return ::testing::AssertionFailure() << e.what();
    }
    if (std::find(projects.begin(), projects.end(), b.BookJson()) == projects.end())
        return ::testing::AssertionFailure() << "a project that no one saved";
    return ::testing::AssertionSuccess();
}

// Several programs save their own projects to one file at the same time (two windows on one
// project): whenever it is read, the file is one of the projects, whole, and no save fails.
TEST_F(BookFiles, SavesAtTheSameTimeNeverMixProjects) {
    constexpr int kWriters = 4, kSaves = 25;
    const std::string path = Path("shared.fdn");
    std::vector<std::string> projects;
    std::vector<Book> books;
    for (int k = 0; k < kWriters; ++k) {
        books.push_back(WriterProject(k));
        // Each writer's saved text is kept to compare the samples and the final file with.
        projects.push_back(books.back().BookJson());
    }
    int gate[2];
    // The pipe is the start gate shared by all writers.
    ASSERT_EQ(::pipe(gate), 0);
    std::vector<pid_t> writers;
    for (const Book& b : books) {
        writers.push_back(SaveInChild(b, path, kSaves, gate));
        ASSERT_GT(writers.back(), 0);
    }
    ::close(gate[0]);
    ::close(gate[1]);  // all start together

    // Loops until every child is reaped, sampling the file between rounds.
    int samples = 0;
    bool whole = true;
    std::size_t running = writers.size();
    while (running > 0) {
        for (pid_t& pid : writers) {
            int status = 0;
            // WNOHANG returns at once; a reaped child's id becomes 0 so it is neither waited for
            // again nor counted twice.
            if (pid > 0 && ::waitpid(pid, &status, WNOHANG) == pid) {
                // Exit status 0 means none of that child's saves failed.
                EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0)
                    << "saves failed: " << WEXITSTATUS(status);
                pid = 0;
                --running;
            }
        }
        // A sample is whole when it holds exactly what one writer saves (a save writes the
        // book's text); reading the bytes is quick, so the samples come close together.
        if (whole && fs::exists(path)) {
            // Sampling stops after the first mixed sample so it is reported once; before the first
            // save ends there is no file to read.
            const std::string sample = Read(path);
            whole = std::find(projects.begin(), projects.end(), sample) != projects.end();
            EXPECT_TRUE(whole) << "sample " << samples << " of " << sample.size() << " bytes";
            ++samples;
        }
    }
    // The final file must also load as one project, and no other file may remain.
    EXPECT_TRUE(LoadsAsOneOf(path, projects));
    EXPECT_EQ(Files(), std::vector<std::string>{"shared.fdn"});
    // The number of samples is recorded as a property of the test.
    RecordProperty("samples", samples);
}

// A save killed at any moment leaves the project whole (the old one or the new one), and the
// temporary file it may leave behind stands in the way of nothing: it is not taken for a
// project and the next save goes ahead.
TEST_F(BookFiles, ASaveKilledHalfWayLeavesTheProjectWhole) {
    const std::string path = Path("project.fdn");
    const Book before = WriterProject(1), killed = WriterProject(2), after = WriterProject(3);
    before.WriteBook(path, FileType::Workbook);
    // The killed save may have finished, so the file may hold either before or killed.
    const std::vector<std::string> projects = {before.BookJson(), killed.BookJson()};
    // Each delay kills the child at another moment, from right at its start to well into its
    // saves.
    for (int delayUs : {0, 300, 1000, 3000, 10000}) {
        SCOPED_TRACE(delayUs);
        int gate[2];
        ASSERT_EQ(::pipe(gate), 0);
        const pid_t pid = SaveInChild(killed, path, 1000, gate);
        ASSERT_GT(pid, 0);
        ::close(gate[0]);
        ::close(gate[1]);
        ::usleep(static_cast<useconds_t>(delayUs));
        ::kill(pid, SIGKILL);
        int status = 0;
        // Reaping the child first means no save is still running when the file is read.
        ASSERT_EQ(::waitpid(pid, &status, 0), pid);
        EXPECT_TRUE(LoadsAsOneOf(path, projects));
    }
    // Left files may only be the project or temporaries ending in .fdtmp.
    for (const std::string& name : Files())
        EXPECT_TRUE(name == "project.fdn" || name.ends_with(".fdtmp")) << name;

    // A temporary left by a killed save does not stop the next save.
    after.WriteBook(path, FileType::Workbook);
    EXPECT_TRUE(LoadsAsOneOf(path, {after.BookJson()}));
}

TEST_F(BookFiles, TabDelimitedTextOfTheCurrentSheet) {
    Book b;
    // A1 = 1.5, B1 = x, A2 blank, B2 = TRUE, and C3 = A1*2 makes the used area three rows by three
    // columns.
    b.SetBlockText("1.5\tx\r\tTRUE\r");
    b.SetCellFormula(3, 3, "A1*2");
    b.SetSelectionRange(1, 1, 1, 1);
    b.SetSelectionNumberFormat("0.00");  // the text keeps the general form
    b.InsertSheet(2, "Other");
    b.SetSheetCellNumber(2, 1, 1, 99);
    std::string path = Path("export.txt");
    // Only the current sheet is written, so the 99 on Other does not appear.
    b.WriteBook(path, FileType::Text);
    // Each row ends with \r\n and has three cells, blanks written empty; A1 comes out as 1.5
    // despite its 0.00 format and C3 as its value 3.
    EXPECT_EQ(Read(path), "1.5\tx\t\r\n\tTRUE\t\r\n\t\t3\r\n");
}

TEST_F(BookFiles, ExcelExportWritesACompoundDocument) {
    Book b;
    b.SetBlockText("1.5\tx\rTRUE\t=1/0\r");
    b.SetColumnWidth(1, 1, 4000);
    std::string path = Path("export.xls");
    b.WriteBook(path, FileType::Excel5);
    std::string data = Read(path);
    // The file is checked only for a size of at least 512 bytes and a fixed eight-byte signature
    // at its start.
    ASSERT_GE(data.size(), 512u);
    EXPECT_EQ(data.substr(0, 8), std::string("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1", 8));
}

}  // namespace
