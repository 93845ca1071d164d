/*
 * Returns the largest of a list of 32-bit values as a 16-bit integer, throwing on overflow.
 */
#include "analysis/engine/feMathFunc.h"

#include "workbook/common/Error.h"

namespace fundara::feMathFunc {

std::int16_t MaxInteger(const std::vector<std::int32_t>& values) {
    // An empty list, or one with no value above -32767, returns -32767.
    std::int32_t best = -32767;
    for (std::int32_t v : values)
        if (v > best) best = v;
    if (best > 32767) throw FundaraError("Overflow", ErrorKind::Model);
    return static_cast<std::int16_t>(best);
}

}  // namespace fundara::feMathFunc
