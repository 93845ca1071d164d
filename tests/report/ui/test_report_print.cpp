// The report printed: the template project's report (sections 1, 2, 5, 7, 9 and 10) into a PDF,
// each sheet with its name in the header and its page number in the footer, as the project
// workbook's sheets carry them; on a machine without a printer too, every text whole.
#include <gtest/gtest.h>

#include <QPrintPreviewDialog>
#include <QPrintPreviewWidget>
#include <QPrinter>

#include <algorithm>
#include <cctype>
#include <memory>
#include <string>

#include "report/DesignSections.h"
#include "report/PageSetup.h"
#include "report/ReportRunFixture.h"
#include "report/ReportSections.h"
#include "report/ReportView.h"
#include "report/ui/PrintSetupDialog.h"
#include "support/NoPrinter.h"
#include "support/PdfTools.h"
#include "workbook/sheet/Paginator.h"
#include "workbook/ui/SheetPrinter.h"

using namespace fundara;
using namespace fundara::test;
using namespace fundara::ui;

namespace {

class ReportPrint : public ReportTest {};

std::string Squeezed(std::string s) {
    s.erase(std::remove_if(s.begin(), s.end(), [](unsigned char c) { return std::isspace(c); }),
            s.end());
    return s;
}

TEST_F(ReportPrint, TemplateReportPrintsEverySheetWithItsHeaderAndFooter) {
    Run(851);
    Book& r = report();
    const std::vector<std::string> names = SheetNames();
    ASSERT_EQ(names.size(), 6u);
    SelectAllSheets(r);
    TempFolder folder;
    const std::string pdf = folder.File("report.pdf");
    const int pages = RenderBookToPdf(r, pdf, PrintJob());
    EXPECT_EQ(PdfPages(pdf), pages);
    EXPECT_EQ(CountPages(r, PrintJob()), pages);
    // The first page of each sheet.
    int first = 1;
    for (int s = 1; s <= r.SheetCount(); ++s) {
        r.SetCurrentSheet(s);
        const int sheetPages = static_cast<int>(Paginate(r, 12240, 15840).pages.size());
        ASSERT_GT(sheetPages, 0) << names[s - 1];
        const std::string text = PdfPageText(pdf, first);
        EXPECT_NE(text.find(names[s - 1]), std::string::npos) << names[s - 1];
        EXPECT_NE(text.find("Page 1"), std::string::npos) << names[s - 1];
        bool header = false;
        for (const PdfWord& w : PdfWords(pdf, first))
            if (w.yMax < 54 && names[s - 1].rfind(w.text, 0) == 0) header = true;
        EXPECT_TRUE(header) << names[s - 1];
        first += sheetPages;
    }
    EXPECT_EQ(first - 1, pages);
}

// The uplift footing with DOWN, HEAVY (its line load W times 1 and 1.5) and LIFT (U): LIFT
// stops unstable, and its page of the design sheets names it as left out, whole, under the
// title; the result sheets keep their mark over LIFT's table.
TEST_F(ReportPrint, DesignSheetsPrintTheUnstableCombinationLeftOut) {
    setDesignSections(std::make_unique<AciDesignSections>());
    UpliftFooting(true);
    UpliftCombinations({"DOWN", "HEAVY", "LIFT"}, Row(3, "TRUE"), {"FALSE", "FALSE", "TRUE"},
                       {"1", "1.5", "1"});
    Run(8191);
    Book& r = report();
    TempFolder folder;
    const std::string line = Squeezed(
        "Unstable, not designed: Load Combination No : 3 (LIFT). All springs were removed.");
    const std::string mark = Squeezed(std::string(kUnstableMark));
    struct Case {
        const char* sheet;
        bool left;  // the line of the design sheets, else the result sheets' mark
    };
    for (const Case c : {Case{"Top Longitudinal Steel", true}, Case{"Bot Longitudinal Steel", true},
                         Case{"Beam Shear", true}, Case{"Member Forces", false}}) {
        for (int s = 1; s <= r.SheetCount(); ++s) r.SetSheetSelected(s, false);
        r.SetCurrentSheet(Sheet(c.sheet));
        const std::string pdf = folder.File(std::string(c.sheet) + ".pdf");
        RenderBookToPdf(r, pdf, PrintJob());
        std::string text;
        for (int page = 1; page <= PdfPages(pdf); ++page) text += Squeezed(PdfPageText(pdf, page));
        EXPECT_NE(text.find(Squeezed(c.sheet)), std::string::npos) << c.sheet;  // the header
        EXPECT_EQ(text.find(line) != std::string::npos, c.left) << c.sheet;
        EXPECT_EQ(text.find(mark) != std::string::npos, !c.left) << c.sheet;
    }
}

// The footing whose punching capacity is 1130.47 kip by hand, with a long date: the Punching
// Shear page prints both capacities, no page of any sheet holds nothing but a piece of the
// heading, and the labels print whole.
TEST_F(ReportPrint, EveryValuePrintsAndNoPageHoldsOnlyAPieceOfTheHeading) {
    setDesignSections(std::make_unique<AciDesignSections>());
    setReportTextWidth(ShownTextWidth());
    HeavyColumnFooting();
    const std::string date = "Wednesday, 30 December 2026";
    SetParam("vDate", date);
    Run(4095);
    Book& r = report();
    ASSERT_EQ(r.SheetCount(), 12);
    TempFolder folder;
    const PrintJob job = ReportPrintJob();
    for (int s = 1; s <= r.SheetCount(); ++s) {
        const std::string name = r.SheetName(s);
        r.SetCurrentSheet(s);
        SelectShownSheetOnly(r);
        const std::string pdf = folder.File(std::to_string(s) + ".pdf");
        const int pages = RenderBookToPdf(r, pdf, job);
        std::string text;
        for (int page = 1; page <= pages; ++page) {
            // What the page holds between its header and its footer.
            std::string body;
            for (const PdfWord& w : PdfWords(pdf, page))
                if (w.yMin > 54 && w.yMax < 756) body += w.text;
            EXPECT_EQ(Squeezed(date).find(body), std::string::npos)
                << name << ", page " << page << ": " << body;
            text += Squeezed(PdfPageText(pdf, page));
        }
        EXPECT_EQ(text.find("##"), std::string::npos) << name;
        if (name == "Punching Shear") {
            EXPECT_EQ(pages, 1);
            const std::size_t first = text.find("1130.47");
            ASSERT_NE(first, std::string::npos);
            EXPECT_NE(text.find("1130.47", first + 1), std::string::npos);
        }
        if (name == "Loads") {
            EXPECT_NE(text.find(Squeezed("Concrete Volume :")), std::string::npos);
            EXPECT_NE(text.find("DeadLoad-324.00"), std::string::npos);
        }
    }
}

TEST_F(ReportPrint, WithoutAPrinterThePreviewShowsPagesAndPrintWritesEveryTextToAPdf) {
    Run(851);
    Book& r = report();
    // The heading's date and the Loads sheet's combination lines spill past the sheets' last
    // column.
    const std::string date = Squeezed(r.SheetCellText(1, 4, 10));
    ASSERT_EQ(date.substr(0, 2), ":9");
    std::vector<std::string> lines;
    r.SetCurrentSheet(Sheet("Loads"));
    int t = 1;
    while (t <= r.LastUsedRow() && r.CellText(t, 2) != "Load Combinations") ++t;
    for (int row = t + 2; !r.CellText(row, 3).empty(); ++row)
        lines.push_back(Squeezed(r.CellText(row, 3)));
    ASSERT_EQ(lines.size(), 2u);
    ASSERT_GT(lines[1].size(), 90u);

    const test::NoPrinterScope noPrinter;
    SelectAllSheets(r);
    TempFolder folder;
    // Each page's text squeezed; whether any page carries a text whole.
    auto print = [&](const std::string& name) {
        const std::string pdf = folder.File(name);
        platform.fileDialog.Answer(pdf);
        PrintReport();
        std::vector<std::string> pages;
        for (int page = 1; page <= PdfPages(pdf); ++page)
            pages.push_back(Squeezed(PdfPageText(pdf, page)));
        return pages;
    };
    auto carried = [](const std::vector<std::string>& pages, const std::string& text) {
        return std::any_of(pages.begin(), pages.end(), [&](const std::string& page) {
            return page.find(text) != std::string::npos;
        });
    };

    const std::vector<std::string> portrait = print("portrait.pdf");
    PreviewReport();
    EXPECT_EQ(noPrinter->previewPages, static_cast<int>(portrait.size()));
    int headings = 0;
    for (const std::string& page : portrait) {
        if (page.find("Date") == std::string::npos) continue;
        ++headings;
        EXPECT_NE(page.find(date), std::string::npos) << page.substr(0, 200);
    }
    EXPECT_GE(headings, r.SheetCount());
    EXPECT_TRUE(carried(portrait, lines[0]));
    // The second line is wider than Letter portrait: its end goes on on the page across.
    EXPECT_FALSE(carried(portrait, lines[1]));
    EXPECT_TRUE(carried(portrait, lines[1].substr(lines[1].size() - 20)));

    printerState().orientation = Orientation::Landscape;
    ApplyPageSetup(r);
    const std::vector<std::string> landscape = print("landscape.pdf");
    setPrinterSeam(nullptr);
    printerState() = PrinterState();
    for (const std::string& line : lines) EXPECT_TRUE(carried(landscape, line)) << line;
    EXPECT_TRUE(platform.prompter.shown.empty());
}

}  // namespace
