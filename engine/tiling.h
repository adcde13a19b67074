// Tiling: when the artwork is larger than the plotter's valid area the plot is
// cut in panels. This file lays out the grid (tiles of the valid area at the
// plot's scale, overlapping by the tile overlap, at most 1001 along an axis,
// from the corner that the rotation brings to the plotter's origin) and clips
// the collected set into the tile set one tile at a time: moved to the tile's
// corner, turned, scaled, closed along the border (border_closing.h) and
// ordered. Clipping a tile of 10^4 objects takes a few milliseconds; ordering
// its pieces usually costs more. The pieces live while that tile is written.
#pragma once

#include <cstdint>

#include "engine/cut_objects.h"

struct CutSettings;

// Frames: the artwork frame is document points less the lower-left corner of
// artArea; the tile frame is the artwork frame less the shift of the current
// tile, so every tile lies where tile (0, 0) lies, at tileRect; a piece's
// output frame is the tile frame less tileRect's lower-left corner, turned by
// the rotation inside rotBox and scaled by Scale / 100.
struct TileLayout {
  const CutSettings* settings;  // the settings of the layout; not owned
  FloatRect artArea;            // points, document frame: the collected outputArea; left, bottom 0 with UseDocumentOrg
  FloatRect tileRect;           // points, artwork frame: tile (0, 0)
  FloatRect rotBox;             // points: top = tileRect's height, right = its width, left = bottom = 0
  float pitchX, pitchY;         // points at document scale from a tile to the next along x, y (tile less overlap)
  int32_t countX, countY;       // tiles along the artwork's x and y, 1..1001; 0 while there is no layout
  int32_t column, row;          // indices along x and y of the tile clipped last
  float left10, right10, bottom10, top10;  // tileRect x 10, tenths of a point (tileRect10)
  int32_t weedBorder;                      // 1: CutFrame was on when the tile was clipped
  const CutObject* source;                 // the collected object being clipped (a copy); null outside the clipping
  CutObject* piece;                        // the tile piece being filled; null when none is open
  int32_t rotate;                          // Rotate of the layout, 0..3 quarter turns
  int32_t scale;                           // Scale of the layout, percent (1 or more)
};

// Why a tile could not be made (clipObjectsToTile's out-parameter).
enum : int32_t {
  kTileClipDone = 0,           // the tile set holds the tile
  kTileClipNoTile = 1,         // no layout, or the tile lies outside the grid; the tile set is empty
  kTileClipNoMemory = 2,       // a block could not be made, grown or locked (pieces, closing lists,
                               // ordering); the tile set is empty
  kTileClipShapeLeftOpen = 3,  // a closed shape wound along the border more often than its lists allow
                               // (traced "EdgeSet : Buffer over! ..."): every piece is there and
                               // ordered, but that shape is not closed along the border
};

// The layout computed last, and the tile set (the pieces of the tile clipped
// last, in the output frame; empty when that tile failed).
const TileLayout* tileLayout();
CutObjectSet* tileSet();

// Lays the grid out for a set whose outputArea is complete (weed-border frame
// included), in single precision from the settings' lengths. 1, or 0 with no
// tile (counts 0) for a null argument, Scale below 1 or Rotate outside 0..3.
int computeTileLayout(const CutObjectSet* set, const CutSettings* settings);
int setupTiles(const CutSettings* settings);  // for the collected set

// Tiles along the output's x and y: countX, countY, swapped for Rotate 1 and
// 3. 1, or 0 (outputs unchanged) for a null argument.
int getTileCount(int32_t* countAlongX, int32_t* countAlongY);

// Fills the tile set with the pieces of tile (a, b), counted as getTileCount
// counts them, taking CutFrame and SortType from `settings`. The previous
// tile's pieces are freed first. 1 when the tile is complete; 0 otherwise,
// with the reason in *failure (optional; kTileClipDone on 1).
int clipObjectsToTile(const CutObjectSet* set, const CutSettings* settings, int32_t a, int32_t b,
                      int32_t* failure = nullptr);
int clipTileObjects(const CutSettings* settings, int32_t a, int32_t b, int32_t* failure = nullptr);  // collected set
void disposeTileObjects();  // frees the tile set's pieces

// Frees the tile set's pieces; count and objectBounds 0; sortType and
// rotation from `set`, when one is given.
void resetTileObjects(const CutObjectSet* set);
void freeTileObjects();  // frees every piece and the array; count 0

int getTileObject(int32_t i, CutObject* object);  // 1, or 0 (unchanged) when i is not a piece
int32_t getTileObjCnt();
int getTileBounds(FloatRect* bounds);  // the tile set's objectBounds; 0 for a null argument

// 1 when both rectangles are well formed (bottom <= top, left <= right) and
// overlap or touch.
int rectsOverlap(const FloatRect& a, const FloatRect& b);
// 1 when both are well formed and inner lies within outer, edges included.
int rectContains(const FloatRect& inner, const FloatRect& outer);
int copySegment(const BzSegment* source, BzSegment* destination);  // 0 for a null argument

// Turns a point inside a box by quarter turns (1: (h - dy, dx), 2: (w - dx,
// h - dy), 3: (dy, w - dx), from the box's lower-left corner); any other
// rotation leaves it alone.
void rotateTilePoint(const FloatRect& box, int32_t rotation, BzPoint* point);
// Each coordinate times k, stored, then divided by d, stored: single precision.
void scaleSegment(BzSegment* segment, int32_t k, int32_t d);
