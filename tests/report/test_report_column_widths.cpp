// The report's columns as wide as their values, measured as 100 twips a character: a value
// needs its characters, 30 twips each side and 45 for the zooms' rounding.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "ReportRunFixture.h"
#include "report/DesignSections.h"
#include "report/ReportView.h"

using namespace fundara;
using namespace fundara::test;

namespace {

double HundredEach(const Font&, const std::string& text) { return 100.0 * text.size(); }

std::int64_t Need(std::size_t characters, int perCharacter = 100) {
    return static_cast<std::int64_t>(characters) * perCharacter + 105;
}

class ReportColumnWidths : public ReportTest {
protected:
    void SetUp() override {
        setDesignSections(std::make_unique<AciDesignSections>());
        HeavyColumnFooting();
    }
    std::string Shown(const char* sheet, int row, int col) {
        report().SetCurrentSheet(Sheet(sheet));
        return report().DisplayText(row, col);
    }
    int Width(const char* sheet, int col) {
        report().SetCurrentSheet(Sheet(sheet));
        return report().ColumnWidthTwips(col);
    }
    // Every number of the column fits its width.
    void ExpectValuesFit(const char* sheet, int col, int perCharacter) {
        Book& r = report();
        r.SetCurrentSheet(Sheet(sheet));
        for (int row = 1; row <= r.LastUsedRow(); ++row)
            if (r.GetCellType(row, col) != CellType::Blank && r.Value(row, col).IsNumber())
                EXPECT_GE(r.ColumnWidthTwips(col),
                          Need(r.DisplayText(row, col).size(), perCharacter))
                    << sheet << " row " << row << ": " << r.DisplayText(row, col);
    }
};

// The punching-shear capacity of 1130.47 kip needs 805 twips where the template gives 735
// ("#" on screen and on paper); its headings and the Loads sheet's labels likewise.
TEST_F(ReportColumnWidths, AColumnIsAsWideAsItsWidestValueAndNoNarrower) {
    // Without a measure the template's widths stay.
    Run(2 + 1024);
    ASSERT_EQ(Shown("Punching Shear", 13, 10), "1130.47");
    ASSERT_EQ(Shown("Punching Shear", 14, 10), "1130.47");
    EXPECT_EQ(Width("Punching Shear", 10), 735);  // 1792 / 256 characters of 105 twips

    setReportTextWidth(HundredEach);
    Run(2 + 1024);
    struct Case {
        const char* sheet;
        int col;
        std::int64_t width;
    };
    const Case cases[] = {
        {"Punching Shear", 10, Need(7)},  // phi*Vn 1130.47
        {"Punching Shear", 2, Need(8)},   // "Distance", whose neighbour "phi" stops it
        {"Punching Shear", 9, 735},       // Pcol 453.60 (6 characters) fits: unchanged
        {"Loads", 3, Need(17)},           // "Concrete Volume :" beside its value
    };
    for (const Case& c : cases) {
        // The width unit is 105/256 twips: the nearest width that holds the value.
        EXPECT_GE(Width(c.sheet, c.col), c.width) << c.sheet << " " << c.col;
        EXPECT_LE(Width(c.sheet, c.col), c.width + 1) << c.sheet << " " << c.col;
    }
    EXPECT_EQ(Text("Loads", "C10"), "Concrete Volume :");
    EXPECT_EQ(Text("Loads", "C18"), "Dead Load");
}

// Redesign and the unfactored pass widen the columns of the values they write.
TEST_F(ReportColumnWidths, RedesignAndTheUnfactoredPassFitTheirValues) {
    // 150 twips a character: the unfactored reactions (G, Y-Force*) need more than 961.
    setReportTextWidth([](const Font&, const std::string& t) { return 150.0 * t.size(); });
    Run(4096 + 32 + 1024);
    for (int col = 2; col <= 8; ++col) ExpectValuesFit("Reactions", col, 150);
    ExpectValuesFit("Punching Shear", 10, 150);

    Book& r = report();
    r.SetCurrentSheet(Sheet("Punching Shear"));
    r.SetColumnWidth(10, 10, 1792);  // Format > Column > Width
    ASSERT_TRUE(RedesignSteel(r));
    ExpectValuesFit("Punching Shear", 10, 150);
}

}  // namespace
