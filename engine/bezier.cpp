// Sampling and splitting of one Bézier segment. The rounding of every value is
// the numeric header's; this file only decides which samples are taken and
// where a split falls. A segment of a few hundred points costs a few thousand
// samples; nothing is cached between calls.
#include "engine/bezier.h"

#include <cmath>

#include "engine/units.h"
#include "platform/win/winstub.h"

namespace {

// Steps along one axis: the offset d of the end point, replaced by a control
// point's offset only when its truncated size is strictly larger; then the
// tenths of d, truncated.
int32_t axisSteps(float start, float control1, float control2, float end) {
  float d = end - start;
  float candidate = control2 - start;
  if (std::fabs(truncWhole(candidate)) > std::fabs(truncWhole(d))) d = candidate;
  candidate = control1 - start;
  if (std::fabs(truncWhole(candidate)) > std::fabs(truncWhole(d))) d = candidate;
  return truncToInt32(std::fabs(truncWhole(toTenths(d))));
}

void widen(FloatRect* rect, BzPoint point) {
  if (point.x < rect->left) rect->left = point.x;
  if (point.x > rect->right) rect->right = point.x;
  if (point.y < rect->bottom) rect->bottom = point.y;
  if (point.y > rect->top) rect->top = point.y;
}

BzPoint inTenths(BzPoint point) { return BzPoint{toTenths(point.x), toTenths(point.y)}; }

enum class EdgeSide { None, X, Y };

}  // namespace

BzSplitTile makeSplitTile(const FloatRect& rect, int32_t weedBorder) {
  return BzSplitTile{rect, toTenths(rect.left), toTenths(rect.right), toTenths(rect.bottom), toTenths(rect.top),
                     weedBorder};
}

BzPoint bzPointAt(const BzSegment& s, double t) {
  return BzPoint{bezierCoordinate(t, s.p0.x, s.p1.x, s.p2.x, s.p3.x),
                 bezierCoordinate(t, s.p0.y, s.p1.y, s.p2.y, s.p3.y)};
}

int32_t getBzDivideCount(const BzSegment* segment) {
  if (segment == nullptr) return 0;
  if (isStraightBz(*segment)) return 1;
  const BzSegment& s = *segment;
  int32_t nx = axisSteps(s.p0.x, s.p1.x, s.p2.x, s.p3.x);
  int32_t ny = axisSteps(s.p0.y, s.p1.y, s.p2.y, s.p3.y);
  return nx > ny ? nx : ny;
}

int getBzBounds(const BzSegment* segment, FloatRect* bounds) {
  if (segment == nullptr || bounds == nullptr) return 0;
  const BzSegment& s = *segment;
  FloatRect rect{s.p0.y, s.p0.x, s.p0.y, s.p0.x};
  if (isStraightBz(s)) {
    widen(&rect, s.p3);
  } else {
    int32_t n = getBzDivideCount(segment);
    for (int32_t i = 1; i <= n; ++i) widen(&rect, bzPointAt(s, stepParameter(i, n)));
  }
  *bounds = rect;
  return 1;
}

int getBzDividedPoint(const BzSegment* segment, int32_t n, int32_t i, BzPoint* point) {
  if (segment == nullptr || point == nullptr || i < 0 || i > n) return 0;
  *point = inTenths(bzPointAt(*segment, stepParameter(i, n)));
  return 1;
}

int divideBzAtPoint(const BzSegment* segment, int32_t n, BzPoint edgePoint, int skipStart,
                    const BzSplitTile* tile, BzSegment* before, BzSegment* after, BzPoint* splitPoint) {
  if (segment == nullptr || splitPoint == nullptr) return 0;
  if (n == 1) {
    // One step: the segment is taken as its chord, and a curve's bulge is lost.
    BzPoint e{fromTenths(edgePoint.x), fromTenths(edgePoint.y)};
    if (before != nullptr) *before = BzSegment{segment->p0, segment->p0, e, e};
    if (after != nullptr) *after = BzSegment{e, e, segment->p3, segment->p3};
    *splitPoint = edgePoint;
    return 1;
  }
  if (getBzNextDividedPoint(segment, n, edgePoint, skipStart, tile, before, after, splitPoint)) return 1;
  return getBzNextDividedPoint(segment, n, edgePoint, 0, tile, before, after, splitPoint);
}

int getBzNextDividedPoint(const BzSegment* segment, int32_t n, BzPoint edgePoint, int skipStart,
                          const BzSplitTile* tile, BzSegment* before, BzSegment* after, BzPoint* splitPoint) {
  if (segment == nullptr || tile == nullptr || splitPoint == nullptr) return 0;
  const BzSegment& s = *segment;

  double edgeX = truncWhole(edgePoint.x);
  double edgeY = truncWhole(edgePoint.y);
  EdgeSide side = EdgeSide::None;
  if (edgeX == truncWhole(tile->left10) || edgeX == truncWhole(tile->right10))
    side = EdgeSide::X;
  else if (edgeY == truncWhole(tile->bottom10) || edgeY == truncWhole(tile->top10))
    side = EdgeSide::Y;
  if (side == EdgeSide::None) return 0;

  double leftX = truncWhole(toTenths(tile->rect.left));
  double rightX = truncWhole(toTenths(tile->rect.right));
  double bottomY = truncWhole(toTenths(tile->rect.bottom));
  double topY = truncWhole(toTenths(tile->rect.top));

  // Ten samples per step: a hundred per point of offset, enough to see the
  // curve pass through a one-tenth-wide column of the edge.
  int64_t samples = 10 * static_cast<int64_t>(n);
  int64_t first = -1;
  int64_t last = -1;
  bool ranToEnd = true;
  bool skipping = skipStart != 0;
  for (int64_t i = 0; i <= samples; ++i) {
    BzPoint sample = inTenths(bzPointAt(s, stepParameter(i, samples)));
    double sx = truncWhole(sample.x);
    double sy = truncWhole(sample.y);
    bool matches = side == EdgeSide::X ? sx == edgeX && bottomY <= sy && sy <= topY
                                       : sy == edgeY && leftX <= sx && sx <= rightX;
    if (skipping) {
      if (!matches) skipping = false;
      continue;
    }
    if (matches) {
      if (first < 0) first = i;
      last = i;
    } else if (first >= 0) {
      ranToEnd = false;
      break;
    }
  }
  if (first < 0) {
    OutputDebugStringA("getBzNextDividedPoint : Can not Trace \n");
    return 0;
  }
  if (ranToEnd) last = samples;
  int64_t step = first + (last - first) / 2;  // rounds down; a run of one sample splits at it
  double t = stepParameter(step, samples);

  BzPoint at = bzPointAt(s, t);
  BzSegment head{s.p0, {splitLinear(t, s.p0.x, s.p1.x), splitLinear(t, s.p0.y, s.p1.y)},
                 {splitQuadratic(t, s.p0.x, s.p1.x, s.p2.x), splitQuadratic(t, s.p0.y, s.p1.y, s.p2.y)}, at};
  BzSegment tail{at, {splitQuadratic(t, s.p1.x, s.p2.x, s.p3.x), splitQuadratic(t, s.p1.y, s.p2.y, s.p3.y)},
                 {splitLinear(t, s.p2.x, s.p3.x), splitLinear(t, s.p2.y, s.p3.y)}, s.p3};
  BzPoint split = inTenths(at);

  // Without a weed border the pieces of neighbouring tiles must meet exactly,
  // so the split is put on the edge; with one, the border is cut anyway.
  if (tile->weedBorder == 0) {
    if (side == EdgeSide::X) {
      split.x = edgePoint.x;
      head.p3.x = tail.p0.x = fromTenths(edgePoint.x);
    } else {
      split.y = edgePoint.y;
      head.p3.y = tail.p0.y = fromTenths(edgePoint.y);
    }
  }
  if (before != nullptr) *before = head;
  if (after != nullptr) *after = tail;
  *splitPoint = split;
  return 1;
}
