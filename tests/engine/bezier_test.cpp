// Sampling and splitting of single segments: step counts at the truncation
// edges, sampled bounds against dense sampling, and splits at a tile's edge
// with and without the weed border, at the curve's ends and when they fail.
#include "engine/bezier.h"

#include <gtest/gtest.h>

#include <cmath>

#include "cut_set_builder.h"

namespace {

// The trace line a split search writes when one of its tries finds no run of samples on the edge's
// column; the tests count it to learn how many tries failed.
constexpr const char* kCannotTrace = "getBzNextDividedPoint : Can not Trace \n";

// Points go in order: start, first control, second control, end.
BzSegment seg(BzPoint p0, BzPoint p1, BzPoint p2, BzPoint p3) { return BzSegment{p0, p1, p2, p3}; }

// The rows pin down the rule: a straight line, even one of no length, is 1 step. Otherwise the
// end's offset from p0 counts, in tenths truncated. A control point replaces it only when its
// offset in whole points is larger than the one that holds. For example, with offsets 2.9, 2.5 and
// 1.5, p2 (2) beats the end (1) but p1 (2) does not beat p2, so the count is 25.
TEST(BezierSampling, StepCountIsTheLargestOffsetInTenths) {
  struct Row {
    const char* name;
    BzSegment segment;
    int32_t steps;
  };
  // Sizes count, not signs, and the larger axis decides. From (10,10), the end at y 7.65 is 2.35
  // away, which is 23 tenths and beats the controls' whole 1.
  static const Row rows[] = {
      {"straight line", lineSeg(0, 0, 100, 50), 1},
      {"straight line of no length", lineSeg(5, 5, 5, 5), 1},
      {"p1 on p0 with p2 off p3 is a curve", seg({0, 0}, {0, 0}, {3, 2}, {5, 0}), 50},
      {"offsets below a tenth give no step", seg({0, 0}, {0.05f, 0.02f}, {0.09f, 0.01f}, {0.08f, 0}), 0},
      {"controls of the same whole points do not replace the end", seg({0, 0}, {0.9f, 0}, {0.9f, 0}, {0.5f, 0}), 5},
      {"a small curve can have one step", seg({0, 0}, {0.9f, 0.5f}, {0.6f, 0.5f}, {0.15f, 0}), 1},
      {"p1 replaces the end when its whole points are larger", seg({0, 0}, {2.1f, 0}, {1.9f, 0}, {1.5f, 0}), 21},
      {"p1 must beat p2 once p2 has won", seg({0, 0}, {2.9f, 0}, {2.5f, 0}, {1.5f, 0}), 25},
      {"0.7 point is seven tenths", seg({0, 0}, {0.2f, 0}, {0.5f, 0}, {0.7f, 0}), 7},
      {"offsets count by size", seg({10, 10}, {10, 11}, {10, 9}, {10, 7.65f}), 23},
      {"the larger axis decides", seg({0, 0}, {1, 5}, {2, 8}, {3, 4}), 80},
  };
  for (const Row& row : rows) {
    // Names the failing row in the report.
    SCOPED_TRACE(row.name);
    EXPECT_EQ(getBzDivideCount(&row.segment), row.steps);
  }
  // A null segment has no steps.
  EXPECT_EQ(getBzDivideCount(nullptr), 0);
}

// A line takes its two ends as its bounds. A curve of no step takes only p0, so its end is never
// sampled.
TEST(BezierSampling, StraightAndStepLessBoundsAreNotSampled) {
  struct Row {
    const char* name;
    BzSegment segment;
    FloatRect bounds;
  };
  // FloatRect is top, left, bottom, right, with top the largest y. The line between (1,2) and
  // (30,40) gives {40, 1, 2, 30} in either direction.
  static const Row rows[] = {
      {"line up and right", lineSeg(1, 2, 30, 40), {40, 1, 2, 30}},
      {"line down and left", lineSeg(30, 40, 1, 2), {40, 1, 2, 30}},
      {"curve of no step keeps to p0", seg({5, 5}, {5.05f, 5.09f}, {5.02f, 5.01f}, {5.08f, 5}), {5, 5, 5, 5}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    FloatRect bounds{};
    ASSERT_EQ(getBzBounds(&row.segment, &bounds), 1);
    EXPECT_EQ(bounds.top, row.bounds.top);
    EXPECT_EQ(bounds.left, row.bounds.left);
    EXPECT_EQ(bounds.bottom, row.bounds.bottom);
    EXPECT_EQ(bounds.right, row.bounds.right);
  }
  // A null segment fails and leaves the rectangle as it was.
  FloatRect untouched{1, 2, 3, 4};
  EXPECT_EQ(getBzBounds(nullptr, &untouched), 0);
  EXPECT_EQ(untouched.right, 4);
}

// The sampled bounds lie on the curve (never outside its dense hull) and miss
// an extremum by far less than a hundredth of a point.
TEST(BezierSampling, CurveBoundsAgreeWithDenseSampling) {
  struct Row {
    const char* name;
    BzSegment segment;
  };
  static const Row rows[] = {
      {"arch", seg({0, 0}, {10, 40}, {30, 40}, {40, 0})},
      {"s-bend", seg({0, 0}, {50, 30}, {-10, 60}, {40, 80})},
      {"loop", seg({0, 0}, {60, 60}, {-20, 60}, {40, 0})},
      {"small hump", seg({100, 100}, {100.5f, 101.5f}, {101.5f, 101.5f}, {102, 100})},
      {"p1 on p0", seg({-20, -20}, {-20, -20}, {30, 70}, {60, -5})},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    FloatRect bounds{};
    ASSERT_EQ(getBzBounds(&row.segment, &bounds), 1);
    // The dense box starts as the single point p0 and grows over 100001 evenly spaced parameters
    // from 0 to 1.
    FloatRect dense{row.segment.p0.y, row.segment.p0.x, row.segment.p0.y, row.segment.p0.x};
    for (int i = 0; i <= 100000; ++i) {
      BzPoint p = bzPointAt(row.segment, i / 100000.0);
      dense = FloatRect{std::max(dense.top, p.y), std::min(dense.left, p.x), std::min(dense.bottom, p.y),
                        std::max(dense.right, p.x)};
    }
    const float onCurve = 1e-4f;  // our samples are curve points too, up to float rounding
    EXPECT_LE(bounds.top, dense.top + onCurve);
    EXPECT_GE(bounds.left, dense.left - onCurve);
    EXPECT_GE(bounds.bottom, dense.bottom - onCurve);
    EXPECT_LE(bounds.right, dense.right + onCurve);
    // A hundredth of a point is the most an extremum may be missed by.
    const float missed = 0.01f;
    EXPECT_GE(bounds.top, dense.top - missed);
    EXPECT_LE(bounds.left, dense.left + missed);
    EXPECT_LE(bounds.bottom, dense.bottom + missed);
    EXPECT_GE(bounds.right, dense.right - missed);
    // Both ends are samples.
    EXPECT_TRUE(bounds.left <= row.segment.p3.x && row.segment.p3.x <= bounds.right);
    EXPECT_TRUE(bounds.bottom <= row.segment.p3.y && row.segment.p3.y <= bounds.top);
  }
}

// Points come back in tenths. p0 (1.5, 2.25) is step 0 at (15, 22.5), and p3 (40.75, -3.5) is step
// n at (407.5, -35).
TEST(BezierSampling, DividedPointsRunFromStartToEndInTenths) {
  BzSegment curve = seg({1.5f, 2.25f}, {10, 40}, {30, 40}, {40.75f, -3.5f});
  int32_t n = getBzDivideCount(&curve);
  ASSERT_GT(n, 1);
  struct Row {
    const char* name;
    int32_t n, i;
    int answer;
    BzPoint point;
  };
  const Row rows[] = {
      {"step 0 is the start", n, 0, 1, {15, 22.5f}},
      {"step n is the end", n, n, 1, {407.5f, -35}},
      {"step 0 of 0 is the start", 0, 0, 1, {15, 22.5f}},
      {"negative step", n, -1, 0, {-7, -7}},
      {"step beyond n", n, n + 1, 0, {-7, -7}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    // The sentinel shows that a refused step leaves the output untouched.
    BzPoint point{-7, -7};
    EXPECT_EQ(getBzDividedPoint(&curve, row.n, row.i, &point), row.answer);
    EXPECT_EQ(point.x, row.point.x);
    EXPECT_EQ(point.y, row.point.y);
  }
  BzPoint point{};
  // A null segment is refused.
  EXPECT_EQ(getBzDividedPoint(nullptr, 1, 0, &point), 0);
}

// Tile: 0..100 points both ways, 0..1000 tenths.
const FloatRect kTile{100, 0, 0, 100};

// The parts of a split are the two halves of the curve at one parameter t
// (recovered from the first control point of the part before). A snapped
// split moves the joint by up to a tenth of a point, hence the tolerance.
void expectHalvesOfTheCurve(const BzSegment& s, const BzSegment& before, const BzSegment& after,
                            double tolerance) {
  // Only the start points are compared; the other points are zeroed on both sides.
  EXPECT_TRUE(sameSegment(BzSegment{before.p0, {}, {}, {}}, BzSegment{s.p0, {}, {}, {}}));
  EXPECT_EQ(after.p3.x, s.p3.x);
  EXPECT_EQ(after.p3.y, s.p3.y);
  // t is read off the axis along which p1 moves most from p0, so the division is by the larger
  // difference.
  bool byX = std::fabs(s.p1.x - s.p0.x) >= std::fabs(s.p1.y - s.p0.y);
  // In a split at t, the first part's first control lies a fraction t of the way from p0 to p1, so
  // t = (before.p1 - p0) / (p1 - p0).
  double t = byX ? (static_cast<double>(before.p1.x) - s.p0.x) / (static_cast<double>(s.p1.x) - s.p0.x)
                 : (static_cast<double>(before.p1.y) - s.p0.y) / (static_cast<double>(s.p1.y) - s.p0.y);
  ASSERT_GT(t, 0.0);
  ASSERT_LT(t, 1.0);
  // At parameter u, the first part is the curve at t·u and the second part is the curve at t + (1
  // - t)·u. Three interior samples check both parts.
  for (double u : {0.25, 0.5, 0.75}) {
    BzPoint onBefore = bzPointAt(before, u);
    BzPoint onAfter = bzPointAt(after, u);
    BzPoint expectBefore = bzPointAt(s, t * u);
    BzPoint expectAfter = bzPointAt(s, t + (1 - t) * u);
    EXPECT_NEAR(onBefore.x, expectBefore.x, tolerance);
    EXPECT_NEAR(onBefore.y, expectBefore.y, tolerance);
    EXPECT_NEAR(onAfter.x, expectAfter.x, tolerance);
    EXPECT_NEAR(onAfter.y, expectAfter.y, tolerance);
  }
}

// With one step the split does not follow the curve. Both parts are straight lines meeting at the
// edge point, here (100, 50.3) points, given as (1000, 503) tenths.
TEST_F(EngineTest, OneStepSplitsAreStraightThroughTheEdgePoint) {
  struct Row {
    const char* name;
    BzSegment segment;
  };
  static const Row rows[] = {
      {"straight line", lineSeg(50, 50, 150, 50)},
      {"curve of one step loses its bulge", seg({99.9f, 50}, {100.8f, 50.5f}, {100.5f, 50.5f}, {100.05f, 50})},
  };
  // No weed border here.
  BzSplitTile tile = makeSplitTile(kTile, 0);
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    BzSegment before{}, after{};
    BzPoint split{};
    BzPoint edge{1000, 503};
    ASSERT_EQ(divideBzAtPoint(&row.segment, 1, edge, 1, &tile, &before, &after, &split), 1);
    EXPECT_TRUE(sameSegment(before, lineSeg(row.segment.p0.x, row.segment.p0.y, 100, 50.3f)));
    EXPECT_TRUE(sameSegment(after, lineSeg(100, 50.3f, row.segment.p3.x, row.segment.p3.y)));
    EXPECT_EQ(split.x, edge.x);
    EXPECT_EQ(split.y, edge.y);
  }
}

// A curve across an edge is split inside the run of samples on the edge's
// column; without a weed border the split sits exactly on the edge.
TEST_F(EngineTest, CurveSplitsAtTheEdgeSnappedOnlyWithoutWeedBorder) {
  struct Row {
    const char* name;
    BzSegment segment;
    BzPoint edge;       // tenths
    bool acrossX;       // the edge is a left/right side
    int32_t weedBorder;
  };
  static const Row rows[] = {
      {"right side, snapped", seg({50, 50}, {80, 90}, {120, 90}, {150, 50}), {1000, 800}, true, 0},
      {"right side, weed border", seg({50, 50}, {80, 90}, {120, 90}, {150, 50}), {1000, 800}, true, 1},
      {"top side, snapped", seg({50, 50}, {60, 120}, {70, 120}, {80, 150}), {650, 1000}, false, 0},
      {"top side, weed border", seg({50, 50}, {60, 120}, {70, 120}, {80, 150}), {650, 1000}, false, 1},
      {"left side from outside, snapped", seg({-30, 20}, {-10, 30}, {10, 30}, {30, 20}), {0, 280}, true, 0},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    // The second argument is the weed border; 0 puts the split exactly on the edge.
    BzSplitTile tile = makeSplitTile(kTile, row.weedBorder);
    int32_t n = getBzDivideCount(&row.segment);
    BzSegment before{}, after{};
    BzPoint split{};
    ASSERT_EQ(divideBzAtPoint(&row.segment, n, row.edge, 1, &tile, &before, &after, &split), 1);
    float across = row.acrossX ? split.x : split.y;
    float edgeAcross = row.acrossX ? row.edge.x : row.edge.y;
    // Either way the split falls in the edge's tenth column.
    EXPECT_EQ(std::trunc(across), std::trunc(edgeAcross));
    if (row.weedBorder == 0) {
      EXPECT_EQ(across, edgeAcross);
      // Snapped, the joint is the edge in points, a tenth of its value in tenths.
      EXPECT_EQ(row.acrossX ? before.p3.x : before.p3.y, edgeAcross / 10);
      EXPECT_EQ(row.acrossX ? after.p0.x : after.p0.y, edgeAcross / 10);
    } else {
      // With a weed border the split is the joint itself, scaled to tenths.
      EXPECT_EQ(split.x, before.p3.x * 10);
      EXPECT_EQ(split.y, before.p3.y * 10);
    }
    EXPECT_TRUE(sameSegment(BzSegment{before.p3, {}, {}, {}}, BzSegment{after.p0, {}, {}, {}}));
    // A snapped joint is moved off the curve by up to a tenth of a point, so its halves match more
    // loosely.
    expectHalvesOfTheCurve(row.segment, before, after, row.weedBorder == 0 ? 0.06 : 2e-3);
  }
  // No try failed in any row.
  EXPECT_EQ(traceCount(kCannotTrace), 0);
}

// The exact split of two curves, worked out apart from this code: the run of
// samples on the edge's column is 10 long (steps 5000..5009 and 3298..3307 of
// 10000), and the split takes its middle rounded down (5004, 3302).
TEST_F(EngineTest, SplitIsAtTheMiddleOfTheRunRoundedDown) {
  struct Row {
    const char* name;
    BzSegment segment;
    BzPoint edge;
    BzPoint split;  // tenths
    BzPoint joint;  // points: end of the part before, start of the part after
  };
  static const Row rows[] = {
      {"right side", seg({50, 50}, {80, 90}, {120, 90}, {150, 50}), {1000, 800},
       {1000.4199829101562f, 799.999755859375f}, {100.04199981689453f, 79.9999771118164f}},
      {"top side", seg({50, 50}, {60, 120}, {70, 120}, {80, 150}), {650, 1000},
       {599.0599975585938f, 1000.455078125f}, {59.90599822998047f, 100.0455093383789f}},
  };
  // With a weed border the split is not snapped. 1000.42 is past the edge's 1000 but still in its
  // column, and the joint is that value over ten.
  BzSplitTile tile = makeSplitTile(kTile, 1);
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    BzSegment before{}, after{};
    BzPoint split{};
    ASSERT_EQ(divideBzAtPoint(&row.segment, 1000, row.edge, 1, &tile, &before, &after, &split), 1);
    EXPECT_EQ(split.x, row.split.x);
    EXPECT_EQ(split.y, row.split.y);
    EXPECT_EQ(before.p3.x, row.joint.x);
    EXPECT_EQ(before.p3.y, row.joint.y);
    EXPECT_EQ(after.p0.x, row.joint.x);
    EXPECT_EQ(after.p0.y, row.joint.y);
  }
}

TEST_F(EngineTest, SplitSearchAtTheCurvesEnds) {
  BzSplitTile tile = makeSplitTile(kTile, 1);
  {
    SCOPED_TRACE("starting on the edge and leaving: the second try splits in the starting run");
    BzSegment s = seg({100, 50}, {130, 60}, {160, 60}, {190, 50});
    BzSegment before{}, after{};
    BzPoint split{};
    ASSERT_EQ(divideBzAtPoint(&s, getBzDivideCount(&s), {1000, 500}, 1, &tile, &before, &after, &split), 1);
    // One trace: the first try failed before the second one split.
    EXPECT_EQ(traceCount(kCannotTrace), 1);
    EXPECT_EQ(std::trunc(split.x), 1000);
    // The split stays within a tenth of the edge point's height.
    EXPECT_NEAR(split.y, 500, 1);
  }
  // Clears the count so the next cases start from zero.
  winstub::clearTrace();
  {
    SCOPED_TRACE("starting on the edge and coming back: the start run is passed over");
    // From the edge at x 100 the curve turns back into the tile and crosses the edge again. It is
    // split there, above 65 points, rather than at its start.
    BzSegment s = seg({100, 50}, {40, 60}, {40, 80}, {160, 90});
    BzSegment before{}, after{};
    BzPoint split{};
    ASSERT_EQ(divideBzAtPoint(&s, getBzDivideCount(&s), {1000, 500}, 1, &tile, &before, &after, &split), 1);
    EXPECT_EQ(traceCount(kCannotTrace), 0);
    EXPECT_EQ(std::trunc(split.x), 1000);
    EXPECT_GT(split.y, 650);
    expectHalvesOfTheCurve(s, before, after, 2e-3);
  }
  {
    SCOPED_TRACE("meeting the edge only at the end: split inside the final run, before the end");
    // The end at x 100.05 points is 1000.5 tenths, inside the edge's column 1000.
    BzSegment s = seg({50, 50}, {80, 60}, {95, 60}, {100.05f, 50});
    BzSegment before{}, after{};
    BzPoint split{};
    ASSERT_EQ(divideBzAtPoint(&s, getBzDivideCount(&s), {1000, 500}, 1, &tile, &before, &after, &split), 1);
    EXPECT_EQ(std::trunc(split.x), 1000);
    EXPECT_GT(split.y, 500);  // the curve ends at y 50 coming down: an earlier sample is higher
    // The part before is not the whole curve, so the split is not at the end.
    EXPECT_FALSE(sameSegment(before, s));
  }
  EXPECT_EQ(traceCount(kCannotTrace), 0);
}

TEST_F(EngineTest, SplitFailuresLeaveTheOutputsAlone) {
  struct Row {
    const char* name;
    BzSegment segment;
    BzPoint edge;
    int traces;  // both tries trace when the curve misses the edge
  };
  // An edge point on no side is refused with no trace. The second curve crosses x 100 only above
  // the tile's top of 100, so both tries fail.
  static const Row rows[] = {
      {"edge point on no side of the tile", seg({50, 50}, {80, 90}, {120, 90}, {150, 50}), {555, 555}, 0},
      {"curve crosses the side outside the tile", seg({50, 150}, {80, 190}, {120, 190}, {150, 150}), {1000, 500},
       2},
  };
  BzSplitTile tile = makeSplitTile(kTile, 0);
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    // Cleared per row so each count is that row's own.
    winstub::clearTrace();
    // The outputs start as known values, which a failed split must leave as they are.
    BzSegment before = lineSeg(1, 2, 3, 4), after = before;
    BzPoint split{-1, -1};
    EXPECT_EQ(divideBzAtPoint(&row.segment, getBzDivideCount(&row.segment), row.edge, 1, &tile, &before, &after,
                              &split),
              0);
    EXPECT_EQ(traceCount(kCannotTrace), row.traces);
    EXPECT_TRUE(sameSegment(before, lineSeg(1, 2, 3, 4)));
    EXPECT_TRUE(sameSegment(after, lineSeg(1, 2, 3, 4)));
    EXPECT_EQ(split.x, -1);
  }
}

}  // namespace
