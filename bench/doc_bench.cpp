// Reading and writing large SVG documents: 1k to 100k paths of curves (the
// largest about 20 MB), and the mixed drawing of open polylines and 8-gons at
// 10k to 1M paths (146 MB of SVG). heldMB is what the read document holds on
// the heap; processPeakMB this process's largest resident size so far (run
// one size alone to read it).
#include <benchmark/benchmark.h>

#include <malloc.h>
#include <sys/resource.h>

#include <map>

#include "bench/gen_mixed.h"
#include "bench/gen_svg.h"
#include "hostapp/document/svg_read.h"
#include "hostapp/document/svg_write.h"

namespace {

const std::string& svgWith(int paths) {
  static std::map<int, std::string> cache;
  auto it = cache.find(paths);
  if (it == cache.end()) it = cache.emplace(paths, bench::generateSvg(paths)).first;
  return it->second;
}

void readRuns(benchmark::State& state, const std::string& text) {
  double held = 0;
  for (auto _ : state) {
    const std::size_t before = mallinfo2().uordblks;
    // As plot reads: the document keeps no copy of the text.
    doc::ReadResult r = doc::readSvgText(text, "bench.svg", doc::KeepSource::No);
    held = static_cast<double>(mallinfo2().uordblks - before) / (1 << 20);
    if (!r.ok() || !r.warnings.empty()) state.SkipWithError("the generated file did not read cleanly");
    benchmark::DoNotOptimize(r);
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(text.size()));
  state.counters["MB"] = static_cast<double>(text.size()) / 1e6;
  state.counters["heldMB"] = held;
  struct rusage usage {};
  getrusage(RUSAGE_SELF, &usage);
  state.counters["processPeakMB"] = static_cast<double>(usage.ru_maxrss) / 1024;
}

void BM_ReadSvg(benchmark::State& state) { readRuns(state, svgWith(static_cast<int>(state.range(0)))); }
BENCHMARK(BM_ReadSvg)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

void BM_ReadMixedSvg(benchmark::State& state) { readRuns(state, bench::mixedSvg(static_cast<int>(state.range(0)))); }
BENCHMARK(BM_ReadMixedSvg)->Arg(10000)->Arg(100000)->Arg(300000)->Arg(1000000)->Unit(benchmark::kMillisecond);

void BM_WriteSvg(benchmark::State& state) {
  const doc::ReadResult r = doc::readSvgText(svgWith(static_cast<int>(state.range(0))), "bench.svg");
  std::size_t bytes = 0;
  for (auto _ : state) {
    std::string text = doc::writeSvgText(*r.document);
    bytes = text.size();
    benchmark::DoNotOptimize(text);
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(bytes));
}
BENCHMARK(BM_WriteSvg)->Arg(1000)->Arg(100000)->Unit(benchmark::kMillisecond);

}  // namespace
