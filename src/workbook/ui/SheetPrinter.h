#pragma once
// Printing a workbook: the pages the paginator lays out, drawn with QPainter on a printer
// (full page) or a PDF writer; the print dialog and the print preview. Whether a printer
// exists and the dialogs run through a seam, so tests print to PDF files.
#include <QString>

#include <functional>
#include <memory>
#include <string>

#include "workbook/common/Error.h"
#include "workbook/sheet/Book.h"
#include "workbook/sheet/TextReach.h"

class QPagedPaintDevice;
class QPrinter;
class QPrintPreviewDialog;
class QWidget;

namespace fundara::ui {

// What PrintBook gives for a printer that is named but cannot be reached.
class NoPrinterError : public FundaraError {
public:
    NoPrinterError() : FundaraError("No printer detected.", ErrorKind::NotFound) {}
};

// The printer name that stands for a print to a PDF file.
extern const char* const kPdfDestination;

// What a print needs besides the book.
struct PrintJob {
    int paperWidth = 12240;  // portrait, twips (Letter)
    int paperHeight = 15840;
    std::string printerName;            // "" the system's default; kPdfDestination a PDF file
    std::string pdfName = "Print.pdf";  // offered for a print to a PDF file
    std::string date;                   // what &D and &T print
    std::string time;
    // The heading every sheet begins with (Paginate): its texts print whole on the page they
    // start on, its right block moved left to end at the printable edge.
    int headingRows = 0;
};

// How wide a text is where it is shown: the wider of the grid's font at 100 % and the
// printed one.
TextWidth ShownTextWidth();

// Draws the selected sheets of book (SheetSelected), in sheet order, each in its own
// orientation, on a device whose painting has not begun. Returns the number of pages.
// The current sheet stays. Fails with FundaraError (margins that leave no room).
int RenderBook(Book& book, QPagedPaintDevice& device, const PrintJob& job);
// The same into a PDF file, written beside it and renamed over it when complete.
int RenderBookToPdf(Book& book, const std::string& path, const PrintJob& job);
// The pages RenderBook would draw.
int CountPages(Book& book, const PrintJob& job);

// The platform's printers and print dialogs.
class PrinterSeam {
public:
    virtual ~PrinterSeam() = default;
    // A printer is installed.
    virtual bool HasPrinter();
    // The printer of this name is installed.
    virtual bool HasPrinterNamed(const std::string& name);
    // The print dialog on `printer`; false when cancelled.
    virtual bool ExecPrintDialog(QPrinter& printer, QWidget* parent);
    // Runs the preview dialog modally.
    virtual void ExecPreview(QPrintPreviewDialog& dialog);
    // Readies the printer for a print without a dialog (the platform's: as it is).
    virtual void PreparePrinter(QPrinter& printer);
};
PrinterSeam& printerSeam();
// Takes ownership; null restores the platform's.
void setPrinterSeam(std::unique_ptr<PrinterSeam> seam);

// Draws pages on a device whose painting has not begun; returns the number of pages drawn.
using PageRenderer = std::function<int(QPagedPaintDevice& device)>;

// Prints what `render` draws on the job's paper, after the print dialog when showDialog is set
// (its Cancel prints nothing). To the PDF destination, or to the default printer when none is
// installed, it prints to a PDF file chosen in the file dialog (its Cancel prints nothing). A
// print to a file is written beside it, then renamed. A named printer that is not installed:
// NoPrinterError.
void PrintPages(const PrintJob& job, bool showDialog, QWidget* parent, const PageRenderer& render);
// Prints the selected sheets of book so (RenderBook).
void PrintBook(Book& book, bool showDialog, const PrintJob& job, QWidget* parent = nullptr);
// The print preview of the selected sheets on the job's paper; it needs no printer.
void ShowPrintPreview(Book& book, const PrintJob& job, QWidget* parent = nullptr);

}  // namespace fundara::ui
