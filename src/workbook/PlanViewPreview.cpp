/*
 * Holds the one installed preview in a function-local static, empty until setPlanViewPreview moves
 * a new one in.
 */
#include "workbook/PlanViewPreview.h"

#include <utility>

namespace fundara {

namespace {
PlanViewPreview& Installed() {
    static PlanViewPreview preview;
    return preview;
}
}  // namespace

const PlanViewPreview& planViewPreview() { return Installed(); }

void setPlanViewPreview(PlanViewPreview preview) { Installed() = std::move(preview); }

}  // namespace fundara
