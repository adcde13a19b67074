// The cut objects: the document's paths as chains of Bézier segments in
// document points (float, y up), each in a movable block it owns, and the
// engine's one collected set with the accessors through which the layout, the
// ordering, the tiling and the writers read it. A set holds 1 to ~10^5 objects
// of a few segments each; one object may hold any number of segments (counts
// are 32-bit, so a path of tens of thousands of segments stays whole).
// Filling the set from the document is the collection's; this file only holds it.
#pragma once

#include <cstdint>

#include "core/memory.h"
#include "engine/bezier.h"

// Entries of the layer/colour assignment list; a cut object refers to them and
// never owns them, so the list must outlive every use of the set.
struct LayerItem;
struct ColorItem;

struct CutObject {
  int16_t layerIndex;     // host layer order, 0 = first layer; frame object: layer count + 1
  LayerItem* layerItem;   // not owned; null for the frame, a layer the list lacks, a border line
  ColorItem* colorItem;   // not owned; set only when objects are selected by colour
  int32_t isFrame;        // 1: the weed-border frame (with the weed border: its tile pieces, tile edges)
  float left, top, right, bottom;  // bounds, points, y up (the host's order)
  int32_t segmentCount;   // BzSegment records in segments, 0 or more
  Handle segments;        // movable block of segmentCount BzSegment, owned; null while none
};

struct CutObjectSet {
  FloatRect objectBounds;  // points; collected set: union of object bounds each widened by 1 point;
                           // tile set: union of the pieces' bounds. The ordering turns inside it
  FloatRect outputArea;    // points; collected set only: curveBounds widened by the frame object
  FloatRect curveBounds;   // points; collected set only: union of the segment bounds, left and
                           // bottom lowered by one plotter step
  int16_t sortType;        // ordering strategy 0..4
  int16_t rotation;        // quarter turns the ordering works in, 0..3
  int32_t objCnt;          // objects in the array
  Handle objects;          // movable block of objCnt CutObject, owned; null when empty
};

// The engine's collected set (one at a time; empty at start-up).
CutObjectSet* collectedSet();

// Frees every object's segment block and the array of any set; objCnt 0,
// objects null. The rectangles are left as they are.
void freeSetObjects(CutObjectSet* set);

// Frees the collected set after the trace line "Before Delete objCnt=: %d\n";
// objectBounds becomes zero, outputArea and curveBounds keep their values.
// Answers 0.
int disposeCutObjects();

int32_t getObjCnt();
int getOutputArea(FloatRect* area);     // 1, or 0 for a null argument
int getCurveBounds(FloatRect* bounds);  // 1, or 0 for a null argument
// Moves a rectangle so that the output area's left and bottom become 0.
int offsetToOutputArea(FloatRect* rect);  // 1, or 0 for a null argument

// Copies object i of a set: 1, or 0 (object unchanged) when i is not in
// 0..objCnt-1, there is no array or it cannot be locked.
int getSetObject(const CutObjectSet* set, int32_t i, CutObject* object);
int getCutObject(int32_t i, CutObject* object);  // of the collected set

// Copies segment j of an object: 1, or 0 (segment unchanged) when j is not in
// 0..segmentCount-1, the object has no block or it cannot be locked.
int getCutSegment(const CutObject* object, int32_t j, BzSegment* segment);
