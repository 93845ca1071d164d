// The built-in report template, checked against its description: sheets, titles, fixed
// texts, heading blocks, names, headers, footers, column widths and number formats. Every
// expected value is typed here by hand.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "workbook/resources/BuiltinBooks.h"
#include "workbook/sheet/Book.h"

using namespace fundara;

namespace {

class ReportTemplate : public ::testing::Test {
protected:
    ReportTemplate() { LoadBuiltinBook(book, kReportTemplateBook); }

    // Looks the sheet up by name and makes it current. Sheet indices here run from 1, as
    // SheetCount and SheetName are used elsewhere in the file, so any result of 0 or less counts
    // as a failure. A failed ASSERT inside a void helper returns only from the helper, so the test
    // goes on with whatever sheet was current before.
    void Use(const char* sheet) {
        const int s = book.SheetIndex(sheet);
        ASSERT_GT(s, 0) << sheet;
        book.SetCurrentSheet(s);
    }
    // Turns an A1 address into a row and column by selecting it and reading the selection's first
    // cell. "C33" gives row 33, column 3, and a range gives its top-left cell. It replaces the
    // current sheet's selection as a side effect.
    std::pair<int, int> Cell(const std::string& a1) {
        book.SetSelection(a1);
        return {book.SelFirstRow(), book.SelFirstCol()};
    }
    // Reads the cell's value on the current sheet, so call Use first.
    CellValue At(const std::string& a1) {
        auto [r, c] = Cell(a1);
        return book.Value(r, c);
    }
    // Gives only the number-format string of the cell's format; fonts and borders are read
    // separately.
    std::string Format(const std::string& a1) {
        auto [r, c] = Cell(a1);
        return book.GetCellFormat(r, c).numberFormat;
    }
    // Every listed cell holds its text, and no other cell of the sheet holds anything.
    void ExpectTexts(const char* sheet, const std::map<std::string, std::string>& texts) {
        // Failures are tagged with the sheet name, because one test runs this for all twelve
        // sheets.
        SCOPED_TRACE(sheet);
        Use(sheet);
        // Because the expected texts come in a std::map, each address counts once, so count ends
        // up equal to texts.size().
        int count = 0;
        for (const auto& [a1, text] : texts) {
            EXPECT_EQ(At(a1), CellValue::Str(text)) << a1;
            ++count;
        }
        // Scans the used rectangle from 1 to LastUsedRow and 1 to LastUsedCol and counts cells
        // that are neither blank nor numeric. Numeric placeholder cells, such as Basic Data's
        // C33:F33, are left out of the count, so the total matches only the listed texts.
        int used = 0;
        for (int r = 1; r <= book.LastUsedRow(); ++r)
            for (int c = 1; c <= book.LastUsedCol(); ++c)
                if (!book.Value(r, c).IsBlank() && !book.Value(r, c).IsNumber()) ++used;
        EXPECT_EQ(used, count) << "texts beyond the listed ones";
    }

    Book book;
};

// The expected sheet names in sheet order. Entry k-1 belongs to sheet k. HeadersAndFooters also
// uses these names to label its failures.
const char* const kSheets[] = {"Basic Data",
                               "Loads",
                               "Joints",
                               "Members",
                               "Displacements",
                               "Reactions",
                               "Soil Pressures",
                               "Member Forces",
                               "Top Longitudinal Steel",
                               "Bot Longitudinal Steel",
                               "Punching Shear",
                               "Beam Shear"};

// The heading block of a sheet with its file, date and engineer labels in column `labels`.
std::map<std::string, std::string> Heading(const std::string& labels, const std::string& values) {
    // Column A and ": …" in column B on rows 3 to 5 are the same on every sheet. Only the file,
    // date and engineer block moves. Heading("I", "J") puts "File" in I3 and ": File" in J3. The
    // trailing space in "Subject " is part of the expected text.
    return {{"A1", "Company"},       {"A3", "Project"},        {"A4", "Location"},
            {"A5", "Subject "},      {"B3", ": Project"},      {"B4", ": Location"},
            {"B5", ": Subject"},     {labels + "3", "File"},   {labels + "4", "Date"},
            {labels + "5", "Eng."},  {values + "3", ": File"}, {values + "4", ": Date"},
            {values + "5", ": Eng."}};
}

// a is taken by value, so the caller's map is left unchanged. std::map::insert skips keys that are
// already present, so when both maps hold an address, the entry from a is kept.
std::map<std::string, std::string> With(std::map<std::string, std::string> a,
                                        const std::map<std::string, std::string>& b) {
    a.insert(b.begin(), b.end());
    return a;
}

// The ASSERT stops the test before the loop, so kSheets is never read past its 12 entries when the
// count differs.
TEST_F(ReportTemplate, SheetsInSectionOrder) {
    ASSERT_EQ(book.SheetCount(), 12);
    for (int k = 1; k <= 12; ++k) EXPECT_EQ(book.SheetName(k), kSheets[k - 1]) << k;
}

TEST_F(ReportTemplate, FixedTextsOfEverySheet) {
    // Every sheet but Punching Shear uses this I/J block. Punching Shear's table reaches column M,
    // so it builds its own block with Heading("L", "M").
    const auto head = Heading("I", "J");
    ExpectTexts("Basic Data", With(head, {{"B8", "Reinforced Concrete Properties"},
                                          {"C10", "f'c :"},
                                          {"C11", "Ec :"},
                                          {"C12", "Density :"},
                                          {"C13", "Min Cover :"},
                                          {"C14", "fy :"},
                                          {"B17", "Undercapacity Factors"},
                                          {"C19", "Bending :"},
                                          {"C20", "Shear :"},
                                          {"B23", "Soil Properties"},
                                          {"B25", "Modulus of Subgrade Reaction"},
                                          {"C26", "Ks :"},
                                          {"B29", "Section Dimensions"},
                                          {"C31", "Width(1)"},
                                          {"D31", "Width(2)"},
                                          {"E31", "Thickness"},
                                          {"F31", "Length"}}));
    ExpectTexts("Loads", With(head, {{"B8", "Selfweight"},
                                     {"C10", "Concrete Volume :"},
                                     {"C11", "Weight :"},
                                     {"B14", "Point Loads"},
                                     {"C16", "Case"},
                                     {"D16", "Po"},
                                     {"E16", "Mo"},
                                     {"F16", "Xo"},
                                     {"B21", "Uniform Loads"},
                                     {"C23", "Case"},
                                     {"D23", "Wu"},
                                     {"E23", "Dist (a)"},
                                     {"F23", "Dist (b)"},
                                     {"B28", "Pressure Loads"},
                                     {"C30", "Case"},
                                     {"D30", "Pa"},
                                     {"E30", "Dist (a)"},
                                     {"F30", "Dist (b)"},
                                     {"B35", "Trapezoidal Loads"},
                                     {"C37", "Case"},
                                     {"D37", "Wa"},
                                     {"E37", "Wb"},
                                     {"F37", "Dist (a)"},
                                     {"G37", "Dist (b)"},
                                     {"B42", "Load Combinations"}}));
    ExpectTexts(
        "Joints",
        With(head, {{"B8", "Joint Information"},
                    {"B9",
                     "Spring constants for end nodes are based on twice the projected area to "
                     "account for end effects."},
                    {"E10", "Constraints"},
                    {"H10", "Springs"},
                    {"B11", "Joint No"},
                    {"C11", "X"},
                    {"D11", "Y"},
                    {"E11", "X Dir."},
                    {"F11", "Y Dir."},
                    {"G11", "Z Dir"},
                    {"H11", "Kx"},
                    {"I11", "Ky"},
                    {"J11", "Kz"}}));
    ExpectTexts("Members", With(head, {{"B8", "Member Information"},
                                       {"B11", "Member"},
                                       {"C11", "Start"},
                                       {"D11", "End"},
                                       {"E11", "Length"},
                                       {"F11", "Width"},
                                       {"G11", "Thickness"},
                                       {"H11", "Inertia"},
                                       {"I11", "Proj. Area"}}));
    ExpectTexts("Displacements", With(head, {{"B8", "Joint Displacements"},
                                             {"B11", "Combination"},
                                             {"B12", "Joint"},
                                             {"C12", "X"},
                                             {"D12", "X-Trans"},
                                             {"E12", "Y-Trans"},
                                             {"F12", "Z-Rot"}}));
    ExpectTexts("Reactions", With(head, {{"B8", "Reactions"},
                                         {"B11", "Combination"},
                                         {"B12", "Joint"},
                                         {"C12", "X-Force"},
                                         {"D12", "Y-Force"},
                                         {"E12", "Z-Moment"}}));
    ExpectTexts(
        "Soil Pressures",
        With(head,
             {{"B8", "Soil Pressures"},
              {"B9", "Projected areas for end nodes have been doubled to account for end effects."},
              {"B11", "Combination"},
              {"B12", "Joint"},
              {"C12", "Y-Force"},
              {"D12", "Pj. Area"},
              {"E12", "Pressure"}}));
    ExpectTexts("Member Forces", With(head, {{"B8", "Member End-Forces"},
                                             {"B11", "Combination"},
                                             {"B12", "Member"},
                                             {"C12", "Node"},
                                             {"D12", "X"},
                                             {"E12", "Fx"},
                                             {"F12", "Fy"},
                                             {"G12", "Mz"}}));
    // Table headings and unit rows shared by both longitudinal steel sheets. The nested With calls
    // merge the heading block, this table and each sheet's own title and side label. None of their
    // addresses overlap.
    const std::map<std::string, std::string> steel = {
        {"B11", "Distance"}, {"C11", "Bar"},   {"D11", "Qty"},   {"E11", "Spc"},
        {"F11", "Arqd."},    {"G11", "Aprv."}, {"H11", "Ratio"}, {"I11", "Status"},
        {"B12", "(ft)"},     {"E12", "(in)"},  {"F12", "(in²)"}, {"G12", "(in²)"}};
    ExpectTexts("Top Longitudinal Steel",
                With(With(head, steel), {{"B8", "Top Longitudinal Steel"}, {"C10", "TOP SIDE"}}));
    ExpectTexts(
        "Bot Longitudinal Steel",
        With(With(head, steel), {{"B8", "Bottom Longitudinal Steel"}, {"C10", "BOTTOM SIDE"}}));
    ExpectTexts("Punching Shear", With(Heading("L", "M"), {{"B8", "Punching Shear Capacity"},
                                                           {"B11", "Distance"},
                                                           {"C11", "phi"},
                                                           {"D11", "bo"},
                                                           {"E11", "d"},
                                                           {"F11", "Area"},
                                                           {"G11", "qo"},
                                                           {"H11", "Psoil"},
                                                           {"I11", "Pcol"},
                                                           {"J11", "phi*Vn"},
                                                           {"K11", "Vu"},
                                                           {"L11", "Ratio"},
                                                           {"M11", "Status"},
                                                           {"B12", "(ft)"},
                                                           {"D12", "(in)"},
                                                           {"E12", "(in)"},
                                                           {"F12", "(ft²)"},
                                                           {"G12", "(kip/ft²)"},
                                                           {"H12", "(Kip)"},
                                                           {"I12", "(Kip)"},
                                                           {"J12", "(kip)"},
                                                           {"K12", "(kip)"}}));
    ExpectTexts("Beam Shear", With(head, {{"B8", "Beam Action Shear Capacity"},
                                          {"B11", "Distance"},
                                          {"C11", "phi"},
                                          {"D11", "bw"},
                                          {"E11", "d"},
                                          {"F11", "phi*Vn"},
                                          {"G11", "Vu"},
                                          {"H11", "Ratio"},
                                          {"I11", "Status"},
                                          {"B12", "(ft)"},
                                          {"D12", "(in)"},
                                          {"E12", "(in)"},
                                          {"F12", "(kip)"},
                                          {"G12", "(kip)"}}));
}

TEST_F(ReportTemplate, PlaceholderRowsAndNumberFormats) {
    // Basic Data's values sit in column D beside the "… :" labels in column C, and the section
    // dimensions sit in row 33 under the headings in row 31. Both are given two decimals. The
    // factors in D19 and D20 get four.
    Use("Basic Data");
    for (const char* a1 : {"D10", "D11", "D12", "D13", "D14", "D26", "C33", "D33", "E33", "F33"})
        EXPECT_EQ(Format(a1), "0.00") << a1;
    EXPECT_EQ(Format("D19"), "0.0000");
    EXPECT_EQ(Format("D20"), "0.0000");
    for (const char* a1 : {"C33", "D33", "E33", "F33"}) EXPECT_TRUE(At(a1).IsNumber()) << a1;
    // J4 is the heading's date cell, holding ": Date" in the fixed texts, and it carries a date
    // format.
    EXPECT_EQ(Format("J4"), "m/d/yy");
    // Table titles share one font, the one "Column Properties" later copies.
    auto [r, c] = Cell("B29");
    EXPECT_TRUE(book.GetCellFormat(r, c).font.bold);

    Use("Loads");
    // D10 is the concrete volume beside "Concrete Volume :" in C10.
    EXPECT_EQ(Format("D10"), "0.00");
    // Each load block: title, empty row, headings, units, one placeholder load, two empty rows.
    for (const auto& [title, dataRow, lastCol] :
         {std::tuple{"B14", 18, 'F'}, std::tuple{"B21", 25, 'F'}, std::tuple{"B28", 32, 'F'},
          std::tuple{"B35", 39, 'G'}}) {
        SCOPED_TRACE(title);
        // Builds addresses from a column letter and the row number; 'E' with 25 gives "E25". Only
        // columns from D onward are checked, since column C holds the case.
        for (char col = 'D'; col <= lastCol; ++col) {
            const std::string a1 = std::string(1, col) + std::to_string(dataRow);
            EXPECT_EQ(Format(a1), "0.00") << a1;
            EXPECT_TRUE(At(a1).IsNumber()) << a1;
        }
    }

    Use("Punching Shear");
    // Punching Shear's heading values are in column M, so its date cell is M4, not J4.
    EXPECT_EQ(Format("M4"), "m/d/yy");
}

TEST_F(ReportTemplate, NamedHeadingBlocks) {
    // Comparing against a vector checks the names' order as well as their count.
    EXPECT_EQ(book.Names(),
              (std::vector<std::string>{"SubTitles", "RSubTitles", "PSubTitles", "FSubTitles"}));
    // Each name covers a result sheet's heading rows 11 to 13 across its table's columns. Sheet
    // names that contain a space are quoted in the reference.
    EXPECT_EQ(book.NameReference("SubTitles"), "Displacements!$B$11:$F$13");
    EXPECT_EQ(book.NameReference("RSubTitles"), "Reactions!$B$11:$E$13");
    EXPECT_EQ(book.NameReference("PSubTitles"), "'Soil Pressures'!$B$11:$E$13");
    EXPECT_EQ(book.NameReference("FSubTitles"), "'Member Forces'!$B$11:$G$13");
}

TEST_F(ReportTemplate, HeadersAndFooters) {
    // Sheets 1 to 8 and 11 (Punching Shear) get no header and a footer with the sheet name and
    // page. Sheets 9 and 10, the steel sheets, put the sheet name in the header and the page alone
    // in the footer. Sheet 12, Beam Shear, has a header only. "&A" and "&P" are the spreadsheet
    // header codes for sheet name and page number.
    for (int k = 1; k <= 12; ++k) {
        book.SetCurrentSheet(k);
        const PrintSettings p = book.PrintSetup();
        std::string header, footer;
        if (k <= 8 || k == 11) {
            header = "";
            footer = "&A, Page &P";
        } else if (k <= 10) {
            header = "&A";
            footer = "Page &P";
        } else {
            header = "&A";
            footer = "";
        }
        EXPECT_EQ(p.header, header) << kSheets[k - 1];
        EXPECT_EQ(p.footer, footer) << kSheets[k - 1];
    }
}

TEST_F(ReportTemplate, ColumnWidthsAndLimits) {
    const int d = Book().ColumnWidth(1);  // the component's default
    // Basic Data and Member Forces share this layout, in which only column 8 is narrower than
    // 2342.
    const std::vector<int> basic = {2342, 2342, 2342, 2342, 2342, 2342, 2342, 2158, 2342, 2342};
    const std::vector<int> all = std::vector<int>(10, 2342);
    // Each vector holds exactly as many widths as the sheet's expected column limit: 14 for
    // Punching Shear and 10 for the others. Column c is compared with w[c - 1].
    const std::map<std::string, std::vector<int>> widths = {
        {"Basic Data", basic},
        {"Loads", std::vector<int>(10, d)},
        {"Joints", all},
        {"Members", all},
        {"Displacements", all},
        {"Reactions", all},
        {"Soil Pressures", all},
        {"Member Forces", basic},
        {"Top Longitudinal Steel", {d, d, d, d, d, d, d, 2158, d, d}},
        {"Bot Longitudinal Steel", {d, d, d, d, d, d, d, 2267, d, d}},
        {"Punching Shear",
         {2342, 2011, 1426, 1682, 1682, 1609, 1646, 1792, 1792, 1792, 1755, 1755, 2267, 878}},
        {"Beam Shear", {d, d, d, d, d, d, d, 2011, d, d}},
    };
    // A std::map iterates in alphabetical order of sheet name, not sheet order. That makes no
    // difference here, because Use switches to each sheet by name.
    for (const auto& [sheet, w] : widths) {
        SCOPED_TRACE(sheet);
        Use(sheet.c_str());
        // Only the column limit varies between sheets. Every sheet keeps the largest row count
        // allowed.
        EXPECT_EQ(book.ColLimit(), sheet == "Punching Shear" ? 14 : 10);
        EXPECT_EQ(book.RowLimit(), Book::kMaxRows);
        for (int c = 1; c <= book.ColLimit(); ++c)
            EXPECT_EQ(book.ColumnWidth(c), w[c - 1]) << "column " << c;
    }
}

}  // namespace
