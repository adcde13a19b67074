// The border record of the tile clipper and the lines made from it. Edges are
// turned into side stretches as they are recorded, so only edges along a side
// are kept; the limit still counts every edge of a shape. One shape's
// stretches on one side are merged by the pairwise rules (quadratic in them,
// but a shape yields one stretch per passage outside that side, and touching
// stretches merge in one pass); then each side's values are sorted and
// paired, so a stretch that two shapes cover is cut by neither.
#include "engine/border_closing.h"

#include <algorithm>

#include "engine/units.h"
#include "platform/win/winstub.h"

namespace {

constexpr int64_t kFirstCapacity = 64;  // values per list when a tile begins

int makeList(BorderList* list) {
  *list = BorderList{};
  list->block = newHandle(sizeof(float) * kFirstCapacity);
  if (list->block == nullptr) return 0;
  list->values = static_cast<float*>(lockHandle(list->block));
  if (list->values == nullptr) return 0;
  list->capacity = kFirstCapacity;
  return 1;
}

void freeList(BorderList* list) {
  if (list->block != nullptr) {
    if (list->values != nullptr) unlockHandle(list->block);
    disposeHandle(list->block);
  }
  *list = BorderList{};
}

// Room for `needed` values, doubling. 0 when the block cannot grow or be
// locked again; the list then takes no more values.
int reserveList(BorderList* list, int64_t needed) {
  if (list->values == nullptr) return 0;
  if (needed <= list->capacity) return 1;
  int64_t capacity = std::max(needed, list->capacity * 2);
  unlockHandle(list->block);
  list->values = nullptr;
  Handle grown = setHandleSize(list->block, sizeof(float) * static_cast<size_t>(capacity));
  list->values = static_cast<float*>(lockHandle(list->block));
  if (grown == nullptr || list->values == nullptr) return 0;
  list->capacity = capacity;
  return 1;
}

int appendPair(BorderEdges* edges, BorderList* list, float low, float high) {
  if (!reserveList(list, list->count + 2)) {
    edges->outOfMemory = 1;
    return 0;
  }
  list->values[list->count++] = low;
  list->values[list->count++] = high;
  return 1;
}

void clearShapeStretches(BorderEdges* edges) {
  for (BorderList& list : edges->shapeStretches) list.count = 0;
}

bool sameWhole(float a, float b) { return truncWhole(a) == truncWhole(b); }

// The edge as a stretch of each side whose line both ends lie on (an edge in a
// corner may lie on two).
void addEdgeStretches(BorderEdges* edges, float x0, float y0, float x1, float y1) {
  float lowY = std::min(y0, y1), highY = std::max(y0, y1);
  float lowX = std::min(x0, x1), highX = std::max(x0, x1);
  if (sameWhole(x0, edges->left) && sameWhole(x1, edges->left))
    appendPair(edges, &edges->shapeStretches[kSideLeft], lowY, highY);
  if (sameWhole(x0, edges->right) && sameWhole(x1, edges->right))
    appendPair(edges, &edges->shapeStretches[kSideRight], lowY, highY);
  if (sameWhole(y0, edges->bottom) && sameWhole(y1, edges->bottom))
    appendPair(edges, &edges->shapeStretches[kSideBottom], lowX, highX);
  if (sameWhole(y0, edges->top) && sameWhole(y1, edges->top))
    appendPair(edges, &edges->shapeStretches[kSideTop], lowX, highX);
}

bool isRemoved(const float* pairs, int64_t i) { return pairs[2 * i] == kBorderEmpty; }
void removeStretch(float* pairs, int64_t i) { pairs[2 * i] = pairs[2 * i + 1] = kBorderEmpty; }
void setStretch(float* pairs, int64_t i, float low, float high) {
  pairs[2 * i] = low;
  pairs[2 * i + 1] = high;
}

}  // namespace

int makeBorderEdges(BorderEdges* edges, float left, float right, float bottom, float top, int32_t weedBorder) {
  *edges = BorderEdges{};
  edges->left = left;
  edges->right = right;
  edges->bottom = bottom;
  edges->top = top;
  edges->weedBorder = weedBorder != 0;
  if (edges->weedBorder) {
    edges->capacity = 4;
  } else {
    double perimeter = 2.0 * ((static_cast<double>(right) - left + 1.0) + (static_cast<double>(top) - bottom + 1.0));
    // Capped far beyond any tile so that 5N/2 cannot overflow.
    edges->capacity = perimeter > 0 ? static_cast<int64_t>(std::min(perimeter, 1.0e15)) : 0;
  }
  edges->edgeLimit = edges->capacity * 5 / 2;
  edges->lastX = edges->lastY = kBorderEmpty;
  for (int32_t side = 0; side < 4; ++side) {
    if (!makeList(&edges->shapeStretches[side]) || !makeList(&edges->sides[side])) {
      freeBorderEdges(edges);
      return 0;
    }
  }
  return 1;
}

void freeBorderEdges(BorderEdges* edges) {
  for (int32_t side = 0; side < 4; ++side) {
    freeList(&edges->shapeStretches[side]);
    freeList(&edges->sides[side]);
  }
}

void beginBorderObject(BorderEdges* edges, int32_t closed) {
  edges->overflow = 0;
  edges->closed = closed != 0;
}

void resetBorderRecord(BorderEdges* edges) {
  edges->edgeCount = 0;
  edges->pointCount = 0;
  edges->lastX = edges->lastY = kBorderEmpty;
  clearShapeStretches(edges);
}

void cutBorderPath(BorderEdges* edges) { edges->pointCount = 0; }

void EdgeSet(BorderEdges* edges, float x, float y) {
  if (edges->weedBorder || edges->overflow || !edges->closed) return;
  if ((x != edges->lastX || y != edges->lastY) && edges->pointCount > 0) {
    if (edges->edgeCount >= edges->edgeLimit) {
      edges->edgeCount = 0;
      edges->pointCount = 0;
      clearShapeStretches(edges);
      OutputDebugStringA("EdgeSet : Buffer over! Can not checking this object !!!!!!!!! \n");
      edges->overflow = 1;
      ++edges->shapesLeftOpen;
      return;
    }
    addEdgeStretches(edges, edges->lastX, edges->lastY, x, y);
    ++edges->edgeCount;
  }
  edges->lastX = x;
  edges->lastY = y;
  ++edges->pointCount;
}

void keepBorderRecord(BorderEdges* edges) {
  if (edges->weedBorder || edges->edgeCount == 0) return;
  for (int32_t side = 0; side < 4; ++side) collectEdgeIntervals(edges, side);
}

int collectEdgeIntervals(BorderEdges* edges, int32_t side) {
  if (side < 0 || side > 3) return 0;
  BorderList& shape = edges->shapeStretches[side];
  BorderList& kept = edges->sides[side];
  if (shape.values == nullptr || kept.values == nullptr) {
    edges->outOfMemory = 1;
    return 0;
  }
  int64_t count = shape.count / 2;
  if (count > 1) count = mergeEdgeIntervals(shape.values, count);
  shape.count = 0;
  for (int64_t i = 0; i < count; ++i)
    if (!appendPair(edges, &kept, shape.values[2 * i], shape.values[2 * i + 1])) return 0;
  return 1;
}

int64_t mergeEdgeIntervals(float* pairs, int64_t count) {
  for (int64_t i = 0; i + 1 < count; ++i) {
    int64_t j = i + 1;
    while (j < count && !isRemoved(pairs, i)) {
      if (isRemoved(pairs, j)) {
        ++j;
        continue;
      }
      float i1 = pairs[2 * i], i2 = pairs[2 * i + 1];
      float j1 = pairs[2 * j], j2 = pairs[2 * j + 1];
      if (j1 > i2 || j2 < i1) {  // apart
        ++j;
      } else if (j1 == i2) {  // J follows I: J takes I in
        setStretch(pairs, j, i1, j2);
        removeStretch(pairs, i);
      } else if (i1 == j2) {  // I follows J
        setStretch(pairs, j, j1, i2);
        removeStretch(pairs, i);
      } else if (i1 == j1) {
        if (i2 == j2) {
          removeStretch(pairs, i);
          removeStretch(pairs, j);
        } else if (i2 < j2) {
          setStretch(pairs, j, i2, j2);
          removeStretch(pairs, i);
        } else {
          setStretch(pairs, i, j2, i2);
          removeStretch(pairs, j);
          ++j;
        }
      } else if (i2 == j2) {
        if (i1 < j1) {
          setStretch(pairs, i, i1, j1);
          removeStretch(pairs, j);
          ++j;
        } else {
          setStretch(pairs, j, j1, i1);
          removeStretch(pairs, i);
        }
      } else if (i1 < j1 && i2 < j2) {
        setStretch(pairs, i, i1, j1);
        setStretch(pairs, j, i2, j2);
        ++j;
      } else if (i1 < j1) {  // J lies inside I
        setStretch(pairs, i, i1, j1);
        setStretch(pairs, j, j2, i2);
        ++j;
      } else if (i2 > j2) {
        setStretch(pairs, i, j2, i2);
        setStretch(pairs, j, j1, i1);
        ++j;
      } else {  // I lies inside J: I takes J's far part and meets every later stretch again
        setStretch(pairs, j, j1, i1);
        setStretch(pairs, i, i2, j2);
        j = i + 1;
      }
    }
  }
  int64_t kept = 0;
  for (int64_t i = 0; i < count; ++i) {
    if (isRemoved(pairs, i)) continue;
    setStretch(pairs, kept++, pairs[2 * i], pairs[2 * i + 1]);
  }
  return kept;
}

int addClosingLines(BorderEdges* edges, BorderLineSink sink, void* context) {
  for (int32_t side = 0; side < 4; ++side) {
    BorderList& list = edges->sides[side];
    if (list.count < 2 || list.values == nullptr) continue;
    // Equal values are interchangeable, so a stable sort gives the order of
    // a selection sort that takes the first smallest value each time.
    std::stable_sort(list.values, list.values + list.count);
    for (int64_t v = 0; v + 1 < list.count; v += 2) {
      float low = list.values[v], high = list.values[v + 1];
      if (low == kBorderEmpty || high == kBorderEmpty) break;
      if (sameWhole(low, high)) continue;
      int done = 1;
      switch (side) {
        case kSideLeft:
          done = sink(context, edges->left, low, edges->left, high);
          break;
        case kSideRight:
          done = sink(context, edges->right, low, edges->right, high);
          break;
        case kSideBottom:
          done = sink(context, low, edges->bottom, high, edges->bottom);
          break;
        default:
          done = sink(context, low, edges->top, high, edges->top);
          break;
      }
      if (!done) return 0;
    }
  }
  return 1;
}

TileNeighbours tileNeighbours(int32_t rotate, int32_t column, int32_t row, int32_t countX, int32_t countY) {
  bool turned = rotate == 1 || rotate == 3;
  int32_t a = turned ? row : column;
  int32_t b = turned ? column : row;
  int32_t countA = turned ? countY : countX;
  int32_t countB = turned ? countX : countY;
  // Grid order first, then turned into the tile frame one quarter at a time.
  TileNeighbours flags{b != 0, a != countA - 1, b != countB - 1, a != 0};
  for (int32_t turn = 0; turn < (rotate & 3); ++turn)
    flags = TileNeighbours{flags.right, flags.top, flags.left, flags.bottom};
  return flags;
}

int addTileFrameEdges(const BorderEdges* edges, const FloatRect& art10, TileNeighbours neighbours, BorderLineSink sink,
                      void* context) {
  float xL = edges->left > art10.left ? edges->left : art10.left;
  float xR = edges->right < art10.right ? edges->right : art10.right;
  float yB = edges->bottom > art10.bottom ? edges->bottom : art10.bottom;
  float yT = edges->top < art10.top ? edges->top : art10.top;
  // A tile that misses the artwork along one axis still cuts its edges
  // along the other; only a line that would run outside the tile is left
  // out (its stretch reversed, or the edge it stands on beyond the tile).
  bool acrossX = xL <= xR, acrossY = yB <= yT;
  bool xLInside = xL <= edges->right, xRInside = xR >= edges->left;
  bool yBInside = yB <= edges->top, yTInside = yT >= edges->bottom;
  if (neighbours.bottom && acrossX && yBInside && !sink(context, xL, yB, xR, yB)) return 0;
  if (neighbours.right && acrossY && xRInside && !sink(context, xR, yB, xR, yT)) return 0;
  if (neighbours.top && acrossX && yTInside && !sink(context, xR, yT, xL, yT)) return 0;
  if (neighbours.left && acrossY && xLInside && !sink(context, xL, yT, xL, yB)) return 0;
  return 1;
}
