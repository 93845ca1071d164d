// The built-in working books and the data host that owns the program's books.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "workbook/Container.h"
#include "workbook/ProjectWorkbook.h"
#include "workbook/common/Error.h"
#include "workbook/resources/BuiltinBooks.h"
#include "workbook/sheet/Book.h"

using namespace fundara;

namespace {

struct SheetLayout {
    std::string name;
    std::vector<std::string> columnLabels;
};

// Sheets in order, their column heading labels, no cells, the page header and footer.
void ExpectEmptyBook(Book& book, const std::vector<SheetLayout>& sheets) {
    // ASSERT rather than EXPECT: when the sheet counts differ, the loop below would index past the
    // end of `sheets`.
    ASSERT_EQ(book.SheetCount(), static_cast<int>(sheets.size()));
    // Sheets are numbered from 1, so sheet s is checked against sheets[s - 1]; for example, sheet
    // 1 of the plot book is compared with "Displacement".
    for (int s = 1; s <= book.SheetCount(); ++s) {
        const auto& e = sheets[static_cast<std::size_t>(s - 1)];
        SCOPED_TRACE(e.name);
        EXPECT_EQ(book.SheetName(s), e.name);
        // LastUsedRow, ColumnHeading and PrintSetup read the current sheet, so each sheet must be
        // made current before it is checked.
        book.SetCurrentSheet(s);
        EXPECT_EQ(book.LastUsedRow(), 0);
        const int n = static_cast<int>(e.columnLabels.size());
        for (int c = 1; c <= n; ++c) {
            EXPECT_EQ(book.ColumnHeading(c), e.columnLabels[static_cast<std::size_t>(c - 1)]) << c;
        }
        // The heading just past the expected labels must be blank, so a book with an extra label
        // fails. For a sheet with no labels (n = 0), this checks that heading 1 is blank.
        EXPECT_EQ(book.ColumnHeading(n + 1), "");
        EXPECT_EQ(book.PrintSetup().header, "&A");
        EXPECT_EQ(book.PrintSetup().footer, "Page &P");
    }
}

// These layouts are shared by the loading test and the container test, which proves that the
// container's books hold the same built-in content.
const std::vector<SheetLayout> kCalcSheets = {{"Sheet1", {}}};
const std::vector<SheetLayout> kPlotDataSheets = {
    {"Displacement", {}}, {"Shear", {}}, {"Moment", {}}, {"Sheet1", {}}};
// Sheet3 and Sheet4 have no labels, so only their first heading is checked to be blank.
const std::vector<SheetLayout> kElementDataSheets = {
    {"Sheet1",
     {"Ele No",   "Start", "End",   "X1",    "X2",      "XAvg",   "Length", "Wid1",     "Wid2",
      "WidAvg",   "Thk",   "Area1", "Area2", "AreaAvg", "Inert1", "Inert2", "InertAvg", "Pj.Area1",
      "Pj.Area2", "Ks1",   "Ks2",   "WT_1",  "WT_2",    "Case 1", "Case 2"}},
    {"Sheet2", {"Node", "X", "Y", "Disp X", "Disp Y", "Disp Z", "KX", "KY", "KZ", "PjArea"}},
    {"Sheet3", {}},
    {"Sheet4", {}},
    {"Sheet5", {"X-Coord", "Case 1", "Case2", "..."}},
};

// Each book is loaded into a fresh Book, so the check sees only what LoadBuiltinBook put there.
TEST(BuiltinBooks, WorkingBooks) {
    Book calc;
    LoadBuiltinBook(calc, kCalcBook);
    ExpectEmptyBook(calc, kCalcSheets);

    Book plot;
    LoadBuiltinBook(plot, kPlotDataBook);
    ExpectEmptyBook(plot, kPlotDataSheets);

    Book element;
    LoadBuiltinBook(element, kElementDataBook);
    ExpectEmptyBook(element, kElementDataSheets);
}

TEST(BuiltinBooks, NamesTextsAndUnknownBook) {
    // The whole vector is compared, so both the set of names and their order must match.
    EXPECT_EQ(BuiltinBookNames(),
              (std::vector<std::string_view>{"Calc", "ElementData", "PlotData", "ProjectTemplate",
                                             "ReportTemplate", "WizardDefaults"}));
    for (auto name : BuiltinBookNames()) {
        const auto text = BuiltinBookText(name);
        ASSERT_FALSE(text.empty()) << name;
        // Each text is checked only for its form: it starts with '{' and contains the quoted
        // marker string somewhere in it.
        EXPECT_EQ(text.front(), '{') << name;
        EXPECT_NE(text.find("\"Fundara Workbook\""), std::string_view::npos) << name;
    }
    // The lookup is case-sensitive: the lower-case spelling of "ProjectTemplate" is not found.
    EXPECT_THROW(BuiltinBookText("projecttemplate"), FundaraError);
    Book book;
    // A known cell value is set first, to show that a failed load throws before it changes the
    // book.
    book.SetCellNumber(1, 1, 5);
    EXPECT_THROW(LoadBuiltinBook(book, "Report"), FundaraError);
    EXPECT_EQ(book.CellNumber(1, 1), 5);  // left as it was
}

// The template survives a write and read as a project file: heading labels ending in CR LF,
// factor texts that look like numbers, the blank texts of "Intervals" and the names.
TEST(BuiltinBooks, ProjectTemplateRoundTripsThroughTheWorkbookFormat) {
    Book original;
    LoadBuiltinBook(original, kProjectTemplateBook);
    Book copy;
    // The copy is built only from the serialized text, so everything checked below has to survive
    // BookJson and LoadBookJson.
    copy.LoadBookJson(original.BookJson());
    ASSERT_EQ(copy.SheetCount(), 14);
    copy.SetCurrentSheet(copy.SheetIndex("Combinations"));
    EXPECT_EQ(copy.RowHeading(3), "Case\r\n");
    // The factor stays a string "0.9000" after the round trip; it is not read back as the number
    // 0.9.
    EXPECT_EQ(copy.Value(14, 4), CellValue::Str("0.9000"));
    copy.SetCurrentSheet(copy.SheetIndex("Intervals"));
    EXPECT_EQ(copy.Value(12, 1), CellValue::Str(" "));
    EXPECT_EQ(copy.NameReference("vZProductID"), "Parameters!$B$51");
    // The template defines 51 names; the count shows that none is lost or duplicated by the round
    // trip.
    EXPECT_EQ(copy.Names().size(), 51u);
}

TEST(ContainerTest, HoldsTheFiveBooksFromTheirBuiltInContent) {
    // The Container builds all five books itself; the test loads nothing.
    Container container;
    Book& project = container.RurururData();
    ASSERT_EQ(project.SheetCount(), 14);
    EXPECT_EQ(project.SheetName(1), "Sections");
    EXPECT_EQ(project.SheetName(14), "Removed Springs");
    // Selecting a defined name moves the selection to the cell it refers to. The text of that cell
    // must be kProductId.
    project.SetSelection("vZProductID");
    EXPECT_EQ(project.CellText(project.SelFirstRow(), project.SelFirstCol()), kProductId);

    ExpectEmptyBook(container.Calc(), kCalcSheets);
    ExpectEmptyBook(container.PlotData(), kPlotDataSheets);
    ExpectEmptyBook(container.ElementData(), kElementDataSheets);
    // Only the sheet count of EqLoadBook is checked.
    EXPECT_EQ(container.EqLoadBook().SheetCount(), 1);
}

TEST(ContainerTest, ProgramWideReferencesStayBoundToTheSameBooks) {
    // RurururDataBook, CalcBook and ElementDataBook must return the very objects held by
    // TheContainer, and TheContainer must return the same object on every call.
    Book& project = RurururDataBook();
    EXPECT_EQ(&project, &TheContainer().RurururData());
    EXPECT_EQ(&CalcBook(), &TheContainer().Calc());
    EXPECT_EQ(&ElementDataBook(), &TheContainer().ElementData());
    EXPECT_EQ(&TheContainer(), &TheContainer());
    EXPECT_EQ(project.SheetCount(), 14);

    // Reading other content into the project workbook keeps the reference.
    LoadBuiltinBook(project, kCalcBook);
    EXPECT_EQ(&RurururDataBook(), &project);
    EXPECT_EQ(RurururDataBook().SheetCount(), 1);
    // The template is reloaded at the end, so the shared project book is left with its 14 sheets
    // for anything that runs later.
    LoadBuiltinBook(project, kProjectTemplateBook);
    EXPECT_EQ(RurururDataBook().SheetCount(), 14);
}

}  // namespace
