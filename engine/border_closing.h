// Closing of shapes that a tile's border cuts open. The clipper reports, clamped
// onto the border, where a closed shape runs along or outside the tile; here
// they become stretches of each side, and when the tile is done the stretches
// that an odd number of shapes cover become straight cut lines (a ring is
// closed only between its contours). With the weed border on, the tile's edges
// shared with other tiles are cut instead. Lists grow as shapes report, from a
// few hundred bytes, never sized by the perimeter up front. Coordinates are
// tenths of a point in the tile frame (y up).
#pragma once

#include <cstdint>

#include "core/memory.h"
#include "engine/bezier.h"

// The sides, in the order in which their lines are made.
enum : int32_t { kSideLeft = 0, kSideRight = 1, kSideBottom = 2, kSideTop = 3 };

// A list of floats in a movable block, locked while a tile is clipped.
struct BorderList {
  Handle block;      // owned; null when not made
  float* values;     // the block's address while locked, else null
  int64_t count;     // values held
  int64_t capacity;  // values the block has room for
};

struct BorderEdges {
  float left, right, bottom, top;  // the tile, tenths (the clipper's tileRect10)
  int32_t weedBorder;              // 1: nothing is recorded, the tile's inner edges are cut instead
  int64_t capacity;                // N = trunc(2((R-L+1)+(T-B+1))), the perimeter in tenths; 4 with the weed border
  int64_t edgeLimit;               // 5N/2: edges one shape may record before its closing is given up
  int64_t edgeCount;               // edges recorded for the current shape
  float lastX, lastY;              // the latest point recorded, tenths; kBorderEmpty when none
  int32_t pointCount;              // points of the current chain; 0: the next point starts a chain
  int32_t overflow;                // 1 once the current shape ran past edgeLimit
  int32_t closed;                  // 1 when the current shape ends exactly where it starts
  int32_t shapesLeftOpen;          // shapes of this tile given up for overflow (each traced once)
  int32_t outOfMemory;             // 1 once a list could not grow: this tile's closing is incomplete
  BorderList shapeStretches[4];    // the current shape's stretches per side, (low, high) pairs in edge order
  BorderList sides[4];             // the tile's kept stretches per side, two values each
};

// The empty marker: no point recorded yet, or a removed stretch.
inline constexpr float kBorderEmpty = 2147483648.0f;

// Makes the lists for one tile (L, R, B, T in tenths). 1, or 0 with nothing
// held when a list cannot be made or locked.
int makeBorderEdges(BorderEdges* edges, float left, float right, float bottom, float top, int32_t weedBorder);
void freeBorderEdges(BorderEdges* edges);  // also for a record that was never made

// A shape starts to be clipped: its overflow is cleared; closed is 1 when its
// first segment's p0 equals its last segment's p3 exactly (0 for no segment).
void beginBorderObject(BorderEdges* edges, int32_t closed);
// At the shape's first sample: no edges, no chain, no latest point.
void resetBorderRecord(BorderEdges* edges);
// The clipper went inside the tile: the next point starts a new chain.
void cutBorderPath(BorderEdges* edges);

// Records the edge from the latest point of the chain to (x, y), already
// clamped into the tile, as a stretch of each side that both its ends lie on.
// Nothing with the weed border, for an open shape or after an overflow. The
// edge past edgeLimit drops the shape's stretches, writes
// "EdgeSet : Buffer over! Can not checking this object !!!!!!!!! \n" and counts
// the shape in shapesLeftOpen.
void EdgeSet(BorderEdges* edges, float x, float y);

// The shape's record is kept (the clipper has checked that the shape had a
// sample, is not wholly beyond one side and ends at its first sample): when it
// recorded an edge, collectEdgeIntervals for the four sides.
void keepBorderRecord(BorderEdges* edges);

// Merges the shape's stretches of one side and appends them to the side. 1,
// or 0 when the side's list cannot grow (outOfMemory is then 1).
int collectEdgeIntervals(BorderEdges* edges, int32_t side);

// Leaves, in place, stretches that cover exactly the points that an odd number
// of the count (low, high) pairs cover, touching stretches joined, in the
// order the pairwise rules leave them. Answers the number of stretches left.
int64_t mergeEdgeIntervals(float* pairs, int64_t count);

// Receives one line from (x1, y1) to (x2, y2), tenths of the tile frame; 1, or
// 0 when the line could not be added.
typedef int (*BorderLineSink)(void* context, float x1, float y1, float x2, float y2);

// The lines along the sides (left, right, bottom, top): each side's values in
// ascending order, taken in pairs; a pair whose ends truncate to the same whole
// tenth is dropped. 1, or 0 when the sink failed.
int addClosingLines(BorderEdges* edges, BorderLineSink sink, void* context);

// Which edges of a tile, in the tile frame, border another tile of the grid.
struct TileNeighbours {
  int32_t bottom, right, top, left;  // 1: a tile lies beyond that edge
};
TileNeighbours tileNeighbours(int32_t rotate, int32_t column, int32_t row, int32_t countX, int32_t countY);

// With the weed border: the edges that border another tile, each limited to
// the artwork area (art10, tenths of the tile frame), in the order bottom,
// right, top, left. An edge line that would lie outside the tile is left
// out: a tile that misses the area along x keeps its right or left edge
// (within the area's height), and likewise along y. 1, or 0 when the sink
// failed.
int addTileFrameEdges(const BorderEdges* edges, const FloatRect& art10, TileNeighbours neighbours, BorderLineSink sink,
                      void* context);
