// The object iterator and the points of one object. An object's segment
// block is locked once for its walk, and its points go into the path's two
// pointer blocks in plotter steps. Counts are 32-bit, so a path of any
// length is cut whole.
#include "engine/output_iterator.h"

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

// Hands each point an object's segments give, with its type, to emit, in
// order (see collectPathPoints).
template <typename Emit>
void walkSegmentPoints(const BzSegment* segments, int32_t segmentCount, const Emit& emit) {
  bool first = true;
  for (int32_t j = 0; j < segmentCount; ++j) {
    const BzSegment& g = segments[j];
    if (samePoint(g.p0, g.p1) && samePoint(g.p0, g.p2) && samePoint(g.p0, g.p3)) continue;
    bool curve = !samePoint(g.p1, g.p0) || !samePoint(g.p2, g.p3);
    int16_t type = curve ? kPointCurve : kPointLine;
    if (first) emit(g.p0, type);
    first = false;
    if (curve) {
      emit(g.p1, type);
      emit(g.p2, type);
    }
    emit(g.p3, type);
  }
}

// Whether an object's segments may be walked: four points a segment at most
// must count in 32 bits.
bool walkable(const CutObject& object) {
  return object.segments != nullptr && 4 * static_cast<size_t>(object.segmentCount) <= static_cast<size_t>(INT32_MAX);
}

// The object's points in the path's blocks, in steps. 1, or 0 with the
// reason in state.failure. The points go from the segments straight into
// blocks of their exact size: every object of a plot and of each preview
// update passes here, and blocks in between cost more than the walk.
int fillPath(PlotPath* path, const CutObject& object, const CutSettings& s, bool tiled) {
  freePlotPath(path);
  if (object.segmentCount <= 0) return 1;
  if (!walkable(object)) return stop(path, kStreamNoMemory);
  const auto* segments = static_cast<const BzSegment*>(lockHandle(object.segments));
  if (segments == nullptr) return stop(path, kStreamNoMemory);
  int32_t count = 0;
  walkSegmentPoints(segments, object.segmentCount, [&count](const BzPoint&, int16_t) { ++count; });
  if (count == 0) {
    unlockHandle(object.segments);
    return 1;
  }
  auto* points = static_cast<int32_t*>(NewPtr(sizeof(int32_t) * 2 * static_cast<size_t>(count)));
  auto* types = static_cast<int16_t*>(NewPtr(sizeof(int16_t) * static_cast<size_t>(count)));
  bool whole = points != nullptr && types != nullptr;
  if (whole) {
    bool relative = !tiled && s.UseDocumentOrg == 0;
    FloatRect area{};
    if (relative) getOutputArea(&area);
    int32_t i = 0;
    walkSegmentPoints(segments, object.segmentCount, [&](const BzPoint& p, int16_t type) {
      float x = relative ? relativePoints(p.x, area.left) : p.x;
      float y = relative ? relativePoints(p.y, area.bottom) : p.y;
      points[2 * i] = pointsToSteps(x, s.StepSize);
      points[2 * i + 1] = pointsToSteps(y, s.StepSize);
      types[i++] = type;
    });
  }
  unlockHandle(object.segments);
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
  if (!walkable(*object)) return 0;
  size_t capacity = 4 * static_cast<size_t>(object->segmentCount);
  buffers->points = newHandle(sizeof(BzPoint) * capacity);
  buffers->types = newHandle(sizeof(int16_t) * capacity);
  auto* points = static_cast<BzPoint*>(buffers->points != nullptr ? lockHandle(buffers->points) : nullptr);
  auto* types = static_cast<int16_t*>(buffers->types != nullptr ? lockHandle(buffers->types) : nullptr);
  const auto* segments = static_cast<const BzSegment*>(lockHandle(object->segments));
  bool whole = points != nullptr && types != nullptr && segments != nullptr;
  int32_t count = 0;
  if (whole) {
    walkSegmentPoints(segments, object->segmentCount, [&](const BzPoint& p, int16_t type) {
      points[count] = p;
      types[count++] = type;
    });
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
