/*
 * Keeps one program-wide page-setup record and printer state, and moves print settings between
 * that record, the report workbook's sheets and the project workbook. ApplyPageSetup pushes the
 * record onto each selected sheet, and GetPageSetup pulls the current sheet's settings back into
 * it. The copy routines pair sheets by index, except StorePageSetup, which maps each report
 * sheet's name to its section slot. The copy routines hold KeepCurrentSheet guards on the books
 * while they switch sheets.
 */
#include "report/PageSetup.h"

#include <algorithm>

#include "report/ReportBook.h"
#include "report/ReportSections.h"
#include "workbook/Container.h"
#include "workbook/SpreadFunc.h"
#include "workbook/common/Error.h"
#include "workbook/common/NumberText.h"
#include "workbook/common/Platform.h"
#include "workbook/common/ProgramState.h"

namespace fundara {

namespace {

// Text that ParseNumber rejects becomes a FundaraError of kind BadInput, so a margin typed as
// non-numeric surfaces as an error rather than a zero.
double TextNumber(const std::string& text) {
    if (auto v = ParseNumber(text)) return *v;
    throw FundaraError("Type mismatch", ErrorKind::BadInput);
}

}  // namespace

// A numeric margin passes through; a text margin is parsed, e.g. "0.75" gives 0.75 and "abc"
// throws.
double MarginValue(const PageMargin& margin) {
    if (const double* d = std::get_if<double>(&margin)) return *d;
    return TextNumber(std::get<std::string>(margin));
}

// For display: a numeric margin is formatted with NumToText, a text margin is shown exactly as
// typed.
std::string MarginText(const PageMargin& margin) {
    if (const double* d = std::get_if<double>(&margin)) return NumToText(*d);
    return std::get<std::string>(margin);
}

// Function-local static: one record for the whole program, built on first use with
// PageSetupRecord's defaults.
PageSetupRecord& pageSetup() {
    static PageSetupRecord record;
    return record;
}

// Assigning a default-constructed record resets every field, including the margins back to their
// numeric defaults.
void ResetPageSetup() { pageSetup() = PageSetupRecord(); }

PrinterState& printerState() {
    static PrinterState state;
    return state;
}

// Slots are 1-based positions in kReportSheetNames, so the first name gives 1; 0 means the name is
// not in the list.
int SectionSlot(const std::string& sheetName) {
    for (std::size_t i = 0; i < kReportSheetNames.size(); ++i)
        if (sheetName == kReportSheetNames[i]) return static_cast<int>(i) + 1;
    return 0;
}

int ReportSheetSlot(int sheetIndex) {
    const int slot = SectionSlot(ReportBook().SheetName(sheetIndex));
    // The message is shown but 0 is still returned, so callers must skip slot 0 themselves, as
    // StorePageSetup does.
    if (slot == 0) MsgBox("Unknown Sheet Name.", MsgIcon::Critical, "Fundara");
    return slot;
}

void ApplyPageSetup(Book& book) {
    const PageSetupRecord& rec = pageSetup();
    const int remembered = book.CurrentSheet();
    bool quiet = false;      // from the first sheet's scaling on, a failure ends the procedure
    std::vector<int> group;  // read before any sheet is made current
    for (int i = 1; i <= book.SheetCount(); ++i)
        if (book.SheetSelected(i)) group.push_back(i);
    try {
        for (int i : group) {
            book.SetCurrentSheet(i);
            // Each sheet starts from its own settings, so only the fields assigned below are
            // replaced.
            PrintSettings p = book.PrintSetup();
            p.bottomMargin = MarginValue(rec.PageBottomMargin);
            p.topMargin = MarginValue(rec.PageTopMargin);
            p.leftMargin = MarginValue(rec.PageLeftMargin);
            p.rightMargin = rec.PageRightMargin;
            p.leftToRight = false;
            p.rowHeadings = false;
            p.header = rec.PageHeader;
            p.footer = rec.PageFooter;
            p.centerHorizontally = rec.PagePrintOptions[0];
            p.centerVertically = rec.PagePrintOptions[1];
            p.gridLines = rec.PagePrintOptions[2];
            p.blackAndWhite = rec.PagePrintOptions[3];
            book.SetPrintSetup(p);
            // Set just before the scaling call and never cleared, so from here on a FundaraError
            // on this or any later sheet is swallowed by the catch below.
            quiet = true;
            book.SetPrintScale(rec.PageScale, rec.PageFitToPages, rec.PagesHigh, rec.PagesWide);
            // Read again after SetPrintScale so the orientation write starts from the settings as
            // they stand after scaling.
            p = book.PrintSetup();
            p.landscape = printerState().orientation == Orientation::Landscape;
            p.columnHeadings = false;
            book.SetPrintSetup(p);
        }
        book.SetCurrentSheet(remembered);
    } catch (const FundaraError&) {
        if (!quiet) throw;
    }
}

void GetPageSetup(const Book& book) {
    PageSetupRecord& rec = pageSetup();
    const PrintSettings p = book.PrintSetup();
    rec.PageBottomMargin = p.bottomMargin;
    rec.PageTopMargin = p.topMargin;
    rec.PageLeftMargin = p.leftMargin;
    // The record holds the right margin as a float and the scale as 16 bits, so both are narrowed
    // here.
    rec.PageRightMargin = static_cast<float>(p.rightMargin);
    rec.PageHeader = p.header;
    rec.PageFooter = p.footer;
    // Order must match what ApplyPageSetup reads back by index 0 to 3.
    rec.PagePrintOptions = {p.centerHorizontally, p.centerVertically, p.gridLines, p.blackAndWhite};
    const PrintScale s = book.GetPrintScale();
    rec.PageScale = static_cast<std::int16_t>(s.scalePercent);
    rec.PageFitToPages = s.fitToPages;
    rec.PagesHigh = s.pagesHigh;
    rec.PagesWide = s.pagesWide;
    // Orientation goes to the shared printer state, not the record; ApplyPageSetup then writes it
    // onto every sheet it touches.
    printerState().orientation = p.landscape ? Orientation::Landscape : Orientation::Portrait;
}

// Copies the whole print block, scaling and orientation included, without passing through the
// record or the printer state; left-to-right order and row and column headings are forced off
// rather than copied.
void CopyPageSetup(Book& dst, const Book& src) {
    const PrintSettings s = src.PrintSetup();
    PrintSettings d = dst.PrintSetup();
    d.bottomMargin = s.bottomMargin;
    d.topMargin = s.topMargin;
    d.leftMargin = s.leftMargin;
    d.rightMargin = s.rightMargin;
    d.leftToRight = false;
    d.rowHeadings = false;
    d.header = s.header;
    d.footer = s.footer;
    d.centerHorizontally = s.centerHorizontally;
    d.centerVertically = s.centerVertically;
    d.gridLines = s.gridLines;
    d.blackAndWhite = s.blackAndWhite;
    d.scalePercent = s.scalePercent;
    d.fitToPages = s.fitToPages;
    d.pagesHigh = s.pagesHigh;
    d.pagesWide = s.pagesWide;
    d.landscape = s.landscape;
    d.columnHeadings = false;
    dst.SetPrintSetup(d);
}

void CopyPageSetupAll(Book& dst, Book& src) {
    KeepCurrentSheet keepDst(dst);
    KeepCurrentSheet keepSrc(src);
    // Only indices both books have are paired; e.g. 12 report sheets and 10 project sheets copy
    // sheets 1 to 10.
    const int n = std::min(dst.SheetCount(), src.SheetCount());
    for (int k = 1; k <= n; ++k) {
        dst.SetCurrentSheet(k);
        src.SetCurrentSheet(k);
        CopyPageSetup(dst, src);
    }
}

void StorePageSetup() {
    // Without valid results nothing is stored and the project keeps its earlier settings.
    if (!programState().ResultsValid) return;
    Book& report = ReportBook();
    Book& project = RurururDataBook();
    KeepCurrentSheet keepReport(report);
    KeepCurrentSheet keepProject(project);
    for (int i = 1; i <= report.SheetCount(); ++i) {
        report.SetCurrentSheet(i);
        const int slot = ReportSheetSlot(i);
        // Unknown names and slots past the project's sheet count are skipped; e.g. a report sheet
        // whose name gives slot 7 writes into project sheet 7, whatever its own index.
        if (slot == 0 || slot > project.SheetCount()) continue;
        project.SetCurrentSheet(slot);
        CopyPageSetup(project, report);
    }
}

void RestorePageSetup() {
    Book& report = ReportBook();
    Book& project = RurururDataBook();
    KeepCurrentSheet keepReport(report);
    KeepCurrentSheet keepProject(project);
    // Twelve passes, one per report section, paired by index rather than by name.
    for (int k = 1; k <= 12; ++k) {
        // Each pair has its own try, so a FundaraError on one pair is dropped and the remaining
        // pairs still copy.
        try {
            if (k > report.SheetCount() || k > project.SheetCount()) continue;
            report.SetCurrentSheet(k);
            project.SetCurrentSheet(k);
            CopyPageSetup(report, project);
        } catch (const FundaraError&) {
        }
    }
}

// ApplyPageSetup acts only on sheets whose selected flag is set, so this makes it cover the whole
// book.
void SelectAllSheets(Book& book) {
    for (int i = 1; i <= book.SheetCount(); ++i) book.SetSheetSelected(i, true);
}

void DeselectAllSheets(Book& book) {
    for (int i = 1; i <= book.SheetCount(); ++i) book.SetSheetSelected(i, false);
}

}  // namespace fundara
