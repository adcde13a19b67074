// The ordering as first written, every search a linear scan of the chain
// table (cubic in open chains in the gap stage): the oracle the product's
// ordering must match exactly, object for object and point for point. Tests
// only; never linked into a deliverable.
#include "tests/engine/ordering_literal.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <utility>

#include "core/memory.h"
#include "engine/units.h"

namespace {

constexpr double kJoinDistance = 0.5;        // points: two ends this close are one point
constexpr double kGapDistance = 30.0;        // points: the widest gap bridged between chains
constexpr double kNoCandidate = 10000000.0;  // where every best-so-far search starts
constexpr float kEmittedKey = 10000000.0f;   // key of an emitted chain; above any x of a document
constexpr int32_t kInitialRows = 2048;
constexpr int32_t kRowsStep = 1024;    // growth of a table that is still nearly full after squeezing
constexpr int32_t kMinFreeRows = 512;
constexpr int32_t kNone = -1;

struct CutChain {
  int32_t first;         // first object; kNone in an emptied row
  int32_t last;          // last object while open; kNone once closed and in an emptied row
  float startX, startY;  // start point, rotated frame (min x, min y of the box while parents are found)
  float endX, endY;      // end point, rotated frame (max x, max y of the box while parents are found)
  float key;             // largest x of the chain's points; kEmittedKey once emitted
  int32_t layer;         // layer index of the chain's objects
  int32_t parent;        // 1-based row of the smallest enclosing chain of the layer; 0 for none
};

struct SegmentEnds {
  BzPoint p0, p3;  // a segment's start and end, rotated frame
};

struct ObjectState {
  Handle block;          // the object's segment block, locked for the call while segments is set
  BzSegment* segments;   // its locked address; null when the object has no segments
  SegmentEnds* ends;     // rotated copies of the segment ends, kept in the segments' order
  int32_t segmentCount;  // 0: the object joins no chain and keeps its slot
  int32_t layer;
  int32_t next, prev;    // chain links; a closed chain's form a ring, an open chain's end in kNone
};

struct Sorter {
  CutObjectSet* set;
  CutObject* slots;        // the set's array, locked for the call
  int32_t count;           // objects in the array
  ObjectState* objects;    // by index as the call found them
  SegmentEnds* endsBlock;  // every object's rotated ends, one block
  int32_t* position;       // slot of each object not yet placed
  int32_t* occupant;       // object in each slot
  CutChain* chains;
  int32_t rowCapacity;
  int32_t rowCount;        // rows in use, emptied ones included until squeezed
  BzPoint pen;             // rotated frame
  int32_t nextSlot;
  int32_t maxLayer;        // at least 0
};

bool meet(float ax, float ay, float bx, float by) { return manhattanDistance(ax, ay, bx, by) <= kJoinDistance; }

bool isOpen(const CutChain& chain) { return chain.first != kNone && chain.last != kNone; }

BzPoint startOf(const Sorter& s, int32_t o) { return s.objects[o].ends[0].p0; }
BzPoint endOf(const Sorter& s, int32_t o) { return s.objects[o].ends[s.objects[o].segmentCount - 1].p3; }

// Quarter turns inside the box (0, 0)-(W, H), in float as the points are held.
BzPoint turn(BzPoint p, int32_t r, float w, float h) {
  switch (r) {
    case 1: return BzPoint{h - p.y, p.x};
    case 2: return BzPoint{w - p.x, h - p.y};
    case 3: return BzPoint{p.y, w - p.x};
    default: return p;
  }
}

// Segments in the opposite order, each running the other way. Exact: points
// are exchanged, never recomputed.
void reverseObject(Sorter& s, int32_t o) {
  ObjectState& object = s.objects[o];
  int32_t n = object.segmentCount;
  std::reverse(object.segments, object.segments + n);
  std::reverse(object.ends, object.ends + n);
  for (int32_t j = 0; j < n; ++j) {
    std::swap(object.segments[j].p0, object.segments[j].p3);
    std::swap(object.segments[j].p1, object.segments[j].p2);
    std::swap(object.ends[j].p0, object.ends[j].p3);
  }
}

// Reverses every object of an open chain and swaps its links; the caller sets
// the row's own fields.
void reverseChain(Sorter& s, int32_t first, int32_t last) {
  int32_t o = first;
  for (;;) {
    int32_t following = s.objects[o].next;
    reverseObject(s, o);
    std::swap(s.objects[o].next, s.objects[o].prev);
    if (o == last || following == kNone) break;
    o = following;
  }
}

void link(Sorter& s, int32_t from, int32_t to) {
  s.objects[from].next = to;
  s.objects[to].prev = from;
}

void emptyRow(CutChain& chain) { chain.first = chain.last = kNone; }

void squeeze(Sorter& s) {
  int32_t kept = 0;
  for (int32_t row = 0; row < s.rowCount; ++row)
    if (s.chains[row].first != kNone) s.chains[kept++] = s.chains[row];
  s.rowCount = kept;
}

// Appends a row: a full table is squeezed first, and grows only when fewer
// than kMinFreeRows rows are then free. kNone when it cannot grow.
int32_t addChain(Sorter& s, const CutChain& chain) {
  if (s.rowCount == s.rowCapacity) {
    squeeze(s);
    if (s.rowCapacity - s.rowCount < kMinFreeRows) {
      int32_t capacity = s.rowCapacity + kRowsStep;
      auto* grown = static_cast<CutChain*>(NewPtr(sizeof(CutChain) * static_cast<size_t>(capacity)));
      if (grown == nullptr) return kNone;
      std::memcpy(grown, s.chains, sizeof(CutChain) * static_cast<size_t>(s.rowCount));
      DisposePtr(s.chains);
      s.chains = grown;
      s.rowCapacity = capacity;
    }
  }
  s.chains[s.rowCount] = chain;
  return s.rowCount++;
}

// ---- Set-up and release --------------------------------------------------------

void release(Sorter& s) {
  if (s.objects != nullptr) {
    for (int32_t o = 0; o < s.count; ++o)
      if (s.objects[o].segments != nullptr) unlockHandle(s.objects[o].block);
    DisposePtr(s.objects);
  }
  if (s.endsBlock != nullptr) DisposePtr(s.endsBlock);
  if (s.position != nullptr) DisposePtr(s.position);
  if (s.chains != nullptr) DisposePtr(s.chains);
  if (s.slots != nullptr) unlockHandle(s.set->objects);
}

// Locks the array and every segment block for the call and makes the working
// tables. Nothing has moved yet, so slot o holds object o. 0, or
// kSortNoWorkingState with whatever was had left for release().
int32_t setUp(Sorter& s) {
  s.slots = static_cast<CutObject*>(lockHandle(s.set->objects));
  if (s.slots == nullptr) return kSortNoWorkingState;
  s.objects = static_cast<ObjectState*>(NewPtr(sizeof(ObjectState) * static_cast<size_t>(s.count)));
  if (s.objects == nullptr) return kSortNoWorkingState;

  size_t totalSegments = 0;
  for (int32_t o = 0; o < s.count; ++o) {
    const CutObject& slot = s.slots[o];
    ObjectState& object = s.objects[o];
    object.layer = slot.layerIndex;
    object.next = object.prev = kNone;
    if (slot.layerIndex > s.maxLayer) s.maxLayer = slot.layerIndex;
    if (slot.segmentCount <= 0 || slot.segments == nullptr) continue;
    object.block = slot.segments;
    object.segments = static_cast<BzSegment*>(lockHandle(slot.segments));
    if (object.segments == nullptr) return kSortNoWorkingState;
    object.segmentCount = slot.segmentCount;
    totalSegments += static_cast<size_t>(slot.segmentCount);
  }

  if (totalSegments > 0) {
    s.endsBlock = static_cast<SegmentEnds*>(NewPtr(sizeof(SegmentEnds) * totalSegments));
    if (s.endsBlock == nullptr) return kSortNoWorkingState;
  }
  s.position = static_cast<int32_t*>(NewPtr(sizeof(int32_t) * 2 * static_cast<size_t>(s.count)));
  if (s.position == nullptr) return kSortNoWorkingState;
  s.occupant = s.position + s.count;
  // An object makes at most one row: a set smaller than the first table never grows it.
  s.rowCapacity = std::min(s.count, kInitialRows);
  s.chains = static_cast<CutChain*>(NewPtr(sizeof(CutChain) * static_cast<size_t>(s.rowCapacity)));
  if (s.chains == nullptr) return kSortNoWorkingState;

  int32_t r = s.set->rotation & 3;
  float w = s.set->objectBounds.right;
  float h = s.set->objectBounds.top;
  SegmentEnds* ends = s.endsBlock;
  for (int32_t o = 0; o < s.count; ++o) {
    s.position[o] = s.occupant[o] = o;
    ObjectState& object = s.objects[o];
    if (object.segmentCount == 0) continue;
    object.ends = ends;
    for (int32_t j = 0; j < object.segmentCount; ++j)
      ends[j] = SegmentEnds{turn(object.segments[j].p0, r, w, h), turn(object.segments[j].p3, r, w, h)};
    ends += object.segmentCount;
  }
  return 0;
}

// ---- Chaining --------------------------------------------------------------------

// After object o joined chain k: closes k when its ends now meet, else merges
// it with the first open chain of its layer after it whose end meets one of k's.
void closeOrMerge(Sorter& s, int32_t k) {
  CutChain& chain = s.chains[k];
  if (meet(chain.startX, chain.startY, chain.endX, chain.endY)) {
    link(s, chain.last, chain.first);
    chain.endX = chain.startX;
    chain.endY = chain.startY;
    chain.last = kNone;
    return;
  }
  for (int32_t m = k + 1; m < s.rowCount; ++m) {
    CutChain& other = s.chains[m];
    if (!isOpen(other) || other.layer != chain.layer) continue;
    if (meet(chain.endX, chain.endY, other.startX, other.startY)) {
      link(s, chain.last, other.first);
      chain.last = other.last;
      chain.endX = other.endX;
      chain.endY = other.endY;
      emptyRow(other);
      return;
    }
    if (meet(chain.endX, chain.endY, other.endX, other.endY)) {
      int32_t formerFirst = other.first;
      int32_t formerLast = other.last;
      reverseChain(s, formerFirst, formerLast);
      link(s, chain.last, formerLast);
      chain.last = formerFirst;
      chain.endX = other.startX;
      chain.endY = other.startY;
      emptyRow(other);
      return;
    }
    if (meet(chain.startX, chain.startY, other.endX, other.endY)) {
      link(s, other.last, chain.first);
      other.last = chain.last;
      other.endX = chain.endX;
      other.endY = chain.endY;
      emptyRow(chain);
      return;
    }
    if (meet(chain.startX, chain.startY, other.startX, other.startY)) {
      int32_t formerFirst = other.first;
      int32_t formerLast = other.last;
      reverseChain(s, formerFirst, formerLast);
      other.first = formerLast;
      other.startX = other.endX;
      other.startY = other.endY;
      link(s, formerFirst, chain.first);
      other.last = chain.last;
      other.endX = chain.endX;
      other.endY = chain.endY;
      emptyRow(chain);
      return;
    }
  }
}

// Tries the open chains of o's layer in table order; answers the row that took
// o, or kNone.
int32_t attach(Sorter& s, int32_t o, BzPoint start, BzPoint end) {
  for (int32_t k = 0; k < s.rowCount; ++k) {
    CutChain& chain = s.chains[k];
    if (!isOpen(chain) || chain.layer != s.objects[o].layer) continue;
    if (meet(chain.endX, chain.endY, start.x, start.y)) {
      link(s, chain.last, o);
      chain.last = o;
      chain.endX = end.x;
      chain.endY = end.y;
      return k;
    }
    if (meet(chain.endX, chain.endY, end.x, end.y)) {
      reverseObject(s, o);
      link(s, chain.last, o);
      chain.last = o;
      chain.endX = start.x;
      chain.endY = start.y;
      return k;
    }
    if (meet(chain.startX, chain.startY, end.x, end.y)) {
      link(s, o, chain.first);
      chain.first = o;
      chain.startX = start.x;
      chain.startY = start.y;
      return k;
    }
    if (meet(chain.startX, chain.startY, start.x, start.y)) {
      reverseObject(s, o);
      link(s, o, chain.first);
      chain.first = o;
      chain.startX = end.x;
      chain.startY = end.y;
      return k;
    }
  }
  return kNone;
}

int32_t chainObjects(Sorter& s) {
  for (int32_t o = 0; o < s.count; ++o) {
    ObjectState& object = s.objects[o];
    if (object.segmentCount == 0) continue;
    BzPoint start = startOf(s, o);
    BzPoint end = endOf(s, o);
    if (meet(start.x, start.y, end.x, end.y)) {
      CutChain closed{o, kNone, start.x, start.y, end.x, end.y, 0.0f, object.layer, 0};
      if (addChain(s, closed) == kNone) return kSortChainTableFull;
      object.next = object.prev = o;
      continue;
    }
    int32_t k = attach(s, o, start, end);
    if (k == kNone) {
      CutChain open{o, o, start.x, start.y, end.x, end.y, 0.0f, object.layer, 0};
      if (addChain(s, open) == kNone) return kSortChainTableFull;
      continue;
    }
    closeOrMerge(s, k);
  }
  return 0;
}

// ---- Gap bridging ------------------------------------------------------------------

enum class Bridge { None, Close, StartStart, StartEnd, EndStart, EndEnd };

// One join per pass, the smallest gap first (the first of equal gaps), until no
// gap of kGapDistance or less is left. A bridged gap is only an order: no
// segment is added and no point moves.
void bridgeGaps(Sorter& s) {
  int32_t passes = s.rowCount;
  for (int32_t pass = 0; pass < passes; ++pass) {
    double best = kNoCandidate;
    Bridge kind = Bridge::None;
    int32_t bestP = kNone;
    int32_t bestQ = kNone;
    auto consider = [&](double distance, Bridge candidate, int32_t p, int32_t q) {
      if (distance < best) {
        best = distance;
        kind = candidate;
        bestP = p;
        bestQ = q;
      }
    };
    for (int32_t p = 0; p < s.rowCount; ++p) {
      const CutChain& P = s.chains[p];
      if (!isOpen(P)) continue;
      if (P.first != P.last) consider(manhattanDistance(P.startX, P.startY, P.endX, P.endY), Bridge::Close, p, kNone);
      for (int32_t q = 0; q < s.rowCount; ++q) {
        const CutChain& Q = s.chains[q];
        if (q == p || !isOpen(Q) || Q.layer != P.layer) continue;
        consider(manhattanDistance(P.startX, P.startY, Q.startX, Q.startY), Bridge::StartStart, p, q);
        consider(manhattanDistance(P.startX, P.startY, Q.endX, Q.endY), Bridge::StartEnd, p, q);
        consider(manhattanDistance(P.endX, P.endY, Q.startX, Q.startY), Bridge::EndStart, p, q);
        consider(manhattanDistance(P.endX, P.endY, Q.endX, Q.endY), Bridge::EndEnd, p, q);
      }
    }
    if (kind == Bridge::None || best > kGapDistance) return;

    CutChain& P = s.chains[bestP];
    if (kind == Bridge::Close) {
      link(s, P.last, P.first);
      P.endX = P.startX;
      P.endY = P.startY;
      P.last = kNone;
      continue;
    }
    CutChain& Q = s.chains[bestQ];
    int32_t formerFirst = Q.first;
    int32_t formerLast = Q.last;
    switch (kind) {
      case Bridge::StartStart:
        reverseChain(s, formerFirst, formerLast);
        link(s, formerFirst, P.first);
        P.first = formerLast;
        P.startX = Q.endX;
        P.startY = Q.endY;
        break;
      case Bridge::StartEnd:
        link(s, Q.last, P.first);
        P.first = Q.first;
        P.startX = Q.startX;
        P.startY = Q.startY;
        break;
      case Bridge::EndStart:
        link(s, P.last, Q.first);
        P.last = Q.last;
        P.endX = Q.endX;
        P.endY = Q.endY;
        break;
      case Bridge::EndEnd:
        reverseChain(s, formerFirst, formerLast);
        link(s, P.last, formerLast);
        P.last = formerFirst;
        P.endX = Q.startX;
        P.endY = Q.startY;
        break;
      default:
        break;
    }
    emptyRow(Q);
  }
}

// ---- Emission -----------------------------------------------------------------------

// Moves object o into the next output slot. Slots of objects without segments
// are passed over, so those objects never move.
void place(Sorter& s, int32_t o) {
  while (s.nextSlot < s.count && s.objects[s.nextSlot].segmentCount == 0) ++s.nextSlot;
  int32_t from = s.position[o];
  int32_t to = s.nextSlot++;
  if (from == to) return;
  std::swap(s.slots[from], s.slots[to]);
  int32_t displaced = s.occupant[to];
  s.occupant[from] = displaced;
  s.position[displaced] = from;
  s.occupant[to] = o;
  s.position[o] = to;
}

// Places a chain's objects from its head: an open chain is first reversed when
// its end is strictly nearer the pen than its first point.
void emitChain(Sorter& s, int32_t row) {
  const CutChain& chain = s.chains[row];
  int32_t head = chain.first;
  if (chain.last != kNone) {
    BzPoint first = startOf(s, chain.first);
    double toFirst = squaredDistance(s.pen.x, s.pen.y, first.x, first.y);
    double toEnd = squaredDistance(s.pen.x, s.pen.y, chain.endX, chain.endY);
    if (toEnd < toFirst) {
      reverseChain(s, chain.first, chain.last);
      head = chain.last;
    }
  }
  int32_t o = head;
  int32_t placed = head;
  do {
    place(s, o);
    placed = o;
    o = s.objects[o].next;
  } while (o != kNone && o != head);
  s.pen = endOf(s, placed);
}

// ---- Chain starts, bounds and parents ---------------------------------------------

// The start that wins: the larger x, then the smaller y; the earlier on a tie.
bool beats(BzPoint a, BzPoint b) { return a.x > b.x || (a.x == b.x && a.y < b.y); }

void widenBox(CutChain& box, BzPoint p) {
  box.startX = std::min(box.startX, p.x);
  box.startY = std::min(box.startY, p.y);
  box.endX = std::max(box.endX, p.x);
  box.endY = std::max(box.endY, p.y);
}

bool boxContains(const CutChain& outer, const CutChain& inner) {
  return outer.startX <= inner.startX && outer.startY <= inner.startY && outer.endX >= inner.endX &&
         outer.endY >= inner.endY;
}

// Under containment every side difference is 0 or more, so they sum to 0 only
// when all four are 0: the boxes are equal.
bool boxEquals(const CutChain& a, const CutChain& b) {
  return a.startX == b.startX && a.startY == b.startY && a.endX == b.endX && a.endY == b.endY;
}

int32_t findParentChain(const Sorter& s, int32_t k) {
  const CutChain& chain = s.chains[k];
  int32_t choice = kNone;
  for (int32_t m = 0; m < s.rowCount; ++m) {
    const CutChain& other = s.chains[m];
    if (m == k || other.layer != chain.layer) continue;
    if (!boxContains(other, chain) || boxEquals(other, chain)) continue;
    if (choice == kNone || (boxContains(s.chains[choice], other) && !boxEquals(s.chains[choice], other)))
      choice = m;
  }
  return choice + 1;
}

// Every box first, then every parent: a parent is found among finished boxes.
void computeChainBounds(Sorter& s) {
  for (int32_t row = 0; row < s.rowCount; ++row) {
    CutChain& chain = s.chains[row];
    int32_t last = chain.last;
    BzPoint first = startOf(s, chain.first);
    chain.startX = chain.endX = first.x;
    chain.startY = chain.endY = first.y;
    int32_t o = chain.first;
    do {
      const ObjectState& object = s.objects[o];
      for (int32_t j = 0; j < object.segmentCount; ++j) widenBox(chain, object.ends[j].p0);
      o = object.next;
    } while (o != kNone && o != chain.first);
    if (last != kNone) widenBox(chain, endOf(s, last));
  }
  for (int32_t row = 0; row < s.rowCount; ++row) s.chains[row].parent = findParentChain(s, row);
}

// Each chain's start becomes its winning point and its key that point's x; a
// closed single object is turned to begin at its winning segment. False when
// that turn's scratch copy cannot be made.
bool setChainStarts(Sorter& s) {
  for (int32_t row = 0; row < s.rowCount; ++row) {
    CutChain& chain = s.chains[row];
    ObjectState& firstObject = s.objects[chain.first];
    if (chain.last == kNone && firstObject.next == chain.first) {
      int32_t n = firstObject.segmentCount;
      int32_t winner = 0;
      for (int32_t j = 1; j < n; ++j)
        if (beats(firstObject.ends[j].p0, firstObject.ends[winner].p0)) winner = j;
      auto* scratch = static_cast<BzSegment*>(NewPtr(sizeof(BzSegment) * static_cast<size_t>(n)));
      if (scratch == nullptr) return false;
      std::memcpy(scratch, firstObject.segments + winner, sizeof(BzSegment) * static_cast<size_t>(n - winner));
      std::memcpy(scratch + (n - winner), firstObject.segments, sizeof(BzSegment) * static_cast<size_t>(winner));
      std::memcpy(firstObject.segments, scratch, sizeof(BzSegment) * static_cast<size_t>(n));
      DisposePtr(scratch);
      std::rotate(firstObject.ends, firstObject.ends + winner, firstObject.ends + n);
      BzPoint start = firstObject.ends[0].p0;
      chain.key = start.x;
      chain.startX = chain.endX = start.x;
      chain.startY = chain.endY = start.y;
      continue;
    }
    BzPoint best = startOf(s, chain.first);
    int32_t holder = chain.first;
    int32_t o = chain.first;
    do {
      const ObjectState& object = s.objects[o];
      for (int32_t j = 0; j < object.segmentCount; ++j) {
        if (beats(object.ends[j].p0, best)) {
          best = object.ends[j].p0;
          holder = o;
        }
      }
      o = object.next;
    } while (o != kNone && o != chain.first);
    if (chain.last != kNone) {
      BzPoint end = endOf(s, chain.last);
      if (beats(end, best)) best = end;
    }
    chain.key = best.x;
    chain.startX = best.x;
    chain.startY = best.y;
    BzPoint end = chain.last != kNone ? endOf(s, chain.last) : startOf(s, holder);
    if (chain.last == kNone) chain.first = holder;
    chain.endX = end.x;
    chain.endY = end.y;
    chain.parent = 0;
  }
  return true;
}

double moveCost(BzPoint pen, float x, float y) {
  double dx = static_cast<double>(pen.x) - x;
  double cost = 2.0 * std::fabs(static_cast<double>(pen.y) - y);
  return cost + (dx >= 0.0 ? dx : 4.0 * (static_cast<double>(x) - pen.x));
}

bool layerHasChains(const Sorter& s, int32_t layer) {
  for (int32_t row = 0; row < s.rowCount; ++row)
    if (s.chains[row].layer == layer) return true;
  return false;
}

void emitOnce(Sorter& s, int32_t row) {
  if (s.chains[row].key >= kEmittedKey) return;  // never twice: placed objects must not move
  s.chains[row].key = kEmittedKey;
  emitChain(s, row);
}

// Cheapest pen move next; a chain's children (single closed shapes inside it)
// go before it, and siblings follow each other before the pass climbs back.
void speedPriority(Sorter& s, bool byLayer) {
  for (int32_t layer = 0; layer <= s.maxLayer; ++layer) {
    if (byLayer && !layerHasChains(s, layer)) continue;
    int32_t filter = 0;
    for (;;) {
      double best = kNoCandidate;
      int32_t chosen = kNone;
      for (int32_t row = 0; row < s.rowCount; ++row) {
        const CutChain& chain = s.chains[row];
        if (chain.key >= kEmittedKey) continue;
        if (byLayer && chain.layer != layer) continue;
        if (filter != 0 && chain.parent != filter) continue;
        double cost = moveCost(s.pen, chain.startX, chain.startY);
        if (cost < best) {
          best = cost;
          chosen = row;
        }
      }
      if (chosen != kNone) {
        filter = s.chains[chosen].parent;
        bool hasChild = false;
        for (int32_t row = 0; row < s.rowCount && !hasChild; ++row)
          hasChild = s.chains[row].key < kEmittedKey && s.chains[row].parent == chosen + 1;
        if (hasChild) {
          filter = chosen + 1;
          continue;
        }
        emitOnce(s, chosen);
        continue;
      }
      if (filter == 0) break;
      int32_t enclosing = filter - 1;
      filter = s.chains[enclosing].parent;
      if (filter != 0) continue;
      emitOnce(s, enclosing);
    }
  }
}

// The smallest key first (the earlier row on equal keys).
int32_t smallestKey(const Sorter& s, bool byLayer, int32_t layer) {
  int32_t best = kNone;
  for (int32_t row = 0; row < s.rowCount; ++row) {
    if (byLayer && s.chains[row].layer != layer) continue;
    if (best == kNone || s.chains[row].key < s.chains[best].key) best = row;
  }
  return best;
}

void mediaMovement(Sorter& s, bool byLayer) {
  if (!byLayer) {
    for (int32_t i = 0; i < s.rowCount; ++i) {
      int32_t row = smallestKey(s, false, 0);
      if (row == kNone || s.chains[row].key >= kEmittedKey) return;
      emitOnce(s, row);
    }
    return;
  }
  for (int32_t layer = 0; layer <= s.maxLayer; ++layer) {
    if (!layerHasChains(s, layer)) continue;
    for (;;) {
      int32_t row = smallestKey(s, true, layer);
      if (s.chains[row].key >= kEmittedKey) break;
      emitOnce(s, row);
    }
  }
}

int32_t emitChains(Sorter& s) {
  int16_t type = s.set->sortType;
  if (type == kSortNone) {
    for (int32_t row = 0; row < s.rowCount; ++row) emitChain(s, row);
    return 0;
  }
  if (type == kSortSpeedByLayer || type == kSortSpeedAll) computeChainBounds(s);
  if (!setChainStarts(s)) return kSortNoScratch;
  if (type == kSortSpeedByLayer || type == kSortSpeedAll)
    speedPriority(s, type == kSortSpeedByLayer);
  else
    mediaMovement(s, type == kSortMediaByLayer);
  return 0;
}

}  // namespace

int32_t sortObjectsLiteral(CutObjectSet* set) {
  if (set == nullptr) return kSortNoWorkingState;
  if (set->sortType < kSortNone || set->sortType > kSortMediaAll) return set->objCnt;
  if (set->objCnt <= 0 || set->objects == nullptr) return 0;

  Sorter s{};
  s.set = set;
  s.count = set->objCnt;
  int32_t result = setUp(s);
  if (result == 0) result = chainObjects(s);
  if (result == 0) {
    bridgeGaps(s);
    squeeze(s);
    result = emitChains(s);
  }
  if (result == 0) result = s.rowCount;
  release(s);
  return result;
}

