/*
 * Builds the Print Setup dialog and the report's print and preview entry points around one shared
 * printer state. Show fills the controls from printerState() with their signals blocked, Ok writes
 * the chosen printer, paper and orientation back into that same state, and ReportPrintJob reads it
 * again at each print to size the paper and name the printer. Both print paths fit the report's
 * columns first and then hand the book and job on. Failures of type FundaraError become a message
 * box, except in PrintSetup, which ignores them.
 */
#include "report/ui/PrintSetupDialog.h"

#include <QComboBox>
#include <QDateTime>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPrinterInfo>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QVBoxLayout>

#include "report/PageSetup.h"
#include "report/ReportBook.h"
#include "report/ReportView.h"
#include "workbook/common/Error.h"
#include "workbook/common/Platform.h"
#include "workbook/sheet/Paginator.h"

namespace fundara::ui {

const char* const kNoPrinterMessage =
    "Error: No printer detected. Check the printers in the system settings.";

namespace {

const char* const kDefaultPrinter = "(Default printer)";

// A page that cannot be laid out says why; any other failure of the printing is the printer's.
void Report(const FundaraError& e) {
    // Only BadInput errors show their own text; every other kind gets the fixed printer message.
    MsgBox(e.kind() == ErrorKind::BadInput ? e.what() : "Printer Error...", MsgIcon::Exclamation,
           "Fundara");
}

void NoPrinter() { MsgBox(kNoPrinterMessage, MsgIcon::Critical, "Fundara"); }

}  // namespace

// Builds only the widgets and layout; the combo boxes stay empty until Show fills them.
PrintSetupDialog::PrintSetupDialog(QWidget* parent) : QDialog(parent) {
    setObjectName("PrintSetup");
    setWindowTitle(QStringLiteral("Print Setup"));
    setModal(true);

    cboPrinter = new QComboBox(this);
    cboPrinter->setObjectName("cboPrinter");
    cboPaper = new QComboBox(this);
    cboPaper->setObjectName("cboPaper");
    auto* printerLabel = new QLabel(QStringLiteral("&Printer:"), this);
    printerLabel->setBuddy(cboPrinter);
    auto* paperLabel = new QLabel(QStringLiteral("Pape&r:"), this);
    paperLabel->setBuddy(cboPaper);

    auto* orientation = new QGroupBox(QStringLiteral("Orientation"), this);
    optOrientation[0] = new QRadioButton(QStringLiteral("P&ortrait"), orientation);
    optOrientation[0]->setObjectName("optOrientation(0)");
    optOrientation[1] = new QRadioButton(QStringLiteral("&Landscape"), orientation);
    optOrientation[1]->setObjectName("optOrientation(1)");
    auto* ol = new QVBoxLayout(orientation);
    ol->addWidget(optOrientation[0]);
    ol->addWidget(optOrientation[1]);

    Command1 = new QPushButton(QStringLiteral("OK"), this);
    Command1->setObjectName("Command1");
    // As the default button, OK runs Ok when Enter is pressed in the dialog.
    Command1->setDefault(true);
    Command2 = new QPushButton(QStringLiteral("Cancel"), this);
    Command2->setObjectName("Command2");

    auto* fields = new QGridLayout;
    fields->addWidget(printerLabel, 0, 0);
    fields->addWidget(cboPrinter, 0, 1);
    fields->addWidget(paperLabel, 1, 0);
    fields->addWidget(cboPaper, 1, 1);
    fields->addWidget(orientation, 2, 0, 1, 2);
    auto* buttons = new QVBoxLayout;
    buttons->addWidget(Command1);
    buttons->addWidget(Command2);
    buttons->addStretch(1);
    auto* layout = new QHBoxLayout(this);
    layout->addLayout(fields, 1);
    layout->addLayout(buttons);
    setMinimumWidth(380);

    connect(Command1, &QPushButton::clicked, this, &PrintSetupDialog::Ok);
    // Cancel closes without touching the printer state; only Ok writes to it.
    connect(Command2, &QPushButton::clicked, this, &PrintSetupDialog::reject);
}

void PrintSetupDialog::Show() {
    const PrinterState& state = printerState();
    // The four controls are blocked while they are refilled, so clearing and adding items emits no
    // change signals.
    const QSignalBlocker b1(cboPrinter), b2(cboPaper), b3(optOrientation[0]), b4(optOrientation[1]);
    cboPrinter->clear();
    // Index 0 is always the default-printer entry: Ok stores an empty name for it, and an empty
    // stored name selects it again.
    cboPrinter->addItem(QString::fromLatin1(kDefaultPrinter));
    // Installed printers are listed only when the printer seam reports one; the PDF destination
    // entry always comes after them.
    const QStringList printers =
        printerSeam().HasPrinter() ? QPrinterInfo::availablePrinterNames() : QStringList();
    cboPrinter->addItems(printers);
    cboPrinter->addItem(QString::fromLatin1(kPdfDestination));
    const QString current = QString::fromStdString(state.printer);
    // A stored printer that is not installed is appended, so the saved choice is still shown and
    // an unchanged OK keeps it.
    if (!current.isEmpty() && cboPrinter->findText(current) < 0)
        cboPrinter->addItem(current);  // gone since
    cboPrinter->setCurrentIndex(current.isEmpty() ? 0 : cboPrinter->findText(current));
    cboPaper->clear();
    for (const Paper& p : StandardPapers()) cboPaper->addItem(QString::fromStdString(p.name));
    // PaperByName turns the stored name into a listed paper; when findText still gives -1, max
    // selects the first paper.
    cboPaper->setCurrentIndex(
        std::max(0, cboPaper->findText(QString::fromStdString(PaperByName(state.paper).name))));
    optOrientation[state.orientation == Orientation::Landscape ? 1 : 0]->setChecked(true);
}

void PrintSetupDialog::Ok() {
    PrinterState& state = printerState();
    // Index 0 (or -1 when nothing is selected) stores an empty name; any other entry, the PDF
    // destination included, stores its caption.
    state.printer =
        cboPrinter->currentIndex() <= 0 ? std::string() : cboPrinter->currentText().toStdString();
    state.paper = cboPaper->currentText().toStdString();
    state.orientation =
        optOrientation[1]->isChecked() ? Orientation::Landscape : Orientation::Portrait;
    accept();
}

// The dialog lives on the stack for one modal run; a FundaraError from building, filling or
// running it ends the call without a message.
void PrintSetup(QWidget* parent) {
    try {
        PrintSetupDialog dialog(parent);
        dialog.Show();
        dialog.exec();
    } catch (const FundaraError&) {
    }
}

// Reads the printer state at call time, so each print uses the latest Print Setup choice.
// "M/d/yyyy" gives month and day without leading zeros, and "h:mm AP" a 12-hour time with AM or
// PM.
PrintJob ReportPrintJob() {
    const PrinterState& state = printerState();
    const Paper& paper = PaperByName(state.paper);
    PrintJob job;
    job.paperWidth = paper.width;
    job.paperHeight = paper.height;
    job.printerName = state.printer;
    job.pdfName = "Report.pdf";
    const QDateTime now = QDateTime::currentDateTime();
    job.date = now.date().toString(QStringLiteral("M/d/yyyy")).toStdString();
    job.time = now.time().toString(QStringLiteral("h:mm AP")).toStdString();
    job.headingRows = kReportHeadingRows;  // no page of its own for a long date or name
    return job;
}

void PrintReport(QWidget* parent) {
    try {
        // The same fitting step comes before the preview as well, so print and preview lay the
        // sheets out alike.
        FitReportColumns(ReportBook(), ShownTextWidth());  // the texts' columns are printed
        PrintBook(ReportBook(), true, ReportPrintJob(), parent);
    } catch (const NoPrinterError&) {
        NoPrinter();
    } catch (const FundaraError& e) {
        Report(e);
    }
}

void PreviewReport(QWidget* parent) {
    try {
        FitReportColumns(ReportBook(), ShownTextWidth());
        // The preview has no separate no-printer branch; every FundaraError goes through Report.
        ShowPrintPreview(ReportBook(), ReportPrintJob(), parent);
    } catch (const FundaraError& e) {
        Report(e);
    }
}

}  // namespace fundara::ui
