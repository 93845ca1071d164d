/*
 * Maps a 1-based section number to its template sheet name and reads its selection bit, and writes
 * the bold unstable mark that the result and design sheets share.
 */
#include "report/ReportSections.h"

#include "workbook/Container.h"
#include "workbook/ProjectLayout.h"
#include "workbook/SpreadFunc.h"
#include "workbook/common/Error.h"
#include "workbook/common/MathFunc.h"
#include "workbook/sheet/Book.h"

namespace fundara {

std::string_view ReportSheetName(int k) {
    // Section numbers are 1-based: 0 or anything above the section count throws BadInput instead
    // of indexing the name array.
    if (k < 1 || k > kReportSectionCount)
        throw FundaraError("There is no report section " + std::to_string(k) + ".",
                           ErrorKind::BadInput);
    return kReportSheetNames[static_cast<std::size_t>(k - 1)];
}

bool SectionSelected(int k) {
    return IsBitSet(GetCellInt(RurururDataBook(), project::kReportWhat), k);
}

void WriteUnstableMark(Book& report, int row, int col, bool starred, std::string_view text) {
    report.SetCellText(row, col, std::string(text));
    // A starred mark needs col of at least 2: the "*" goes in the cell to its left.
    if (starred) {
        report.SetCellText(row, col - 1, "*");
        report.SetSelectionRange(row, col - 1, row, col - 1);
        report.SetSelectionAlignment(HAlignRight, false, VAlignBottom, 0);
    }
    // The selection covers the "*" cell too when starred, so the font below turns both cells bold.
    report.SetSelectionRange(row, starred ? col - 1 : col, row, col);
    const Font plain;
    report.SetFont(plain.name, plain.sizeTwentieths / 20, true, false, false, false, plain.color,
                   false, false);
}

}  // namespace fundara
