// Cubic Bézier segments as the engine cuts them: how finely a segment is
// sampled (one step per tenth of a point of its largest offset, no adaptive
// subdivision), its bounds by sampling, the point at a step, and the split of a
// segment where it meets a point on a tile's border. A segment costs in
// proportion to its size: n samples for the bounds, at most 10n + 1 for a split.
// Points are document points (y up) unless a name says tenths of a point.
#pragma once

#include <cstdint>

struct BzPoint {
  float x, y;  // points, or tenths of a point where said; y grows upwards
};

// A straight segment has p1 == p0 and p2 == p3 (exact equality) and stands for
// the line p0-p3; every line the engine makes itself has this form.
struct BzSegment {
  BzPoint p0;  // start
  BzPoint p1;  // first control point
  BzPoint p2;  // second control point
  BzPoint p3;  // end
};

// The engine's rectangles; top is the larger y.
struct FloatRect {
  float top, left, bottom, right;
};

// The tile a split looks for its edge point on, as the tile clipper lays it out.
struct BzSplitTile {
  FloatRect rect;                          // the tile, points
  float left10, right10, bottom10, top10;  // rect's edges times 10, tenths
  int32_t weedBorder;                      // 0: a split point is put exactly on its edge
};

BzSplitTile makeSplitTile(const FloatRect& rect, int32_t weedBorder);

inline bool isStraightBz(const BzSegment& segment) {
  return segment.p0.x == segment.p1.x && segment.p0.y == segment.p1.y && segment.p2.x == segment.p3.x &&
         segment.p2.y == segment.p3.y;
}

// The point at parameter t, in points.
BzPoint bzPointAt(const BzSegment& segment, double t);

// Sampling steps n (0 or more): 1 for a straight segment, else the largest
// offset of a control or end point from the start in tenths, each axis taken
// from the candidate whose truncated offset is strictly largest (p3, p2, p1).
// 0 for a null segment.
int32_t getBzDivideCount(const BzSegment* segment);

// 1 with the bounds: the rectangle of p0 and p3 for a straight segment, else
// the samples 1..n and p0. 0 (bounds unchanged) for a null argument.
int getBzBounds(const BzSegment* segment, FloatRect* bounds);

// 1 with the point at step i of n, in tenths; step 0 of 0 is the start point.
// 0 (point unchanged) for a null argument, i < 0 or i > n.
int getBzDividedPoint(const BzSegment* segment, int32_t n, int32_t i, BzPoint* point);

// Splits a segment of n steps where it meets edgePoint (tenths, on a side of
// the tile). For n == 1 the parts are straight lines through the edge point.
// Otherwise the curve is searched (getBzNextDividedPoint) with skipStart, and
// once more with it off when that fails. 1 with the parts (points; before and
// after may be null) and splitPoint (tenths); 0 leaves every output unchanged.
int divideBzAtPoint(const BzSegment* segment, int32_t n, BzPoint edgePoint, int skipStart,
                    const BzSplitTile* tile, BzSegment* before, BzSegment* after, BzPoint* splitPoint);

// The curve search of a split: scans 10n + 1 samples for the run that lies on
// the edge point's side within the tile's extent (a run at the start is passed
// over while skipStart is on) and splits in the run's middle. 0 silently when
// the point is on no side of the tile; 0 with the trace line
// "getBzNextDividedPoint : Can not Trace \n" when no run is found.
int getBzNextDividedPoint(const BzSegment* segment, int32_t n, BzPoint edgePoint, int skipStart,
                          const BzSplitTile* tile, BzSegment* before, BzSegment* after, BzPoint* splitPoint);
