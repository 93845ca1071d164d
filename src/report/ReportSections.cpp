#include "report/ReportSections.h"

#include "workbook/Container.h"
#include "workbook/ProjectLayout.h"
#include "workbook/SpreadFunc.h"
#include "workbook/common/Error.h"
#include "workbook/common/MathFunc.h"

namespace fundara {

std::string_view ReportSheetName(int k) {
    if (k < 1 || k > kReportSectionCount)
        throw FundaraError("There is no report section " + std::to_string(k) + ".",
                           ErrorKind::BadInput);
    return kReportSheetNames[static_cast<std::size_t>(k - 1)];
}

bool SectionSelected(int k) {
    return IsBitSet(GetCellInt(RurururDataBook(), project::kReportWhat), k);
}

}  // namespace fundara
