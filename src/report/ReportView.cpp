/*
 * Sets how the report workbook is shown and printed: view flags, zoom, widths fitted to the
 * installed text measure, the window's sheet list, page sizes in twips and the sheets to print.
 * Zoom comes from the main window's zoom text, held to 10 to 400, and scales the sizes
 * GetBookWidth and GetBookHeight give. Most loops walk every sheet under a KeepCurrentSheet.
 * FitSheetValues does nothing until setReportTextWidth has installed a measure. RefreshReport
 * re-enters each formula so that it recalculates, with the window busy meanwhile.
 */
#include "report/ReportView.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "analysis/RunReport.h"
#include "report/ReportBook.h"
#include "workbook/SpreadFunc.h"
#include "workbook/common/Error.h"
#include "workbook/common/MainWindowServices.h"
#include "workbook/common/NumberText.h"

namespace fundara {

namespace {

constexpr int kMinZoom = 10;
constexpr int kMaxZoom = 400;
constexpr double kZoomRounding = 45;  // twips: 3 pixels at 100 %

void ReportViewSettings(Book& book) {
    // Only the grid line and heading flags change; the rest of the view is kept.
    ViewSettings v = book.View();
    v.gridLines = false;
    v.rowHeadings = false;
    v.columnHeadings = false;
    book.SetView(v);
}

// A column the sheet does not offer is measured at the default width.
int DefaultColumnTwips() {
    // Measured once on a fresh Book and cached for every later call.
    static const int twips = Book().ColumnWidthTwips(1);
    return twips;
}

// A row likewise at the default height.
int DefaultRowTwips() {
    static const int twips = Book().RowHeight(1);
    return twips;
}

TextWidth& InstalledTextWidth() {
    static TextWidth width;
    return width;
}

std::int64_t Scaled(std::int64_t twips) {
    // Twips at the zoom box's zoom: 1440 twips at 150 % gives 2160.
    return static_cast<std::int64_t>(std::llround(static_cast<double>(twips) * GetZoom() / 100.0));
}

}  // namespace

void SetReportBookView() {
    Book& book = ReportBook();
    book.EmptyBook();
    ReportViewSettings(book);
}

void setReportTextWidth(TextWidth width) { InstalledTextWidth() = std::move(width); }

void FitSheetValues(Book& book, int sheet) {
    const TextWidth& width = InstalledTextWidth();
    // With no measure installed, the template's widths stay.
    if (!width) return;
    // The grid rounds a text's width and its column's to whole pixels at its zoom: room for a
    // pixel and a half at 50 % beyond the text as measured.
    const TextWidth roomy = [&width](const Font& font, const std::string& text) {
        return width(font, text) + kZoomRounding;
    };
    KeepCurrentSheet keep(book);
    book.SetCurrentSheet(sheet);
    const std::vector<std::int64_t> need = ValueWidths(book, roomy);
    // need is indexed by column number, so index 0 is never read.
    for (int c = 1; c < static_cast<int>(need.size()); ++c) {
        const std::int64_t twips = need[static_cast<std::size_t>(c)];
        if (twips <= book.ColumnWidthTwips(c)) continue;
        // The width unit is coarser than a twip: the nearest width that holds it.
        book.SetColumnWidthTwips(c, static_cast<int>(twips));
        if (book.ColumnWidthTwips(c) < twips)
            book.SetColumnWidthTwips(c, static_cast<int>(twips) + 1);
    }
}

void FitReportValues(Book& book) {
    for (int s = 1; s <= book.SheetCount(); ++s) {
        FitSheetValues(book, s);
        // Yields after each sheet.
        ReportYield();  // a long report takes a while to measure
    }
}

void FormatReportSheets(Book& book) {
    FitReportValues(book);
    for (int s = 1; s <= book.SheetCount(); ++s) {
        book.SetCurrentSheet(s);
        ReportViewSettings(book);
        book.SetActiveCell(1, 1);
        book.SetFirstVisibleRow(1);
        book.SetFirstVisibleCol(1);
    }
    book.SetCurrentSheet(1);
}

void FillSheetList() {
    const Book& book = ReportBook();
    std::vector<std::string> names;
    names.reserve(static_cast<std::size_t>(book.SheetCount()));
    for (int s = 1; s <= book.SheetCount(); ++s) names.push_back(book.SheetName(s));
    mainWindow().SetSheetList(names);
}

void SetReportZoom(int zoom) {
    // Out-of-range input is held to the limits: 0 becomes 10 and 500 becomes 400.
    zoom = std::clamp(zoom, kMinZoom, kMaxZoom);
    Book& book = ReportBook();
    KeepCurrentSheet keep(book);
    for (int s = 1; s <= book.SheetCount(); ++s) {
        try {
            // A sheet that throws FundaraError keeps its old zoom, and the others still get the
            // new one.
            book.SetCurrentSheet(s);
            book.SetZoomPercent(zoom);
        } catch (const FundaraError&) {
        }
    }
}

double GetZoom() {
    return std::clamp(LeadingNumber(mainWindow().ZoomText()), double(kMinZoom), double(kMaxZoom));
}

std::int64_t GetBookWidth(Book& book) {
    KeepCurrentSheet keep(book);
    std::int64_t widest = 0;
    for (int s = 1; s <= book.SheetCount(); ++s) {
        book.SetCurrentSheet(s);
        // At least 10 columns are summed; past ColLimit each counts at the default width. A sheet
        // with ColLimit 6 sums its 6 widths plus 4 defaults.
        const int m = std::max(10, book.ColLimit());
        std::int64_t sum = 0;
        for (int c = 1; c <= m; ++c)
            sum += c <= book.ColLimit() ? book.ColumnWidthTwips(c) : DefaultColumnTwips();
        widest = std::max(widest, sum);
    }
    return Scaled(widest);
}

std::int64_t GetBookHeight(Book& book) {
    KeepCurrentSheet keep(book);
    std::int64_t tallest = 0;
    for (int s = 1; s <= book.SheetCount(); ++s) {
        book.SetCurrentSheet(s);
        // At least 50 rows, or up to the last used row; rows past RowLimit count at the default
        // height.
        const int m = std::max(50, book.LastUsedRow());
        const int limit = book.RowLimit();
        std::int64_t sum = 0;
        for (int r = 1; r <= m; ++r) sum += r <= limit ? book.RowHeight(r) : DefaultRowTwips();
        tallest = std::max(tallest, sum);
    }
    return Scaled(tallest);
}

std::int64_t GetSheetShownHeight(Book& book, double dpi) {
    if (dpi <= 0) return 0;
    const int m = std::max(50, book.LastUsedRow());
    const int limit = book.RowLimit();
    // Pixels per twip at the sheet's zoom: at 96 dpi and 100 %, a 255-twip row is 17 pixels. Each
    // row is rounded before summing, as the grid draws it.
    const double scale = dpi / 1440.0 * book.ZoomPercent() / 100.0;
    std::int64_t pixels = 0;
    for (int r = 1; r <= m; ++r)
        pixels += std::lround((r <= limit ? book.RowHeight(r) : DefaultRowTwips()) * scale);
    // The whole pixel total is turned back into twips at the same dpi.
    return std::llround(static_cast<double>(pixels) * 1440.0 / dpi);
}

std::int64_t FitReportColumns(Book& book, const TextWidth& width) {
    KeepCurrentSheet keep(book);
    std::int64_t right = 0;
    for (int s = 1; s <= book.SheetCount(); ++s) {
        book.SetCurrentSheet(s);
        const TextReach reach = SheetTextReach(book, width);
        // A column limit is only raised, never lowered.
        if (reach.lastCol > book.ColLimit()) book.SetColLimit(reach.lastCol);
        right = std::max(right, reach.right);
    }
    return right;
}

void SelectPrintedSheets(Book& book, const std::vector<int>& entries) {
    for (int i = 1; i <= book.SheetCount(); ++i)
        book.SetSheetSelected(i, std::find(entries.begin(), entries.end(), i - 1) != entries.end());
    // The current sheet is always selected, even when no entry names it.
    book.SetSheetSelected(book.CurrentSheet(), true);
}

void SelectShownSheetOnly(Book& book) {
    for (int i = 1; i <= book.SheetCount(); ++i) book.SetSheetSelected(i, i == book.CurrentSheet());
}

void RefreshReport() {
    MainWindowServices& main = mainWindow();
    main.SetStatusText("Refreshing report...");
    Book& book = ReportBook();
    main.SetBusy(true);
    {
        KeepCurrentSheet keep(book);
        for (int s = 1; s <= book.SheetCount(); ++s) {
            try {
                book.SetCurrentSheet(s);
            } catch (const FundaraError&) {
                // A sheet that cannot be made current is skipped, and the rest are still
                // refreshed.
                continue;
            }
            const int rows = book.LastUsedRow(), cols = book.LastUsedCol();
            for (int r = 1; r <= rows; ++r) {
                for (int c = 1; c <= cols; ++c) {
                    try {
                        // Constants stay as they are: a text such as "0005" is no number.
                        if (book.GetCellType(r, c) == CellType::Formula)
                            book.SetCellFormula(r, c, book.CellFormula(r, c));
                    } catch (const FundaraError&) {
                    }
                }
            }
        }
    }
    main.SetBusy(false);
    main.SetStatusText("Ready...");
}

}  // namespace fundara
