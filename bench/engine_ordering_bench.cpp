// Cost of the object ordering for each sort type on two generated drawings:
// the mixed drawing (half open polylines, half small 8-gons over a 1000 mm
// square) at 1k to 1M paths, where joining and gap bridging have the most
// work, and a grid of closed rectangles over four layers (every fifth with a
// small shape inside it, one object in twenty an open piece of a longer path)
// at 1k and 10k. The set is rebuilt outside the timed region before every run.
// The counters give the chains and the pen-up travel in mm of the order made
// (from (0, 0), from each object's end to the next one's start): a change that
// alters the order shows there.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <random>
#include <vector>

#include "bench/gen_cut_objects.h"
#include "core/memory.h"
#include "engine/cut_objects.h"
#include "engine/ordering.h"

namespace {

std::vector<std::vector<BzSegment>> gridObjects(int count, std::vector<int16_t>* layers) {
  std::mt19937 random(12345);
  std::uniform_real_distribution<float> jitter(0.0f, 3.0f);
  std::vector<std::vector<BzSegment>> objects;
  int columns = 100;
  BzPoint pathEnd{0, -50};
  for (int i = 0; objects.size() < static_cast<size_t>(count); ++i) {
    auto layer = static_cast<int16_t>(i % 4);
    if (i % 20 == 19) {
      // Every third piece leaves a gap for the bridging stage.
      float gap = (i / 20) % 3 == 0 ? 5.0f : 0.0f;
      BzPoint start{pathEnd.x + gap, pathEnd.y};
      BzPoint end{start.x + 40 + jitter(random), start.y + jitter(random)};
      objects.push_back({BzSegment{start, {start.x + 10, start.y + 20}, {end.x - 10, end.y + 20}, end}});
      layers->push_back(0);
      pathEnd = end;
      continue;
    }
    float x = 60.0f * static_cast<float>(i % columns) + jitter(random);
    float y = 60.0f * static_cast<float>(i / columns) + jitter(random);
    float w = 40 + jitter(random), h = 40 + jitter(random);
    objects.push_back({benchLine({x, y}, {x + w, y}), benchLine({x + w, y}, {x + w, y + h}), benchLine({x + w, y + h}, {x, y + h}),
                       benchLine({x, y + h}, {x, y})});
    layers->push_back(layer);
    if (i % 5 == 0 && objects.size() < static_cast<size_t>(count)) {
      BzPoint c{x + w / 2, y + h / 2};
      objects.push_back({benchLine({c.x - 5, c.y - 5}, {c.x + 5, c.y - 5}), benchLine({c.x + 5, c.y - 5}, {c.x, c.y + 5}),
                         benchLine({c.x, c.y + 5}, {c.x - 5, c.y - 5})});
      layers->push_back(layer);
    }
  }
  return objects;
}

void buildSet(CutObjectSet* set, const std::vector<std::vector<BzSegment>>& objects,
              const std::vector<int16_t>& layers, int16_t sortType) {
  *set = CutObjectSet{};
  set->sortType = sortType;
  set->objCnt = static_cast<int32_t>(objects.size());
  set->objects = newHandle(sizeof(CutObject) * objects.size());
  auto* array = static_cast<CutObject*>(lockHandle(set->objects));
  float right = 0, top = 0;
  for (size_t i = 0; i < objects.size(); ++i) {
    array[i].layerIndex = layers[i];
    array[i].segmentCount = static_cast<int32_t>(objects[i].size());
    array[i].segments = newHandle(sizeof(BzSegment) * objects[i].size());
    std::memcpy(lockHandle(array[i].segments), objects[i].data(), sizeof(BzSegment) * objects[i].size());
    unlockHandle(array[i].segments);
    for (const BzSegment& s : objects[i]) {
      right = std::max({right, s.p0.x, s.p3.x});
      top = std::max({top, s.p0.y, s.p3.y});
    }
  }
  unlockHandle(set->objects);
  set->objectBounds = FloatRect{top + 1, -1, -1, right + 1};
}

// Pen-up travel of the set's order in mm: from (0, 0) to the first start,
// then from every object's end to the next object's start.
double penUpTravel(const CutObjectSet* set) {
  const auto* array = static_cast<const CutObject*>(lockHandle(set->objects));
  BzPoint pen{0, 0};
  double travel = 0;
  for (int32_t i = 0; i < set->objCnt; ++i) {
    if (array[i].segmentCount == 0) continue;
    const auto* segments = static_cast<const BzSegment*>(lockHandle(array[i].segments));
    travel += std::hypot(static_cast<double>(segments[0].p0.x) - pen.x, static_cast<double>(segments[0].p0.y) - pen.y);
    pen = segments[array[i].segmentCount - 1].p3;
    unlockHandle(array[i].segments);
  }
  unlockHandle(set->objects);
  return travel * 25.4 / 72;
}

void sortRuns(benchmark::State& state, const std::vector<std::vector<BzSegment>>& objects,
              const std::vector<int16_t>& layers) {
  auto sortType = static_cast<int16_t>(state.range(0));
  CutObjectSet set{};
  int32_t chains = 0;
  double travel = 0;
  for (auto _ : state) {
    state.PauseTiming();
    buildSet(&set, objects, layers, sortType);
    state.ResumeTiming();
    chains = sortObjects(&set);
    state.PauseTiming();
    travel = penUpTravel(&set);
    freeSetObjects(&set);
    state.ResumeTiming();
  }
  state.counters["chains"] = chains;
  state.counters["penUp_mm"] = travel;
  state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(objects.size()));
}

void BM_SortMixed(benchmark::State& state) {
  auto objects = mixedObjects(bench::generateMixedPaths(static_cast<int>(state.range(1))));
  sortRuns(state, objects, std::vector<int16_t>(objects.size(), 0));
}

// Some stages of a large set run on several cores: the time is the wall's,
// the CPU column the whole process's.
BENCHMARK(BM_SortMixed)
    ->ArgNames({"sortType", "paths"})
    ->ArgsProduct({{0, 1, 2, 3, 4}, {1000, 10000, 100000, 300000, 1000000}})
    ->UseRealTime()
    ->MeasureProcessCPUTime()
    ->Unit(benchmark::kMillisecond);

void BM_SortGrid(benchmark::State& state) {
  std::vector<int16_t> layers;
  auto objects = gridObjects(static_cast<int>(state.range(1)), &layers);
  sortRuns(state, objects, layers);
}

BENCHMARK(BM_SortGrid)
    ->ArgNames({"sortType", "objects"})
    ->ArgsProduct({{0, 1, 2, 3, 4}, {1000, 10000}})
    ->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
