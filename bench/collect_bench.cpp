// Cost of collecting a document's paths into cut objects: generated documents
// of 1k to 100k stroked paths (rectangles and circles) over three layers, all
// paths, by layer and by stroke colour; and the mixed drawing of open
// polylines and 8-gons (read from its SVG) at 1k to 300k paths. The collection runs in this process
// against the stand-in host's document suites, as the CS2 cutting build, with
// the assignment list a command would have; it must stay linear.
#include <benchmark/benchmark.h>

#include <cstring>
#include <filesystem>
#include <memory>
#include <string>

#include <unistd.h>

#include "bench/gen_mixed.h"
#include "core/attach_list.h"
#include "core/settings.h"
#include "engine/collect.h"
#include "engine/cut_objects.h"
#include "host/build_config.h"
#include "host/globals.h"
#include "host/suites.h"
#include "hostapp/document/builder.h"
#include "hostapp/document/svg_read.h"
#include "hostapp/host.h"
#include "platform/win/machine.h"

namespace {

HostErr noHook(HostMessage*) { return kNoErr; }
const PluginHooks kNoHooks = {noHook, noHook, noHook};

doc::Document generate(int paths) {
  doc::Builder b;
  const char* layers[] = {"Cut", "Crease", "Print"};
  for (int layer = 0; layer < 3; ++layer) {
    b.layer(layers[layer]);
    for (int i = layer; i < paths; i += 3) {
      const double x = i % 500, y = i / 500 % 500;
      if (i % 2 == 0) {
        b.rect(x, y, 10, 10);
      } else {
        b.circle(x + 5, y + 5, 5);
      }
      b.stroke(doc::rgb((i % 7) / 7.0, 0.5, 0.25));
    }
  }
  return b.build();
}

// A stand-in host with the document open and the build's suites held, and a
// settings record with its assignment list, as inside a menu command.
class Session {
 public:
  explicit Session(int paths) : Session(generate(paths)) {}
  explicit Session(doc::Document document) : host_(hostapp::HostVersion::CS2) {
    home_ = std::filesystem::temp_directory_path() / ("orvanta-bench-" + std::to_string(::getpid()));
    std::filesystem::create_directories(home_);
    winstub::setHome(home_.c_str());
    selectBuild(kBuilds[0], kNoHooks);
    host_.setDocument(std::make_unique<doc::Document>(std::move(document)));
    acquireSuites(host_.basicSuite());
    std::memset(&globals_, 0, sizeof globals_);
    std::memset(&settings_, 0, sizeof settings_);
    initSettings(&settings_);
    settings_.SelectedItem = 0;
    globals_.settings = &settings_;
    gGlobals = &globals_;
    settings_.attachList = new AttachList;
    settings_.attachList->refresh(0, 0);
  }
  ~Session() {
    disposeCutObjects();
    delete settings_.attachList;
    gGlobals = nullptr;
    releaseSuites(host_.basicSuite());
    std::error_code ignored;
    std::filesystem::remove_all(home_, ignored);
  }
  CutSettings& settings() { return settings_; }

 private:
  std::filesystem::path home_;
  hostapp::Host host_;
  PluginGlobals globals_;
  CutSettings settings_;
};

void collectRuns(benchmark::State& state, Session& session, int paths) {
  int32_t collected = 0;
  for (auto _ : state) {
    createCutObjects(&session.settings());
    collected = getObjCnt();
  }
  if (collected != paths) state.SkipWithError("not every path was collected");
  state.SetItemsProcessed(static_cast<int64_t>(state.iterations()) * paths);
}

void BM_CreateCutObjects(benchmark::State& state) {
  const int paths = static_cast<int>(state.range(0));
  Session session(paths);
  session.settings().SelectMethod = static_cast<int32_t>(state.range(1));
  collectRuns(state, session, paths);
}
// Second argument: 0 all paths, 1 by layer, 2 by stroke colour.
BENCHMARK(BM_CreateCutObjects)
    ->Args({1000, 0})
    ->Args({10000, 0})
    ->Args({10000, 1})
    ->Args({10000, 2})
    ->Args({100000, 0})
    ->Unit(benchmark::kMillisecond);

void BM_CreateMixedCutObjects(benchmark::State& state) {
  const int paths = static_cast<int>(state.range(0));
  doc::ReadResult read = doc::readSvgText(bench::mixedSvg(paths), "mixed.svg");
  if (!read.ok()) {
    state.SkipWithError("the generated file did not read");
    return;
  }
  Session session(std::move(*read.document));
  collectRuns(state, session, paths);
}
BENCHMARK(BM_CreateMixedCutObjects)->Arg(1000)->Arg(10000)->Arg(100000)->Arg(300000)->Unit(benchmark::kMillisecond);

}  // namespace
