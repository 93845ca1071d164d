/*
 * Gives the one flag set, built on its first call, and marks it after each accepted edit.
 */
#include "workbook/common/ProgramState.h"

namespace fundara {

ProgramState& programState() {
    static ProgramState state;
    return state;
}

void CommitProjectEdit(ProjectEdit edit) {
    ProgramState& state = programState();
    state.ProjectModified = true;
    if (edit == ProjectEdit::Input) state.ReportOutOfDate = true;
}

}  // namespace fundara
