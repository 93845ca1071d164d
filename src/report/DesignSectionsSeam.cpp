/*
 * Holds the report's design-sections implementation in one function-local static, created on first
 * use as the default that only deletes unselected design sheets; setDesignSections swaps that
 * object and designSections hands out a reference to whichever one is installed.
 */
#include "report/DesignSectionsSeam.h"

#include "report/ReportSections.h"
#include "workbook/SpreadFunc.h"

namespace fundara {

void DeleteUnselectedDesignSheets::BuildDesignSections(Book& report,
                                                       std::shared_ptr<const feEngine>) {
    // Checks every section number from the top-steel section through kReportSectionCount.
    for (int k = project::kReportTopSteel; k <= kReportSectionCount; ++k) {
        if (SectionSelected(k)) continue;
        // An absent sheet is nothing to delete: no message.
        const int index = FindSheetIndex(report, ReportSheetName(k));
        if (index > 0) DeleteSheet(report, index);
    }
}

namespace {

std::unique_ptr<DesignSections>& Installed() {
    static std::unique_ptr<DesignSections> sections =
        std::make_unique<DeleteUnselectedDesignSheets>();
    return sections;
}

}  // namespace

DesignSections& designSections() { return *Installed(); }

void setDesignSections(std::unique_ptr<DesignSections> sections) {
    // Assigning destroys the previous object, so a reference obtained from designSections() before
    // this call no longer refers to a live object afterwards.
    Installed() = sections ? std::move(sections) : std::make_unique<DeleteUnselectedDesignSheets>();
}

}  // namespace fundara
