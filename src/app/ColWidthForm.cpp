/*
 * Converts between the report's column widths, held in 256ths, and the Column Width dialog's text
 * field. Load fills the field only when every selected column has the same width. Validate refuses
 * non-numbers and out-of-range widths, and Store writes the rounded 256ths to every selected
 * column, relying on Validate having passed.
 */
#include "app/ColWidthForm.h"

#include "workbook/common/NumberText.h"
#include "workbook/sheet/Book.h"

namespace fundara {

namespace {

FormFault Refused(const char* message) { return {"", message, 0, "Fundara", MsgIcon::Exclamation}; }

// The width typed, a decimal comma read as the point.
std::optional<double> Width(const ColWidthForm::State& s) {
    return ParseNumber(DecimalCommaText(s.width));
}

}  // namespace

ColWidthForm::State ColWidthForm::Load(const Book& report) {
    const int first = report.SelFirstCol(), last = report.SelLastCol();
    // Compares neighbours pairwise; for columns 2–4 it checks 3 against 2 and 4 against 3.
    for (int c = first; c < last; ++c)
        if (report.ColumnWidth(c + 1) != report.ColumnWidth(c)) return {};
    // Example: a width of 2560 shows as "10.000".
    return {FormatNumber(report.ColumnWidth(report.ActiveCol()) / 256.0, "0.000")};
}

FormCheck ColWidthForm::Validate(const State& s) {
    const std::optional<double> w = Width(s);
    if (!w) return Refused("Numeric value required.");
    // The limit is 32767/256, about 127.996, so 128 gives 32768 and is refused.
    if (*w < 0 || *w * 256 > 32767) return Refused("Range error.");
    return std::nullopt;
}

void ColWidthForm::Store(Book& report, const State& s) {
    const double w = Width(s).value_or(0);
    report.SetColumnWidth(report.SelFirstCol(), report.SelLastCol(), RoundToInt16(w * 256));
}

}  // namespace fundara
