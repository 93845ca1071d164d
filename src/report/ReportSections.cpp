#include "report/ReportSections.h"

#include "workbook/Container.h"
#include "workbook/SpreadFunc.h"
#include "workbook/common/Error.h"
#include "workbook/common/MathFunc.h"
#include "workbook/sheet/Book.h"

namespace fundara {

std::string_view ReportSheetName(int k) {
    if (k < 1 || k > kReportSectionCount)
        throw FundaraError("There is no report section " + std::to_string(k) + ".",
                           ErrorKind::BadInput);
    return kReportSheetNames[static_cast<std::size_t>(k - 1)];
}

bool SectionSelected(int k) { return IsBitSet(GetCellInt(RurururDataBook(), "vReportWhat"), k); }

void WriteUnstableMark(Book& report, int row, int col, bool rightAligned) {
    report.SetCellText(row, col, std::string(kUnstableMark));
    report.SetSelectionRange(row, col, row, col);
    const Font plain;
    report.SetFont(plain.name, plain.sizeTwentieths / 20, true, false, false, false, plain.color,
                   false, false);
    if (rightAligned) report.SetSelectionAlignment(HAlignRight, false, VAlignBottom, 0);
}

}  // namespace fundara
