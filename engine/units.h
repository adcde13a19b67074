// The engine's one numeric header: plotter steps, the point/millimetre factor
// and every piece of arithmetic whose float/double order decides an output
// (a step count, a sample, a split, a tie between two distances). Each choice
// is written once here so that the collection, the tiling, the ordering and the
// writers round the same way. Built with -ffp-contract=off: no fused
// multiply-add may change a result, and nothing here may be reassociated.
#pragma once

#include <cmath>
#include <cstdint>

// ---- Units ---------------------------------------------------------------

// Millimetres per document point. Do not change: this literal, not 25.4 / 72,
// is what the plotter files were made with; it lies just below 25.4 / 72, so
// 72 points are 253 steps of 100 micrometres, not 254.
inline constexpr double kMmPerPoint = 0.3527777777;
inline constexpr double kMmPerInch = 25.4;

// The plotter step in micrometres, indexed by the settings' StepSize (0..3).
inline constexpr int32_t kStepMicrometres[4] = {100, 50, 25, 10};

// An index outside 0..3 (a hand-edited settings file) takes the coarsest step
// instead of reading past the table.
inline int32_t stepMicrometres(int32_t stepSize) {
  return stepSize >= 0 && stepSize <= 3 ? kStepMicrometres[stepSize] : kStepMicrometres[0];
}

// Truncation toward zero to a whole int32. Saturates instead of overflowing for
// values no document can hold (and answers 0 for NaN), so a broken coordinate
// cannot make the conversion undefined.
inline int32_t truncToInt32(double value) {
  if (!(value == value)) return 0;
  if (value >= 2147483647.0) return INT32_MAX;
  if (value <= -2147483648.0) return INT32_MIN;
  return static_cast<int32_t>(value);
}

// mm x 1000 / step, in double, truncated toward zero. A length held as a float
// (the mark sizes) loses a step where its double would not: 0.29 mm is 29 steps
// of 10 micrometres, 0.29f widened to double is 28.
inline int32_t mmToSteps(double mm, int32_t stepSize) {
  return truncToInt32(mm * 1000.0 / stepMicrometres(stepSize));
}

inline double mmToStepsExact(double mm, int32_t stepSize) { return mm * 1000.0 / stepMicrometres(stepSize); }

// Rounds a length up to whole steps: ((step - 1) + mm x 1000) truncated, then
// integer division by the step. The addition is in double, before truncating.
inline int32_t up(double mm, int32_t stepSize) {
  int32_t step = stepMicrometres(stepSize);
  return truncToInt32(static_cast<double>(step - 1) + mm * 1000.0) / step;
}

// The step length in points, every operation in single precision (the step,
// then / 1000, then / the factor as a float). For the four table entries this
// equals the double quotient rounded once to float.
inline float stepSizeInPoints(int32_t stepSize) {
  float micrometres = static_cast<float>(stepMicrometres(stepSize));
  float mm = micrometres / 1000.0f;
  return mm / static_cast<float>(kMmPerPoint);
}

// Points to millimetres in double: the float coordinate is widened first.
inline double pointsToMM(double points) { return points * kMmPerPoint; }

inline int32_t pointsToSteps(double points, int32_t stepSize) { return mmToSteps(points * kMmPerPoint, stepSize); }

// A length setting (double mm) to points: divided in double, stored as float.
inline float mmToPoints(double mm) { return static_cast<float>(mm / kMmPerPoint); }

// The weed border's margin in document points before scaling, so that it lies
// the margin in millimetres outside the artwork once the plot scales by
// Scale / 100. Every step is single precision, as the frame has always been
// placed.
inline float frameMarginPoints(double marginMM, int32_t scale) {
  float margin = static_cast<float>(marginMM) / static_cast<float>(kMmPerPoint);
  margin = margin * 100.0f;
  return margin / static_cast<float>(scale);
}

// ---- Tenths of a point -------------------------------------------------------

// Samples and border points are in tenths of a point. The scaling is a float
// product of the float coordinate, truncated only after it is stored: 0.7f
// becomes 7 tenths (the double product 6.9999998, truncated, would give 6).
inline float toTenths(float points) { return points * 10.0f; }
inline float fromTenths(float tenths) { return tenths / 10.0f; }

// trunc() of the sampling rules, kept in double so that no coordinate can
// overflow an integer; the result is a whole number.
inline double truncWhole(double value) { return std::trunc(value); }

// ---- Bézier arithmetic ---------------------------------------------------------

// The parameter of step i of n, in double. Step 0 of 0 is the start (t = 0),
// so a segment of no steps samples its start point instead of 0 / 0.
inline double stepParameter(int64_t i, int64_t n) {
  return n == 0 ? 0.0 : static_cast<double>(i) / static_cast<double>(n);
}

// One coordinate of the cubic at t: (1-t)^3 c0 + 3t(1-t)^2 c1 + 3t^2(1-t) c2 +
// t^3 c3, in double with the powers formed by multiplication and the terms
// summed left to right, then stored as float. At t = 1 this is c3 exactly.
inline float bezierCoordinate(double t, float c0, float c1, float c2, float c3) {
  double s = 1.0 - t;
  double s2 = s * s;
  double s3 = s2 * s;
  double t2 = t * t;
  double t3 = t2 * t;
  return static_cast<float>(s3 * c0 + 3.0 * t * s2 * c1 + 3.0 * t2 * s * c2 + t3 * c3);
}

// The control points of a split in closed form: (1-t) a + t b and
// (1-t)^2 a + 2t(1-t) b + t^2 c, each in double and stored as float.
inline float splitLinear(double t, float a, float b) { return static_cast<float>((1.0 - t) * a + t * b); }

inline float splitQuadratic(double t, float a, float b, float c) {
  double s = 1.0 - t;
  return static_cast<float>(s * s * a + 2.0 * t * s * b + t * t * c);
}

// ---- Distances between end points -------------------------------------------------

// |dx| + |dy| with the differences taken in double: whether two ends meet
// (0.5) or a gap is bridged (30) is decided on this.
inline double manhattanDistance(float ax, float ay, float bx, float by) {
  return std::fabs(static_cast<double>(ax) - bx) + std::fabs(static_cast<double>(ay) - by);
}

// dx^2 + dy^2 in double, as the other distances: which end of an open chain
// the pen is nearer to decides the chain's direction.
inline double squaredDistance(float ax, float ay, float bx, float by) {
  double dx = static_cast<double>(ax) - bx;
  double dy = static_cast<double>(ay) - by;
  return dx * dx + dy * dy;
}

// ---- Placement: scale, relative coordinates, origin -----------------------------

// Quarter turns of a plot; a Rotate outside 0..3 (a hand-edited settings file)
// places the plot unturned, so the header, the window and the points agree.
inline int32_t quarterTurns(int32_t rotate) { return rotate >= 0 && rotate <= 3 ? rotate : 0; }

// A document coordinate relative to a corner of the output area: the float
// difference, stored as float, exactly as offsetToOutputArea makes it, so the
// preview's gate, the geometry and the points of a plot share one number.
inline float relativePoints(float value, float origin) { return value - origin; }

// Scale / 100 in double: the one factor every placement multiplies by.
inline double scaleFactor(int32_t scale) { return static_cast<double>(scale) / 100.0; }

// A length in points scaled for the plotter, in double (the output geometry).
inline double scaledPoints(double points, int32_t scale) { return points * scaleFactor(scale); }

// The preview's conversion: the scaled length held as a float, then to
// millimetres and truncated to steps. 720 points at 100 percent are 2539 steps.
inline int32_t previewPointsToSteps(float points, int32_t scale, int32_t stepSize) {
  float scaled = static_cast<float>(points * scaleFactor(scale));
  return pointsToSteps(scaled, stepSize);
}

// The object-in-area test's untruncated steps: points to millimetres, to
// steps without truncation, then scaled.
inline double scaledExactSteps(double points, int32_t scale, int32_t stepSize) {
  return mmToStepsExact(points * kMmPerPoint, stepSize) * scaleFactor(scale);
}

// Added to an offset before it becomes the origin's steps, so that an offset
// typed as a whole number of steps is not lost to the truncation.
inline constexpr double kOriginNudgeMM = 0.01;

// Plotter steps already in steps scaled by Scale / 100, in exact integer
// arithmetic truncated toward zero (what the plotter does with the "&" line).
inline int32_t scaleSteps(int32_t steps, int32_t scale) {
  int64_t product = static_cast<int64_t>(steps) * scale / 100;
  return product > INT32_MAX ? INT32_MAX : product < INT32_MIN ? INT32_MIN : static_cast<int32_t>(product);
}

// ---- Preview pixels -----------------------------------------------------------

// Pixels per step: the smaller of (w - 1) / ew and (h - 1) / eh, in double.
inline double fitScaleOf(int32_t width, int32_t height, int64_t extentX, int64_t extentY) {
  double x = static_cast<double>(width - 1) / static_cast<double>(extentX);
  double y = static_cast<double>(height - 1) / static_cast<double>(extentY);
  return x < y ? x : y;
}

// A step to a pixel: x times the fit, truncated; y counted from the view's
// bottom row (viewHeight - 1 minus the truncated product). Saturated, so a
// far-off point stays a far-off pixel instead of wrapping.
inline int32_t stepToPixelX(int64_t steps, double fitScale) {
  return truncToInt32(static_cast<double>(steps) * fitScale);
}
inline int32_t stepToPixelY(int64_t steps, double fitScale, int32_t viewHeight) {
  int64_t y = static_cast<int64_t>(viewHeight) - 1 - truncToInt32(static_cast<double>(steps) * fitScale);
  return y > INT32_MAX ? INT32_MAX : y < INT32_MIN ? INT32_MIN : static_cast<int32_t>(y);
}
