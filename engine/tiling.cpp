// The tile grid and the clipper. An object crossing the tile's border is
// sampled (Bezier steps of about a tenth of a point) and walked by the
// outcodes of its samples; where it enters or leaves, the segment in hand is
// split at the border point and the part inside becomes a piece. Points where
// a shape runs along or outside the border go, clamped onto it, to the border
// record that closes the shape afterwards. The tile set's array and each
// piece's segments grow geometrically; the collected set is only read, each
// block locked while it is read.
#include "engine/tiling.h"

#include <initializer_list>
#include <utility>

#include "core/settings.h"
#include "engine/border_closing.h"
#include "engine/ordering.h"
#include "engine/units.h"

namespace {

// Outcodes of a sample against the tile; a point on the border is inside (0).
enum : uint32_t { kOutBottom = 0x1, kOutTop = 0x10, kOutLeft = 0x100, kOutRight = 0x1000 };

constexpr int32_t kLastTileSearched = 1000;  // so at most 1001 tiles along an axis
constexpr int32_t kFirstPieceSegments = 8;
constexpr int32_t kFirstTilePieces = 16;

// ---- Arithmetic whose rounding decides the output ----------------------------

// A length setting at document scale: the double millimetres become float
// points, then x 100 / Scale, each step in single precision.
float atDocumentScale(double mm, float scale) { return mmToPoints(mm) * 100.0f / scale; }

// Where the line from a to b meets the line u = edge (u the first coordinate):
// the second coordinate a1 + (b1 - a1)(edge - a0) / (b0 - a0), in double from
// the float coordinates and stored as float; a1 when the line runs along u.
float crossingAt(float a0, float a1, float b0, float b1, float edge) {
  if (b0 == a0) return a1;
  double d1 = static_cast<double>(b1) - a1;
  double along = static_cast<double>(edge) - a0;
  return static_cast<float>(a1 + d1 * along / (static_cast<double>(b0) - a0));
}

// ---- State ---------------------------------------------------------------------

TileLayout layout;
CutObjectSet tiles;

// What one call of clipObjectsToTile holds.
struct Clipper {
  float shiftX, shiftY;   // points: tile (column, row) less tile (0, 0), in the artwork frame
  BzSplitTile splitTile;  // tileRect (tile frame) for the split search
  BorderEdges border;
  CutObject source;          // copy of the collected object being clipped
  CutObject piece;           // the open piece while layout.piece points here
  BzSegment* pieceSegments;  // piece.segments' address while it is locked
  int32_t pieceCapacity;     // segments piece.segments has room for
  int32_t tileCapacity;      // records tiles.objects has room for
  int32_t failed;            // 1 once a block could not be made, grown or locked
};
Clipper clip;

void fail() { clip.failed = 1; }

// ---- Pieces --------------------------------------------------------------------

void copyPieceAttributes() {
  CutObject& piece = clip.piece;
  piece = CutObject{};
  if (layout.source == nullptr) return;
  piece.layerIndex = layout.source->layerIndex;
  piece.layerItem = layout.source->layerItem;
  piece.colorItem = layout.source->colorItem;
  piece.isFrame = layout.weedBorder ? layout.source->isFrame : 0;
}

void clearPieceAssignment() {
  if (layout.piece == nullptr) return;
  layout.piece->layerItem = nullptr;
  layout.piece->colorItem = nullptr;
}

// Counts the open piece into the tile set. A piece without segments (its
// first segment could not be stored) is dropped. Answers 1.
int endTilePiece() {
  if (layout.piece == nullptr) return 1;
  CutObject piece = clip.piece;
  if (clip.pieceSegments != nullptr) unlockHandle(piece.segments);
  clip.pieceSegments = nullptr;
  clip.pieceCapacity = 0;
  clip.piece = CutObject{};
  layout.piece = nullptr;
  if (clip.failed || piece.segmentCount == 0) {
    if (piece.segments != nullptr) disposeHandle(piece.segments);
    return 1;
  }
  auto* records = static_cast<CutObject*>(lockHandle(tiles.objects));
  if (records == nullptr) {
    disposeHandle(piece.segments);
    fail();
    return 1;
  }
  records[tiles.objCnt] = piece;
  unlockHandle(tiles.objects);
  FloatRect box{piece.top, piece.left, piece.bottom, piece.right};
  FloatRect& all = tiles.objectBounds;
  if (tiles.objCnt == 0) {
    all = box;
  } else {
    if (box.top > all.top) all.top = box.top;
    if (box.left < all.left) all.left = box.left;
    if (box.bottom < all.bottom) all.bottom = box.bottom;
    if (box.right > all.right) all.right = box.right;
  }
  ++tiles.objCnt;
  return 1;
}

// Ends an open piece and opens a new one with the source's attributes, with
// a record for it reserved in the tile set. 0 when the set cannot grow.
int beginTilePiece() {
  endTilePiece();
  if (clip.failed) return 0;
  if (tiles.objCnt >= clip.tileCapacity) {
    int32_t capacity = clip.tileCapacity == 0 ? kFirstTilePieces : clip.tileCapacity * 2;
    size_t bytes = sizeof(CutObject) * static_cast<size_t>(capacity);
    Handle grown = tiles.objects == nullptr ? newHandle(bytes) : setHandleSize(tiles.objects, bytes);
    if (grown == nullptr) {
      fail();
      return 0;
    }
    tiles.objects = grown;
    clip.tileCapacity = capacity;
  }
  copyPieceAttributes();
  layout.piece = &clip.piece;
  return 1;
}

// Makes room for one more segment in the open piece's block. 0 when it cannot
// be made, grown or locked; the block stays with the piece to be freed.
int reservePieceSegment() {
  CutObject& piece = clip.piece;
  if (piece.segmentCount < clip.pieceCapacity) return 1;
  int32_t capacity = clip.pieceCapacity == 0 ? kFirstPieceSegments : clip.pieceCapacity * 2;
  size_t bytes = sizeof(BzSegment) * static_cast<size_t>(capacity);
  if (piece.segments == nullptr) {
    piece.segments = newHandle(bytes);
    if (piece.segments == nullptr) return 0;
  } else {
    unlockHandle(piece.segments);
    clip.pieceSegments = nullptr;
    if (setHandleSize(piece.segments, bytes) == nullptr) return 0;
  }
  clip.pieceSegments = static_cast<BzSegment*>(lockHandle(piece.segments));
  if (clip.pieceSegments == nullptr) return 0;
  clip.pieceCapacity = capacity;
  return 1;
}

// Appends a segment of the tile frame to the open piece (opening one when
// none is), in the output frame. 0 when the piece cannot take it.
int addPieceSegment(const BzSegment& segment) {
  if (clip.failed) return 0;
  if (layout.piece == nullptr && !beginTilePiece()) return 0;
  if (!reservePieceSegment()) {
    fail();
    return 0;
  }
  BzSegment out = segment;
  for (BzPoint* point : {&out.p0, &out.p1, &out.p2, &out.p3}) {
    point->x = point->x - layout.tileRect.left;
    point->y = point->y - layout.tileRect.bottom;
    rotateTilePoint(layout.rotBox, layout.rotate, point);
  }
  scaleSegment(&out, layout.scale, 100);

  CutObject& piece = clip.piece;
  clip.pieceSegments[piece.segmentCount] = out;
  FloatRect box{};
  getBzBounds(&out, &box);
  if (piece.segmentCount == 0) {
    piece.left = box.left;
    piece.top = box.top;
    piece.right = box.right;
    piece.bottom = box.bottom;
  } else {
    if (box.left < piece.left) piece.left = box.left;
    if (box.top > piece.top) piece.top = box.top;
    if (box.right > piece.right) piece.right = box.right;
    if (box.bottom < piece.bottom) piece.bottom = box.bottom;
  }
  ++piece.segmentCount;
  return 1;
}

// A straight line between two points in tenths of the tile frame.
int addEdgeLine(float x1, float y1, float x2, float y2) {
  BzPoint a{fromTenths(x1), fromTenths(y1)};
  BzPoint b{fromTenths(x2), fromTenths(y2)};
  return addPieceSegment(BzSegment{a, a, b, b});
}

// Each border line is a piece of its own without a layer or colour entry.
int addBorderLine(void* /*context*/, float x1, float y1, float x2, float y2) {
  if (!beginTilePiece() || !addEdgeLine(x1, y1, x2, y2)) return 0;
  clearPieceAssignment();
  endTilePiece();
  return clip.failed ? 0 : 1;
}

// ---- Clipping ------------------------------------------------------------------

BzSegment toTileFrame(const BzSegment& segment) {
  BzSegment moved = segment;
  for (BzPoint* point : {&moved.p0, &moved.p1, &moved.p2, &moved.p3}) {
    point->x = (point->x - layout.artArea.left) - clip.shiftX;
    point->y = (point->y - layout.artArea.bottom) - clip.shiftY;
  }
  return moved;
}

uint32_t getOutCode(BzPoint sample) {
  uint32_t code = 0;
  if (sample.x < layout.left10)
    code |= kOutLeft;
  else if (sample.x > layout.right10)
    code |= kOutRight;
  if (sample.y < layout.bottom10)
    code |= kOutBottom;
  else if (sample.y > layout.top10)
    code |= kOutTop;
  return code;
}

// The point where the step from `previous` to `sample` meets the border line
// of an outside side in `outcode`: a left or right side first, a bottom or top
// side when that misses the tile. *edgePoint is always set; 1 when it lies on
// the tile's border, 0 when it lies beyond a corner.
int clipToTileEdge(BzPoint previous, BzPoint sample, uint32_t outcode, BzPoint* edgePoint) {
  if (outcode & (kOutLeft | kOutRight)) {
    float xe = (outcode & kOutLeft) ? layout.left10 : layout.right10;
    float ye = crossingAt(previous.x, previous.y, sample.x, sample.y, xe);
    *edgePoint = BzPoint{xe, ye};
    if (layout.bottom10 <= ye && ye <= layout.top10) return 1;
    if (!(outcode & (kOutBottom | kOutTop))) return 0;
  }
  float ye = (outcode & kOutBottom) ? layout.bottom10 : layout.top10;
  float xe = crossingAt(previous.y, previous.x, sample.y, sample.x, ye);
  *edgePoint = BzPoint{xe, ye};
  return layout.left10 <= xe && xe <= layout.right10 ? 1 : 0;
}

void addEdgePoint(BzPoint point) {
  float x = point.x < layout.left10 ? layout.left10 : (point.x > layout.right10 ? layout.right10 : point.x);
  float y = point.y < layout.bottom10 ? layout.bottom10 : (point.y > layout.top10 ? layout.top10 : point.y);
  EdgeSet(&clip.border, x, y);
}

// The clamped image of a straight step from a to b that passes the tile on the
// outside from one region to another with no side in common: the points where
// it crosses the lines of the four sides, in order along it. Taken alone, the
// first crossing may be clamped to the wrong corner (from beyond the top-left
// corner to below the tile, the image runs down the left side, not across the
// tile), and the shape would be left open there.
void addCornerPath(BzPoint a, BzPoint b) {
  struct Crossing {
    double t;       // 0..1 along the step
    BzPoint point;  // tenths, on the side's line
  };
  Crossing crossings[4];
  int count = 0;
  for (float x : {layout.left10, layout.right10}) {
    if ((static_cast<double>(a.x) - x) * (static_cast<double>(b.x) - x) >= 0) continue;
    double t = (static_cast<double>(x) - a.x) / (static_cast<double>(b.x) - a.x);
    crossings[count++] = Crossing{t, BzPoint{x, crossingAt(a.x, a.y, b.x, b.y, x)}};
  }
  for (float y : {layout.bottom10, layout.top10}) {
    if ((static_cast<double>(a.y) - y) * (static_cast<double>(b.y) - y) >= 0) continue;
    double t = (static_cast<double>(y) - a.y) / (static_cast<double>(b.y) - a.y);
    crossings[count++] = Crossing{t, BzPoint{crossingAt(a.y, a.x, b.y, b.x, y), y}};
  }
  for (int i = 1; i < count; ++i)
    for (int j = i; j > 0 && crossings[j].t < crossings[j - 1].t; --j) std::swap(crossings[j], crossings[j - 1]);
  for (int i = 0; i < count; ++i) addEdgePoint(crossings[i].point);
}

void copyWholeObject(const BzSegment* segments, int32_t count) {
  for (int32_t j = 0; j < count && !clip.failed; ++j) addPieceSegment(toTileFrame(segments[j]));
  endTilePiece();
}

bool samePoint(BzPoint a, BzPoint b) { return a.x == b.x && a.y == b.y; }

// One segment's walk. `rest` is what is left of the segment after the parts
// cut off so far; `inside` says that rest starts with a part still to be added.
struct SegmentWalk {
  BzSegment rest;
  int32_t steps;  // the segment's own step count, used for every split of rest
  int inside;

  int split(BzPoint edgePoint, BzSegment* before, BzSegment* after, BzPoint* splitPoint) const {
    return divideBzAtPoint(&rest, steps, edgePoint, 1, &clip.splitTile, before, after, splitPoint);
  }
  // A one-step segment meets the border at the edge point itself; a curve
  // where its samples meet it, and nowhere when they never do.
  void reportCrossing(BzPoint edgePoint) const {
    if (steps == 1) {
      addEdgePoint(edgePoint);
      return;
    }
    BzPoint splitPoint{};
    if (split(edgePoint, nullptr, nullptr, &splitPoint)) addEdgePoint(splitPoint);
  }
};

// One object across the tile's border: one piece per passage through the
// tile, and the shape's border path for the closing.
void clipObject(const BzSegment* segments, int32_t count) {
  int32_t closed = count > 0 && samePoint(segments[0].p0, segments[count - 1].p3);
  beginBorderObject(&clip.border, closed);
  bool hadSample = false;
  BzPoint first{}, latest{};
  uint32_t outcode = 0;  // of the latest sample
  uint32_t common = 0;   // AND of every sample's outcode
  for (int32_t j = 0; j < count && !clip.failed; ++j) {
    BzSegment segment = toTileFrame(segments[j]);
    SegmentWalk walk{segment, getBzDivideCount(&segment), 0};
    int32_t n = walk.steps;
    for (int32_t k = 0; k <= n && !clip.failed; ++k) {
      BzPoint sample{};
      if (n == 1)
        sample = k == 0 ? BzPoint{toTenths(segment.p0.x), toTenths(segment.p0.y)}
                        : BzPoint{toTenths(segment.p3.x), toTenths(segment.p3.y)};
      else
        getBzDividedPoint(&segment, n, k, &sample);
      if (k == 0) {
        // A segment's start carries the outcode of the previous segment's end.
        if (!hadSample) {
          hadSample = true;
          first = sample;
          outcode = common = getOutCode(sample);
          resetBorderRecord(&clip.border);
          if (outcode != 0) addEdgePoint(sample);
        }
        latest = sample;
        continue;
      }
      if (samePoint(sample, latest)) continue;
      BzPoint previous = latest;
      latest = sample;
      uint32_t p = outcode;
      uint32_t q = getOutCode(sample);
      common &= q;

      if (p == 0 && q == 0) {
        walk.inside = 1;
      } else if (p != 0 && q != 0 && (p & q) != 0) {  // outside, beyond a side both lie beyond
        if ((p ^ q) != 0) {
          BzPoint edge{};
          clipToTileEdge(previous, sample, p ^ q, &edge);
          walk.reportCrossing(edge);
        }
        addEdgePoint(sample);
      } else if (p != 0 && q == 0) {  // entering
        BzPoint edge{};
        int valid = clipToTileEdge(previous, sample, p, &edge);
        walk.reportCrossing(edge);
        BzSegment after{};
        BzPoint at{};
        if (valid && walk.split(edge, nullptr, &after, &at)) {
          walk.rest = after;
          walk.inside = 1;
          cutBorderPath(&clip.border);
        }
      } else if (p != 0) {  // from outside across the tile to outside
        BzPoint entry{}, exit{};
        if (clipToTileEdge(previous, sample, p, &entry)) {
          walk.reportCrossing(entry);
          if (clipToTileEdge(previous, sample, q, &exit)) {
            cutBorderPath(&clip.border);
            BzSegment before{}, after{};
            BzPoint at{};
            if (walk.split(entry, nullptr, &after, &at)) {
              walk.rest = after;
              addEdgePoint(at);
              // From here to the exit the shape runs inside (or along the
              // border as a piece of its own): no closing line belongs there,
              // or a side lying on the border would be cut twice.
              cutBorderPath(&clip.border);
              if (walk.split(exit, &before, &after, &at)) {
                addPieceSegment(before);
                endTilePiece();
                walk.inside = 0;
                walk.rest = after;
                addEdgePoint(at);
              }
            }
          }
        } else if (n == 1) {
          addCornerPath(previous, sample);
        } else {
          walk.reportCrossing(entry);
        }
        addEdgePoint(sample);
      } else {  // leaving
        BzPoint edge{};
        int valid = clipToTileEdge(previous, sample, q, &edge);
        cutBorderPath(&clip.border);
        walk.reportCrossing(edge);
        if (valid) {
          BzSegment before{}, after{};
          BzPoint at{};
          if (walk.split(edge, &before, &after, &at)) {
            addPieceSegment(before);
            walk.inside = 0;
            walk.rest = after;
          }
          endTilePiece();
        }
        if (n == 1) addEdgePoint(sample);
      }
      outcode = q;
      if (q == 0) cutBorderPath(&clip.border);
    }
    if (walk.inside) addPieceSegment(walk.rest);
  }
  endTilePiece();
  if (hadSample && common == 0 && samePoint(first, latest)) keepBorderRecord(&clip.border);
}

void emptyTileSet() {
  freeTileObjects();
  tiles.objectBounds = FloatRect{};
}

int answer(int32_t* failure, int32_t reason) {
  if (failure != nullptr) *failure = reason;
  return reason == kTileClipDone ? 1 : 0;
}

}  // namespace

const TileLayout* tileLayout() { return &layout; }
CutObjectSet* tileSet() { return &tiles; }

int computeTileLayout(const CutObjectSet* set, const CutSettings* settings) {
  layout = TileLayout{};
  if (set == nullptr || settings == nullptr || settings->Scale < 1 || settings->Rotate < 0 || settings->Rotate > 3)
    return 0;
  layout.settings = settings;
  layout.rotate = settings->Rotate;
  layout.scale = settings->Scale;
  float scale = static_cast<float>(settings->Scale);

  FloatRect art = set->outputArea;
  if (settings->UseDocumentOrg) art.left = art.bottom = 0.0f;
  layout.artArea = art;
  float artW = art.right - art.left;
  float artH = art.top - art.bottom;

  float tileW = atDocumentScale(settings->PaperSizeX_mm, scale);
  float tileH = atDocumentScale(settings->PaperSizeY_mm, scale);
  float offX = 0.0f, offY = 0.0f;
  if (settings->Offset) {
    offX = atDocumentScale(settings->OffsetX_mm, scale);
    offY = atDocumentScale(settings->OffsetY_mm, scale);
  }

  // Tile (0, 0) sits at the corner that the rotation brings to the plotter's
  // origin: lower-left, top-left, top-right, bottom-right for 0..3.
  FloatRect& r = layout.tileRect;
  switch (layout.rotate) {
    case 0:
      r = FloatRect{tileH - offY, -offX, -offY, tileW - offX};
      break;
    case 1:
      r = FloatRect{artH + offX, -offY, artH - tileW + offX, tileH - offY};
      break;
    case 2:
      r = FloatRect{artH + offY, artW - tileW + offX, artH - tileH + offY, artW + offX};
      break;
    default:
      r = FloatRect{tileW - offX, artW - tileH + offY, -offX, artW + offY};
      break;
  }
  float width = r.right - r.left;
  float height = r.top - r.bottom;
  layout.rotBox = FloatRect{height, 0.0f, 0.0f, width};

  float overlap = atDocumentScale(settings->TileOverlap_mm, scale);
  layout.pitchX = width - overlap;
  layout.pitchY = height - overlap;

  bool turned = layout.rotate == 1 || layout.rotate == 3;
  float needX = artW + (turned ? offY : offX);
  float needY = artH + (turned ? offX : offY);
  auto tilesAlong = [](float need, float size, float pitch) -> int32_t {
    if (need < size) return 1;
    int32_t i = 0;
    while (i < kLastTileSearched && !(static_cast<float>(i) * pitch + size >= need)) ++i;
    return i + 1;
  };
  layout.countX = tilesAlong(needX, width, layout.pitchX);
  layout.countY = tilesAlong(needY, height, layout.pitchY);
  return 1;
}

int setupTiles(const CutSettings* settings) { return computeTileLayout(collectedSet(), settings); }

int getTileCount(int32_t* countAlongX, int32_t* countAlongY) {
  if (countAlongX == nullptr || countAlongY == nullptr) return 0;
  bool turned = layout.rotate == 1 || layout.rotate == 3;
  *countAlongX = turned ? layout.countY : layout.countX;
  *countAlongY = turned ? layout.countX : layout.countY;
  return 1;
}

int clipObjectsToTile(const CutObjectSet* set, const CutSettings* settings, int32_t a, int32_t b, int32_t* failure) {
  emptyTileSet();
  if (set == nullptr || settings == nullptr) return answer(failure, kTileClipNoTile);
  layout.weedBorder = settings->CutFrame != 0 ? 1 : 0;
  bool turned = layout.rotate == 1 || layout.rotate == 3;
  layout.column = turned ? b : a;
  layout.row = turned ? a : b;
  if (layout.countX < 1 || layout.countY < 1 || layout.column < 0 || layout.row < 0 || layout.column >= layout.countX ||
      layout.row >= layout.countY)
    return answer(failure, kTileClipNoTile);

  layout.left10 = toTenths(layout.tileRect.left);
  layout.right10 = toTenths(layout.tileRect.right);
  layout.bottom10 = toTenths(layout.tileRect.bottom);
  layout.top10 = toTenths(layout.tileRect.top);
  clip = Clipper{};
  if (!makeBorderEdges(&clip.border, layout.left10, layout.right10, layout.bottom10, layout.top10, layout.weedBorder))
    return answer(failure, kTileClipNoMemory);

  float shiftX = static_cast<float>(layout.column) * layout.pitchX;
  float shiftY = static_cast<float>(layout.row) * layout.pitchY;
  clip.shiftX = layout.rotate == 2 || layout.rotate == 3 ? -shiftX : shiftX;
  clip.shiftY = layout.rotate == 1 || layout.rotate == 2 ? -shiftY : shiftY;
  clip.splitTile = makeSplitTile(layout.tileRect, layout.weedBorder);
  const FloatRect& t = layout.tileRect;
  const FloatRect& art = layout.artArea;
  FloatRect tileInDocument{(t.top + art.bottom) + clip.shiftY, (t.left + art.left) + clip.shiftX,
                           (t.bottom + art.bottom) + clip.shiftY, (t.right + art.left) + clip.shiftX};

  resetTileObjects(set);
  const CutObject* objects = nullptr;
  if (set->objCnt > 0 && set->objects != nullptr) {
    objects = static_cast<const CutObject*>(lockHandle(set->objects));
    if (objects == nullptr) fail();
  }
  for (int32_t i = 0; objects != nullptr && i < set->objCnt && !clip.failed; ++i) {
    clip.source = objects[i];
    layout.source = &clip.source;
    const CutObject& object = clip.source;
    FloatRect bounds{object.top, object.left, object.bottom, object.right};
    if (!rectsOverlap(bounds, tileInDocument)) continue;
    const BzSegment* segments = nullptr;
    int32_t count = 0;
    if (object.segmentCount > 0 && object.segments != nullptr) {
      segments = static_cast<const BzSegment*>(lockHandle(object.segments));
      if (segments == nullptr) {
        fail();
        break;
      }
      count = object.segmentCount;
    }
    if (rectContains(bounds, tileInDocument))
      copyWholeObject(segments, count);
    else
      clipObject(segments, count);
    if (segments != nullptr) unlockHandle(object.segments);
  }
  if (objects != nullptr) unlockHandle(set->objects);

  // The lines take the attributes of the set's last object.
  if (!clip.failed && !clip.border.outOfMemory) addClosingLines(&clip.border, addBorderLine, nullptr);
  if (!clip.failed && layout.weedBorder) {
    FloatRect art10{toTenths((art.top - art.bottom) - clip.shiftY), toTenths(0.0f - clip.shiftX),
                    toTenths(0.0f - clip.shiftY), toTenths((art.right - art.left) - clip.shiftX)};
    TileNeighbours neighbours = tileNeighbours(layout.rotate, layout.column, layout.row, layout.countX, layout.countY);
    addTileFrameEdges(&clip.border, art10, neighbours, addBorderLine, nullptr);
  }
  endTilePiece();
  layout.source = nullptr;
  int32_t shapesLeftOpen = clip.border.shapesLeftOpen;
  bool closingIncomplete = clip.border.outOfMemory != 0;
  freeBorderEdges(&clip.border);
  if (clip.failed || closingIncomplete) {
    emptyTileSet();
    return answer(failure, kTileClipNoMemory);
  }

  tiles.sortType = static_cast<int16_t>(settings->SortType);
  tiles.rotation = 0;  // the pieces are turned already
  if (tiles.objCnt > 0 && sortObjects(&tiles) < 0) {
    emptyTileSet();
    return answer(failure, kTileClipNoMemory);
  }
  return answer(failure, shapesLeftOpen > 0 ? kTileClipShapeLeftOpen : kTileClipDone);
}

int clipTileObjects(const CutSettings* settings, int32_t a, int32_t b, int32_t* failure) {
  return clipObjectsToTile(collectedSet(), settings, a, b, failure);
}

void disposeTileObjects() { freeTileObjects(); }

void resetTileObjects(const CutObjectSet* set) {
  freeTileObjects();
  tiles.objectBounds = FloatRect{};
  if (set != nullptr) {
    tiles.sortType = set->sortType;
    tiles.rotation = set->rotation;
  }
}

void freeTileObjects() {
  freeSetObjects(&tiles);
  clip.tileCapacity = 0;
}

int getTileObject(int32_t i, CutObject* object) { return getSetObject(&tiles, i, object); }

int32_t getTileObjCnt() { return tiles.objCnt; }

int getTileBounds(FloatRect* bounds) {
  if (bounds == nullptr) return 0;
  *bounds = tiles.objectBounds;
  return 1;
}

int rectsOverlap(const FloatRect& a, const FloatRect& b) {
  if (!(a.bottom <= a.top && a.left <= a.right && b.bottom <= b.top && b.left <= b.right)) return 0;
  return a.left <= b.right && b.left <= a.right && a.bottom <= b.top && b.bottom <= a.top ? 1 : 0;
}

int rectContains(const FloatRect& inner, const FloatRect& outer) {
  if (!(inner.bottom <= inner.top && inner.left <= inner.right && outer.bottom <= outer.top &&
        outer.left <= outer.right))
    return 0;
  return inner.left >= outer.left && inner.right <= outer.right && inner.bottom >= outer.bottom &&
                 inner.top <= outer.top
             ? 1
             : 0;
}

int copySegment(const BzSegment* source, BzSegment* destination) {
  if (source == nullptr || destination == nullptr) return 0;
  *destination = *source;
  return 1;
}

void rotateTilePoint(const FloatRect& box, int32_t rotation, BzPoint* point) {
  if (point == nullptr) return;
  float w = box.right - box.left;
  if (w < 0) w = -w;
  float h = box.top - box.bottom;
  if (h < 0) h = -h;
  float dx = point->x - box.left;
  float dy = point->y - box.bottom;
  switch (rotation) {
    case 1:
      *point = BzPoint{h - dy, dx};
      break;
    case 2:
      *point = BzPoint{w - dx, h - dy};
      break;
    case 3:
      *point = BzPoint{dy, w - dx};
      break;
    default:
      return;
  }
  point->x = point->x + box.left;
  point->y = point->y + box.bottom;
}

void scaleSegment(BzSegment* segment, int32_t k, int32_t d) {
  if (segment == nullptr) return;
  float times = static_cast<float>(k);
  float over = static_cast<float>(d);
  for (BzPoint* point : {&segment->p0, &segment->p1, &segment->p2, &segment->p3}) {
    point->x = point->x * times;
    point->x = point->x / over;
    point->y = point->y * times;
    point->y = point->y / over;
  }
}
