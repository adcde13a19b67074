// The placement of a plot in steps: extents truncated and rounded up, the
// copy-fit test in 64 bits, the valid area placed for every rotation, the
// object-in-area test, and the two integer rectangle helpers.
#include <gtest/gtest.h>

#include <climits>
#include <functional>

#include "tests/engine_stream/stream_support.h"

namespace stream_test {
namespace {

// Read as top 380, left 10, bottom 20, right 730, as every FloatRect here is: 730 - 10 = 720 wide
// and 380 - 20 = 360 high.
constexpr FloatRect kArea{380, 10, 20, 730};  // 720 x 360 points from (10, 20)

SetBuilder squareScene() { return SetBuilder().square("sq", 0, 92, 30, 72); }

using Change = std::function<void(CutSettings&)>;

// The margin between copies is left as initSettings set it; the expected pitches below show it as
// 100 steps, for example 2539 + 100 = 2639.
void copies(CutSettings& s, int32_t x, int32_t y) {
  s.MatrixCopy = 1;
  s.Num_Copy_X = x;
  s.lNum_Copy_Y = y;
}

// Offsets are in millimetres at ten steps each, so offset(s, 10, 5) moves the artwork 100 steps
// right and 50 steps up.
void offset(CutSettings& s, double x, double y) {
  s.Offset = 1;
  s.OffsetX_mm = x;
  s.OffsetY_mm = y;
}

TEST_F(StreamTest, GeometryTruncatesExtentsRoundsEdgesUpAndRefusesCopiesThatDoNotFit) {
  struct Row {
    const char* name;
    FloatRect area;
    Change change;
    // What computeOutputGeometry returns: 1 when the placement is accepted, 0 when the copies are
    // refused.
    int answer;
    OutputGeometry expected;  // copyRow, copyCol, originX, originY are always 0 here
  };
  // The copy rows check that offset + (count - 1) * pitch + extent fits the valid area of 10000 x
  // 6000 steps. For 3 x 2 copies with a 100-step offset, 100 + 2 * 2639 + 2539 = 7917 across,
  // which feedBase records.
  const Row rows[] = {
      {"720 x 360 points: 253 steps per 72 points, not 254", kArea, [](CutSettings&) {}, 1,
       {2539, 1269, 2540, 1270, 0, 0, 2540, 1270, 0, 0, 1, 1, 0, 0, 0, 0, 0}},
      {"half size", kArea, [](CutSettings& s) { s.Scale = 50; }, 1,
       {1269, 634, 1270, 635, 0, 0, 1270, 635, 0, 0, 1, 1, 0, 0, 0, 0, 0}},
      {"from the document origin", kArea, [](CutSettings& s) { s.UseDocumentOrg = 1; }, 1,
       {2575, 1340, 2576, 1341, 0, 0, 2576, 1341, 0, 0, 1, 1, 0, 0, 0, 0, 0}},
      {"two copies filling the valid area exactly", FloatRect{100, 0, 0, 1133.9f},
       [](CutSettings& s) {
         // A 200 mm margin gives a pitch of 4000 + 2000 = 6000, so two copies span 6000 + 4000 =
         // 10000 steps, exactly the valid area's width.
         copies(s, 2, 1);
         s.CopyOffset_X_mm = 200;
       },
       1, {4000, 352, 4001, 353, 0, 0, 4001, 353, 6000, 452, 2, 1, 0, 0, 0, 0, 10000}},
      {"one step more does not fit", FloatRect{100, 0, 0, 1133.9f},
       [](CutSettings& s) {
         // 200.1 mm adds one step: 6001 + 4000 = 10001 passes the area. A refused row falls back
         // to one copy each way, with zero pitches and a zero feedBase.
         copies(s, 2, 1);
         s.CopyOffset_X_mm = 200.1;
       },
       0, {4000, 352, 4001, 353, 0, 0, 4001, 353, 0, 0, 1, 1, 0, 0, 0, 0, 0}},
      {"copies whose total wraps 32 bits into a fit are refused", FloatRect{10, 0, 0, 0.3f},
       [](CutSettings& s) {
         // With StepSize 3 and 4296 copies at a 10000 mm margin, the true total passes 32 bits.
         // The call must refuse it rather than accept a wrapped sum that happens to look small.
         s.StepSize = 3;
         copies(s, 4296, 1);
         s.CopyOffset_X_mm = 10000;
       },
       0, {10, 352, 11, 353, 0, 0, 11, 353, 0, 0, 1, 1, 0, 0, 0, 0, 0}},
      {"a quarter turn exchanges width and height for the copies", kArea,
       [](CutSettings& s) {
         // Turned, the pitches take the height across and the width down: 1269 + 100 = 1369 and
         // 2539 + 100 = 2639. feedBase becomes 2 * 1369 + 1269 = 4007.
         copies(s, 3, 2);
         s.Rotate = 1;
       },
       1, {2539, 1269, 2540, 1270, 0, 0, 2540, 1270, 1369, 2639, 3, 2, 0, 0, 0, 0, 4007}},
      {"the offset counts in the total", kArea,
       [](CutSettings& s) {
         copies(s, 3, 2);
         offset(s, 10, 5);
       },
       1, {2539, 1269, 2540, 1270, 0, 0, 2540, 1270, 2639, 1369, 3, 2, 0, 0, 0, 0, 7917}},
      {"the offset can push the copies out", kArea,
       [](CutSettings& s) {
         // 337 mm is 3370 steps, and 3370 + 1369 + 1269 = 6008 passes the 6000-step height, so the
         // copies are refused.
         copies(s, 3, 2);
         offset(s, 10, 337);
       },
       0, {2539, 1269, 2540, 1270, 0, 0, 2540, 1270, 0, 0, 1, 1, 0, 0, 0, 0, 0}},
      {"from the document origin the artwork's own corner comes off", kArea,
       [](CutSettings& s) {
         // The extents grow to 2575 x 1340, which is 730 and 380 points from the origin. feedBase
         // is 2 * 2675 + 2575 - 35 = 7890, because the 35 steps of the corner at x 10 are taken
         // off.
         copies(s, 3, 2);
         s.UseDocumentOrg = 1;
       },
       1, {2575, 1340, 2576, 1341, 0, 0, 2576, 1341, 2675, 1440, 3, 2, 0, 0, 0, 0, 7890}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    // Settings and scene are rebuilt for each row, so no row sees another row's changes.
    initSettings(&settings_);
    row.change(settings_);
    Scene scene(squareScene(), row.area);
    *outputGeometry() = OutputGeometry{-1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1};
    EXPECT_EQ(computeOutputGeometry(&settings_), row.answer);
    const OutputGeometry& g = *outputGeometry();
    const OutputGeometry& e = row.expected;
    // The fields are compared as one vector so that a failure prints all of them together.
    EXPECT_EQ((std::vector<int32_t>{g.artW, g.artH, g.extWUp, g.extHUp, g.winLeft, g.winBottom, g.winRight, g.winTop}),
              (std::vector<int32_t>{e.artW, e.artH, e.extWUp, e.extHUp, e.winLeft, e.winBottom, e.winRight, e.winTop}));
    // copyRow, copyCol, originX and originY are compared against literal zeros in every row.
    EXPECT_EQ((std::vector<int32_t>{g.copyPitchX, g.copyPitchY, g.copyCountX, g.copyCountY, g.copyRow, g.copyCol,
                                    g.originX, g.originY, g.feedBase}),
              (std::vector<int32_t>{e.copyPitchX, e.copyPitchY, e.copyCountX, e.copyCountY, 0, 0, 0, 0, e.feedBase}));
  }
}

// The area is expressed relative to the placed artwork. An offset of 100 x 50 steps shifts the
// unturned area from {0, 6000, 10000, 0} to {-100, 5950, 9900, -50}.
TEST_F(StreamTest, ValidAreaIsPlacedForEachRotationAndOffset) {
  struct Row {
    const char* name;
    Change change;
    StepRect expected;  // left, top, right, bottom
  };
  // The artwork is 2539 x 1269 steps, the valid area 10000 x 6000.
  const Row rows[] = {
      {"unturned, no offset", [](CutSettings&) {}, {0, 6000, 10000, 0}},
      {"unturned", [](CutSettings& s) { offset(s, 10, 5); }, {-100, 5950, 9900, -50}},
      {"a quarter turn",
       [](CutSettings& s) {
         // Turned a quarter, the area is 6000 wide and 10000 high. Left is -50, the y offset; top
         // is 1269 + 100 = 1369; bottom is 1369 - 10000 = -8631.
         offset(s, 10, 5);
         s.Rotate = 1;
       },
       {-50, 1369, 5950, -8631}},
      {"a half turn",
       [](CutSettings& s) {
         // A half turn puts right at 2539 + 100 = 2639 and left at 2639 - 10000 = -7361. Top is
         // 1269 + 50 = 1319.
         offset(s, 10, 5);
         s.Rotate = 2;
       },
       {-7361, 1319, 2639, -4681}},
      {"three quarters",
       [](CutSettings& s) {
         // Three quarters puts right at 2539 + 50 = 2589 and top at 10000 - 100 = 9900.
         offset(s, 10, 5);
         s.Rotate = 3;
       },
       {-3411, 9900, 2589, -100}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    initSettings(&settings_);
    row.change(settings_);
    Scene scene(squareScene(), kArea);
    // getTileRect is called only after the geometry has been computed and accepted.
    ASSERT_EQ(computeOutputGeometry(&settings_), 1);
    StepRect rect{};
    ASSERT_EQ(getTileRect(&settings_, &rect), 1);
    EXPECT_EQ((std::vector<int32_t>{rect.left, rect.top, rect.right, rect.bottom}),
              (std::vector<int32_t>{row.expected.left, row.expected.top, row.expected.right, row.expected.bottom}));
  }
}

TEST_F(StreamTest, ObjectsCountWhenTheirPlacedRectangleReachesPastTheOrigin) {
  struct Row {
    const char* name;
    Change change;
    float left, top, right, bottom;  // document points
    // The copy being tested, written into the geometry after computeOutputGeometry. It steps the
    // object right by that many x pitches.
    int32_t copyRow;
    int answer;
  };
  // Document x 20 is 35 steps into the area, x 92 is 289 steps.
  const Row rows[] = {
      {"inside", [](CutSettings&) {}, 20, 102, 92, 30, 0, 1},
      {"an upright line", [](CutSettings&) {}, 50, 102, 50, 30, 0, 1},
      {"an upright line in a single tile", [](CutSettings& s) { s.Tile = 1; }, 50, 102, 50, 30, 0, 1},
      {"a flat line on the area's bottom edge", [](CutSettings&) {}, 400, 20, 500, 20, 0, 1},
      {"moved wholly left of x 0 by the offset", [](CutSettings& s) { offset(s, -50, 0); }, 20, 102, 92, 30, 0, 0},
      {"moved across x 0", [](CutSettings& s) { offset(s, -20, 0); }, 20, 102, 92, 30, 0, 1},
      {"moved below y 0", [](CutSettings& s) { offset(s, 0, -30); }, 20, 102, 92, 30, 0, 0},
      {"a quarter turn puts the top of the artwork at x 0",
       [](CutSettings& s) {
         // Turned a quarter, x is measured down from the artwork's top. So y 370 lands near x 0
         // and the -1000-step offset pushes it out, while y 102 stays far enough right to remain
         // in.
         s.Rotate = 1;
         offset(s, -100, 0);
       },
       20, 370, 92, 340, 0, 0},
      {"a quarter turn puts the bottom far from x 0",
       [](CutSettings& s) {
         s.Rotate = 1;
         offset(s, -100, 0);
       },
       20, 102, 92, 30, 0, 1},
      {"a matrix copy far left", [](CutSettings& s) {
         // With a -3000-step offset and a pitch of 2639, x 92 lands at 289 + 2639 - 3000 = -72 in
         // copy 1, left of 0. In copy 2 it lands at 2567, inside.
         copies(s, 3, 1);
         offset(s, -300, 0);
       },
       20, 102, 92, 30, 1, 0},
      {"the third copy reaches in", [](CutSettings& s) {
         copies(s, 3, 1);
         offset(s, -300, 0);
       },
       20, 102, 92, 30, 2, 1},
      {"a single tile at half size reaches twice as far", [](CutSettings& s) {
         // At 50 per cent, x 5610 is about 19755 steps from the area's left edge and lands near
         // 9877, inside the 10000-step tile. x 5710 lands past it.
         s.Tile = 1;
         s.Scale = 50;
       },
       5610, 102, 5710, 30, 0, 1},
      {"beyond the tile at half size", [](CutSettings& s) {
         s.Tile = 1;
         s.Scale = 50;
       },
       5710, 102, 5810, 30, 0, 0},
      {"document origin: left of it", [](CutSettings& s) { s.UseDocumentOrg = 1; }, -50, 102, -10, 30, 0, 0},
      {"document origin: right of it", [](CutSettings& s) { s.UseDocumentOrg = 1; }, 5, 102, 10, 30, 0, 1},
  };
  // Zero-width lines and lines lying on an edge count here, unlike rectsIntersect below, which
  // needs a positive shared area.
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    initSettings(&settings_);
    row.change(settings_);
    Scene scene(squareScene(), kArea);
    ASSERT_EQ(computeOutputGeometry(&settings_), 1);
    // Set after computeOutputGeometry, which leaves copyRow at 0.
    outputGeometry()->copyRow = row.copyRow;
    EXPECT_EQ(isObjectInArea(&settings_, row.left, row.top, row.right, row.bottom), row.answer);
  }
}

TEST(StepRects, ScaleInwardKeepsTheWholeStepsInsideForAnySign) {
  struct Row {
    const char* name;
    StepRect source;
    // Each edge is scaled by a / b.
    int32_t a, b;
    int answer;
    StepRect expected;
  };
  const StepRect untouched{11, 22, 33, 44};
  const Row rows[] = {
      {"around 0", {-7, 7, 7, -7}, 100, 30, 1, {-23, 23, 23, -23}},
      {"exact", {10, 20, 30, 5}, 100, 50, 1, {20, 40, 60, 10}},
      {"a step thinner than one", {1, 1, 1, 1}, 1, 3, 1, {1, 0, 0, 1}},
      {"negative divisor", {3, 3, 3, 3}, 1, -2, 1, {-1, -2, -2, -1}},
      {"no divisor", {1, 2, 3, 4}, 100, 0, 0, untouched},
      {"far edges saturate", {INT32_MIN, INT32_MAX, INT32_MAX, INT32_MIN}, 100, 25, 1,
       {INT32_MIN, INT32_MAX, INT32_MAX, INT32_MIN}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    // out starts as untouched so that the zero-divisor row can show the call wrote nothing.
    StepRect out = untouched;
    // Left and bottom round up, right and top round down, by value rather than by which edge is
    // larger. -7 at 100 / 30 is -23.3, which becomes -23 on the left, and 23.3 becomes 23 on the
    // right. {1, 1, 1, 1} at 1 / 3 becomes {1, 0, 0, 1}.
    EXPECT_EQ(scaleRectInward(&out, row.source, row.a, row.b), row.answer);
    EXPECT_EQ((std::vector<int32_t>{out.left, out.top, out.right, out.bottom}),
              (std::vector<int32_t>{row.expected.left, row.expected.top, row.expected.right, row.expected.bottom}));
  }
}

TEST(StepRects, IntersectNeedsAPositiveSharedArea) {
  struct Row {
    const char* name;
    StepRect a, b;
    int answer;
  };
  const Row rows[] = {
      {"overlapping", {0, 10, 10, 0}, {5, 15, 15, 5}, 1},
      {"one inside the other", {0, 10, 10, 0}, {2, 3, 3, 2}, 1},
      {"sharing an edge only", {0, 10, 10, 0}, {10, 10, 20, 0}, 0},
      {"sharing a corner only", {0, 10, 10, 0}, {10, 20, 20, 10}, 0},
      {"zero width inside", {0, 10, 10, 0}, {5, 8, 5, 2}, 0},
      {"zero height inside", {0, 10, 10, 0}, {2, 5, 8, 5}, 0},
      {"apart", {0, 10, 10, 0}, {-20, 10, -10, 0}, 0},
      {"the quadrant", {1, 2, 3, 1}, {0, INT32_MAX, INT32_MAX, 0}, 1},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    EXPECT_EQ(rectsIntersect(row.a, row.b), row.answer);
    // Each pair is checked both ways round, which also holds the call symmetric.
    EXPECT_EQ(rectsIntersect(row.b, row.a), row.answer);
  }
}

}  // namespace
}  // namespace stream_test
