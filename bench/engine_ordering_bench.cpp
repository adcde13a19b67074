// Cost of the literal object ordering for each sort type on generated sets of
// 1k and 10k objects: a grid of closed rectangles over four layers, every
// fifth with a small shape inside it, and one object in twenty an open piece
// of a longer path, most meeting their neighbour and some a few points apart.
// The set is rebuilt outside the timed region before every run.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstring>
#include <random>
#include <vector>

#include "core/memory.h"
#include "engine/cut_objects.h"
#include "engine/ordering.h"

namespace {

BzSegment line(BzPoint a, BzPoint b) { return BzSegment{a, a, b, b}; }

std::vector<std::vector<BzSegment>> generateObjects(int count, std::vector<int16_t>* layers) {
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
    objects.push_back({line({x, y}, {x + w, y}), line({x + w, y}, {x + w, y + h}), line({x + w, y + h}, {x, y + h}),
                       line({x, y + h}, {x, y})});
    layers->push_back(layer);
    if (i % 5 == 0 && objects.size() < static_cast<size_t>(count)) {
      BzPoint c{x + w / 2, y + h / 2};
      objects.push_back({line({c.x - 5, c.y - 5}, {c.x + 5, c.y - 5}), line({c.x + 5, c.y - 5}, {c.x, c.y + 5}),
                         line({c.x, c.y + 5}, {c.x - 5, c.y - 5})});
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

void BM_SortObjects(benchmark::State& state) {
  auto sortType = static_cast<int16_t>(state.range(0));
  std::vector<int16_t> layers;
  auto objects = generateObjects(static_cast<int>(state.range(1)), &layers);
  CutObjectSet set{};
  int32_t chains = 0;
  for (auto _ : state) {
    state.PauseTiming();
    buildSet(&set, objects, layers, sortType);
    state.ResumeTiming();
    chains = sortObjects(&set);
    state.PauseTiming();
    freeSetObjects(&set);
    state.ResumeTiming();
  }
  state.counters["chains"] = chains;
  state.SetItemsProcessed(state.iterations() * state.range(1));
}

BENCHMARK(BM_SortObjects)
    ->ArgNames({"sortType", "objects"})
    ->ArgsProduct({{0, 1, 2, 3, 4}, {1000, 10000}})
    ->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
