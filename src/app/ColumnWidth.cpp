#include "app/ColumnWidth.h"

#include "workbook/common/NumberText.h"
#include "workbook/common/Platform.h"
#include "workbook/sheet/Book.h"

namespace fundara {

std::string ColumnWidthText(const Book& report) {
    const int first = report.SelFirstCol(), last = report.SelLastCol();
    for (int c = first; c < last; ++c)
        if (report.ColumnWidth(c + 1) != report.ColumnWidth(c)) return {};
    return FormatNumber(report.ColumnWidth(report.ActiveCol()) / 256.0, "0.000");
}

bool ApplyColumnWidth(Book& report, const std::string& text) {
    const std::optional<double> w = ParseNumber(text);
    if (!w) {
        MsgBox("Numeric value required.", MsgIcon::Exclamation, "Fundara");
        return false;
    }
    if (*w < 0 || *w * 256 > 32767) {
        MsgBox("Range error.", MsgIcon::Exclamation, "Fundara");
        return false;
    }
    report.SetColumnWidth(report.SelFirstCol(), report.SelLastCol(), RoundToInt16(*w * 256));
    return true;
}

void HideSelectedColumns(Book& report, bool hidden) {
    report.SetColumnHidden(report.SelFirstCol(), report.SelLastCol(), hidden);
}

}  // namespace fundara
