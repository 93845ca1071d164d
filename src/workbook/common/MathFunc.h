#pragma once
// Small numeric routines used everywhere: bit flags, intervals, interpolation, extremes.
#include <cstdint>
#include <string_view>
#include <vector>

namespace fundara {

// Bit n (from 1) has the value 2^(n-1); flags are 32-bit integers.
void SetBit(std::int32_t& flags, int bit);
void ClearBit(std::int32_t& flags, int bit);
bool IsBitSet(std::int32_t flags, int bit);

// -1 for true, 0 for false.
int BoolToInt(bool b);

template <typename T, typename S = T>
void Inc(T& x, S step = 1) {
    x = static_cast<T>(x + step);
}

// brackets "()", "[]", "(]" or "[)"; any other text gives false.
bool InInterval(double x, double a, double b, std::string_view brackets);

// |b - a| < 1E-05.
bool ApproxEqual(double a, double b);

// The straight line from a at 0 to b at length, at x (also beyond the ends); 0 when length is
// 0.
double Interpolate(double a, double b, double length, double x);

// The ceiling: x when whole, else floor(x) + 1.
double RoundUp(double x);

double MaxValue(const std::vector<double>& values);
double MinValue(const std::vector<double>& values);
int MaxInt(const std::vector<std::int16_t>& values);
// Largest value compared as 32-bit integers, from -32767; fails when above 32767.
std::int16_t MaxLong(const std::vector<std::int32_t>& values);

// A small offset in [0, 0.0001).
double SmallRandom();
// Seeds the generator behind SmallRandom (done once from the clock unless a test sets it).
void SeedSmallRandom(std::uint64_t seed);

}  // namespace fundara
