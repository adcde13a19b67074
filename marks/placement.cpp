// The distances between the standard points and the placed corners. Every
// length is kept in single precision and every expression evaluated in
// double: 288 points give a width of 101.59999847 mm, whose hundredths
// truncate to 101.59 only when the product by 100 is taken in double.
#include "marks/placement.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <string>

#include "marks/mark_numbers.h"

namespace {

// One axis of the reference rectangle, in the names the dialog's rules use:
// W the length in mm, Wi in inches, Wn whole millimetres.
struct Axis {
  float measured;  // W as measured, mm
  float mm;        // W after this mode's rounding, mm
  float inch;      // Wi after this mode's rounding, inches
  int32_t whole;   // Wn, mm
  float placed;    // the distance the marks are placed at, mm
};

Axis placeAxis(float low, float high, bool inch, bool increments) {
  Axis a;
  a.measured = static_cast<float>(static_cast<double>(high - low) * kMmPerPoint);
  a.mm = a.measured;
  a.inch = static_cast<float>(static_cast<double>(a.mm) / kMmPerInch);
  a.whole = truncToInt32(static_cast<double>(a.mm) + 0.5);
  if (increments && !inch) {
    const int32_t fives = truncToInt32(static_cast<double>(a.mm) / 5.0);
    if (static_cast<double>(a.mm) != static_cast<double>(fives) * 5.0) {
      a.whole = static_cast<int32_t>(std::min<int64_t>((static_cast<int64_t>(fives) + 1) * 5, INT32_MAX));
      a.mm = static_cast<float>(a.whole);
    }
    a.placed = a.mm;
  } else if (increments) {
    // Only the hundredths are looked at: 3.2567 inches are 325 hundredths, a
    // whole number of quarters, and stay 3.26.
    const int32_t n = truncToInt32(static_cast<double>(a.inch) * 100.0);
    if (n % 25 != 0) {
      a.inch = static_cast<float>((static_cast<double>(n) + 25 - n % 25) / 100.0);
    }
    a.inch = roundHundredths(a.inch);
    a.placed = static_cast<float>(static_cast<double>(a.inch) * kMmPerInch);
  } else if (!inch) {
    a.mm = static_cast<float>(truncToInt32(static_cast<double>(a.mm) * 100.0) / 100.0);
    a.placed = a.mm;
  } else {
    a.inch = roundHundredths(a.inch);
    a.placed = static_cast<float>(static_cast<double>(a.inch) * kMmPerInch);
  }
  return a;
}

std::string fixed2(double value) {
  char text[64];
  formatFixed(text, sizeof text, value, 2);
  return text;
}

}  // namespace

void normaliseCorners(MarksDialogState* state, const AIRealPoint p[4]) {
  const float otherX = p[0].x != p[1].x ? p[1].x : p[2].x;
  const float otherY = p[0].y != p[1].y ? p[1].y : p[2].y;
  const float left = std::min(p[0].x, otherX);
  const float right = std::max(p[0].x, otherX);
  const float bottom = std::min(p[0].y, otherY);
  const float top = std::max(p[0].y, otherY);
  state->measuredCorners[kLowerRight] = {right, bottom};
  state->measuredCorners[kLowerLeft] = {left, bottom};
  state->measuredCorners[kUpperLeft] = {left, top};
  state->measuredCorners[kUpperRight] = {right, top};
  for (int i = 0; i < 4; ++i) state->placedCorners[i] = state->measuredCorners[i];
}

void placeMarks(MarksDialogState* state, int increments, const char* xLabel, const char* yLabel, char* display,
                size_t capacity) {
  const bool inch = state->unit != 0;
  const AIRealPoint lowerLeft = state->measuredCorners[kLowerLeft];
  const AIRealPoint upperRight = state->measuredCorners[kUpperRight];
  const Axis x = placeAxis(lowerLeft.x, upperRight.x, inch, increments != 0);
  const Axis y = placeAxis(lowerLeft.y, upperRight.y, inch, increments != 0);

  const float right = static_cast<float>(lowerLeft.x + static_cast<double>(x.placed) / kMmPerPoint);
  const float top = static_cast<float>(lowerLeft.y + static_cast<double>(y.placed) / kMmPerPoint);
  state->placedCorners[kLowerLeft] = lowerLeft;
  state->placedCorners[kLowerRight] = {right, lowerLeft.y};
  state->placedCorners[kUpperLeft] = {lowerLeft.x, top};
  state->placedCorners[kUpperRight] = {right, top};

  if (increments && inch) {
    std::snprintf(display, capacity, "%s %s inch\r\n%s %s inch", xLabel, fixed2(x.inch).c_str(), yLabel,
                  fixed2(y.inch).c_str());
    state->distanceMM = {static_cast<float>(x.whole), static_cast<float>(y.whole)};
    state->distanceInch = {x.inch, y.inch};
  } else if (increments) {
    std::snprintf(display, capacity, "%s %d mm\r\n%s %d mm", xLabel, x.whole, yLabel, y.whole);
    state->distanceMM = {static_cast<float>(x.whole), static_cast<float>(y.whole)};
  } else if (inch) {
    // The marks sit at the rounded inches; the display and the record keep
    // the measured ones.
    const double measuredX = static_cast<double>(x.measured) / kMmPerInch;
    const double measuredY = static_cast<double>(y.measured) / kMmPerInch;
    std::snprintf(display, capacity, "%s %s inch\r\n%s %s inch", xLabel, fixed2(measuredX).c_str(), yLabel,
                  fixed2(measuredY).c_str());
    state->distanceMM = {x.measured, y.measured};
    state->distanceInch = {static_cast<float>(measuredX), static_cast<float>(measuredY)};
  } else {
    std::snprintf(display, capacity, "%s %s mm\r\n%s %s mm", xLabel, fixed2(x.mm).c_str(), yLabel,
                  fixed2(y.mm).c_str());
    state->distanceMM = {x.mm, y.mm};
  }
}
