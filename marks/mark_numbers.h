// The registration-mark plug-in's arithmetic on lengths: single-precision
// values evaluated in double, "rounded to hundredths" as a text written with
// two decimals and read back, and the fixed-point texts of the dialog, the
// settings file and the placement. Exact ties (0.625) go away from zero, as
// the system's own runtime wrote them, whatever the C library here does.
#pragma once

#include <cmath>
#include <cstddef>
#include <cstdio>
#include <cstdlib>

#include "engine/units.h"

// decimals is 1 or 2. The value times 2 x 10^decimals is exact in long double
// for every double, so a tie is recognised exactly.
inline void formatFixed(char* text, size_t capacity, double value, int decimals) {
  const long double twice = static_cast<long double>(value) * (decimals == 1 ? 20.0L : 200.0L);
  if (std::isfinite(value) && twice == std::floor(twice) && std::fmod(std::fabs(twice), 2.0L) == 1.0L) {
    const long double away = (std::fabs(twice) + 1.0L) / (decimals == 1 ? 20.0L : 200.0L);
    std::snprintf(text, capacity, "%s%.*f", value < 0 ? "-" : "", decimals, static_cast<double>(away));
  } else {
    std::snprintf(text, capacity, "%.*f", decimals, value);
  }
}

// The value as "%0.2f" writes it, read back: what a record field or a
// settings text of two decimals holds.
inline double hundredths(double value) {
  char text[64];
  formatFixed(text, sizeof text, value, 2);
  return std::strtod(text, nullptr);
}

inline float roundHundredths(double value) { return static_cast<float>(hundredths(value)); }
