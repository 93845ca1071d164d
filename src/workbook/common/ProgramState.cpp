#include "workbook/common/ProgramState.h"

namespace fundara {

ProgramState& programState() {
    static ProgramState state;
    return state;
}

}  // namespace fundara
