// Arithmetic that stops at the ends of int64 instead of wrapping or being undefined, and the
// one rounding of multipliers to whole percent.
#pragma once
#include <cmath>
#include <cstdint>
#include <limits>

namespace sc {

// Arithmetic on levels and floors that may come from anywhere in int64: results beyond the
// range stop at its ends instead of wrapping.
inline int64_t satAdd(int64_t a, int64_t b) {
  int64_t r;
  if (!__builtin_add_overflow(a, b, &r)) return r;
  return b < 0 ? std::numeric_limits<int64_t>::min() : std::numeric_limits<int64_t>::max();
}
inline int64_t satSub(int64_t a, int64_t b) {
  int64_t r;
  if (!__builtin_sub_overflow(a, b, &r)) return r;
  return b > 0 ? std::numeric_limits<int64_t>::min() : std::numeric_limits<int64_t>::max();
}
inline int64_t satMul(int64_t a, int64_t b) {
  int64_t r;
  if (!__builtin_mul_overflow(a, b, &r)) return r;
  return (a < 0) != (b < 0) ? std::numeric_limits<int64_t>::min() : std::numeric_limits<int64_t>::max();
}


// Reals from here outwards count as beyond int64: a margin below 2^63, so that no value near
// the edge reaches a conversion that would be undefined.
inline constexpr double INT_REAL_LIMIT = 9.2e18;
// False for NaN.
inline bool fitsInt(double v) { return v > -INT_REAL_LIMIT && v < INT_REAL_LIMIT; }
// Towards zero; the range's ends beyond the limit, and 0 for NaN.
inline int64_t satInt(double v) {
  if (fitsInt(v)) return int64_t(v);
  if (std::isnan(v)) return 0;
  return v > 0 ? std::numeric_limits<int64_t>::max() : std::numeric_limits<int64_t>::min();
}

// A multiplier in whole percent, rounded up. Division by 0.01 rather than multiplication by
// 100, because its rounding shows: 1.12 is 113.
inline double percentUp(double m) { return std::ceil(m / 0.01); }

}  // namespace sc
