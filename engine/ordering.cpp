// Object ordering. Objects are named by their index as the call found them;
// the links, the chain table and the rotated end points are kept by that
// name, and the position table says where each object lies while emission
// exchanges records into the output slots. Every decision on a turned set is
// made on rotated copies of the segment ends, never on the segments
// themselves: turning the points there and back in float would bend straight
// lines into curves. A set that is not turned is decided on its own ends.
// Sets of up to a few 10^5 objects: each search that a plain scan of the chain
// table would make is answered from an index (a grid of chain ends, a queue of
// gaps, a grid of shapes offered their holders, trees of chain starts, one
// sort by key) that gives the same answer, ties included: the first chain in
// table order.
#include "engine/ordering.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <functional>
#include <new>
#include <utility>
#include <vector>

#include "core/memory.h"
#include "core/settings.h"
#include "engine/parallel.h"
#include "engine/spatial_grid.h"
#include "engine/start_tree.h"
#include "engine/units.h"

namespace {

constexpr double kJoinDistance = 0.5;        // points: two ends this close are one point
constexpr double kGapDistance = 30.0;        // points: the widest gap bridged between chains
constexpr double kNoCandidate = 10000000.0;  // where every best-so-far search starts
constexpr float kEmittedKey = 10000000.0f;   // key of an emitted chain; above any x of a document
constexpr int32_t kInitialRows = 2048;
constexpr int32_t kRowsStep = 1024;  // the least growth of a full table
constexpr int32_t kNone = -1;
constexpr int kJoinCell = 0;  // log2 of the join grid's least cell side (1 point): more than the join distance
constexpr int kGapCell = 0;   // log2 of the gap grid's least cell side (1 point): searched ring by ring
constexpr double kJoinCellsPerEnd = 2.0;  // the most cells per end
constexpr double kGapCellsPerEnd = 1.0;
// The fewest items a thread of an independent loop takes: below these a
// thread costs more than it saves.
constexpr size_t kMeasuredPerThread = 2048;  // chains whose first gap is measured
constexpr size_t kWalkedPerThread = 2048;    // chains walked for their starts
constexpr size_t kTurnedPerThread = 4096;    // objects whose ends are turned
// How far the grids look: the distances, widened past any rounding of a
// difference of floats taken in double (those err by less than 1e-15 here).
constexpr double kJoinReach = kJoinDistance + 1.0 / 1024;
constexpr double kGapReach = kGapDistance + 1.0 / 1024;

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
  SegmentEnds* ends;     // rotated copies of the segment ends, kept in the segments' order; null
                         // when the set is not rotated: the segments' own ends are read then
  int32_t segmentCount;  // 0: the object joins no chain and keeps its slot
  int32_t layer;
  int32_t next, prev;    // chain links; a closed chain's form a ring, an open chain's end in kNone
};

// Rows are never squeezed while chains are built and bridged, so a row's
// number names its chain until then and table order is the order in which
// chains were made; emptied rows go once bridging is done.
struct Sorter {
  CutObjectSet* set;
  CutObject* slots;        // the set's array, locked for the call
  int32_t count;           // objects in the array
  ObjectState* objects;    // by index as the call found them
  SegmentEnds* endsBlock;  // every object's rotated ends, one block; null for a set not rotated
  int32_t* position;       // slot of each object not yet placed
  int32_t* occupant;       // object in each slot
  CutChain* chains;
  int32_t rowCapacity;
  int32_t rowCount;        // rows in use, emptied ones included until squeezed
  BzPoint pen;             // rotated frame
  int32_t nextSlot;
  int32_t maxLayer;        // at least 0
  // While chains are made and bridged an object may be turned many times;
  // it is only marked here, and turned for real once, before emission.
  std::vector<uint8_t> turned;  // per object: reversed but not yet in its segments; empty once settled
};

bool meet(float ax, float ay, float bx, float by) { return manhattanDistance(ax, ay, bx, by) <= kJoinDistance; }

bool isOpen(const CutChain& chain) { return chain.first != kNone && chain.last != kNone; }

bool isTurned(const Sorter& s, int32_t o) { return !s.turned.empty() && s.turned[static_cast<size_t>(o)] != 0; }
// Segment j's start and end in the rotated frame.
BzPoint startOfSegment(const ObjectState& object, int32_t j) {
  return object.ends != nullptr ? object.ends[j].p0 : object.segments[j].p0;
}
BzPoint endOfSegment(const ObjectState& object, int32_t j) {
  return object.ends != nullptr ? object.ends[j].p3 : object.segments[j].p3;
}
BzPoint firstPoint(const ObjectState& object) { return startOfSegment(object, 0); }
BzPoint lastPoint(const ObjectState& object) { return endOfSegment(object, object.segmentCount - 1); }
BzPoint startOf(const Sorter& s, int32_t o) {
  return isTurned(s, o) ? lastPoint(s.objects[o]) : firstPoint(s.objects[o]);
}
BzPoint endOf(const Sorter& s, int32_t o) { return isTurned(s, o) ? firstPoint(s.objects[o]) : lastPoint(s.objects[o]); }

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
void turnSegments(ObjectState& object) {
  int32_t n = object.segmentCount;
  std::reverse(object.segments, object.segments + n);
  for (int32_t j = 0; j < n; ++j) {
    std::swap(object.segments[j].p0, object.segments[j].p3);
    std::swap(object.segments[j].p1, object.segments[j].p2);
  }
  if (object.ends == nullptr) return;
  std::reverse(object.ends, object.ends + n);
  for (int32_t j = 0; j < n; ++j) std::swap(object.ends[j].p0, object.ends[j].p3);
}

// Reverses the object: marked while marks are kept, else in its segments.
void reverseObject(Sorter& s, int32_t o) {
  if (s.turned.empty())
    turnSegments(s.objects[o]);
  else
    s.turned[static_cast<size_t>(o)] ^= 1;
}

// Turns every marked object for real: twice reversed is the same bytes as
// never, so the segments end as the turns one by one would leave them.
void settleTurns(Sorter& s) {
  for (size_t o = 0; o < s.turned.size(); ++o)
    if (s.turned[o] != 0) turnSegments(s.objects[o]);
  s.turned.clear();
  s.turned.shrink_to_fit();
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

// Appends a row, growing a full table by half (at least kRowsStep rows).
// kNone when it cannot grow.
int32_t addChain(Sorter& s, const CutChain& chain) {
  if (s.rowCount == s.rowCapacity) {
    int32_t capacity = s.rowCapacity + std::max(kRowsStep, s.rowCapacity / 2);
    auto* grown = static_cast<CutChain*>(NewPtr(sizeof(CutChain) * static_cast<size_t>(capacity)));
    if (grown == nullptr) return kNone;
    std::memcpy(grown, s.chains, sizeof(CutChain) * static_cast<size_t>(s.rowCount));
    DisposePtr(s.chains);
    s.chains = grown;
    s.rowCapacity = capacity;
  }
  s.chains[s.rowCount] = chain;
  return s.rowCount++;
}

void unfileEnds(spatial::PointGrid& grid, int32_t row) {
  grid.remove(2 * row);
  grid.remove(2 * row + 1);
}

// The two ends of open chains in a point grid by layer: slot 2 * row is a
// row's start, 2 * row + 1 its end. Both are taken out before either is filed
// again: a chain's new start is often where its old end still lies, and two
// points on one site overfill the cell, which puts the second on the list
// every search reads.
void fileEnds(const Sorter& s, spatial::PointGrid& grid, int32_t row) {
  const CutChain& chain = s.chains[row];
  unfileEnds(grid, row);
  grid.place(2 * row, chain.layer, chain.startX, chain.startY);
  grid.place(2 * row + 1, chain.layer, chain.endX, chain.endY);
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

  // Turned copies of the ends are made only for a turned set: in the
  // others' frame the segments' own ends are the same points.
  int32_t r = s.set->rotation & 3;
  if (totalSegments > 0 && r != 0) {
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

  for (int32_t o = 0; o < s.count; ++o) s.position[o] = s.occupant[o] = o;
  if (s.endsBlock == nullptr) return 0;
  float w = s.set->objectBounds.right;
  float h = s.set->objectBounds.top;
  SegmentEnds* ends = s.endsBlock;
  for (int32_t o = 0; o < s.count; ++o) {
    ObjectState& object = s.objects[o];
    if (object.segmentCount == 0) continue;
    object.ends = ends;
    ends += object.segmentCount;
  }
  parallel::forRanges(static_cast<size_t>(s.count), kTurnedPerThread, [&](size_t begin, size_t end) {
    for (size_t o = begin; o < end; ++o) {
      const ObjectState& object = s.objects[o];
      for (int32_t j = 0; j < object.segmentCount; ++j)
        object.ends[j] = SegmentEnds{turn(object.segments[j].p0, r, w, h), turn(object.segments[j].p3, r, w, h)};
    }
  });
  return 0;
}

// ---- Chaining --------------------------------------------------------------------

// The first open chain of the layer in table order, after row `after`, with
// an end that meets a or b. The grid holds the ends of exactly the open
// chains; each candidate is decided by the caller's own tests.
template <class Meets>
int32_t firstMeeting(const Sorter& s, const spatial::PointGrid& grid, int32_t layer, BzPoint a, BzPoint b,
                     int32_t after, Meets&& meets) {
  int32_t found = kNone;
  auto consider = [&](const spatial::PointGrid::Point& point) {
    int32_t row = point.slot / 2;
    if (row <= after || (found != kNone && row >= found)) return;
    if (meets(s.chains[row])) found = row;
  };
  grid.forEachNear(layer, a.x, a.y, consider);
  grid.forEachNear(layer, b.x, b.y, consider);
  return found;
}

// After object o joined chain k: closes k when its ends now meet, else merges
// it with the first open chain of its layer after it whose end meets one of k's.
void closeOrMerge(Sorter& s, spatial::PointGrid& grid, int32_t k) {
  CutChain& chain = s.chains[k];
  if (meet(chain.startX, chain.startY, chain.endX, chain.endY)) {
    link(s, chain.last, chain.first);
    chain.endX = chain.startX;
    chain.endY = chain.startY;
    chain.last = kNone;
    unfileEnds(grid, k);
    return;
  }
  BzPoint start{chain.startX, chain.startY}, end{chain.endX, chain.endY};
  int32_t m = firstMeeting(s, grid, chain.layer, start, end, k, [&](const CutChain& other) {
    return meet(end.x, end.y, other.startX, other.startY) || meet(end.x, end.y, other.endX, other.endY) ||
           meet(start.x, start.y, other.endX, other.endY) || meet(start.x, start.y, other.startX, other.startY);
  });
  if (m == kNone) {
    fileEnds(s, grid, k);
    return;
  }
  CutChain& other = s.chains[m];
  if (meet(chain.endX, chain.endY, other.startX, other.startY)) {
    link(s, chain.last, other.first);
    chain.last = other.last;
    chain.endX = other.endX;
    chain.endY = other.endY;
    emptyRow(other);
  } else if (meet(chain.endX, chain.endY, other.endX, other.endY)) {
    int32_t formerFirst = other.first;
    int32_t formerLast = other.last;
    reverseChain(s, formerFirst, formerLast);
    link(s, chain.last, formerLast);
    chain.last = formerFirst;
    chain.endX = other.startX;
    chain.endY = other.startY;
    emptyRow(other);
  } else if (meet(chain.startX, chain.startY, other.endX, other.endY)) {
    link(s, other.last, chain.first);
    other.last = chain.last;
    other.endX = chain.endX;
    other.endY = chain.endY;
    emptyRow(chain);
  } else {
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
  }
  int32_t kept = chain.first != kNone ? k : m;
  unfileEnds(grid, kept == k ? m : k);
  fileEnds(s, grid, kept);
}

// Answers the first open chain of o's layer in table order that takes o, or
// kNone.
int32_t attach(Sorter& s, const spatial::PointGrid& grid, int32_t o, BzPoint start, BzPoint end) {
  int32_t k = firstMeeting(s, grid, s.objects[o].layer, start, end, kNone, [&](const CutChain& chain) {
    return meet(chain.endX, chain.endY, start.x, start.y) || meet(chain.endX, chain.endY, end.x, end.y) ||
           meet(chain.startX, chain.startY, end.x, end.y) || meet(chain.startX, chain.startY, start.x, start.y);
  });
  if (k == kNone) return kNone;
  CutChain& chain = s.chains[k];
  if (meet(chain.endX, chain.endY, start.x, start.y)) {
    link(s, chain.last, o);
    chain.last = o;
    chain.endX = end.x;
    chain.endY = end.y;
  } else if (meet(chain.endX, chain.endY, end.x, end.y)) {
    reverseObject(s, o);
    link(s, chain.last, o);
    chain.last = o;
    chain.endX = start.x;
    chain.endY = start.y;
  } else if (meet(chain.startX, chain.startY, end.x, end.y)) {
    link(s, o, chain.first);
    chain.first = o;
    chain.startX = start.x;
    chain.startY = start.y;
  } else {
    reverseObject(s, o);
    link(s, o, chain.first);
    chain.first = o;
    chain.startX = end.x;
    chain.startY = end.y;
  }
  return k;
}

// A grid for the ends of the chains to come: they are all object ends.
spatial::PointGrid joinGrid(const Sorter& s) {
  std::vector<spatial::PointGrid::Site> sites;
  sites.reserve(2 * static_cast<size_t>(s.count));
  for (int32_t o = 0; o < s.count; ++o) {
    if (s.objects[o].segmentCount == 0) continue;
    BzPoint start = startOf(s, o), end = endOf(s, o);
    sites.push_back({start.x, start.y, s.objects[o].layer});
    sites.push_back({end.x, end.y, s.objects[o].layer});
  }
  return spatial::PointGrid(kJoinReach, kJoinCell, kJoinCellsPerEnd, sites, 2 * static_cast<size_t>(s.count));
}

int32_t chainObjects(Sorter& s) {
  spatial::PointGrid grid = joinGrid(s);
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
    int32_t k = attach(s, grid, o, start, end);
    if (k == kNone) {
      CutChain open{o, o, start.x, start.y, end.x, end.y, 0.0f, object.layer, 0};
      int32_t row = addChain(s, open);
      if (row == kNone) return kSortChainTableFull;
      fileEnds(s, grid, row);
      continue;
    }
    closeOrMerge(s, grid, k);
  }
  return 0;
}

// ---- Gap bridging ------------------------------------------------------------------

enum class Bridge : int8_t { Close, StartStart, StartEnd, EndStart, EndEnd };

// A gap between chain p and chain q (p < q; -1 when p closes itself), as the
// scan from p would see it: ordered by width, then p, then q, then kind, which
// is the order in which a scan of all pairs in table order meets equal gaps.
// A pair is only seen from its earlier row: from the later one its four gaps
// are the same four widths, met later.
//
// Bridging only passes ends from chain to chain and takes some away: no end
// is ever made, and an end that passes goes to an earlier row. So a chain's
// narrowest gap never grows narrower while the chain keeps its ends; at most
// an equal one to an earlier row appears. The queue holds, for every open chain
// with a gap, one entry made when its ends were last the same as now (its
// version), no wider than its narrowest gap. The first entry is the narrowest
// gap of all once it is measured again and found unchanged (or was measured
// since the last join): no other chain has a narrower gap, nor an equal one
// from an earlier row.
struct Gap {
  double width;
  int32_t p, q;
  uint32_t version;   // p's when measured
  uint32_t step;      // joins made before it was measured
  uint32_t versionQ;  // q's when measured
  Bridge kind;
  bool alone;         // no other gap of p was as narrow when measured
  bool operator>(const Gap& o) const {
    if (width != o.width) return width > o.width;
    if (p != o.p) return p > o.p;
    if (q != o.q) return q > o.q;
    return kind > o.kind;
  }
};

// The gaps waiting, the least first. Every width lies in 0 .. kGapDistance,
// so the gaps wait in buckets of equal width ranges and only the bucket being
// taken is a heap: a few entries, where a heap of them all would leave the
// caches at every step. Any gap pushed into a bucket already reached goes into
// that heap, so its least entry is always the least of all.
class GapQueue {
 public:
  void assign(std::vector<Gap> gaps) {
    buckets_ = std::clamp<int32_t>(static_cast<int32_t>(gaps.size() / 4), 64, 1 << 16);
    scale_ = buckets_ / kGapDistance;
    starts_.assign(static_cast<size_t>(buckets_) + 1, 0);
    for (const Gap& gap : gaps) ++starts_[static_cast<size_t>(bucketOf(gap)) + 1];
    for (size_t b = 1; b < starts_.size(); ++b) starts_[b] += starts_[b - 1];
    filed_.resize(gaps.size());
    std::vector<int32_t> next(starts_.begin(), starts_.end() - 1);
    for (const Gap& gap : gaps) filed_[static_cast<size_t>(next[static_cast<size_t>(bucketOf(gap))]++)] = gap;
    later_.assign(static_cast<size_t>(buckets_), -1);
    pushed_.clear();
    current_ = -1;
    heap_.clear();
  }
  // Makes the least gap the top; false when none is left.
  bool ready() {
    while (heap_.empty()) {
      if (++current_ >= buckets_) return false;
      auto b = static_cast<size_t>(current_);
      heap_.assign(filed_.begin() + starts_[b], filed_.begin() + starts_[b + 1]);
      for (int32_t i = later_[b]; i >= 0; i = pushed_[static_cast<size_t>(i)].next)
        heap_.push_back(pushed_[static_cast<size_t>(i)].gap);
      std::make_heap(heap_.begin(), heap_.end(), std::greater<>());
    }
    return true;
  }
  const Gap& top() const { return heap_.front(); }
  // The gap after the top when the bucket being taken holds it; null otherwise.
  const Gap* second() const {
    if (heap_.size() < 2) return nullptr;
    if (heap_.size() == 2 || heap_[2] > heap_[1]) return &heap_[1];
    return &heap_[2];
  }
  void pop() {
    std::pop_heap(heap_.begin(), heap_.end(), std::greater<>());
    heap_.pop_back();
  }
  void push(const Gap& gap) {
    int32_t b = bucketOf(gap);
    if (b <= current_) {
      heap_.push_back(gap);
      std::push_heap(heap_.begin(), heap_.end(), std::greater<>());
      return;
    }
    pushed_.push_back(Pushed{gap, later_[static_cast<size_t>(b)]});
    later_[static_cast<size_t>(b)] = static_cast<int32_t>(pushed_.size() - 1);
  }

 private:
  struct Pushed {
    Gap gap;
    int32_t next;  // the bucket's previous push; -1 for none
  };
  int32_t bucketOf(const Gap& gap) const {
    return std::min(static_cast<int32_t>(gap.width * scale_), buckets_ - 1);
  }
  int32_t buckets_ = 0;
  double scale_ = 0;
  std::vector<int32_t> starts_;  // per bucket, its first gap in filed_; one more at the end
  std::vector<Gap> filed_;       // the gaps first given, by bucket
  std::vector<int32_t> later_;   // per bucket, its last push in pushed_; -1 for none
  std::vector<Pushed> pushed_;
  int32_t current_ = -1;         // the bucket whose gaps are in heap_
  std::vector<Gap> heap_;
};

class GapBridger {
 public:
  explicit GapBridger(Sorter& s) : s_(s), grid_(gapGrid(s)), version_(static_cast<size_t>(s.rowCount), 0) {}

  // One join at a time, the narrowest gap first (the first of equal gaps),
  // until no gap of kGapDistance or less is left. A bridged gap is only an
  // order: no segment is added and no point moves.
  void run() {
    std::vector<Gap> entries;
    for (int32_t row = 0; row < s_.rowCount; ++row)
      if (isOpen(s_.chains[row])) fileEnds(s_, grid_, row);
    // Measured cell by cell, so that searches near each other follow each
    // other; the queue orders them all the same.
    std::vector<std::pair<int64_t, int32_t>> open;
    for (int32_t row = 0; row < s_.rowCount; ++row) {
      const CutChain& chain = s_.chains[row];
      if (isOpen(chain)) open.emplace_back(grid_.cellNumber(chain.layer, chain.startX, chain.startY), row);
    }
    std::sort(open.begin(), open.end());
    std::vector<Gap> measured(open.size());
    parallel::forRanges(open.size(), kMeasuredPerThread, [&](size_t begin, size_t end) {
      for (size_t i = begin; i < end; ++i) measured[i] = narrowest(open[i].second);
    });
    for (const Gap& gap : measured)
      if (gap.q != -2) entries.push_back(gap);
    gaps_.assign(std::move(entries));
    while (gaps_.ready()) {
      Gap gap = gaps_.top();
      // The queue goes by width, so the next gap's chains lie anywhere in the
      // tables: they are fetched while this gap is settled.
      if (const Gap* next = gaps_.second()) {
        __builtin_prefetch(&version_[static_cast<size_t>(next->p)]);
        __builtin_prefetch(&s_.chains[next->p]);
        if (next->q >= 0) {
          __builtin_prefetch(&s_.chains[next->q]);
          __builtin_prefetch(&version_[static_cast<size_t>(next->q)]);
        }
      }
      gaps_.pop();
      if (version_[static_cast<size_t>(gap.p)] != gap.version) continue;  // p has changed: a newer entry is there
      if (!stillNarrowest(gap)) {
        Gap now = narrowest(gap.p);
        if (now.q == -2) continue;  // and never again: no end comes nearer
        if (now.width != gap.width || now.q != gap.q || now.kind != gap.kind) {
          gaps_.push(now);
          continue;
        }
      }
      apply(gap);
    }
  }

 private:
  // Bridging only passes ends from chain to chain: the open chains' ends now
  // are all the ends there will be. The grid's cells are fitted to how many
  // there are, so a nearest end is found in a few cells.
  static spatial::PointGrid gapGrid(const Sorter& s) {
    std::vector<spatial::PointGrid::Site> sites;
    for (int32_t row = 0; row < s.rowCount; ++row) {
      const CutChain& chain = s.chains[row];
      if (!isOpen(chain)) continue;
      sites.push_back({chain.startX, chain.startY, chain.layer});
      sites.push_back({chain.endX, chain.endY, chain.layer});
    }
    return spatial::PointGrid(kGapReach, kGapCell, kGapCellsPerEnd, sites, 2 * static_cast<size_t>(s.rowCount));
  }

  static BzPoint endPoint(const CutChain& chain, int32_t end) {
    return end == 0 ? BzPoint{chain.startX, chain.startY} : BzPoint{chain.endX, chain.endY};
  }
  // The kind of the gap from p's end to q's end (0 start, 1 end).
  static Bridge kindOf(int32_t pEnd, int32_t qEnd) {
    static const Bridge kKinds[2][2] = {{Bridge::StartStart, Bridge::StartEnd}, {Bridge::EndStart, Bridge::EndEnd}};
    return kKinds[pEnd][qEnd];
  }
  static double width(BzPoint a, BzPoint b) { return manhattanDistance(a.x, a.y, b.x, b.y); }

  // The narrowest gap of p now: closing it, or to a later open chain; q -2
  // for none. The search from each end stops where no end is as near as the
  // narrowest so far.
  Gap narrowest(int32_t p) const {
    const CutChain& P = s_.chains[p];
    Gap best{0, p, -2, version_[static_cast<size_t>(p)], steps_, 0, Bridge::Close, true};
    double limit = kGapDistance;
    // limit is the narrowest width so far (kGapDistance before the first):
    // a wider gap changes nothing; an equal one only may come first.
    auto consider = [&](double w, int32_t q, Bridge kind) {
      if (!(w <= limit)) return;
      if (best.q == -2 || w < best.width) {
        best.width = limit = w;
        best.q = q;
        best.kind = kind;
        best.alone = true;
        return;
      }
      best.alone = false;
      if (q < best.q || (q == best.q && kind < best.kind)) {
        best.q = q;
        best.kind = kind;
      }
    };
    if (P.first != P.last) consider(manhattanDistance(P.startX, P.startY, P.endX, P.endY), kNone, Bridge::Close);
    for (int32_t pEnd = 0; pEnd < 2; ++pEnd) {
      BzPoint at = endPoint(P, pEnd);
      grid_.forEachOutward(P.layer, at.x, at.y, limit, [&](const spatial::PointGrid::Point& end) {
        int32_t q = end.slot / 2;
        if (q > p) consider(width(at, BzPoint{end.x, end.y}), q, kindOf(pEnd, end.slot % 2));
      });
    }
    if (best.q >= 0) best.versionQ = version_[static_cast<size_t>(best.q)];
    return best;
  }

  // Whether a gap taken from the queue with p unchanged is p's narrowest now.
  // Ends only go away or pass to earlier rows, so no end comes nearer: a gap
  // measured since the last join is; so is one that was alone at its width
  // when measured, to a chain whose ends are still the same (only an end at
  // exactly its width, passed to an earlier row, could have come before it).
  bool stillNarrowest(const Gap& gap) const {
    if (gap.step == steps_) return true;
    return gap.alone && (gap.q == kNone || version_[static_cast<size_t>(gap.q)] == gap.versionQ);
  }

  void apply(const Gap& gap) {
    CutChain& P = s_.chains[gap.p];
    ++version_[static_cast<size_t>(gap.p)];
    ++steps_;
    if (gap.kind == Bridge::Close) {
      link(s_, P.last, P.first);
      P.endX = P.startX;
      P.endY = P.startY;
      P.last = kNone;
      unfileEnds(grid_, gap.p);
      return;
    }
    CutChain& Q = s_.chains[gap.q];
    ++version_[static_cast<size_t>(gap.q)];
    int32_t formerFirst = Q.first;
    int32_t formerLast = Q.last;
    switch (gap.kind) {
      case Bridge::StartStart:
        reverseChain(s_, formerFirst, formerLast);
        link(s_, formerFirst, P.first);
        P.first = formerLast;
        P.startX = Q.endX;
        P.startY = Q.endY;
        break;
      case Bridge::StartEnd:
        link(s_, Q.last, P.first);
        P.first = Q.first;
        P.startX = Q.startX;
        P.startY = Q.startY;
        break;
      case Bridge::EndStart:
        link(s_, P.last, Q.first);
        P.last = Q.last;
        P.endX = Q.endX;
        P.endY = Q.endY;
        break;
      case Bridge::EndEnd:
        reverseChain(s_, formerFirst, formerLast);
        link(s_, P.last, formerLast);
        P.last = formerFirst;
        P.endX = Q.startX;
        P.endY = Q.startY;
        break;
      default:
        break;
    }
    emptyRow(Q);
    unfileEnds(grid_, gap.q);
    fileEnds(s_, grid_, gap.p);
    Gap next = narrowest(gap.p);
    if (next.q != -2) gaps_.push(next);
  }

  Sorter& s_;
  spatial::PointGrid grid_;
  std::vector<uint32_t> version_;  // per row: bumped whenever its ends change or it closes or empties
  uint32_t steps_ = 0;             // joins and closings made
  GapQueue gaps_;
};

// ---- Emission -----------------------------------------------------------------------

// Moves object o into the next output slot, and the slot's occupant into
// o's: in the tables only, the records follow in moveRecords(). Slots of
// objects without segments are passed over, so those objects never move.
void place(Sorter& s, int32_t o) {
  while (s.nextSlot < s.count && s.objects[s.nextSlot].segmentCount == 0) ++s.nextSlot;
  int32_t from = s.position[o];
  int32_t to = s.nextSlot++;
  if (from == to) return;
  int32_t displaced = s.occupant[to];
  s.occupant[from] = displaced;
  s.position[displaced] = from;
  s.occupant[to] = o;
  s.position[o] = to;
}

// Puts every record in the slot emission gave its object, all at once: one
// read of each record, where an exchange per placed object would wait on
// two. records: the array as the call found it (slot o held object o's); an
// emission that never began leaves it empty, and nothing has moved.
void moveRecords(Sorter& s, const std::vector<CutObject>& records) {
  if (records.empty()) return;
  for (int32_t slot = 0; slot < s.count; ++slot)
    if (s.occupant[slot] != slot) s.slots[slot] = records[static_cast<size_t>(s.occupant[slot])];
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
    int32_t following = s.objects[o].next;
    if (following != kNone) {  // the chain's objects lie anywhere: the next is fetched while this one is placed
      __builtin_prefetch(&s.objects[following]);
      __builtin_prefetch(&s.position[following]);
    }
    place(s, o);
    placed = o;
    o = following;
  } while (o != kNone && o != head);
  s.pen = endOf(s, placed);
}

// ---- Chain starts, bounds and parents ---------------------------------------------

// The start that wins: the larger x, then the smaller y; the earlier on a tie.
bool beats(BzPoint a, BzPoint b) { return a.x > b.x || (a.x == b.x && a.y < b.y); }

bool isClosedSingle(const Sorter& s, const CutChain& chain) {
  return chain.last == kNone && s.objects[chain.first].next == chain.first;
}

// A chain's box and the chain's row.
struct ChainBox {
  float minX, minY, maxX, maxY;
  int32_t id;
};

void widenBox(ChainBox& box, BzPoint p) {
  box.minX = std::min(box.minX, p.x);
  box.minY = std::min(box.minY, p.y);
  box.maxX = std::max(box.maxX, p.x);
  box.maxY = std::max(box.maxY, p.y);
}

// Whether outer holds inner and is not the same box. Under containment every
// side difference is 0 or more, so they sum to 0 only when all four are 0:
// the boxes are equal.
bool strictlyHolds(const ChainBox& outer, const ChainBox& inner) {
  bool contains = outer.minX <= inner.minX && outer.minY <= inner.minY && outer.maxX >= inner.maxX &&
                  outer.maxY >= inner.maxY;
  bool equals = outer.minX == inner.minX && outer.minY == inner.minY && outer.maxX == inner.maxX &&
                outer.maxY == inner.maxY;
  return contains && !equals;
}

// A shape's parent is, of the chains of its layer whose box strictly holds
// the shape's, in table order: the first, replaced by each later one that
// lies strictly inside the choice. Rather than each shape going through the
// chains, the chains go in table order once and each offers itself to the
// shapes it may hold: every shape meets the same holders in the same order.
// The shapes lie in a grid by the lower-left corner of their box, per layer,
// each cell's side by side with the state of their search, so a chain reads
// the cells under its box in memory order. A box with a NaN side holds
// nothing and is held by nothing.
class ParentSearch {
 public:
  // boxes: every row's, by row.
  ParentSearch(Sorter& s, std::vector<ChainBox> boxes) : s_(s), boxes_(std::move(boxes)) {}

  void run() {
    collect();
    if (shapes_.empty()) return;
    file();
    // A shape is offered holders by the rows alone, so the grid's columns are
    // shared out among the cores, every one going through all the rows.
    size_t grain = shapes_.size() < kShapesForThreads ? static_cast<size_t>(columns_) : kColumnsPerThread;
    parallel::forRanges(static_cast<size_t>(columns_), grain, [&](size_t begin, size_t end) {
      for (int32_t row = 0; row < s_.rowCount; ++row)
        offer(row, static_cast<int64_t>(begin), static_cast<int64_t>(end) - 1);
    });
    for (const Shape& shape : shapes_) s_.chains[shape.box.id].parent = shape.choice + 1;
  }

 private:
  struct Shape {
    ChainBox box;    // the shape's
    int32_t choice;  // the row of the holder chosen so far; kNone before the first
  };
  static constexpr size_t kShapesForThreads = 2048;  // fewer are searched on the caller's thread
  static constexpr size_t kColumnsPerThread = 16;
  static constexpr int kLeastLevel = -24;  // log2 of the least cell side tried
  static constexpr int kMostLevel = 130;   // cells of 2^129 take every float in 2 x 2

  static bool hasNaN(const ChainBox& box) {
    return std::isnan(box.minX) || std::isnan(box.minY) || std::isnan(box.maxX) || std::isnan(box.maxY);
  }

  // The shapes with their layers' indexes in kinds_.
  void collect() {
    for (int32_t row = 0; row < s_.rowCount; ++row) {
      CutChain& chain = s_.chains[row];
      chain.parent = 0;
      const ChainBox& box = boxes_[static_cast<size_t>(row)];
      if (!isClosedSingle(s_, chain) || hasNaN(box)) continue;
      frame_.add(box.minX, box.minY);
      shapes_.push_back(Shape{box, kNone});
      shapeKinds_.push_back(chain.layer);
    }
    kinds_ = spatial::sortedKinds(shapeKinds_.begin(), shapeKinds_.end(), [](int32_t kind) { return kind; });
    for (int32_t& kind : shapeKinds_)
      kind = static_cast<int32_t>(std::lower_bound(kinds_.begin(), kinds_.end(), kind) - kinds_.begin());
  }

  // The finest power-of-two cells that make about one cell per shape, then
  // the shapes placed by cell (by kind, column, row), in table order within one.
  void file() {
    auto kinds = static_cast<int64_t>(kinds_.size());
    // Room for 2 x 2 cells a kind: cells as large as the floats take them all.
    int64_t budget = std::max<int64_t>({4096, static_cast<int64_t>(shapes_.size()), 4 * kinds});
    for (level_ = kLeastLevel; level_ < kMostLevel; ++level_) {
      columns_ = spatial::cellOf(frame_.maxX, level_) - spatial::cellOf(frame_.minX, level_) + 1;
      rows_ = spatial::cellOf(frame_.maxY, level_) - spatial::cellOf(frame_.minY, level_) + 1;
      if (columns_ <= budget && rows_ <= budget && columns_ * rows_ * kinds <= budget) break;
    }
    firstColumn_ = spatial::cellOf(frame_.minX, level_);
    firstRow_ = spatial::cellOf(frame_.minY, level_);
    starts_.assign(static_cast<size_t>(kinds * columns_ * rows_) + 1, 0);
    std::vector<int32_t> cells(shapes_.size());
    for (size_t i = 0; i < shapes_.size(); ++i) {
      const ChainBox& box = shapes_[i].box;
      cells[i] = static_cast<int32_t>((shapeKinds_[i] * columns_ + column(box.minX)) * rows_ + row(box.minY));
      ++starts_[static_cast<size_t>(cells[i]) + 1];
    }
    for (size_t c = 1; c < starts_.size(); ++c) starts_[c] += starts_[c - 1];
    std::vector<int32_t> next(starts_.begin(), starts_.end() - 1);
    std::vector<Shape> filed(shapes_.size());
    for (size_t i = 0; i < shapes_.size(); ++i) filed[static_cast<size_t>(next[static_cast<size_t>(cells[i])]++)] = shapes_[i];
    shapes_.swap(filed);
  }

  // Columns and rows clamped to the grid: a corner outside it lies in an edge
  // cell, and the cells a box covers still take in every corner it holds.
  int64_t column(float x) const { return std::clamp<int64_t>(spatial::cellOf(x, level_) - firstColumn_, 0, columns_ - 1); }
  int64_t row(float y) const { return std::clamp<int64_t>(spatial::cellOf(y, level_) - firstRow_, 0, rows_ - 1); }

  // Offers row r to the shapes it may hold in columns c0 .. c1.
  void offer(int32_t r, int64_t c0, int64_t c1) {
    const CutChain& chain = s_.chains[r];
    auto k = std::lower_bound(kinds_.begin(), kinds_.end(), chain.layer);
    if (k == kinds_.end() || *k != chain.layer) return;
    const ChainBox& holder = boxes_[static_cast<size_t>(r)];
    if (hasNaN(holder)) return;
    auto kind = static_cast<int64_t>(k - kinds_.begin());
    int64_t j0 = row(holder.minY), j1 = row(holder.maxY);
    for (int64_t i = std::max(column(holder.minX), c0), i1 = std::min(column(holder.maxX), c1); i <= i1; ++i) {
      int64_t cells = (kind * columns_ + i) * rows_;
      Shape* shape = shapes_.data() + starts_[static_cast<size_t>(cells + j0)];
      for (Shape* end = shapes_.data() + starts_[static_cast<size_t>(cells + j1) + 1]; shape < end; ++shape) {
        if (!strictlyHolds(holder, shape->box)) continue;
        if (shape->choice == kNone || strictlyHolds(boxes_[static_cast<size_t>(shape->choice)], holder)) shape->choice = r;
      }
    }
  }

  Sorter& s_;
  std::vector<ChainBox> boxes_;  // by row
  std::vector<Shape> shapes_;    // by cell once filed
  std::vector<int32_t> shapeKinds_;  // per shape as collected: its layer's index in kinds_
  std::vector<int32_t> kinds_;   // the shapes' layers, sorted
  spatial::Frame frame_;         // of the shapes' lower-left corners
  int level_ = kLeastLevel;
  int64_t firstColumn_ = 0, firstRow_ = 0, columns_ = 1, rows_ = 1;
  std::vector<int32_t> starts_;  // per cell, its first shape; one more at the end
};

// One walk of a chain's points: its winning start and, when box is given,
// its box (of its points as they lie before any turn). A closed single object
// only has its winning segment answered, its turn being the caller's; any
// other chain takes the winning point as its start and key here, and kNone is
// answered. Reads the objects and writes only the row and the box.
int32_t walkChain(Sorter& s, int32_t row, ChainBox* box) {
  CutChain& chain = s.chains[row];
  const ObjectState& firstObject = s.objects[chain.first];
  BzPoint first = startOf(s, chain.first);
  ChainBox unused{};
  if (box == nullptr) box = &unused;
  *box = ChainBox{first.x, first.y, first.x, first.y, row};
  if (chain.last == kNone && firstObject.next == chain.first) {
    int32_t winner = 0;
    BzPoint best = startOfSegment(firstObject, 0);
    widenBox(*box, best);
    for (int32_t j = 1; j < firstObject.segmentCount; ++j) {
      BzPoint p = startOfSegment(firstObject, j);
      widenBox(*box, p);
      if (beats(p, best)) {
        winner = j;
        best = p;
      }
    }
    return winner;
  }
  BzPoint best = first;
  int32_t holder = chain.first;
  int32_t o = chain.first;
  do {
    const ObjectState& object = s.objects[o];
    for (int32_t j = 0; j < object.segmentCount; ++j) {
      BzPoint p = startOfSegment(object, j);
      widenBox(*box, p);
      if (beats(p, best)) {
        best = p;
        holder = o;
      }
    }
    o = object.next;
  } while (o != kNone && o != chain.first);
  if (chain.last != kNone) {
    BzPoint end = endOf(s, chain.last);
    widenBox(*box, end);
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
  return kNone;
}

// Each chain's start becomes its winning point and its key that point's x; a
// closed single object is turned to begin at its winning segment. The walks
// are independent and share the cores; the turns are made after them, in row
// order, through one scratch copy as long as the longest of them (a drawing
// of 10^5 small shapes would otherwise make and free a block per shape).
// boxes, when given, gets every row's box. False when the scratch copy
// cannot be made.
bool setChainStarts(Sorter& s, std::vector<ChainBox>* boxes) {
  if (boxes != nullptr) boxes->resize(static_cast<size_t>(s.rowCount));
  std::vector<int32_t> winners(static_cast<size_t>(s.rowCount));
  parallel::forRanges(static_cast<size_t>(s.rowCount), kWalkedPerThread, [&](size_t begin, size_t end) {
    for (size_t row = begin; row < end; ++row)
      winners[row] = walkChain(s, static_cast<int32_t>(row), boxes != nullptr ? &(*boxes)[row] : nullptr);
  });
  int32_t longest = 0;
  for (int32_t row = 0; row < s.rowCount; ++row)
    if (winners[static_cast<size_t>(row)] != kNone)
      longest = std::max(longest, s.objects[s.chains[row].first].segmentCount);
  if (longest == 0) return true;
  auto* scratch = static_cast<BzSegment*>(NewPtr(sizeof(BzSegment) * static_cast<size_t>(longest)));
  if (scratch == nullptr) return false;
  for (int32_t row = 0; row < s.rowCount; ++row) {
    int32_t winner = winners[static_cast<size_t>(row)];
    if (winner == kNone) continue;
    CutChain& chain = s.chains[row];
    ObjectState& firstObject = s.objects[chain.first];
    int32_t n = firstObject.segmentCount;
    std::memcpy(scratch, firstObject.segments + winner, sizeof(BzSegment) * static_cast<size_t>(n - winner));
    std::memcpy(scratch + (n - winner), firstObject.segments, sizeof(BzSegment) * static_cast<size_t>(winner));
    std::memcpy(firstObject.segments, scratch, sizeof(BzSegment) * static_cast<size_t>(n));
    if (firstObject.ends != nullptr) std::rotate(firstObject.ends, firstObject.ends + winner, firstObject.ends + n);
    BzPoint start = firstPoint(firstObject);
    chain.key = start.x;
    chain.startX = chain.endX = start.x;
    chain.startY = chain.endY = start.y;
  }
  DisposePtr(scratch);
  return true;
}

void emitOnce(Sorter& s, int32_t row) {
  if (s.chains[row].key >= kEmittedKey) return;  // never twice: placed objects must not move
  s.chains[row].key = kEmittedKey;
  emitChain(s, row);
}

// Cheapest pen move next; a chain's children (single closed shapes inside it)
// go before it, and siblings follow each other before the pass climbs back.
// The chains the pass draws from are a layer's (or all layers') or, under a
// filter, the filter chain's children: one tree of starts for each.
class SpeedOrder {
 public:
  SpeedOrder(Sorter& s, bool byLayer)
      : s_(s), byLayer_(byLayer), groups_(byLayer ? s.maxLayer + 1 : 1),
        children_(static_cast<size_t>(s.rowCount), 0), layerRows_(static_cast<size_t>(s.maxLayer) + 1, 0) {
    for (int32_t row = 0; row < s.rowCount; ++row) {
      const CutChain& chain = s.chains[row];
      if (chain.layer >= 0) ++layerRows_[static_cast<size_t>(chain.layer)];
      if (chain.key < kEmittedKey && chain.parent != 0) ++children_[static_cast<size_t>(chain.parent - 1)];
      // A start that is NaN costs NaN and is never chosen; an emitted key is never a candidate.
      if (chain.key >= kEmittedKey || std::isnan(chain.startX) || std::isnan(chain.startY)) continue;
      if (!byLayer)
        starts_.add(0, row, chain.startX, chain.startY);
      else if (chain.layer >= 0)
        starts_.add(chain.layer, row, chain.startX, chain.startY);
      if (chain.parent != 0) starts_.add(groups_ + chain.parent - 1, row, chain.startX, chain.startY);
    }
    starts_.build(groups_ + s.rowCount);
  }

  void run() {
    for (int32_t layer = 0; layer <= s_.maxLayer; ++layer) {
      if (byLayer_ && layerRows_[static_cast<size_t>(layer)] == 0) continue;
      int32_t filter = 0;
      for (;;) {
        int32_t tree = filter != 0 ? groups_ + filter - 1 : byLayer_ ? layer : 0;
        int32_t chosen = starts_.cheapest(tree, s_.pen, kNoCandidate);
        if (chosen != kNone) {
          filter = s_.chains[chosen].parent;
          if (children_[static_cast<size_t>(chosen)] > 0) {
            filter = chosen + 1;
            continue;
          }
          emitOnce(chosen);
          continue;
        }
        if (filter == 0) break;
        int32_t enclosing = filter - 1;
        filter = s_.chains[enclosing].parent;
        if (filter != 0) continue;
        emitOnce(enclosing);
      }
    }
  }

 private:
  void emitOnce(int32_t row) {
    CutChain& chain = s_.chains[row];
    if (chain.key >= kEmittedKey) return;
    if (chain.key < kEmittedKey && chain.parent != 0) --children_[static_cast<size_t>(chain.parent - 1)];
    starts_.erase(row);
    ::emitOnce(s_, row);
  }

  Sorter& s_;
  bool byLayer_;
  int32_t groups_;  // trees before the first child group: one per layer, or one
  std::vector<int32_t> children_;   // per row: children not yet emitted
  std::vector<int32_t> layerRows_;  // per layer 0..maxLayer: rows
  StartForest starts_;
};

// Ascending key (the earlier row on equal keys), a layer at a time or all
// together, until the smallest key left is that of an emitted chain. A scan
// for the smallest key starts from the group's first row and takes a later
// row only when its key is smaller: a NaN key there is taken first, and one
// anywhere else never.
void mediaMovement(Sorter& s, bool byLayer) {
  std::vector<int32_t> rows;
  for (int32_t row = 0; row < s.rowCount; ++row)
    if (!byLayer || (s.chains[row].layer >= 0 && s.chains[row].layer <= s.maxLayer)) rows.push_back(row);
  auto group = [&](int32_t row) { return byLayer ? s.chains[row].layer : 0; };
  // Each group's first row in table order, groups in the order they are cut.
  std::vector<int32_t> firstRows;
  if (!byLayer) {
    if (!rows.empty()) firstRows.push_back(rows.front());
  } else {
    std::vector<int32_t> firstOfLayer(static_cast<size_t>(s.maxLayer) + 1, kNone);
    for (int32_t row : rows)
      if (firstOfLayer[static_cast<size_t>(s.chains[row].layer)] == kNone)
        firstOfLayer[static_cast<size_t>(s.chains[row].layer)] = row;
    for (int32_t row : firstOfLayer)
      if (row != kNone) firstRows.push_back(row);
  }
  // Sorted as (group, key, row) copies in table order, not through the table.
  struct Keyed {
    int32_t group;
    float key;
    int32_t row;
  };
  std::vector<Keyed> keyed;
  keyed.reserve(rows.size());
  for (int32_t row : rows)
    if (!std::isnan(s.chains[row].key)) keyed.push_back(Keyed{group(row), s.chains[row].key, row});
  std::stable_sort(keyed.begin(), keyed.end(), [](const Keyed& a, const Keyed& b) {
    if (a.group != b.group) return a.group < b.group;
    return a.key < b.key;
  });
  rows.clear();
  for (const Keyed& k : keyed) rows.push_back(k.row);
  size_t next = 0;
  for (int32_t first : firstRows) {
    int32_t g = group(first);
    if (std::isnan(s.chains[first].key)) emitOnce(s, first);
    bool done = false;
    for (; next < rows.size() && group(rows[next]) == g; ++next) {
      if (done || s.chains[rows[next]].key >= kEmittedKey) {
        done = true;
        continue;
      }
      emitOnce(s, rows[next]);
    }
  }
}

int32_t emitChains(Sorter& s) {
  int16_t type = s.set->sortType;
  if (type == kSortNone) {
    for (int32_t row = 0; row < s.rowCount; ++row) emitChain(s, row);
    return 0;
  }
  bool speed = type == kSortSpeedByLayer || type == kSortSpeedAll;
  std::vector<ChainBox> boxes;
  if (!setChainStarts(s, speed ? &boxes : nullptr)) return kSortNoScratch;
  if (speed) {
    ParentSearch(s, std::move(boxes)).run();
    SpeedOrder(s, type == kSortSpeedByLayer).run();
  } else {
    mediaMovement(s, type == kSortMediaByLayer);
  }
  return 0;
}

// The indexes live in ordinary heap memory; when it runs out the call fails as
// when its working tables cannot be had. Every index is complete before the
// first object is placed, so the array order is then still the caller's.
int32_t order(Sorter& s) {
  int32_t result = 0;
  try {
    s.turned.assign(static_cast<size_t>(s.count), 0);
    result = chainObjects(s);
    if (result == 0) GapBridger(s).run();
  } catch (const std::bad_alloc&) {
    result = kSortNoWorkingState;
  }
  settleTurns(s);  // a failed call leaves the objects turned as far as it got
  if (result != 0) return result;
  std::vector<CutObject> records;
  try {
    squeeze(s);
    records.assign(s.slots, s.slots + s.count);
    result = emitChains(s);
  } catch (const std::bad_alloc&) {
    result = kSortNoWorkingState;
  }
  moveRecords(s, records);
  return result;
}

}  // namespace

int32_t sortObjects(CutObjectSet* set) {
  if (set == nullptr) return kSortNoWorkingState;
  if (set->sortType < kSortNone || set->sortType > kSortMediaAll) return set->objCnt;
  if (set->objCnt <= 0 || set->objects == nullptr) return 0;

  Sorter s{};
  s.set = set;
  s.count = set->objCnt;
  int32_t result = setUp(s);
  if (result == 0) result = order(s);
  if (result == 0) result = s.rowCount;
  release(s);
  return result;
}

int sortCutObjects(const CutSettings* settings) {
  if (settings == nullptr) return 0;
  CutObjectSet* set = collectedSet();
  set->sortType = static_cast<int16_t>(settings->SortType);
  if (settings->Kelvo_use != 0)
    set->rotation = settings->Kelvo_media == 1 ? 3 : 0;
  else
    set->rotation = static_cast<int16_t>(settings->Rotate);
  return sortObjects(set) >= 0 ? 1 : 0;
}
