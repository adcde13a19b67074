// Cost of saving layer and colour assignments into a settings file through
// the stand-in's private-profile calls: five keys per colour, each its own
// call, as the cutting plug-in saves them, for 1k to 10k colours into a file
// that holds the plug-in's own sections first. Saving must stay linear in the
// number of keys: 10k colours (50k calls) well under a second. A second save
// of the same values writes nothing and must cost no more than reading.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "platform/win/machine.h"
#include "platform/win/winstub.h"

namespace {

constexpr char kPath[] = "C:\\WINDOWS\\TarvixILCS2.ini";

// A prefix of its own, removed again at the end.
struct Prefix {
  Prefix() {
    std::string pattern = (std::filesystem::temp_directory_path() / "profile-bench-XXXXXX").string();
    folder = mkdtemp(pattern.data());
    winstub::setHome(folder.c_str());
    std::filesystem::create_directories(folder + "/drive_c/WINDOWS");
  }
  ~Prefix() { std::filesystem::remove_all(folder); }
  std::string file() const { return folder + "/drive_c/WINDOWS/TarvixILCS2.ini"; }
  std::string folder;
};

void startFile(const Prefix& prefix) {
  std::ofstream(prefix.file(), std::ios::binary)
      << "[Generic]\r\nProduct=ZRV318 Mirolant Orvanta\r\nType=GlobalSettings\r\nVersion=001\r\n"
         "[Base]\r\nPaperSizeX_mm=1000000\r\nScale=100\r\n[Plotter]\r\nDriver=MIROLANT Cutting Plotter\r\n";
}

void saveColours(int colours) {
  char section[64], order[16];
  for (int i = 0; i < colours; ++i) {
    std::snprintf(section, sizeof section, "Attach_R%dG%dB%d", i % 256, i / 256 % 256, i / 65536);
    std::snprintf(order, sizeof order, "%d", i);
    bool ok = WritePrivateProfileStringA(section, "bColor", "1", kPath) &&
              WritePrivateProfileStringA(section, "bOut", "1", kPath) &&
              WritePrivateProfileStringA(section, "bUse", "0", kPath) &&
              WritePrivateProfileStringA(section, "Media", "New Media", kPath) &&
              WritePrivateProfileStringA(section, "Order", order, kPath);
    if (!ok) std::abort();
  }
}

void BM_SaveNewColours(benchmark::State& state) {
  Prefix prefix;
  for (auto _ : state) {
    state.PauseTiming();
    startFile(prefix);
    state.ResumeTiming();
    saveColours(static_cast<int>(state.range(0)));
  }
  state.SetItemsProcessed(state.iterations() * state.range(0) * 5);
}
BENCHMARK(BM_SaveNewColours)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);

void BM_SaveUnchangedColours(benchmark::State& state) {
  Prefix prefix;
  startFile(prefix);
  saveColours(static_cast<int>(state.range(0)));
  for (auto _ : state) saveColours(static_cast<int>(state.range(0)));
  state.SetItemsProcessed(state.iterations() * state.range(0) * 5);
}
BENCHMARK(BM_SaveUnchangedColours)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
