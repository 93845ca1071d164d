#pragma once
// Page setup of the report: the program's one page-setup record, the printer state (printer,
// paper, orientation), and the procedures that move print settings between the record, the
// report sheets and the project workbook, where sheet k keeps the settings of report section k.
// The Page Setup dialog's form is in PageSetupForm.h.
//
// Settings are plain data: nothing here needs a printer.
#include <array>
#include <cstdint>
#include <string>
#include <variant>
#include <vector>

#include "workbook/sheet/Book.h"

namespace fundara {

// A margin of the record: a number, or the text typed in the dialog (handed on as typed).
using PageMargin = std::variant<double, std::string>;

// Margin in inches as the component takes it; FundaraError for a text that is no number.
double MarginValue(const PageMargin& margin);
// A margin as the dialog shows it.
std::string MarginText(const PageMargin& margin);

struct PageSetupRecord {
    std::string PageHeader;
    std::string PageFooter = "&A";
    PageMargin PageTopMargin = 0.75;
    PageMargin PageBottomMargin = 0.5;
    PageMargin PageLeftMargin = 0.5;
    float PageRightMargin = 0;
    // Centre horizontally, centre vertically, grid lines, black and white.
    std::array<bool, 4> PagePrintOptions{};
    bool PageFitToPages = false;
    std::int32_t PagesWide = 1;
    std::int32_t PagesHigh = 1;
    std::int16_t PageScale = 100;
};

// The program's page-setup record.
PageSetupRecord& pageSetup();
// Restores the record's defaults (program start, File > New).
void ResetPageSetup();

enum class Orientation : int { Portrait = 1, Landscape = 2 };

// The printer the report goes to: its name ("" the system's default), the paper and the
// orientation.
struct PrinterState {
    std::string printer;
    std::string paper = "Letter";
    Orientation orientation = Orientation::Portrait;
};
PrinterState& printerState();

// The report section of a report sheet name ("Basic Data" 1 ... "Beam Shear" 12), 0 for
// any other name.
int SectionSlot(const std::string& sheetName);
// The slot of report sheet `sheetIndex`; any other name shows "Unknown Sheet Name."
// (critical, "Fundara") and gives 0.
int ReportSheetSlot(int sheetIndex);

// Writes the record into every selected sheet of book (SheetSelected) and the printer's
// orientation with it; the current sheet stays. A failure on the first sheet before its
// scaling reaches the caller; from its scaling on a failure ends the procedure quietly.
void ApplyPageSetup(Book& book);
// Reads the print settings of book's current sheet into the record, and its orientation
// into the printer state.
void GetPageSetup(const Book& book);
// Copies the print settings of src's current sheet to dst's current sheet.
void CopyPageSetup(Book& dst, const Book& src);
// Sheet k of dst takes the settings of sheet k of src, for every k both books have.
void CopyPageSetupAll(Book& dst, Book& src);
// With results: every report sheet's settings go to the project sheet of its section.
void StorePageSetup();
// Report sheet k takes the settings of project sheet k, k = 1 .. 12; failures ignored.
void RestorePageSetup();
void SelectAllSheets(Book& book);
void DeselectAllSheets(Book& book);

}  // namespace fundara
