// Cost of the command stream and of the preview on generated sets of 1k to
// 100k objects (closed rectangles, circles of four curves and open zigzags,
// the third argument 0) or of the mixed drawing of open polylines and 8-gons
// at 1k to 300k paths (third argument 1):
// a whole plain job (header, one pass, trailer) into the stand-in spooler's
// spool folder, with conditions from the plotter or per layer, and the
// preview's layout and drawing on a recording device context with one copy
// or six, with Complete Preview or without (mixed only). The set is built
// once; each run writes or draws it whole, as one "Update Preview" does.
// processPeakMB is this process's largest resident size so far: run one
// size alone to read it.
#include <benchmark/benchmark.h>

#include <sys/resource.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <vector>

#include "core/attach_list.h"
#include "core/media_list.h"
#include "core/memory.h"
#include "core/settings.h"
#include "engine/command_stream.h"
#include "bench/gen_cut_objects.h"
#include "engine/cut_objects.h"
#include "engine/output_geometry.h"
#include "engine/preview.h"
#include "engine/spooler.h"
#include "host/build_config.h"
#include "host/globals.h"
#include "host/suites.h"
#include "platform/win/desktop.h"
#include "platform/win/machine.h"
#include "resources/plugin_resources.h"
#include "ui/menus.h"

namespace {

PluginRef const kSelf = reinterpret_cast<PluginRef>(uintptr_t{0x5E1F});

HostErr getString(PluginRef, int32_t id, char* text, int32_t maxLength) {
  text[0] = '\0';
  const PluginResources* resources = resourcesFor(build());
  for (int32_t i = 0; resources != nullptr && i < resources->stringCount; ++i) {
    if (resources->strings[i].id != id) continue;
    size_t length = std::min(std::strlen(resources->strings[i].text), size_t(maxLength - 1));
    std::memcpy(text, resources->strings[i].text, length);
    text[length] = '\0';
    return kNoErr;
  }
  return kBadParameterErr;
}
void beep() {}
void errorAlert(const char*) {}

// Fills the collected set; objects alternate between two layer entries.
void buildCollectedSet(const std::vector<std::vector<BzSegment>>& objects, float extent, LayerItem* layers) {
  CutObjectSet* set = collectedSet();
  freeSetObjects(set);
  *set = CutObjectSet{};
  set->objCnt = static_cast<int32_t>(objects.size());
  set->objects = newHandle(sizeof(CutObject) * objects.size());
  auto* array = static_cast<CutObject*>(lockHandle(set->objects));
  for (size_t i = 0; i < objects.size(); ++i) {
    CutObject& object = array[i];
    object.layerIndex = static_cast<int16_t>(i % 2);
    object.layerItem = &layers[i % 2];
    fillBenchObject(object, objects[i]);
  }
  unlockHandle(set->objects);
  set->outputArea = set->curveBounds = FloatRect{extent + 400, -40, -40, extent + 400};
}

// The machine, the plug-in's globals and suites, and a spooler on the demo
// plotter, for the whole program.
struct Machine {
  Machine() {
    std::string pattern = (std::filesystem::temp_directory_path() / "orvanta-bench-XXXXXX").string();
    home = mkdtemp(pattern.data()) != nullptr ? pattern : "";
    winstub::setHome(home.c_str());
    selectBuild(kBuilds[0], kCuttingHooks);
    basic.GetString = getString;
    basic.Beep = beep;
    basic.ErrorAlert = errorAlert;
    sADMBasic = &basic;
    globals.pluginRef = kSelf;
    gGlobals = &globals;
    spooler.FindPlotters(kSelf);
    std::filesystem::create_directories(home + "/drive_c/Media");
    for (const char* name : {"A", "B"})
      std::ofstream(home + "/drive_c/Media/" + name + ".kxf")
          << "[Generic]\nType=MediaSettings\n[Settings]\nCondition_No=" << (name[0] - 'A' + 2)
          << "\nSpeed=30\nForce=12\nQuality=3\nLineType=1\nLinePitch=3\n";
    media.load("C:\\Media");
  }
  ~Machine() {
    freeSetObjects(collectedSet());
    std::error_code ignored;
    std::filesystem::remove_all(home, ignored);
  }
  std::string home;
  ADMBasicSuite basic{};
  PluginGlobals globals{};
  PlotterSpooler spooler;
  MediaList media;
};

Machine& machine() {
  static Machine instance;
  return instance;
}

// The drawing of the third argument: 0 the shapes over a 4000-point square, 1
// the mixed drawing over its 1000 mm (2835 points).
std::vector<std::vector<BzSegment>> drawing(const benchmark::State& state, float* extent) {
  auto count = static_cast<int>(state.range(0));
  *extent = state.range(2) == 0 ? 4000 : 2835;
  return state.range(2) == 0 ? generateObjects(count, *extent) : mixedObjects(bench::generateMixedPaths(count));
}

void BM_CommandStreamJob(benchmark::State& state) {
  Machine& m = machine();
  float extent = 0;
  auto objects = drawing(state, &extent);
  LayerItem layers[2]{};
  layers[0].bUse = 1;
  std::strcpy(layers[0].media, "A");
  buildCollectedSet(objects, extent, layers);
  CutSettings settings{};
  setBaseDefaults(&settings);
  setOptionDefaults(&settings);
  setPlotterDefaults(&settings);
  settings.PaperSizeX_mm = settings.PaperSizeY_mm = 2000;
  settings.OutPutMethod = static_cast<int32_t>(state.range(1));
  settings.MediaFeed = 1;
  settings.spooler = &m.spooler;
  settings.mediaList = &m.media;
  std::strcpy(settings.DefaultMedia, "B");
  computeOutputGeometry(&settings);
  for (auto _ : state) {
    winstub::clearTrace();
    writeJobHeader(&settings);
    writeBodyPass(&settings);
    writeJobTrailer(&settings);
    winstub::clearSpooledJobs();
  }
  winstub::clearTrace();
  state.SetItemsProcessed(state.iterations() * state.range(0));
}

BENCHMARK(BM_CommandStreamJob)
    ->ArgNames({"objects", "method", "mixed"})
    ->ArgsProduct({{1000, 10000, 100000}, {0, 2}, {0}})
    ->ArgsProduct({{1000, 10000, 100000, 300000}, {0}, {1}})
    ->Unit(benchmark::kMillisecond);

void BM_PreviewDraw(benchmark::State& state) {
  machine();
  float extent = 0;
  auto objects = drawing(state, &extent);
  LayerItem layers[2]{};
  buildCollectedSet(objects, extent, layers);
  CutSettings settings{};
  setBaseDefaults(&settings);
  setOptionDefaults(&settings);
  setPlotterDefaults(&settings);
  settings.PaperSizeX_mm = settings.PaperSizeY_mm = 6000;
  settings.CompletePreView = static_cast<int>(state.range(3));
  settings.MatrixCopy = state.range(1) > 1 ? 1 : 0;
  settings.Num_Copy_X = 3;
  settings.lNum_Copy_Y = 2;
  HWND window = winstub::createWindow(nullptr, "preview");
  for (auto _ : state) {
    HDC dc = winstub::createRecordingDC(window);
    PreviewView view;
    view.layout(dc, StepRect{0, 0, 400, 300}, &settings);
    view.drawPaper(dc, &settings);
    view.drawArtBounds(dc, &settings);
    view.drawPaths(dc, &settings);
    winstub::destroyRecordingDC(dc);
  }
  winstub::destroyWindow(window);
  state.SetItemsProcessed(state.iterations() * state.range(0) * state.range(1));
  struct rusage usage {};
  getrusage(RUSAGE_SELF, &usage);
  state.counters["processPeakMB"] = static_cast<double>(usage.ru_maxrss) / 1024;
}

// Fourth argument: Complete Preview on (1) or off (0; the weed border is
// off too, so no path shows).
BENCHMARK(BM_PreviewDraw)
    ->ArgNames({"objects", "copies", "mixed", "complete"})
    ->ArgsProduct({{1000, 10000, 100000}, {1, 6}, {0}, {1}})
    ->ArgsProduct({{10000, 100000, 300000, 1000000}, {1}, {1}, {1, 0}})
    ->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
