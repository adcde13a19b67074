// The plot layout and its picture. Copy and tile arithmetic is 64-bit and
// pixels saturate, so no setting makes a coordinate wrap. drawPaths walks the
// objects once, keeps their points scaled and turned, and draws that list
// for each copy (the list's memory is plain heap; without it, and for a
// single copy, the objects are walked once per copy instead, with the same
// picture).
#include "engine/preview.h"

#include <cstdlib>

#include "core/message_box.h"
#include "core/settings.h"
#include "engine/cut_objects.h"
#include "engine/output_iterator.h"
#include "engine/units.h"
#include "host/suites.h"
#include "resources/string_ids.h"

namespace {

// Upper bound on tiles along one axis; tilesAlong answers it when no smaller count covers the
// placed extent, as happens whenever the pitch is zero or less.
constexpr int32_t kMostTiles = 1001;  // along one axis

// Saturates instead of wrapping, so widths and pitches computed in 64 bits land at the nearest
// 32-bit limit.
int32_t clampInt32(int64_t value) {
  return value > INT32_MAX ? INT32_MAX : value < INT32_MIN ? INT32_MIN : static_cast<int32_t>(value);
}

int64_t magnitude(int64_t value) { return value < 0 ? -value : value; }

// Tiles along one axis: 1 when the placed extent is below the tile; else 1
// plus the first count of pitches that takes the tile beyond it.
int32_t tilesAlong(int64_t placed, int64_t tile, int64_t pitch) {
  // Example: placed 2500, tile 1000, pitch 900: i = 1 gives 1900 (not beyond), i = 2 gives 2800
  // (beyond), so 3 tiles.
  if (placed < tile) return 1;
  for (int64_t i = 1; i < kMostTiles; ++i)
    if (placed < tile + pitch * i) return static_cast<int32_t>(1 + i);
  return kMostTiles;
}

// A pen selected into a device context for one drawing, then removed.
class ScopedPen {
 public:
  // If CreatePen fails nothing is selected, and the destructor leaves the device context as it
  // was; callers check made() before drawing.
  ScopedPen(HDC dc, COLORREF color) : dc_(dc), pen_(CreatePen(PS_SOLID, 1, color)) {
    if (pen_ != nullptr) previous_ = SelectObject(dc_, pen_);
  }
  ~ScopedPen() {
    if (pen_ == nullptr) return;
    SelectObject(dc_, previous_);
    DeleteObject(pen_);
  }
  ScopedPen(const ScopedPen&) = delete;
  ScopedPen& operator=(const ScopedPen&) = delete;
  bool made() const { return pen_ != nullptr; }

 private:
  HDC dc_;
  HPEN pen_;
  HGDIOBJ previous_ = nullptr;
};

// The drawn paths of one walk, scaled and turned but not yet moved by a copy.
struct PathList {
  // Each path's points are stored here back to back; xy holds 64-bit coordinates so that adding a
  // copy's offset later cannot wrap.
  int64_t* xy = nullptr;      // 2 per point
  int16_t* types = nullptr;   // 1 per point
  size_t points = 0, pointCapacity = 0;
  // Where one path starts in xy and types, how many points it has, and the PlotPath flags it came
  // with.
  struct Entry {
    size_t first;
    int32_t count;
    uint32_t flags;
  };
  Entry* entries = nullptr;
  size_t count = 0, entryCapacity = 0;

  ~PathList() {
    std::free(xy);
    std::free(types);
    std::free(entries);
  }
  template <typename T>
  static bool grow(T** block, size_t* capacity, size_t needed, size_t each) {
    if (needed <= *capacity) return true;
    size_t next = *capacity < 64 ? 64 : *capacity;
    while (next < needed) next *= 2;
    void* moved = std::realloc(*block, next * each * sizeof(T));
    if (moved == nullptr) return false;
    *block = static_cast<T*>(moved);
    *capacity = next;
    return true;
  }
  bool reserve(size_t morePoints) {
    // Both point blocks start from the same capacity and need, so they grow to the same size;
    // pointCapacity is updated only after both succeed, so a failure leaves it describing space
    // that both blocks really have. The entry block gains room for the one path about to be added.
    size_t xyCapacity = pointCapacity, typeCapacity = pointCapacity;
    if (!grow(&xy, &xyCapacity, points + morePoints, 2)) return false;
    if (!grow(&types, &typeCapacity, points + morePoints, 1)) return false;
    pointCapacity = xyCapacity < typeCapacity ? xyCapacity : typeCapacity;
    return grow(&entries, &entryCapacity, count + 1, 1);
  }
};

}  // namespace

// Starts as one tile and one copy at pitch 0, with fitScale 1, so drawing before layout() has run
// still loops once.
PreviewView::PreviewView()
    : artExtentX(0),
      artExtentY(0),
      outputBox{0, 0, 0, 0},
      artBox{0, 0, 0, 0},
      viewWidth(0),
      viewHeight(0),
      viewRect{0, 0, 0, 0},
      offsetX(0),
      offsetY(0),
      fitScale(1.0),
      paperRect{0, 0, 0, 0},
      tilesX(1),
      tilesY(1),
      tilePitchX(0),
      tilePitchY(0),
      copiesX(1),
      copiesY(1),
      copyPitchX(0),
      copyPitchY(0) {}

PreviewView::~PreviewView() = default;

// Every field is derived from the settings and the view size; the device context is not used, so
// plotLayoutFits can call this with null. Answers 0 with the user told only for matrix copies that
// overlap or do not fit the paper.
int PreviewView::layout(HDC, StepRect view, const CutSettings* settings) {
  if (settings == nullptr) return 0;
  const CutSettings& s = *settings;
  // magnitude makes a view rectangle given in either direction yield a positive size.
  viewWidth = clampInt32(magnitude(int64_t{view.right} - view.left));
  viewHeight = clampInt32(magnitude(int64_t{view.bottom} - view.top));
  viewRect = StepRect{0, 0, viewWidth, viewHeight};
  offsetX = s.Offset != 0 ? mmToSteps(s.OffsetX_mm, s.StepSize) : 0;
  offsetY = s.Offset != 0 ? mmToSteps(s.OffsetY_mm, s.StepSize) : 0;

  FloatRect curve{};
  getCurveBounds(&curve);
  // Without UseDocumentOrg the bounds are made relative to the output area, matching the points
  // nextOutputObject produces in that case.
  if (s.UseDocumentOrg == 0) offsetToOutputArea(&curve);
  artBox = StepRect{previewPointsToSteps(curve.left, s.Scale, s.StepSize),
                    previewPointsToSteps(curve.top, s.Scale, s.StepSize),
                    previewPointsToSteps(curve.right, s.Scale, s.StepSize),
                    previewPointsToSteps(curve.bottom, s.Scale, s.StepSize)};
  FloatRect area{};
  getOutputArea(&area);
  if (s.UseDocumentOrg == 0) offsetToOutputArea(&area);
  // Anchoring the area at 0, 0 makes outputBox span from the origin to the scaled extent, so its
  // right and top (y up) are the artwork's width and height.
  area.left = 0.0f;
  area.bottom = 0.0f;
  outputBox = StepRect{previewPointsToSteps(area.left, s.Scale, s.StepSize),
                       previewPointsToSteps(area.top, s.Scale, s.StepSize),
                       previewPointsToSteps(area.right, s.Scale, s.StepSize),
                       previewPointsToSteps(area.bottom, s.Scale, s.StepSize)};
  artExtentX = outputBox.right;
  artExtentY = outputBox.top;

  // A quarter or three-quarter turn swaps the placed width and height.
  bool across = quarterTurns(s.Rotate) == 1 || quarterTurns(s.Rotate) == 3;
  int64_t ex = across ? artExtentY : artExtentX;
  int64_t ey = across ? artExtentX : artExtentY;
  int64_t px = ex + offsetX, py = ey + offsetY;

  int32_t paperW = mmToSteps(s.PaperSizeX_mm, s.StepSize);
  int32_t paperH = mmToSteps(s.PaperSizeY_mm, s.StepSize);
  paperRect = StepRect{0, 0, paperW, paperH};
  if (s.Tile != 0) {
    int32_t overlap = mmToSteps(s.TileOverlap_mm, s.StepSize);
    // Example: paper 1000 steps with an overlap of 100 gives a pitch of 900, and tilesAlong then
    // counts tiles as traced above.
    tilePitchX = clampInt32(int64_t{paperW} - overlap);
    tilePitchY = clampInt32(int64_t{paperH} - overlap);
    tilesX = tilesAlong(px, paperW, tilePitchX);
    tilesY = tilesAlong(py, paperH, tilePitchY);
  } else {
    tilePitchX = tilePitchY = 0;
    tilesX = tilesY = 1;
  }

  // The extent shown: the placed artwork and the tiles' outline together.
  int64_t right = px > outlineRight() ? px : outlineRight();
  int64_t bottom = py > outlineBottom() ? py : outlineBottom();
  // If either extent is zero ScalingFitView refuses and fitScale keeps its previous value.
  ScalingFitView(viewWidth, viewHeight, clampInt32(magnitude(right)), clampInt32(magnitude(bottom)));

  copiesX = copiesY = 1;
  copyPitchX = copyPitchY = 0;
  if (s.MatrixCopy == 0) return 1;
  // Example: rotated width 1000, copy gap 200, three copies, offset 50: pitch 1200, total 2 × 1200
  // + 1000 + 50 = 3450, which is compared with the paper width.
  int64_t pitchX = ex + mmToSteps(s.CopyOffset_X_mm, s.StepSize);
  int64_t pitchY = ey + mmToSteps(s.CopyOffset_Y_mm, s.StepSize);
  int64_t totalX = (int64_t{s.Num_Copy_X} - 1) * pitchX + ex + offsetX;
  int64_t totalY = (int64_t{s.lNum_Copy_Y} - 1) * pitchY + ey + offsetY;
  // Copies at a pitch of zero or less would all be cut (and drawn) on top of
  // one another, however many there are.
  if ((s.Num_Copy_X > 1 && pitchX <= 0) || (s.lNum_Copy_Y > 1 && pitchY <= 0)) {
    showSimpleMessage(kStrMatrixCopyOverlap);
    return 0;
  }
  // Pitches are stored in 32-bit fields, so one that does not survive clampInt32 is refused rather
  // than truncated.
  if (totalX > paperW || totalY > paperH || pitchX != clampInt32(pitchX) || pitchY != clampInt32(pitchY)) {
    showSimpleMessage(kStrMatrixCopyTooLarge);
    return 0;
  }
  // Copy fields are written only after both checks pass; on 0 they keep the one copy at pitch 0
  // set above.
  copiesX = s.Num_Copy_X;
  copiesY = s.lNum_Copy_Y;
  copyPitchX = static_cast<int32_t>(pitchX);
  copyPitchY = static_cast<int32_t>(pitchY);
  return 1;
}

int PreviewView::ScalingFitView(int32_t width, int32_t height, int32_t extentX, int32_t extentY) {
  if (extentX == 0 || extentY == 0) {
    OutputDebugStringA("ScalingFitView Error\n");
    return 0;
  }
  fitScale = fitScaleOf(width, height, extentX, extentY);
  return 1;
}

// Right edge of the last tile: with 3 tiles, pitch 900 and paper 1000, this is 2 × 900 + 1000 =
// 2800.
int64_t PreviewView::outlineRight() const {
  return (int64_t{tilesX} - 1) * tilePitchX + paperRect.right;
}

int64_t PreviewView::outlineBottom() const {
  return (int64_t{tilesY} - 1) * tilePitchY + paperRect.bottom;
}

// Turns a point inside outputBox's w-by-h frame by the setting's quarter turns, keeping it in the
// first quadrant: with w 400 and h 300, one turn maps (100, 50) to (250, 100), inside the turned
// 300-by-400 frame.
PreviewView::StepPoint PreviewView::turn(int64_t x, int64_t y, int32_t rotate) const {
  int64_t w = magnitude(int64_t{outputBox.right} - outputBox.left);
  int64_t h = magnitude(int64_t{outputBox.bottom} - outputBox.top);
  switch (quarterTurns(rotate)) {
    case 1: return {h - y, x};
    case 2: return {w - x, h - y};
    case 3: return {y, w - x};
    default: return {x, y};
  }
}

POINT PreviewView::toPixel(StepPoint point) const {
  return POINT{stepToPixelX(point.x, fitScale), stepToPixelY(point.y, fitScale, viewHeight)};
}

// Closes the quadrilateral by returning to the first corner.
void PreviewView::drawOutline(HDC dc, const StepPoint corners[4]) const {
  POINT first = toPixel(corners[0]);
  MoveToEx(dc, first.x, first.y, nullptr);
  for (int k = 1; k < 4; ++k) {
    POINT next = toPixel(corners[k]);
    LineTo(dc, next.x, next.y);
  }
  LineTo(dc, first.x, first.y);
}

// The first pen lives in its own block, so it is deselected and deleted before the second pen is
// created.
int PreviewView::drawPaper(HDC dc, const CutSettings* settings) {
  bool tiled = settings != nullptr && settings->Tile != 0;
  {
    ScopedPen pen(dc, tiled ? kPreviewTileColor : kPreviewPaperColor);
    if (pen.made()) {
      for (int32_t i = 0; i < tilesY; ++i) {
        for (int32_t j = 0; j < tilesX; ++j) {
          int64_t dx = int64_t{tilePitchX} * j, dy = int64_t{tilePitchY} * i;
          int64_t l = paperRect.left + dx, t = paperRect.top + dy;
          int64_t r = paperRect.right + dx, b = paperRect.bottom + dy;
          StepPoint corners[4] = {{l, b}, {r, b}, {r, t}, {l, t}};
          drawOutline(dc, corners);
        }
      }
    }
  }
  if (tiled) {
    ScopedPen pen(dc, kPreviewPaperColor);
    if (pen.made()) {
      int64_t r = outlineRight(), b = outlineBottom();
      StepPoint corners[4] = {{0, b}, {r, b}, {r, 0}, {0, 0}};
      drawOutline(dc, corners);
    }
  }
  return 1;
}

int PreviewView::drawArtBounds(HDC dc, const CutSettings* settings) {
  ScopedPen pen(dc, kPreviewBoundsColor);
  if (pen.made()) drawCopyRects(dc, artBox, settings);
  return 1;
}

// The corners are turned once; each copy then moves them by the offset plus index times pitch, in
// 64 bits.
int PreviewView::drawCopyRects(HDC dc, StepRect rect, const CutSettings* settings) {
  int32_t rotate = settings != nullptr ? settings->Rotate : 0;
  StepPoint corners[4] = {turn(rect.left, rect.bottom, rotate), turn(rect.right, rect.bottom, rotate),
                          turn(rect.right, rect.top, rotate), turn(rect.left, rect.top, rotate)};
  for (int32_t i = 0; i < copiesX; ++i) {
    for (int32_t j = 0; j < copiesY; ++j) {
      int64_t dx = int64_t{offsetX} + int64_t{copyPitchX} * i;
      int64_t dy = int64_t{offsetY} + int64_t{copyPitchY} * j;
      StepPoint moved[4];
      for (int k = 0; k < 4; ++k) moved[k] = {corners[k].x + dx, corners[k].y + dy};
      drawOutline(dc, moved);
    }
  }
  return 1;
}

namespace {

// Draws one path's points (scaled and turned) moved by (dx, dy); current is
// the pen's pixel position, kept across paths.
template <typename ToPixel>
void drawPathPoints(HDC dc, const int64_t* xy, const int16_t* types, int32_t count, uint32_t flags, int64_t dx,
                    int64_t dy, const ToPixel& toPixel, POINT* current) {
  int32_t i = 0;
  auto at = [&](int32_t k) { return toPixel(xy[2 * k] + dx, xy[2 * k + 1] + dy); };
  // When the flag is set, the first point only moves the pen, whatever its type.
  if ((flags & kPathStartsWithMove) != 0) {
    *current = at(0);
    MoveToEx(dc, current->x, current->y, nullptr);
    i = 1;
  }
  while (i < count) {
    if (types[i] == kPointCurve) {
      // A curve needs three points from here on; a truncated curve at the end of a path stops the
      // drawing of that path.
      if (i + 2 >= count) break;
      POINT curve[4] = {*current, at(i), at(i + 1), at(i + 2)};
      PolyBezier(dc, curve, 4);
      *current = curve[3];
      // PolyBezier neither uses nor updates the current position, so the pen is moved to the
      // curve's end for a following LineTo.
      MoveToEx(dc, current->x, current->y, nullptr);
      i += 3;
    } else {
      *current = at(i);
      LineTo(dc, current->x, current->y);
      ++i;
    }
  }
}

}  // namespace

// With more than one copy, the objects are walked once into a PathList and the list is drawn per
// copy. Otherwise, or when the list cannot grow, the objects are walked again for each copy. The
// pen position carries over between paths.
int PreviewView::drawPaths(HDC dc, const CutSettings* settings) {
  if (settings == nullptr) return 1;
  const CutSettings& s = *settings;
  ScopedPen pen(dc, kPreviewTileColor);
  if (!pen.made()) return 1;
  // Without Complete Preview only the weed border's frame shows: with that
  // off too there is nothing to draw, and a large drawing is not walked.
  if (s.CompletePreView == 0 && s.CutFrame == 0) return 1;
  auto toPixel = [this](int64_t x, int64_t y) { return this->toPixel(StepPoint{x, y}); };
  auto shown = [&s](const PlotPath& path, int32_t frame) {
    // Empty paths are never drawn; with Complete Preview off, only frame objects show, and only
    // while CutFrame is on.
    return path.pointCount > 0 && (s.CompletePreView != 0 || (s.CutFrame != 0 && frame != 0));
  };
  // A path's points scaled by Scale / 100 and turned inside outputBox.
  auto placeInto = [&](const PlotPath& path, int64_t* xy) {
    for (int32_t k = 0; k < path.pointCount; ++k) {
      // writing 0 gives unscaled, unturned points, so scale and rotation are applied here and the
      // copy offset only when drawing.
      StepPoint p = turn(scaleSteps(path.points[2 * k], s.Scale), scaleSteps(path.points[2 * k + 1], s.Scale), s.Rotate);
      xy[2 * k] = p.x;
      xy[2 * k + 1] = p.y;
    }
  };

  POINT current{0, 0};
  PathList list;
  // One copy is drawn as the objects are walked: a list would only be copied.
  bool listed = int64_t{copiesX} * copiesY > 1;
  PlotPath path{};
  int32_t frame = 0;
  resetObjectIndex();
  for (int more = listed ? 1 : 0; more != 0;) {
    more = nextOutputObject(&path, settings, 0, &frame);
    // nextOutputObject answers 0 with the last object still in the path; testing more only after
    // the body lets that object be kept.
    if (!shown(path, frame)) continue;
    if (!list.reserve(static_cast<size_t>(path.pointCount))) {
      // The partial list is dropped and every copy falls back to its own walk below.
      listed = false;
      break;
    }
    placeInto(path, list.xy + 2 * list.points);
    for (int32_t k = 0; k < path.pointCount; ++k) list.types[list.points + k] = path.types[k];
    list.entries[list.count++] = PathList::Entry{list.points, path.pointCount, path.flags};
    list.points += static_cast<size_t>(path.pointCount);
  }
  freePlotPath(&path);

  for (int32_t i = 0; i < copiesX; ++i) {
    for (int32_t j = 0; j < copiesY; ++j) {
      int64_t dx = int64_t{offsetX} + int64_t{copyPitchX} * i;
      int64_t dy = int64_t{offsetY} + int64_t{copyPitchY} * j;
      if (listed) {
        for (size_t e = 0; e < list.count; ++e) {
          const PathList::Entry& entry = list.entries[e];
          drawPathPoints(dc, list.xy + 2 * entry.first, list.types + entry.first, entry.count, entry.flags, dx, dy,
                         toPixel, &current);
        }
        continue;
      }
      // One copy, or no memory for the list: one walk per copy.
      int64_t* xy = nullptr;
      size_t xyCapacity = 0;
      resetObjectIndex();
      for (int more = 1; more != 0;) {
        more = nextOutputObject(&path, settings, 0, &frame);
        if (!shown(path, frame)) continue;
        // The scratch block is reused across objects; a path it cannot hold is skipped while the
        // rest are still drawn.
        if (!PathList::grow(&xy, &xyCapacity, static_cast<size_t>(path.pointCount), 2)) continue;
        placeInto(path, xy);
        drawPathPoints(dc, xy, path.types, path.pointCount, path.flags, dx, dy, toPixel, &current);
      }
      std::free(xy);
      // Releases the blocks of the walk's last object, which the iterator leaves in the path.
      freePlotPath(&path);
    }
  }
  return 1;
}

void PreviewView::drawYAxisArrow(ADMDrawerRef drawer) {
  // Draws a fixed set of line segments in the drawer's coordinates; nothing is drawn while the
  // drawer suite is unavailable.
  if (sADMDrawer == nullptr) return;
  static const int32_t lines[][4] = {{6, 0, 6, 17}, {6, 0, 3, 3}, {6, 0, 9, 3},
                                     {0, 6, 2, 8},  {4, 6, 2, 8}, {2, 11, 2, 8}};
  for (const auto& l : lines) sADMDrawer->DrawLine(drawer, l[0], l[1], l[2], l[3]);
}

void PreviewView::drawXAxisArrow(ADMDrawerRef drawer) {
  if (sADMDrawer == nullptr) return;
  static const int32_t lines[][4] = {{0, 3, 17, 3}, {14, 0, 17, 3}, {14, 6, 17, 3}, {6, 6, 10, 10}, {10, 6, 6, 10}};
  for (const auto& l : lines) sADMDrawer->DrawLine(drawer, l[0], l[1], l[2], l[3]);
}
