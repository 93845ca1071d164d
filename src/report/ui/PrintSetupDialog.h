#pragma once
// Printing the report: the Print Setup dialog (printer or a PDF file, paper, orientation),
// printing the selected report sheets through the print dialog, and the print preview. Without
// an installed printer the report prints to a PDF file and the preview works all the same; a
// named printer that cannot be reached is reported.
#include <QDialog>

#include "workbook/ui/SheetPrinter.h"

class QComboBox;
class QPushButton;
class QRadioButton;

namespace fundara::ui {

// "Error: No printer detected. Check the printers in the system settings."
extern const char* const kNoPrinterMessage;

class PrintSetupDialog : public QDialog {
    Q_OBJECT
public:
    explicit PrintSetupDialog(QWidget* parent = nullptr);
    // Shows the printer state; OK stores the choice in it.
    void Show();

private:
    void Ok();

    QComboBox* cboPrinter;
    QComboBox* cboPaper;
    QRadioButton* optOrientation[2];  // portrait, landscape
    QPushButton* Command1;
    QPushButton* Command2;
};

// File > Print Setup: the dialog, modal; failures are ignored.
void PrintSetup(QWidget* parent = nullptr);
// What a print of the report needs: the printer state's printer and paper, the date and time.
PrintJob ReportPrintJob();
// Prints the report's selected sheets after the print dialog, or to a PDF file (PrintBook).
// A named printer that cannot be reached: the message (critical, "Fundara").
void PrintReport(QWidget* parent = nullptr);
// The report's print preview on the paper of Print Setup.
void PreviewReport(QWidget* parent = nullptr);

}  // namespace fundara::ui
