// The collected set and its accessors. The array and the segment blocks stay
// unlocked between calls, so the memory manager may move them; each accessor
// locks for its copy and unlocks again. Readers get copies, never addresses
// into a block.
#include "engine/cut_objects.h"

#include <cstdio>

#include "platform/win/winstub.h"

namespace {

// collectedSet hands out this object's address, so every accessor here reads and frees the same
// set.
CutObjectSet collected;  // empty at start-up

}  // namespace

CutObjectSet* collectedSet() { return &collected; }

void freeSetObjects(CutObjectSet* set) {
  if (set == nullptr) return;
  if (set->objects != nullptr) {
    // All segment blocks are disposed under one lock of the array, which is then unlocked before
    // it is disposed itself.
    auto* objects = static_cast<CutObject*>(lockHandle(set->objects));
    if (objects != nullptr) {
      for (int32_t i = 0; i < set->objCnt; ++i) {
        if (objects[i].segments != nullptr) disposeHandle(objects[i].segments);
        objects[i].segments = nullptr;
        objects[i].segmentCount = 0;
      }
      unlockHandle(set->objects);
    }
    disposeHandle(set->objects);
  }
  // The count is cleared even when there was no array, so a count without an array cannot remain.
  set->objects = nullptr;
  set->objCnt = 0;
}

int disposeCutObjects() {
  char line[64];
  // 64 bytes hold the trace line for any 32-bit count.
  std::snprintf(line, sizeof line, "Before Delete objCnt=: %d\n", static_cast<int>(collected.objCnt));
  OutputDebugStringA(line);
  freeSetObjects(&collected);
  collected.objectBounds = FloatRect{};
  return 0;
}

int32_t getObjCnt() { return collected.objCnt; }

int getOutputArea(FloatRect* area) {
  if (area == nullptr) return 0;
  *area = collected.outputArea;
  return 1;
}

int getCurveBounds(FloatRect* bounds) {
  if (bounds == nullptr) return 0;
  *bounds = collected.curveBounds;
  return 1;
}

int offsetToOutputArea(FloatRect* rect) {
  if (rect == nullptr) return 0;
  rect->left -= collected.outputArea.left;
  rect->right -= collected.outputArea.left;
  // Top and bottom both shift by the area's bottom: with area left 10, bottom 20, a rectangle left
  // 15, top 30, right 40, bottom 25 becomes 5, 10, 30, 5.
  rect->top -= collected.outputArea.bottom;
  rect->bottom -= collected.outputArea.bottom;
  return 1;
}

int getSetObject(const CutObjectSet* set, int32_t i, CutObject* object) {
  // The index is checked against objCnt before locking, so an out-of-range i costs no lock.
  if (set == nullptr || object == nullptr || set->objects == nullptr || i < 0 || i >= set->objCnt) return 0;
  auto* objects = static_cast<const CutObject*>(lockHandle(set->objects));
  if (objects == nullptr) return 0;
  *object = objects[i];
  unlockHandle(set->objects);
  return 1;
}

int getCutObject(int32_t i, CutObject* object) { return getSetObject(&collected, i, object); }

int getCutSegment(const CutObject* object, int32_t j, BzSegment* segment) {
  // The same checks as getSetObject, against the object's own segmentCount.
  if (object == nullptr || segment == nullptr || object->segments == nullptr || j < 0 || j >= object->segmentCount)
    return 0;
  auto* segments = static_cast<const BzSegment*>(lockHandle(object->segments));
  if (segments == nullptr) return 0;
  *segment = segments[j];
  unlockHandle(object->segments);
  return 1;
}
