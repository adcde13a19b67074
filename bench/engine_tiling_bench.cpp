// Cost of tiling a plot: the layout and every tile of a 4 by 4 grid clipped,
// closed along the border and ordered, on generated sets of 1k and 10k
// objects (closed rectangles, circles of four curves and open zigzags spread
// over the artwork, so about a fifth of them cross a tile's border), with the
// weed border off and on; and on the mixed drawing of open polylines and
// 8-gons at 1k to 300k paths. The set is built once; each run tiles it whole.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstring>
#include <random>
#include <vector>

#include "core/memory.h"
#include "core/settings.h"
#include "bench/gen_cut_objects.h"
#include "engine/cut_objects.h"
#include "engine/tiling.h"
#include "engine/units.h"

namespace {

void buildSet(CutObjectSet* set, const std::vector<std::vector<BzSegment>>& objects, float extent) {
  *set = CutObjectSet{};
  set->objCnt = static_cast<int32_t>(objects.size());
  set->objects = newHandle(sizeof(CutObject) * objects.size());
  auto* array = static_cast<CutObject*>(lockHandle(set->objects));
  for (size_t i = 0; i < objects.size(); ++i) {
    CutObject& object = array[i];
    object.layerIndex = static_cast<int16_t>(i % 4);
    fillBenchObject(object, objects[i]);
  }
  unlockHandle(set->objects);
  set->outputArea = FloatRect{extent + 400, -40, -40, extent + 400};
}

void tileRuns(benchmark::State& state, const std::vector<std::vector<BzSegment>>& objects, float extent) {
  CutObjectSet set{};
  buildSet(&set, objects, extent);
  CutSettings settings{};
  setBaseDefaults(&settings);
  setOptionDefaults(&settings);
  settings.PaperSizeX_mm = settings.PaperSizeY_mm = (extent + 440) / 4 * kMmPerPoint;
  settings.SortType = 2;
  settings.CutFrame = static_cast<int32_t>(state.range(1));
  int64_t pieces = 0;
  for (auto _ : state) {
    computeTileLayout(&set, &settings);
    int32_t countX = 0, countY = 0;
    getTileCount(&countX, &countY);
    for (int32_t a = 0; a < countX; ++a)
      for (int32_t b = 0; b < countY; ++b) {
        clipObjectsToTile(&set, &settings, a, b);
        pieces += getTileObjCnt();
        freeTileObjects();
      }
  }
  freeSetObjects(&set);
  state.counters["pieces/plot"] = benchmark::Counter(static_cast<double>(pieces), benchmark::Counter::kAvgIterations);
  state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(objects.size()));
}

void BM_TileWholePlot(benchmark::State& state) {
  const float extent = 4000;
  tileRuns(state, generateObjects(static_cast<int>(state.range(0)), extent), extent);
}

BENCHMARK(BM_TileWholePlot)
    ->ArgNames({"objects", "weedBorder"})
    ->ArgsProduct({{1000, 10000}, {0, 1}})
    ->Unit(benchmark::kMillisecond);

// The mixed drawing is 1000 mm (2835 points) square.
void BM_TileMixed(benchmark::State& state) {
  tileRuns(state, mixedObjects(bench::generateMixedPaths(static_cast<int>(state.range(0)))), 2835);
}

BENCHMARK(BM_TileMixed)
    ->ArgNames({"paths", "weedBorder"})
    ->ArgsProduct({{1000, 10000, 100000, 300000}, {0}})
    ->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
