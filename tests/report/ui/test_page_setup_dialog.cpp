// The Page Setup and Print Setup dialogs, and printing the report through the printer seam.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QFocusEvent>
#include <QLineEdit>
#include <QPrintPreviewDialog>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QPushButton>
#include <QRadioButton>

#include <filesystem>

#include "report/PageSetup.h"
#include "report/ReportBook.h"
#include "report/ui/PageSetup.h"
#include "report/ui/PrintSetupDialog.h"
#include "support/PdfTools.h"
#include "support/QtDialogs.h"
#include "support/ScriptedPlatform.h"
#include "workbook/Container.h"
#include "workbook/common/ProgramState.h"

using namespace fundara;
using namespace fundara::test;
using namespace fundara::ui;

namespace {

// Printer seam that opens no real dialogs: the print dialog is answered by sending output to the
// PDF path in file, and a preview renders its pages and records their count in previewPages, which
// stays -1 until a preview runs.
class PdfSeam : public PrinterSeam {
public:
    bool printer = true;
    std::string file;
    int previewPages = -1;
    bool HasPrinter() override { return printer; }
    bool HasPrinterNamed(const std::string&) override { return false; }  // the default only
    // Returning true accepts the print dialog every time, so each PrintReport call writes the PDF
    // named in file.
    bool ExecPrintDialog(QPrinter& p, QWidget*) override {
        p.setOutputFormat(QPrinter::PdfFormat);
        p.setOutputFileName(QString::fromStdString(file));
        return true;
    }
    void ExecPreview(QPrintPreviewDialog& dialog) override {
        auto* widget = dialog.findChild<QPrintPreviewWidget*>();
        widget->updatePreview();
        previewPages = widget->pageCount();
    }
};

// PrintSetup reads the current sheet, so the sheet is switched in and the previous one restored,
// leaving the book's selection as the test set it.
PrintSettings Settings(Book& b, int sheet) {
    const int keep = b.CurrentSheet();
    b.SetCurrentSheet(sheet);
    PrintSettings p = b.PrintSetup();
    b.SetCurrentSheet(keep);
    return p;
}

class ReportDialogs : public ::testing::Test {
protected:
    // Each test gets reset program, page setup and printer state and a fresh seam, whose raw
    // pointer stays for the test to steer while setPrinterSeam holds ownership. The report is
    // three sheets of 120 numbered rows in column 1, headed "<name> header", footer "&A", none
    // selected, with sheet 2 current.
    void SetUp() override {
        programState() = ProgramState();
        ResetPageSetup();
        printerState() = PrinterState();
        auto s = std::make_unique<PdfSeam>();
        seam = s.get();
        setPrinterSeam(std::move(s));
        Book& r = ReportBook();
        r.EmptyBook();
        r.SetSheetName(1, "Basic Data");
        r.InsertSheet(2, "Loads");
        r.InsertSheet(3, "Joints");
        for (int k = 1; k <= 3; ++k) {
            r.SetCurrentSheet(k);
            r.SetSheetSelected(k, false);
            for (int row = 1; row <= 120; ++row) r.SetCellNumber(row, 1, row);
            PrintSettings p;
            p.header = r.SheetName(k) + " header";
            p.footer = "&A";
            // Top margins 1.1, 1.2 and 1.3 for sheets 1 to 3, so each sheet's own setup can be
            // told apart.
            p.topMargin = 1 + k / 10.0;
            r.SetPrintSetup(p);
        }
        r.SetCurrentSheet(2);
    }
    // Clears the seam and the global states so nothing carries into other tests.
    void TearDown() override {
        ReportBook().EmptyBook();
        setPrinterSeam(nullptr);
        programState() = ProgramState();
        ResetPageSetup();
        printerState() = PrinterState();
    }
    static QLineEdit* Field(QWidget& d, int n) {
        return Child<QLineEdit>(d, QStringLiteral("Text%1").arg(n).toLatin1());
    }
    ScopedPlatform platform;
    PdfSeam* seam = nullptr;
    TempFolder folder;
};

TEST_F(ReportDialogs, PageSetupShowsTheSheetAndStoresTypedMargins) {
    PageSetup d(ReportBook());
    d.show();
    EXPECT_EQ(d.windowTitle(), "Page Setup");
    // Text1 to Text9 show the current sheet's setup: header, footer, then margins starting with
    // the top 1.2 of sheet 2, and 100 in Text9.
    EXPECT_EQ(Field(d, 1)->text(), "Loads header");
    EXPECT_EQ(Field(d, 2)->text(), "&A");
    EXPECT_EQ(Field(d, 3)->text(), "1.2");
    EXPECT_EQ(Field(d, 4)->text(), "0.75");
    EXPECT_EQ(Field(d, 5)->text(), "0.5");
    EXPECT_EQ(Field(d, 6)->text(), "0.5");
    EXPECT_EQ(Field(d, 9)->text(), "100");
    EXPECT_EQ(Child<QComboBox>(d, "cboApply")->currentText(), "This Page");

    Field(d, 3)->setText("1.25");
    Child<QCheckBox>(d, "Check1(2)")->setChecked(true);
    // Command1 is OK; with "This Page" chosen the changes go to sheet 2 alone, so sheet 1 keeps
    // its 1.1.
    Child<QPushButton>(d, "Command1")->click();
    EXPECT_FALSE(d.isVisible());
    EXPECT_EQ(d.result(), QDialog::Accepted);
    // The page setup keeps the margin as the typed string, while the sheet gets the number.
    ASSERT_TRUE(std::holds_alternative<std::string>(pageSetup().PageTopMargin));
    EXPECT_EQ(std::get<std::string>(pageSetup().PageTopMargin), "1.25");
    EXPECT_EQ(Settings(ReportBook(), 2).topMargin, 1.25);
    EXPECT_TRUE(Settings(ReportBook(), 2).gridLines);
    EXPECT_EQ(Settings(ReportBook(), 1).topMargin, 1.1);
    EXPECT_FALSE(programState().ProjectModified);  // the gate is Display's
    EXPECT_TRUE(platform.prompter.shown.empty());
}

// The modal dialog of this object name, while it is shown.
QDialog* Shown(const char* name) {
    // Scans top-level widgets for a visible one with this object name; when none is found it
    // records a failure and returns null so the caller's ASSERT_NE stops the callback.
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->objectName() == name && w->isVisible()) return qobject_cast<QDialog*>(w);
    ADD_FAILURE() << "No " << name << " shown";
    return nullptr;
}

TEST_F(ReportDialogs, DisplayOpensOnTheSheetShownAndPrintSetupOnThePrinterState) {
    ReportBook().SetCurrentSheet(3);
    // The callback runs while Display's modal dialog is up, and ran records that it did.
    DuringDisplay page([] {
        QDialog* d = Shown("PageSetup");
        ASSERT_NE(d, nullptr);
        EXPECT_EQ(Child<QLineEdit>(*d, "Text1")->text(), "Joints header");
        Child<QLineEdit>(*d, "Text1")->setText("&A of the joints");
        Child<QPushButton>(*d, "Command1")->click();
    });
    // Display opens on the current sheet, 3, and unlike the bare dialog it marks the project
    // modified on OK.
    PageSetup::Display();
    EXPECT_TRUE(page.ran);
    EXPECT_EQ(Settings(ReportBook(), 3).header, "&A of the joints");
    EXPECT_TRUE(programState().ProjectModified);

    printerState().orientation = Orientation::Landscape;
    DuringDisplay setup([] {
        QDialog* d = Shown("PrintSetup");
        ASSERT_NE(d, nullptr);
        EXPECT_EQ(d->windowTitle(), "Print Setup");
        EXPECT_TRUE(Child<QRadioButton>(*d, "optOrientation(1)")->isChecked());
        Child<QRadioButton>(*d, "optOrientation(0)")->setChecked(true);
        // Print Setup opened on the landscape printer state; changing the radio and then
        // cancelling leaves that state as it was.
        Child<QPushButton>(*d, "Command2")->click();  // Cancel: nothing changes
    });
    PrintSetup();
    EXPECT_TRUE(setup.ran);
    EXPECT_EQ(printerState().orientation, Orientation::Landscape);
}

TEST_F(ReportDialogs, PageSetupNumberFieldsSelectTheirTextOnEntry) {
    PageSetup d(ReportBook());
    d.show();
    for (int n = 1; n <= 9; ++n) {
        QLineEdit* box = Field(d, n);
        box->setText("12");
        // Moving the cursor clears any selection setText made, so selected text can only come from
        // the focus-in handling.
        box->setCursorPosition(0);
        QFocusEvent in(QEvent::FocusIn, Qt::OtherFocusReason);
        QApplication::sendEvent(box, &in);
        // Text1, Text2 and Text7 don't select on entry; all others do.
        const bool selects = n >= 3 && n != 7;  // margins, pages high and scale
        EXPECT_EQ(box->selectedText(), selects ? "12" : "") << "Text" << n;
    }
    d.reject();
}

TEST_F(ReportDialogs, PageSetupRefusesFieldsOutsideTheirRules) {
    struct Case {
        int field;
        const char* text;
        const char* message;  // "" passes
    } cases[] = {
        {7, "0", "Valid values are numbers from 1.000 to 100.000"},
        {8, "0", ""},
        {9, "5", "Valid values are numbers from 10.000 to 400.000"},
        {3, "50", "Valid values are numbers from 0.000 to 48.000"},
        {6, "-1", "Valid values are numbers from 0.000 to 48.000"},
    };
    // Each case starts with a new dialog, an empty prompter and an unmodified project, so one
    // case's message or flag can't satisfy the next.
    for (const Case& c : cases) {
        platform.prompter.shown.clear();
        programState().ProjectModified = false;
        PageSetup d(ReportBook());
        d.show();
        Field(d, c.field)->setText(c.text);
        Child<QPushButton>(d, "Command1")->click();
        // An empty message means the value is accepted and OK closes the dialog without a prompt.
        if (!*c.message) {
            EXPECT_FALSE(d.isVisible()) << c.field;
            EXPECT_TRUE(platform.prompter.shown.empty());
            continue;
        }
        EXPECT_TRUE(d.isVisible()) << c.field;
        ASSERT_EQ(platform.prompter.shown.size(), 1u) << c.field;
        EXPECT_EQ(platform.prompter.shown[0].title, " Range Error    ");
        EXPECT_EQ(platform.prompter.shown[0].text, c.message);
        // A refused value keeps the dialog open and puts focus back on the offending field.
        EXPECT_EQ(d.focusWidget(), Field(d, c.field));
        EXPECT_FALSE(programState().ProjectModified);
        d.reject();
    }
}

TEST_F(ReportDialogs, PageSetupHelpCancelAndWholeDocument) {
    {
        PageSetup d(ReportBook());
        d.show();
        // Command3 asks for help topic 53; Command2 then cancels, so the edited header is dropped.
        Child<QPushButton>(d, "Command3")->click();
        ASSERT_EQ(platform.help.calls.size(), 1u);
        EXPECT_EQ(platform.help.calls[0].second, 53);
        Field(d, 1)->setText("changed");
        Child<QPushButton>(d, "Command2")->click();
        EXPECT_FALSE(d.isVisible());
        EXPECT_EQ(Settings(ReportBook(), 2).header, "Loads header");
        EXPECT_FALSE(programState().ProjectModified);
    }
    programState().ResultsValid = true;
    DuringDisplay whole([] {
        QDialog* d = Shown("PageSetup");
        ASSERT_NE(d, nullptr);
        Child<QLineEdit>(*d, "Text2")->setText("Page &P of &N");
        // Entry 1 applies the dialog to every sheet instead of the current one.
        Child<QComboBox>(*d, "cboApply")->setCurrentIndex(1);
        Child<QPushButton>(*d, "Command1")->click();
    });
    PageSetup::Display();
    ASSERT_TRUE(whole.ran);
    for (int k = 1; k <= 3; ++k) {
        EXPECT_EQ(Settings(ReportBook(), k).footer, "Page &P of &N");
        // The whole dialog is copied, so sheet 2's header shown in the dialog replaces the headers
        // of sheets 1 and 3 too.
        EXPECT_EQ(Settings(ReportBook(), k).header, "Loads header");
        // With ResultsValid set, the footer also reaches the data book's sheets.
        EXPECT_EQ(Settings(RurururDataBook(), k).footer, "Page &P of &N");
    }
    EXPECT_EQ(ReportBook().CurrentSheet(), 2);
    EXPECT_TRUE(programState().ProjectModified);
}

TEST_F(ReportDialogs, PrintSetupEditsThePrinterStateWithoutAPrinter) {
    seam->printer = false;
    PrintSetupDialog d;
    d.Show();
    // With no printer the list starts with the default entry, Letter paper and portrait.
    EXPECT_EQ(Child<QComboBox>(d, "cboPrinter")->currentText(), "(Default printer)");
    auto* paper = Child<QComboBox>(d, "cboPaper");
    EXPECT_EQ(paper->currentText(), "Letter");
    EXPECT_TRUE(Child<QRadioButton>(d, "optOrientation(0)")->isChecked());
    paper->setCurrentIndex(paper->findText("A4"));
    Child<QRadioButton>(d, "optOrientation(1)")->setChecked(true);
    Child<QPushButton>(d, "Command1")->click();
    EXPECT_EQ(printerState().paper, "A4");
    EXPECT_EQ(printerState().orientation, Orientation::Landscape);
    EXPECT_EQ(printerState().printer, "");
    EXPECT_TRUE(platform.prompter.shown.empty());

    // The PDF destination is always offered.
    d.Show();
    auto* printer = Child<QComboBox>(d, "cboPrinter");
    // Index 0 is the default printer, so the PDF destination comes later even when no printer
    // exists.
    ASSERT_GE(printer->findText(kPdfDestination), 1);
    printer->setCurrentIndex(printer->findText(kPdfDestination));
    Child<QPushButton>(d, "Command1")->click();
    EXPECT_EQ(printerState().printer, kPdfDestination);
    d.Show();
    // Reopening selects the stored destination again.
    EXPECT_EQ(printer->currentText(), kPdfDestination);

    // Orientation reaches the sheets through the page setup.
    ApplyPageSetup(ReportBook());
    EXPECT_TRUE(Settings(ReportBook(), 2).landscape);
}

TEST_F(ReportDialogs, PrintAndPreviewOfTheReport) {
    Book& r = ReportBook();
    r.SetSheetSelected(1, true);  // the sheets listed for printing: 1 and the current 2
    seam->file = folder.File("report.pdf");
    // Only the selected sheet 1 and the current sheet 2 print; sheet 3 does not.
    PrintReport();
    // 120 rows of 255 in 15840 - 1440 x (1.1 or 1.2 + 0.75) twips: 49 and 48 rows a page.
    EXPECT_EQ(PdfPages(seam->file), 6);
    EXPECT_NE(PdfPageText(seam->file, 1).find("Basic Data header"), std::string::npos);
    EXPECT_NE(PdfPageText(seam->file, 4).find("Loads header"), std::string::npos);
    EXPECT_NE(PdfPageText(seam->file, 4).find("Loads"), std::string::npos);
    PreviewReport();
    EXPECT_EQ(seam->previewPages, 6);
    EXPECT_TRUE(platform.prompter.shown.empty());

    printerState().paper = "A4";
    seam->file = folder.File("a4.pdf");
    PrintReport();
    // A4 is 595 x 842 points, so the stored paper name reaches the PDF.
    EXPECT_EQ(PdfPageSizes(seam->file).front(), "595 x 842 pts");

    // A printer named in Print Setup that is gone: the message; the preview needs none.
    seam->printer = false;
    printerState().printer = "Gone";
    seam->previewPages = -1;
    // The named printer is missing, so PrintReport shows the one message; PreviewReport still
    // renders 6 pages and adds no message.
    PrintReport();
    PreviewReport();
    ASSERT_EQ(platform.prompter.shown.size(), 1u);
    EXPECT_EQ(platform.prompter.shown[0].text,
              "Error: No printer detected. Check the printers in the system settings.");
    EXPECT_EQ(platform.prompter.shown[0].title, "Fundara");
    EXPECT_EQ(platform.prompter.shown[0].icon, MsgIcon::Critical);
    EXPECT_EQ(seam->previewPages, 6);

    seam->printer = true;
    platform.prompter.shown.clear();
    PrintSettings p = r.PrintSetup();
    // Sheet 2 is current; 6 + 6 inches of top and bottom margin exceed the 11-inch Letter height,
    // so the preview is refused with a message.
    p.topMargin = 6;
    p.bottomMargin = 6;
    r.SetPrintSetup(p);
    PreviewReport();
    ASSERT_EQ(platform.prompter.shown.size(), 1u);
    EXPECT_EQ(platform.prompter.shown[0].text, "The margins leave no room on the page.");
}

}  // namespace
