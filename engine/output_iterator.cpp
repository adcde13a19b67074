// The object iterator and the points of one object. An object's segment
// block is locked once for its walk; its points go through two movable
// blocks sized for four points a segment, then into the path's two pointer
// blocks in plotter steps. Counts are 32-bit, so a path of any length is cut
// whole.
#include "engine/output_iterator.h"

#include <cstring>

#include "core/settings.h"
#include "engine/cutting_conditions.h"
#include "engine/output_geometry.h"
#include "engine/tiling.h"
#include "engine/units.h"

namespace {

CommandState state{0, 0, 1, nullptr, nullptr, -1, -1, -1, -1, -1, -1.0, kStreamOk};

bool samePoint(const BzPoint& a, const BzPoint& b) { return a.x == b.x && a.y == b.y; }

bool tiledIteration(const CutSettings& s, int writing) {
  if (writing != 1 || s.Tile == 0) return false;
  int32_t countX = 0, countY = 0;
  if (getTileCount(&countX, &countY) == 0) return false;
  return int64_t{countX} * countY > 1;
}

int stop(PlotPath* path, int32_t failure) {
  freePlotPath(path);
  state.failure = failure;
  return 0;
}

// The object's points in the path's blocks, in steps. 1, or 0 with the
// reason in state.failure.
int fillPath(PlotPath* path, const CutObject& object, const CutSettings& s, bool tiled) {
  PathPoints buffers{};
  int32_t count = 0;
  if (collectPathPoints(&object, &count, &buffers) == 0) return stop(path, kStreamNoMemory);

  freePlotPath(path);
  if (count == 0) return 1;
  auto* points = static_cast<int32_t*>(NewPtr(sizeof(int32_t) * 2 * static_cast<size_t>(count)));
  auto* types = static_cast<int16_t*>(NewPtr(sizeof(int16_t) * static_cast<size_t>(count)));
  const auto* source = static_cast<const BzPoint*>(lockHandle(buffers.points));
  const auto* sourceTypes = static_cast<const int16_t*>(lockHandle(buffers.types));
  bool whole = points != nullptr && types != nullptr && source != nullptr && sourceTypes != nullptr;
  if (whole) {
    bool relative = !tiled && s.UseDocumentOrg == 0;
    FloatRect area{};
    if (relative) getOutputArea(&area);
    for (int32_t i = 0; i < count; ++i) {
      float x = relative ? relativePoints(source[i].x, area.left) : source[i].x;
      float y = relative ? relativePoints(source[i].y, area.bottom) : source[i].y;
      points[2 * i] = pointsToSteps(x, s.StepSize);
      points[2 * i + 1] = pointsToSteps(y, s.StepSize);
    }
    std::memcpy(types, sourceTypes, sizeof(int16_t) * static_cast<size_t>(count));
  }
  if (source != nullptr) unlockHandle(buffers.points);
  if (sourceTypes != nullptr) unlockHandle(buffers.types);
  freePathPoints(&buffers);
  if (!whole) {
    if (points != nullptr) DisposePtr(points);
    if (types != nullptr) DisposePtr(types);
    return stop(path, kStreamNoMemory);
  }
  path->points = points;
  path->types = types;
  path->pointCount = count;
  return 1;
}

}  // namespace

void freePlotPath(PlotPath* path) {
  if (path == nullptr) return;
  if (path->points != nullptr) DisposePtr(path->points);
  if (path->types != nullptr) DisposePtr(path->types);
  path->points = nullptr;
  path->types = nullptr;
  path->pointCount = 0;
}

CommandState* commandState() { return &state; }

void resetObjectIndex() { state.objectIndex = 0; }

int nextOutputObject(PlotPath* path, const CutSettings* settings, int writing, int32_t* isFrame) {
  if (path == nullptr || settings == nullptr) return 0;
  const CutSettings& s = *settings;
  bool tiled = tiledIteration(s, writing);
  if (state.objectIndex == 0) {
    state.objectCount = tiled ? getTileObjCnt() : getObjCnt();
    freePlotPath(path);
    path->flags = 0;
    state.setNowPending = 1;
    state.lastLayerItem = nullptr;
    state.lastColorItem = nullptr;
    state.lastConditionNo = state.lastSpeed = state.lastForce = state.lastQuality = -1;
    state.failure = kStreamOk;
  }
  path->flags |= kPathStartsWithMove | kPathFlagReserved;

  CutObject object{};
  int fetched = tiled ? getTileObject(state.objectIndex, &object) : getCutObject(state.objectIndex, &object);
  if (fetched == 0) {
    // Past the last object this is the iteration's end; before it, a set that
    // cannot be read.
    return stop(path, state.objectIndex < state.objectCount ? kStreamNoMemory : kStreamOk);
  }
  if (isFrame != nullptr) *isFrame = object.isFrame;

  if (writing == 1) {
    if (!tiled && isObjectInArea(settings, object.left, object.top, object.right, object.bottom) == 0) {
      freePlotPath(path);
      ++state.objectIndex;
      return state.objectIndex < state.objectCount ? 1 : 0;
    }
    if (sendCuttingConditions(settings, object) == 0) return stop(path, kStreamWriteFailed);
  }

  if (fillPath(path, object, s, tiled) == 0) return 0;
  ++state.objectIndex;
  return state.objectIndex < state.objectCount ? 1 : 0;
}

void freePathPoints(PathPoints* buffers) {
  if (buffers == nullptr) return;
  if (buffers->points != nullptr) disposeHandle(buffers->points);
  if (buffers->types != nullptr) disposeHandle(buffers->types);
  buffers->points = nullptr;
  buffers->types = nullptr;
}

int collectPathPoints(const CutObject* object, int32_t* pointCount, PathPoints* buffers) {
  if (pointCount != nullptr) *pointCount = 0;
  if (object == nullptr || pointCount == nullptr || buffers == nullptr) return 0;
  *buffers = PathPoints{};
  if (object->segmentCount <= 0) return 1;
  if (object->segments == nullptr) return 0;

  size_t capacity = 4 * static_cast<size_t>(object->segmentCount);
  if (capacity > static_cast<size_t>(INT32_MAX)) return 0;
  buffers->points = newHandle(sizeof(BzPoint) * capacity);
  buffers->types = newHandle(sizeof(int16_t) * capacity);
  auto* points = static_cast<BzPoint*>(buffers->points != nullptr ? lockHandle(buffers->points) : nullptr);
  auto* types = static_cast<int16_t*>(buffers->types != nullptr ? lockHandle(buffers->types) : nullptr);
  const auto* segments = static_cast<const BzSegment*>(lockHandle(object->segments));
  bool whole = points != nullptr && types != nullptr && segments != nullptr;
  int32_t count = 0;
  if (whole) {
    for (int32_t j = 0; j < object->segmentCount; ++j) {
      const BzSegment& g = segments[j];
      if (samePoint(g.p0, g.p1) && samePoint(g.p0, g.p2) && samePoint(g.p0, g.p3)) continue;
      bool curve = !samePoint(g.p1, g.p0) || !samePoint(g.p2, g.p3);
      int16_t type = curve ? kPointCurve : kPointLine;
      if (count == 0) {
        points[count] = g.p0;
        types[count++] = type;
      }
      if (curve) {
        points[count] = g.p1;
        types[count++] = type;
        points[count] = g.p2;
        types[count++] = type;
      }
      points[count] = g.p3;
      types[count++] = type;
    }
  }
  if (segments != nullptr) unlockHandle(object->segments);
  if (points != nullptr) unlockHandle(buffers->points);
  if (types != nullptr) unlockHandle(buffers->types);
  if (!whole) {
    freePathPoints(buffers);
    return 0;
  }
  if (count == 0) freePathPoints(buffers);
  *pointCount = count;
  return 1;
}
