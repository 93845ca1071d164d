#include "workbook/common/ProgramState.h"

namespace fundara {

ProgramState& programState() {
    static ProgramState state;
    return state;
}

void CommitProjectEdit() { programState().ProjectModified = true; }

}  // namespace fundara
