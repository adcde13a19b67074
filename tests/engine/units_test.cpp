// Plotter steps and unit conversions: the step table, truncation against
// rounding up, the short point factor, and where a float length loses a step.
// Expected values were worked out apart from the code.
#include "engine/units.h"

#include <gtest/gtest.h>

namespace {

// Lengths to steps: truncation for positions, rounding up for extents.
TEST(PlotterUnits, LengthsBecomeWholeSteps) {
  struct Row {
    const char* name;
    double mm;
    int32_t stepSize;
    int32_t steps;  // mmToSteps
    double exact;   // mmToStepsExact
    int32_t upSteps;
  };
  static const Row rows[] = {
      {"10 mm at 100 um", 10.0, 0, 100, 100.0, 100},
      {"0.05 mm at 100 um truncates to nothing", 0.05, 0, 0, 0.5, 1},
      {"0.05 mm at 10 um", 0.05, 3, 5, 5.0, 5},
      {"10.01 mm rounds up to 101", 10.01, 0, 100, 100.1, 101},
      {"1 mm at 50 um", 1.0, 1, 20, 20.0, 20},
      {"1 mm at 25 um", 1.0, 2, 40, 40.0, 40},
      {"2.01 mm at 10 um lies a hair below 201", 2.01, 3, 200, 200.99999999999997, 201},
      {"negative lengths truncate toward zero", -0.05, 0, 0, -0.5, 0},
      {"-10.01 mm", -10.01, 0, -100, -100.1, -99},
      {"a step index beyond the table takes 100 um", 10.0, 7, 100, 100.0, 100},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    EXPECT_EQ(mmToSteps(row.mm, row.stepSize), row.steps);
    EXPECT_DOUBLE_EQ(mmToStepsExact(row.mm, row.stepSize), row.exact);
    EXPECT_EQ(up(row.mm, row.stepSize), row.upSteps);
  }
}

// 0.3527777777 lies just below 25.4 / 72, and the conversion truncates.
TEST(PlotterUnits, PointsUseTheShortFactor) {
  EXPECT_EQ(pointsToSteps(72.0, 0), 253);
  EXPECT_EQ(pointsToSteps(720.0, 0), 2539);
  EXPECT_EQ(pointsToSteps(360.0, 0), 1269);
  EXPECT_EQ(pointsToSteps(72.0, 3), 2539);
  EXPECT_LT(pointsToMM(72.0), 25.4);
}

// A length held as a float widens to a value below its decimal and can lose a
// whole step where the double keeps it.
TEST(PlotterUnits, FloatLengthsLoseAStepWhereDoublesDoNot) {
  struct Row {
    const char* name;
    double mm;
    int32_t fromDouble;
    int32_t fromFloat;
  };
  static const Row rows[] = {
      {"0.29 mm", 0.29, 29, 28},
      {"0.57 mm", 0.57, 57, 56},
      {"1.13 mm", 1.13, 113, 112},
      {"4.35 mm", 4.35, 435, 434},
      {"0.3 mm widens above and keeps its step", 0.3, 30, 30},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    EXPECT_EQ(mmToSteps(row.mm, 3), row.fromDouble);
    EXPECT_EQ(mmToSteps(static_cast<float>(row.mm), 3), row.fromFloat);
  }
}

TEST(PlotterUnits, StepSizeInPointsIsSinglePrecision) {
  struct Row {
    int32_t stepSize;
    float points;
  };
  // Each the float nearest to micrometres / 1000 / 0.3527777777.
  static const Row rows[] = {
      {0, 0.28346458077430725f}, {1, 0.14173229038715363f}, {2, 0.07086614519357681f}, {3, 0.028346456587314606f}};
  for (const Row& row : rows) {
    SCOPED_TRACE(row.stepSize);
    EXPECT_EQ(stepSizeInPoints(row.stepSize), row.points);
  }
  EXPECT_NEAR(stepSizeInPoints(0), 0.283465, 1e-6);
  EXPECT_NEAR(stepSizeInPoints(3), 0.0283465, 1e-7);
}

TEST(PlotterUnits, TruncationSaturatesInsteadOfOverflowing) {
  EXPECT_EQ(truncToInt32(2.9), 2);
  EXPECT_EQ(truncToInt32(-2.9), -2);
  EXPECT_EQ(truncToInt32(1e12), INT32_MAX);
  EXPECT_EQ(truncToInt32(-1e12), INT32_MIN);
  EXPECT_EQ(truncToInt32(std::nan("")), 0);
}

}  // namespace
