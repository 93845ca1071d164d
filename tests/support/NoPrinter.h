#pragma once
// A platform without a printer: a print asks for a PDF file; a preview is not shown but counted,
// with the pages it would show.
#include <QPrintPreviewDialog>
#include <QPrintPreviewWidget>
#include <memory>
#include <string>

#include "workbook/ui/SheetPrinter.h"

namespace fundara::test {

class NoPrinter : public ui::PrinterSeam {
public:
    int previews = 0;
    int previewPages = -1;  // the pages of the last preview
    bool HasPrinter() override { return false; }
    bool HasPrinterNamed(const std::string&) override { return false; }
    void ExecPreview(QPrintPreviewDialog& dialog) override {
        ++previews;
        if (auto* widget = dialog.findChild<QPrintPreviewWidget*>()) {
            widget->updatePreview();
            previewPages = widget->pageCount();
        }
    }
};

// Installs a NoPrinter for a scope; the platform's printer seam is back when it ends.
class NoPrinterScope {
public:
    NoPrinterScope() : seam_(new NoPrinter) {
        ui::setPrinterSeam(std::unique_ptr<ui::PrinterSeam>(seam_));
    }
    ~NoPrinterScope() { ui::setPrinterSeam(nullptr); }
    NoPrinterScope(const NoPrinterScope&) = delete;
    NoPrinterScope& operator=(const NoPrinterScope&) = delete;
    NoPrinter& operator*() const { return *seam_; }
    NoPrinter* operator->() const { return seam_; }

private:
    NoPrinter* seam_;
};

}  // namespace fundara::test
