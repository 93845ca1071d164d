// The report printed: the template project's report (sections 1, 2, 5, 7, 9 and 10) into a PDF,
// each sheet with its name in the header and its page number in the footer, as the project
// workbook's sheets carry them.
#include <gtest/gtest.h>

#include <QPrinter>

#include "report/PageSetup.h"
#include "report/ReportRunFixture.h"
#include "report/ReportView.h"
#include "support/PdfTools.h"
#include "workbook/sheet/Paginator.h"
#include "workbook/ui/SheetPrinter.h"

using namespace fundara;
using namespace fundara::test;
using namespace fundara::ui;

namespace {

class ReportPrint : public ReportTest {};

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

}  // namespace
