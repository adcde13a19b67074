// The object iterator shared by the body pass and the preview: it walks the
// collected set (or, in a tiled plot, the pieces of the current tile) and
// turns each object into a PlotPath of plotter steps; while writing it first
// leaves out objects beyond the plotter's origin and sends the object's
// cutting conditions. It also holds the stream's memory between calls. One
// iteration at a time; an object may hold any number of segments (counts are
// 32-bit), and an object costs two small allocations per pass.
#pragma once

#include <cstdint>

#include "core/memory.h"
#include "engine/cut_objects.h"

struct CutSettings;
struct LayerItem;
struct ColorItem;

// Flags of a PlotPath.
inline constexpr uint32_t kPathStartsWithMove = 1u;  // the first point starts the path (a move)
inline constexpr uint32_t kPathFlagReserved = 2u;    // set with bit 0 on every call; nothing reads it

// Point types of a PlotPath.
inline constexpr int16_t kPointLine = 0;   // end point of a straight segment (or the start before one)
inline constexpr int16_t kPointCurve = 1;  // a control point or end point of a curve (or the start before one)

// One object's outline in plotter steps. The caller owns the record; the
// iterator replaces its blocks on every call, and the caller frees the last
// ones with freePlotPath. Start with a zero-initialised record.
struct PlotPath {
  uint32_t flags;      // kPathStartsWithMove | kPathFlagReserved after every call
  int32_t pointCount;  // points in both blocks, >= 0
  int32_t* points;     // NewPtr block of pointCount (x, y) pairs, steps, y up; null when empty
  int16_t* types;      // NewPtr block of pointCount kPointLine / kPointCurve; null when empty
};

// Frees both blocks; the path is empty afterwards (flags kept).
void freePlotPath(PlotPath* path);

// Why the current iteration or job stopped early (CommandState::failure).
enum : int32_t {
  kStreamOk = 0,
  kStreamNoJob = 1,        // the job could not be opened
  kStreamWriteFailed = 2,  // a line was not taken whole by the spooler
  kStreamNoMemory = 3,     // an object could not be read or its points not made
  kStreamCloseFailed = 4,  // a step of closing the job failed
};

// What the stream keeps between calls (one instance; the plot and the
// preview never run at the same time).
struct CommandState {
  int32_t objectIndex;    // next object of the iteration; resetObjectIndex sets 0
  int32_t objectCount;    // objects of the iteration, taken when objectIndex is 0
  int32_t setNowPending;  // 1: the "Set now" conditions are still to be sent in this pass
  const LayerItem* lastLayerItem;  // layer entry of the last object looked up by layer; null: none
  const ColorItem* lastColorItem;  // colour entry of the last object looked up by colour; null: none
  int32_t lastConditionNo;  // condition number last sent with "J", 0-based; -1: none this pass
  int32_t lastSpeed;        // speed last sent with "!"; -1: none this pass
  int32_t lastForce;        // force last sent with "*"; -1: none this pass
  int32_t lastQuality;      // quality last sent with "*"; -1: none this pass
  int32_t lastLineType;     // line type last sent with "L" by a layer or colour condition; -1: none this job
  double lastPitch;         // pitch (mm) last sent with "B" by a layer or colour condition; -1.0: none this job
  int32_t failure;          // kStreamOk, or why the iteration or job stopped; cleared by each header
                            // and at the start of each iteration
};

CommandState* commandState();

// objectIndex := 0: the next nextOutputObject starts a new iteration.
void resetObjectIndex();

// Fills path with the next object. An iteration starts when objectIndex is 0
// (resetObjectIndex): the pass memory is reset and the path's old blocks are
// freed. It is tiled when writing is 1, Tile is on and the tile layout has
// more than one tile: the tile set's pieces are taken as they are; otherwise
// the collected set's objects, moved so that the output area's lower-left
// corner is 0, 0 (not with UseDocumentOrg), unscaled and unturned. isFrame
// (optional) receives the object's frame flag; it is unchanged when no
// object could be fetched.
// With writing 1 an untiled object beyond the plotter's origin is passed over
// (path empty, nothing sent) and an object's cutting conditions are sent
// before its points are made.
// Answers 1 while objects follow and 0 after the last one: the path holds an
// object in both cases, so a reader uses the path before it stops on 0. Also
// 0, with the path empty and the reason in CommandState::failure, when an
// object cannot be read, its points cannot be made or a condition line cannot
// be sent.
int nextOutputObject(PlotPath* path, const CutSettings* settings, int writing, int32_t* isFrame);

// The points of an object in document points and their types, in two movable
// blocks (capacity four points per segment), freed with freePathPoints.
struct PathPoints {
  Handle points;  // BzPoint per point, points, y up; null while none
  Handle types;   // int16_t per point, kPointLine / kPointCurve; null while none
};
void freePathPoints(PathPoints* buffers);

// Segments whose four points are equal are left out; a kept segment is a
// curve when a control point differs from its end, else straight; the first
// kept segment gives the start point with its own type, a curve then its two
// control points and end, a straight segment its end. Answers 1 with the
// count (0: no block); 0 with count 0 and no block when a segment cannot be
// read or a buffer cannot be made.
int collectPathPoints(const CutObject* object, int32_t* pointCount, PathPoints* buffers);
