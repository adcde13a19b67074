// Cost of refreshing the layer/colour assignment list on generated documents
// of 1k to 100k stroked paths over three layers, in 100 to 5000 distinct
// colours (RGB and CMYK alternating, each colour also in a near-equal form
// that rounds into it), with no settings file and with one holding a section
// for every colour. The refresh runs in this process against the stand-in
// host's document suites, as the CS2 cutting build; it must stay linear.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstring>
#include <filesystem>
#include <memory>
#include <string>

#include <unistd.h>

#include "core/attach_list.h"
#include "core/settings.h"
#include "host/build_config.h"
#include "host/globals.h"
#include "host/suites.h"
#include "hostapp/document/builder.h"
#include "hostapp/host.h"
#include "platform/win/machine.h"

namespace {

HostErr noHook(HostMessage*) { return kNoErr; }
const PluginHooks kNoHooks = {noHook, noHook, noHook};

doc::Document generate(int paths, int colours) {
  doc::Builder b;
  const char* layers[] = {"Cut", "Crease", "Print"};
  for (int layer = 0; layer < 3; ++layer) {
    b.layer(layers[layer]);
    for (int i = layer; i < paths; i += 3) {
      const int colour = i % colours, n = colour / 2;
      const bool near = (i / colours) % 2 != 0;  // a form that rounds into the same entry
      b.rect(i % 500, i / 500 % 500, 10, 10);
      if (colour % 2 == 0)
        b.stroke(doc::rgb((n % 256) / 255.0 + (near ? 0.0005 : 0.0), (n / 256 % 256) / 255.0, 0.5));
      else
        b.stroke(doc::cmyk((n % 101) / 100.0, (n / 101 % 101) / 100.0 + (near ? 0.001 : 0.0), 0.5, 0.5));
    }
  }
  return b.build();
}

// A stand-in host with the document open and the build's suites held, and a
// settings record naming the settings file, as inside a menu command.
class Session {
 public:
  Session(int paths, int colours, bool withFile) : host_(hostapp::HostVersion::CS2) {
    home_ = std::filesystem::temp_directory_path() / ("orvanta-bench-" + std::to_string(::getpid()));
    std::filesystem::create_directories(home_);
    winstub::setHome(home_.c_str());
    selectBuild(kBuilds[0], kNoHooks);
    host_.setDocument(std::make_unique<doc::Document>(generate(paths, colours)));
    acquireSuites(host_.basicSuite());
    std::memset(&globals_, 0, sizeof globals_);
    std::memset(&settings_, 0, sizeof settings_);
    std::strcpy(settings_.settingsPath, "C:\\WINDOWS\\TarvixILCS2.ini");
    globals_.settings = &settings_;
    gGlobals = &globals_;
    if (withFile) {
      AttachList list;
      list.refresh(0, 0);
      list.writeAll(nullptr);
      // As a command finds it: written long before, so the profile reader
      // trusts its cache instead of comparing the bytes on every call.
      const auto file = home_ / "drive_c" / "WINDOWS" / "TarvixILCS2.ini";
      std::filesystem::last_write_time(file, std::filesystem::last_write_time(file) - std::chrono::hours(1));
    }
  }
  ~Session() {
    gGlobals = nullptr;
    releaseSuites(host_.basicSuite());
    std::error_code ignored;
    std::filesystem::remove_all(home_, ignored);
  }

 private:
  std::filesystem::path home_;
  hostapp::Host host_;
  PluginGlobals globals_;
  CutSettings settings_;
};

void BM_AttachRefresh(benchmark::State& state) {
  const int paths = static_cast<int>(state.range(0)), colours = static_cast<int>(state.range(1));
  Session session(paths, colours, state.range(2) != 0);
  int32_t found = 0;
  for (auto _ : state) {
    AttachList list;
    list.refresh(0, 0);
    found = list.colorCount;
    benchmark::DoNotOptimize(list.colors);
  }
  if (found != colours) state.SkipWithError("the list does not hold every colour once");
  state.SetItemsProcessed(static_cast<int64_t>(state.iterations()) * paths);
  state.counters["colours"] = found;
}
BENCHMARK(BM_AttachRefresh)
    ->Args({1000, 100, 0})
    ->Args({10000, 1000, 0})
    ->Args({100000, 5000, 0})
    ->Args({100000, 5000, 1})
    ->Unit(benchmark::kMillisecond);

}  // namespace
