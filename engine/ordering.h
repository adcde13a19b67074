// The order of cutting ("Sort Objects"): objects whose ends meet are joined
// into chains, gaps of up to 30 points between chains of one layer are
// bridged, and the chains are ordered by the set's sort type. The array is
// reordered in place and objects may be reversed; no object changes its shape
// and nothing is added or removed. The order is that of a linear scan of the
// chain table at every step (the first chain in table order on a tie); the
// searches themselves use spatial indexes, so up to a few 10^5 objects order
// in about n log n (bench/engine_ordering_bench.cpp measures it).
#pragma once

#include <cstdint>

#include "engine/cut_objects.h"

struct CutSettings;

// Sort types, the SortType setting. Do not change: stored in settings files.
enum : int16_t {
  kSortNone = 0,             // chains as they were built
  kSortSpeedByLayer = 1,     // cheapest pen move next, one layer after the other
  kSortSpeedAll = 2,         // cheapest pen move next, all layers together
  kSortMediaByLayer = 3,     // ascending key (largest x), one layer after the other
  kSortMediaAll = 4,         // ascending key, all layers together
};

// Failures of sortObjects. Afterwards the array order is unchanged and no
// block is left locked; objects may have been reversed and closed single
// objects may start at another segment.
enum : int32_t {
  kSortNoWorkingState = -1,  // the working tables (or a lock) could not be had
  kSortChainTableFull = -2,  // the chain table could not grow
  kSortNoScratch = -3,       // the scratch copy of a closed object could not be made
};

// Orders a set by its sortType in the frame turned by its rotation (two low
// bits) inside its objectBounds. Answers the number of chains; a failure code;
// or, for a sort type outside 0..4, objCnt with the set untouched. An object
// without segments joins no chain and keeps its slot. A set without objects
// answers 0; a null set -1.
int32_t sortObjects(CutObjectSet* set);

// Orders the collected set for a plot: sortType := SortType; rotation := with
// Kelvo_use 3 when Kelvo_media is 1 else 0, without it Rotate. 1 when the
// ordering answers 0 or more, else 0.
int sortCutObjects(const CutSettings* settings);
