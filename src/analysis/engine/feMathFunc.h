#pragma once
// Small numeric routines of the engine.
#include <cstdint>
#include <vector>

namespace fundara::feMathFunc {

// The largest value, starting from -32767. Fails with FundaraError (overflow) when the
// largest value does not fit a 16-bit integer.
std::int16_t MaxInteger(const std::vector<std::int32_t>& values);

// x = x + step.
template <typename T, typename S = T>
void Increment(T& x, S step = 1) {
    x = static_cast<T>(x + step);
}

}  // namespace fundara::feMathFunc
