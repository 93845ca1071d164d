#pragma once
// The seam through which the Sections and Columns dialogs preview the plan view of the
// rururur as edited: the sections from one sheet and the columns from another (either may be
// a dialog's unsaved grid). The diagrams window installs the drawing; until it does, there is
// no preview and the dialogs' Plan View buttons stay disabled.
#include <functional>
#include <string>

namespace fundara {

class Book;

struct PlanViewSource {
    const Book& book;
    std::string sheet;
};

// Draws the plan view and shows it modally; nothing is written to either book.
using PlanViewPreview =
    std::function<void(const PlanViewSource& sections, const PlanViewSource& columns)>;

// The installed preview (empty when none is); an empty one uninstalls.
const PlanViewPreview& planViewPreview();
void setPlanViewPreview(PlanViewPreview preview);

}  // namespace fundara
