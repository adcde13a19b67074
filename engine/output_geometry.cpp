// The placement of a plot in plotter steps and the area test of its objects.
// Edges are scaled in double and converted with truncation, far edges rounded
// up; copy totals, copy origins and placed object rectangles are summed in
// 64 bits, so no count of copies or pitch can wrap round into a fit.
#include "engine/output_geometry.h"

#include "core/settings.h"
#include "engine/cut_objects.h"
#include "engine/units.h"

namespace {

// The one geometry that outputGeometry hands out and computeOutputGeometry rewrites; getTileRect
// and isObjectInArea read its art size, window and copy fields, so they rely on an earlier
// computeOutputGeometry.
OutputGeometry geometry{0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 0, 0, 0, 0, 0};

bool fitsInt32(int64_t value) { return value >= INT32_MIN && value <= INT32_MAX; }

int32_t clampInt32(int64_t value) {
  return value > INT32_MAX ? INT32_MAX : value < INT32_MIN ? INT32_MIN : static_cast<int32_t>(value);
}

// Negating in 64 bits keeps INT32_MIN from overflowing: its magnitude 2147483648 clamps to
// INT32_MAX.
int32_t absInt32(int32_t value) { return clampInt32(value < 0 ? -static_cast<int64_t>(value) : value); }

// Floor and ceiling of n / d for any signs (d != 0).
int64_t floorDiv(int64_t n, int64_t d) {
  // C++ division truncates toward zero, so one is taken off when the remainder is nonzero and the
  // signs differ: -7/2 gives q = -3, remainder -1, result -4.
  int64_t q = n / d;
  return (n % d != 0 && ((n < 0) != (d < 0))) ? q - 1 : q;
}
int64_t ceilDiv(int64_t n, int64_t d) {
  // The mirror case: 7/2 gives q = 3, remainder 1, same signs, result 4, while -7/2 stays -3.
  int64_t q = n / d;
  return (n % d != 0 && ((n < 0) == (d < 0))) ? q + 1 : q;
}

struct Offsets {
  int32_t x, y;
};

Offsets offsetSteps(const CutSettings& s) {
  // With Offset switched off both offsets are zero whatever the millimetre values hold.
  if (s.Offset == 0) return {0, 0};
  return {mmToSteps(s.OffsetX_mm, s.StepSize), mmToSteps(s.OffsetY_mm, s.StepSize)};
}

}  // namespace

OutputGeometry* outputGeometry() { return &geometry; }

int computeOutputGeometry(const CutSettings* settings, int32_t* refusal) {
  if (settings == nullptr) return 0;
  // Writes the reason only when a slot was given and always answers 0; a null settings answers 0
  // before this, with no reason written.
  auto refuse = [refusal](int32_t why) {
    if (refusal != nullptr) *refusal = why;
    return 0;
  };
  const CutSettings& s = *settings;
  FloatRect area{};
  getOutputArea(&area);

  // The area from its own lower-left corner, or from the document origin.
  double right = s.UseDocumentOrg != 0 ? area.right : relativePoints(area.right, area.left);
  double top = s.UseDocumentOrg != 0 ? area.top : relativePoints(area.top, area.bottom);
  // The window starts at 0,0 of the frame chosen above, so only right and top carry the area's
  // extent.
  double left = 0.0, bottom = 0.0;

  double l = scaledPoints(left, s.Scale) * kMmPerPoint;
  double b = scaledPoints(bottom, s.Scale) * kMmPerPoint;
  double r = scaledPoints(right, s.Scale) * kMmPerPoint;
  double t = scaledPoints(top, s.Scale) * kMmPerPoint;
  OutputGeometry& g = geometry;
  g.winLeft = mmToSteps(l, s.StepSize);
  g.winBottom = mmToSteps(b, s.StepSize);
  g.winRight = up(r, s.StepSize);
  g.winTop = up(t, s.StepSize);
  // The art extent is truncated here and rounded up in extWUp; absInt32 keeps both non-negative
  // even when right lies below left.
  g.artW = absInt32(mmToSteps(r - l, s.StepSize));
  g.artH = absInt32(mmToSteps(t - b, s.StepSize));
  g.extWUp = absInt32(up(r - l, s.StepSize));
  g.extHUp = absInt32(up(t - b, s.StepSize));

  // The copy fields go back to a single copy before the MatrixCopy test, so a plot without matrix
  // copies keeps no pitch or count from an earlier call.
  g.copyPitchX = g.copyPitchY = 0;
  g.copyCountX = g.copyCountY = 1;
  g.copyRow = g.copyCol = 0;
  g.originX = g.originY = 0;
  g.feedBase = 0;
  if (s.MatrixCopy == 0) return 1;

  int32_t turns = quarterTurns(s.Rotate);
  // A quarter or three-quarter turn lays the art across the paper, so its extent along paper X is
  // its height.
  bool across = turns == 1 || turns == 3;
  int64_t w = across ? g.artH : g.artW;
  int64_t h = across ? g.artW : g.artH;
  Offsets off = offsetSteps(s);
  int64_t paperX = mmToSteps(s.PaperSizeX_mm, s.StepSize);
  int64_t paperY = mmToSteps(s.PaperSizeY_mm, s.StepSize);
  // A pitch is the art extent plus the copy gap; a negative gap can bring it to zero or below,
  // which the overlap test refuses once there is more than one copy.
  int64_t px = w + mmToSteps(s.CopyOffset_X_mm, s.StepSize);
  int64_t py = h + mmToSteps(s.CopyOffset_Y_mm, s.StepSize);
  // The copies span w plus (count - 1) pitches plus the offset: w = 1000, px = 1200, three copies
  // and offset 50 give 1000 + 2400 + 50 = 3450 steps.
  int64_t totalX = w + px * (static_cast<int64_t>(s.Num_Copy_X) - 1) + off.x;
  int64_t totalY = h + py * (static_cast<int64_t>(s.lNum_Copy_Y) - 1) + off.y;
  if (s.UseDocumentOrg != 0) {
    int64_t dl = mmToSteps(scaledPoints(area.left, s.Scale) * kMmPerPoint, s.StepSize);
    int64_t db = mmToSteps(scaledPoints(area.bottom, s.Scale) * kMmPerPoint, s.StepSize);
    totalX -= across ? db : dl;
    totalY -= across ? dl : db;
  }
  // Overlap is checked first, then the paper size, then whether the 64-bit values fit the 32-bit
  // fields.
  if ((s.Num_Copy_X > 1 && px <= 0) || (s.lNum_Copy_Y > 1 && py <= 0)) return refuse(kCopiesOverlap);
  if (totalX > paperX || totalY > paperY) return refuse(kCopiesTooLarge);
  if (!fitsInt32(px) || !fitsInt32(py) || !fitsInt32(totalX) || !fitsInt32(totalY)) return refuse(kCopiesTooLarge);

  g.feedBase = static_cast<int32_t>(totalX);
  g.copyPitchX = static_cast<int32_t>(px);
  g.copyPitchY = static_cast<int32_t>(py);
  g.copyCountX = s.Num_Copy_X;
  g.copyCountY = s.lNum_Copy_Y;
  return 1;
}

// Reads artW and artH from the shared geometry, so computeOutputGeometry must run first; the paper
// is placed in the art's own frame for each turn and shifted against the offset, e.g. no turn,
// paper 2000 by 3000, offset 100,50 gives left -100, top 2950, right 1900, bottom -50.
int getTileRect(const CutSettings* settings, StepRect* rect) {
  if (settings == nullptr || rect == nullptr) return 0;
  const CutSettings& s = *settings;
  int64_t paperX = mmToSteps(s.PaperSizeX_mm, s.StepSize);
  int64_t paperY = mmToSteps(s.PaperSizeY_mm, s.StepSize);
  Offsets off = offsetSteps(s);
  int64_t artW = geometry.artW, artH = geometry.artH;
  int64_t l, t, r, b, dx, dy;
  switch (quarterTurns(s.Rotate)) {
    case 1:
      l = 0, t = artH, r = paperY, b = artH - paperX, dx = -off.y, dy = off.x;
      break;
    case 2:
      l = artW - paperX, t = artH, r = artW, b = artH - paperY, dx = off.x, dy = off.y;
      break;
    case 3:
      l = artW - paperY, t = paperX, r = artW, b = 0, dx = off.y, dy = -off.x;
      break;
    default:
      l = 0, t = paperY, r = paperX, b = 0, dx = -off.x, dy = -off.y;
      break;
  }
  *rect = StepRect{clampInt32(l + dx), clampInt32(t + dy), clampInt32(r + dx), clampInt32(b + dy)};
  return 1;
}

int isObjectInArea(const CutSettings* settings, float left, float top, float right, float bottom) {
  if (settings == nullptr) return 0;
  const CutSettings& s = *settings;
  if (s.UseDocumentOrg == 0) {
    FloatRect area{};
    getOutputArea(&area);
    left = relativePoints(left, area.left);
    right = relativePoints(right, area.left);
    top = relativePoints(top, area.bottom);
    bottom = relativePoints(bottom, area.bottom);
  }

  if (s.Tile != 0) {
    StepRect object{pointsToSteps(left, s.StepSize), pointsToSteps(top, s.StepSize), pointsToSteps(right, s.StepSize),
                    pointsToSteps(bottom, s.StepSize)};
    // A line with no width or height is widened by one step, since rectsIntersect needs a strictly
    // positive overlap.
    if (object.left == object.right) object.right = clampInt32(int64_t{object.right} + 1);
    if (object.top == object.bottom) object.top = clampInt32(int64_t{object.top} + 1);
    StepRect tile{};
    getTileRect(settings, &tile);
    StepRect area = tile;
    // The tile is scaled by 100 / Scale with edges rounded inward: Scale 200 turns a left edge of
    // -101 into ceil(-50.5) = -50. A Scale of 0 leaves the area as the unscaled tile.
    scaleRectInward(&area, tile, 100, s.Scale);
    return rectsIntersect(object, area);
  }

  double l = scaledExactSteps(left, s.Scale, s.StepSize);
  double b = scaledExactSteps(bottom, s.Scale, s.StepSize);
  double r = scaledExactSteps(right, s.Scale, s.StepSize);
  double t = scaledExactSteps(top, s.Scale, s.StepSize);
  if (l == r) r += 1.0;
  if (t == b) t += 1.0;

  // Both corners turned inside the window.
  double w = static_cast<double>(absInt32(clampInt32(int64_t{geometry.winRight} - geometry.winLeft)));
  double h = static_cast<double>(absInt32(clampInt32(int64_t{geometry.winBottom} - geometry.winTop)));
  double x1 = l, y1 = b, x2 = r, y2 = t;
  // Turns a point inside the w by h window: a quarter turn with h = 500 takes (10, 20) to (480,
  // 10).
  auto turn = [&](double& x, double& y) {
    double ox = x, oy = y;
    switch (quarterTurns(s.Rotate)) {
      case 1: x = h - oy, y = ox; break;
      case 2: x = w - ox, y = h - oy; break;
      case 3: x = oy, y = w - ox; break;
      default: break;
    }
  };
  turn(x1, y1);
  turn(x2, y2);

  Offsets off = offsetSteps(s);
  // After turning, the two corners may have swapped order, so each edge takes the min or max.
  int64_t pl = truncToInt32((x1 < x2 ? x1 : x2) + off.x);
  int64_t pr = truncToInt32((x1 < x2 ? x2 : x1) + off.x);
  int64_t pb = truncToInt32((y1 < y2 ? y1 : y2) + off.y);
  int64_t pt = truncToInt32((y1 < y2 ? y2 : y1) + off.y);
  // Each matrix copy shifts the object by its pitch times copyRow and copyCol, summed in 64 bits.
  if (s.MatrixCopy != 0) {
    int64_t dx = int64_t{geometry.copyPitchX} * geometry.copyRow;
    int64_t dy = int64_t{geometry.copyPitchY} * geometry.copyCol;
    pl += dx, pr += dx, pb += dy, pt += dy;
  }
  if (pl == pr) ++pr;
  if (pt == pb) ++pt;
  // The quadrant x > 0, y > 0 (right and top INT32_MAX).
  int64_t far = INT32_MAX;
  // The object is clipped to the positive quadrant with strict comparisons, so one touching only x
  // = 0 or y = 0 counts as outside.
  return (pl > 0 ? pl : 0) < (pr < far ? pr : far) && (pb > 0 ? pb : 0) < (pt < far ? pt : far) ? 1 : 0;
}

// Near edges round up and far edges round down, so the result never reaches beyond the exact
// scaled rectangle; with b of 0 dst is left as it was and 0 is answered.
int scaleRectInward(StepRect* dst, const StepRect& src, int32_t a, int32_t b) {
  if (dst == nullptr || b == 0) return 0;
  dst->left = clampInt32(ceilDiv(int64_t{a} * src.left, b));
  dst->bottom = clampInt32(ceilDiv(int64_t{a} * src.bottom, b));
  dst->right = clampInt32(floorDiv(int64_t{a} * src.right, b));
  dst->top = clampInt32(floorDiv(int64_t{a} * src.top, b));
  return 1;
}

// Rectangles that only share an edge, or that are empty or inverted, never intersect.
int rectsIntersect(const StepRect& a, const StepRect& b) {
  int32_t left = a.left > b.left ? a.left : b.left;
  int32_t right = a.right < b.right ? a.right : b.right;
  int32_t bottom = a.bottom > b.bottom ? a.bottom : b.bottom;
  int32_t top = a.top < b.top ? a.top : b.top;
  return left < right && bottom < top ? 1 : 0;
}
