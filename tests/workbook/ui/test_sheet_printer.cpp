// Printing sheets to PDF and reading the pages back: sizes, page counts, texts and where the
// texts stand, against the page arithmetic worked out by hand (see the paginator's tests).
#include <gtest/gtest.h>

#include <QPrintPreviewDialog>
#include <QPrintPreviewWidget>
#include <QPrinter>

#include <cmath>
#include <filesystem>

#include "support/PdfTools.h"
#include "support/PrintedSheet.h"
#include "support/ScriptedPlatform.h"
#include "workbook/common/Error.h"
#include "workbook/sheet/Paginator.h"
#include "workbook/ui/SheetPrinter.h"

using namespace fundara;
using namespace fundara::test;
using namespace fundara::ui;

namespace {

// A seam with a printer whose dialog prints to a PDF file, and a preview that counts pages.
class PdfSeam : public PrinterSeam {
public:
    bool printer = true;
    bool accept = true;
    std::string file;
    int dialogs = 0;
    int previewPages = -1;
    bool HasPrinter() override { return printer; }
    bool HasPrinterNamed(const std::string&) override { return false; }  // the default only
    bool ExecPrintDialog(QPrinter& p, QWidget*) override {
        ++dialogs;
        p.setOutputFormat(QPrinter::PdfFormat);
        p.setOutputFileName(QString::fromStdString(file));
        return accept;
    }
    void ExecPreview(QPrintPreviewDialog& dialog) override {
        auto* widget = dialog.findChild<QPrintPreviewWidget*>();
        ASSERT_NE(widget, nullptr);
        widget->updatePreview();
        previewPages = widget->pageCount();
    }
};

class SheetPrinterTest : public ::testing::Test {
protected:
    void SetUp() override {
        auto s = std::make_unique<PdfSeam>();
        seam = s.get();
        setPrinterSeam(std::move(s));
    }
    void TearDown() override { setPrinterSeam(nullptr); }
    TempFolder folder;
    PdfSeam* seam = nullptr;
};

TEST_F(SheetPrinterTest, PagesOfLetterPortraitAndLandscape) {
    struct Case {
        int scale;
        bool landscape;
        int pages;
        const char* size;
    } cases[] = {{100, false, 4, "612 x 792 pts"},
                 {50, false, 2, "612 x 792 pts"},
                 {100, true, 5, "792 x 612 pts"}};
    for (const Case& c : cases) {
        Book b;
        Fill(b, 200, 3);
        PrintSettings p = b.PrintSetup();
        p.scalePercent = c.scale;
        p.landscape = c.landscape;
        b.SetPrintSetup(p);
        const std::string pdf =
            folder.File("sheet" + std::to_string(c.scale) + (c.landscape ? "l" : "p") + ".pdf");
        EXPECT_EQ(RenderBookToPdf(b, pdf, PrintJob()), c.pages);
        EXPECT_EQ(PdfPages(pdf), c.pages);
        const std::vector<std::string> sizes = PdfPageSizes(pdf);
        ASSERT_EQ(sizes.size(), static_cast<std::size_t>(c.pages));
        for (const std::string& s : sizes) EXPECT_EQ(s, c.size);
        EXPECT_FALSE(std::filesystem::exists(pdf + ".part"));
    }
}

TEST_F(SheetPrinterTest, PagesHoldTheirRowsAndColumns) {
    Book b;
    Fill(b, 200, 20);
    const std::string pdf = folder.File("wide.pdf");
    ASSERT_EQ(RenderBookToPdf(b, pdf, PrintJob()), 8);
    const std::string p2 = PdfPageText(pdf, 2);  // rows 56-110 of A:L
    EXPECT_NE(p2.find("5601"), std::string::npos);
    EXPECT_NE(p2.find("11012"), std::string::npos);
    EXPECT_EQ(p2.find("5501"), std::string::npos);
    EXPECT_EQ(p2.find("5613"), std::string::npos);
    const std::string p5 = PdfPageText(pdf, 5);  // rows 1-55 of M:T
    EXPECT_NE(p5.find("113"), std::string::npos);
    EXPECT_NE(p5.find("5520"), std::string::npos);
    EXPECT_EQ(p5.find("112 "), std::string::npos);
}

TEST_F(SheetPrinterTest, HeadersFootersAndTheirCodes) {
    Book b;
    Fill(b, 200, 3);
    b.SetSheetName(1, "Loads");
    Edit(b, [](PrintSettings& p) {
        p.header = "&A, Page &P";
        p.footer = "Page &P of &N&RR&&D";
    });
    const std::string pdf = folder.File("codes.pdf");
    ASSERT_EQ(RenderBookToPdf(b, pdf, PrintJob()), 4);
    EXPECT_NE(PdfPageText(pdf, 2).find("Loads, Page 2"), std::string::npos);
    const std::string p3 = PdfPageText(pdf, 3);
    EXPECT_NE(p3.find("Page 3 of 4"), std::string::npos);
    EXPECT_NE(p3.find("R&D"), std::string::npos);
    // The header in the top margin (54 pt), the footer in the bottom one (36 pt).
    int seen = 0;
    for (const PdfWord& w : PdfWords(pdf, 2)) {
        if (w.text == "Loads,") {
            EXPECT_LT(w.yMax, 54);
            ++seen;
        }
        if (w.text == "R&amp;D") {
            EXPECT_GT(w.yMin, 792 - 36);
            ++seen;
        }
    }
    EXPECT_EQ(seen, 2);
}

TEST_F(SheetPrinterTest, CentringMovesTheBlockBetweenTheMargins) {
    for (bool centred : {false, true}) {
        Book b;
        Fill(b, 200, 3);
        PrintSettings p = b.PrintSetup();
        p.centerHorizontally = centred;
        b.SetPrintSetup(p);
        const std::string pdf = folder.File(centred ? "c.pdf" : "n.pdf");
        RenderBookToPdf(b, pdf, PrintJob());
        bool found = false;
        for (const PdfWord& w : PdfWords(pdf, 1)) {
            if (w.text != "101") continue;
            found = true;
            const double lo = centred ? 253.1 : 36, hi = centred ? 300.4 : 83.3;
            EXPECT_GE(w.xMin, lo);
            EXPECT_LT(w.xMin, hi);
        }
        EXPECT_TRUE(found);
    }
}

// A report's heading (rows 1-5, labels in A and I, values in B and J) over a table of ten
// columns 1150 twips wide, whose J ends 20 twips short of the paper's right edge (Letter, left
// margin 0.5 in, right 0): the date spills past J. Alone, and with a long line under the
// heading that makes a page across. The date prints whole on page 1, its label moved with it,
// the table where it was, and nothing of the date on the page across.
TEST_F(SheetPrinterTest, TheHeadingsTextsPrintWholeOnThePageTheyStartOn) {
    const std::string date = ": 12 Sep 1997";
    for (bool across : {false, true}) {
        Book b;
        Fill(b, 0, 0);
        for (int c = 1; c <= 10; ++c) b.SetColumnWidthTwips(c, 1150);
        const char* labels[] = {"Project", "Location", "Subject ", "File", "Date", "Eng."};
        for (int r = 3; r <= 5; ++r) {
            b.SetCellText(r, 1, labels[r - 3]);
            b.SetCellText(r, 2, ": value");
            b.SetCellText(r, 9, labels[r]);
            b.SetCellText(r, 10, r == 4 ? date : ": x");
        }
        for (int r = 8; r <= 10; ++r)
            for (int c = 1; c <= 10; ++c) b.SetCellNumber(r, c, r * 100 + c);
        std::string line;
        for (int k = 1; k <= 8; ++k) line += "1.40 DeadLoad" + std::to_string(k) + " + ";
        if (across) b.SetCellText(12, 3, line);
        PrintJob job;
        job.headingRows = 5;
        const std::string pdf = folder.File(across ? "across.pdf" : "one.pdf");
        const int pages = RenderBookToPdf(b, pdf, job);
        if (across)
            ASSERT_GE(pages, 2);
        else
            ASSERT_EQ(pages, 1);

        // Page 1: the date's words, the label and the table's J in row 8 (in points).
        std::vector<PdfWord> value;
        const PdfWord* label = nullptr;
        const PdfWord* table = nullptr;
        const std::vector<PdfWord> words = PdfWords(pdf, 1);
        for (const PdfWord& w : words) {
            if (w.text == "Date") label = &w;
            if (w.text == "810") table = &w;
        }
        ASSERT_NE(label, nullptr);
        for (const PdfWord& w : words)
            if (std::abs(w.yMin - label->yMin) < 2 && w.xMin > label->xMax) value.push_back(w);
        std::string printed;
        for (const PdfWord& w : value) printed += w.text + " ";
        EXPECT_EQ(printed, ": 12 Sep 1997 ") << across;
        ASSERT_FALSE(value.empty());
        EXPECT_LE(value.back().xMax, 612.05) << across;  // within the paper
        EXPECT_GT(value.back().xMax, 600.0) << across;   // moved no further than it had to
        EXPECT_NEAR(value.front().xMin - label->xMin, 1150 / 20.0, 0.5) << across;
        ASSERT_NE(table, nullptr);
        EXPECT_NEAR(table->xMax, 36 + (11500 - 30) / 20.0, 1.5) << across;  // aligned right in J
        std::string rest;
        for (int page = 2; page <= pages; ++page) rest += PdfPageText(pdf, page);
        EXPECT_EQ(rest.find("DeadLoad8") != std::string::npos, across);
        for (const char* piece : {"Sep", "1997", "97"})
            EXPECT_EQ(rest.find(piece), std::string::npos) << piece;
    }
}

TEST_F(SheetPrinterTest, SelectedSheetsInOrderEachInItsOrientation) {
    Book b;
    Fill(b, 10, 2);
    b.SetSheetName(1, "First");
    b.InsertSheet(2, "Second");
    b.InsertSheet(3, "Third");
    for (int s = 2; s <= 3; ++s) {
        b.SetCurrentSheet(s);
        Fill(b, 10, 2);
        b.SetCellText(1, 1, "sheet" + std::to_string(s));
    }
    b.SetCurrentSheet(3);
    Edit(b, [](PrintSettings& p) { p.landscape = true; });
    b.SetSheetSelected(1, true);
    b.SetSheetSelected(2, false);
    const std::string pdf = folder.File("sheets.pdf");
    EXPECT_EQ(RenderBookToPdf(b, pdf, PrintJob()), 2);
    EXPECT_EQ(PdfPageSizes(pdf), (std::vector<std::string>{"612 x 792 pts", "792 x 612 pts"}));
    EXPECT_NE(PdfPageText(pdf, 2).find("sheet3"), std::string::npos);
    EXPECT_EQ(b.CurrentSheet(), 3);
}

TEST_F(SheetPrinterTest, PrintGoesThroughTheDialogToAFileWrittenBesideIt) {
    Book b;
    Fill(b, 200, 3);
    seam->file = folder.File("printed.pdf");
    PrintBook(b, true, PrintJob());
    EXPECT_EQ(seam->dialogs, 1);
    EXPECT_EQ(PdfPages(seam->file), 4);
    EXPECT_FALSE(std::filesystem::exists(seam->file + ".part"));

    seam->accept = false;
    seam->file = folder.File("cancelled.pdf");
    PrintBook(b, true, PrintJob());
    EXPECT_FALSE(std::filesystem::exists(seam->file));

    // An empty sheet: no page, no file.
    Book empty;
    seam->file = folder.File("empty.pdf");
    PrintBook(empty, true, PrintJob());
    EXPECT_FALSE(std::filesystem::exists(seam->file));
    EXPECT_EQ(RenderBookToPdf(empty, seam->file, PrintJob()), 0);
    EXPECT_FALSE(std::filesystem::exists(seam->file));

    // Margins that leave no room: nothing written, the old file kept.
    seam->accept = true;
    seam->file = folder.File("printed.pdf");
    Edit(b, [](PrintSettings& p) { p.leftMargin = 9; });
    EXPECT_THROW(PrintBook(b, true, PrintJob()), FundaraError);
    EXPECT_EQ(PdfPages(seam->file), 4);
    EXPECT_FALSE(std::filesystem::exists(seam->file + ".part"));
}

TEST_F(SheetPrinterTest, WithoutAPrinterPrintWritesAChosenPdfAndThePreviewShowsPages) {
    ScopedPlatform platform;
    Book b;
    Fill(b, 60, 2);  // 60 rows of 255 twips: 55 on the first Letter page, 5 on the second
    seam->printer = false;
    const std::string pdf = folder.File("chosen");
    platform.fileDialog.Answer(pdf);
    PrintJob job;
    job.pdfName = "Sheet.pdf";
    PrintBook(b, true, job);
    EXPECT_EQ(seam->dialogs, 0);  // no print dialog: the file dialog chose the destination
    ASSERT_EQ(platform.fileDialog.shown.size(), 1u);
    const FileDialogRequest& asked = platform.fileDialog.shown[0];
    EXPECT_TRUE(asked.save);
    EXPECT_EQ(asked.fileName, "Sheet.pdf");
    EXPECT_EQ(asked.filter, "PDF Files (*.pdf)|*.pdf");
    EXPECT_EQ(PdfPages(pdf + ".pdf"), 2);
    EXPECT_NE(PdfPageText(pdf + ".pdf", 1).find("5502"), std::string::npos);
    EXPECT_NE(PdfPageText(pdf + ".pdf", 2).find("6002"), std::string::npos);

    // The file dialog's Cancel prints nothing.
    platform.fileDialog.AnswerCancel();
    PrintBook(b, true, job);
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder.File("")),
                            std::filesystem::directory_iterator()),
              1);

    // The PDF destination goes to a file also where a printer is installed.
    seam->printer = true;
    job.printerName = kPdfDestination;
    platform.fileDialog.Answer(folder.File("destination.pdf"));
    PrintBook(b, true, job);
    EXPECT_EQ(seam->dialogs, 0);
    EXPECT_EQ(PdfPages(folder.File("destination.pdf")), 2);

    // A printer that is named but not installed cannot print.
    job.printerName = "Gone";
    EXPECT_THROW(PrintBook(b, true, job), NoPrinterError);

    // The preview needs no printer.
    seam->printer = false;
    ShowPrintPreview(b, PrintJob());
    EXPECT_EQ(seam->previewPages, 2);
}

TEST_F(SheetPrinterTest, PreviewShowsThePaginatorsPages) {
    Book b;
    Fill(b, 200, 20);
    b.InsertSheet(2, "Other");
    b.SetCurrentSheet(2);
    Fill(b, 120, 2);
    b.SetSheetSelected(1, true);
    EXPECT_EQ(CountPages(b, PrintJob()), 8 + 3);
    ShowPrintPreview(b, PrintJob());
    EXPECT_EQ(seam->previewPages, 11);
}

}  // namespace
