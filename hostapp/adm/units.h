// Dialog units to pixels, the one place the dialog manager converts them. The
// dialog font is taken as 6 by 13 pixels, so a horizontal unit is 3/2 of a
// pixel and a vertical one 13/8; halves round away from zero. A dialog of
// 195 x 65 units is 293 x 106 pixels.
#pragma once

#include <cstdint>

namespace hostapp::adm {

constexpr int32_t scaleRounded(int32_t value, int32_t numerator, int32_t denominator) {
  const int64_t n = static_cast<int64_t>(value) * numerator;
  const int64_t magnitude = ((n < 0 ? -n : n) * 2 + denominator) / (2 * static_cast<int64_t>(denominator));
  return static_cast<int32_t>(n < 0 ? -magnitude : magnitude);
}

constexpr int32_t unitsToPixelsX(int32_t units) { return scaleRounded(units, 3, 2); }
constexpr int32_t unitsToPixelsY(int32_t units) { return scaleRounded(units, 13, 8); }

static_assert(unitsToPixelsX(195) == 293 && unitsToPixelsY(65) == 106);
static_assert(unitsToPixelsX(-3) == -5 && unitsToPixelsY(8) == 13);

}  // namespace hostapp::adm
