// Cost of one job through the stand-in spooler into a spool folder that
// already holds 0 to 50,000 jobs, as a tiled plot of many pages leaves it: a
// short RAW job of 2,000 lines, from OpenPrinter to ClosePrinter. Numbering a
// job must not depend on how many jobs the folder holds, so every row of
// this benchmark should cost the same (the data file's sync dominates).
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "platform/win/machine.h"
#include "platform/win/winstub.h"

namespace {

struct Prefix {
  explicit Prefix(int jobs) {
    std::string pattern = (std::filesystem::temp_directory_path() / "spool-bench-XXXXXX").string();
    folder = mkdtemp(pattern.data());
    winstub::setHome(folder.c_str());
    std::filesystem::create_directories(folder + "/spool");
    char name[32];
    for (int n = 1; n <= jobs; ++n) {
      std::snprintf(name, sizeof name, "/spool/job-%06d.prn", n);
      std::ofstream(folder + name) << "x";
    }
    std::ofstream(folder + "/spool/.next-job") << jobs + 1 << "\n";
  }
  ~Prefix() { std::filesystem::remove_all(folder); }
  std::string folder;
};

void printOneJob() {
  HANDLE printer = nullptr;
  char raw[] = "RAW", title[] = "MIROLANT Orvanta : tile.ai";
  DOC_INFO_1A document{title, nullptr, raw};
  if (!OpenPrinterA(const_cast<char*>("MIROLANT Cutting Plotter"), &printer, nullptr) ||
      StartDocPrinterA(printer, 1, &document) == 0)
    std::abort();
  static const char line[] = "D12345,67890,\n";
  for (int i = 0; i < 2000; ++i) {
    DWORD written = 0;
    if (!WritePrinter(printer, line, sizeof line - 1, &written)) std::abort();
  }
  if (!EndDocPrinter(printer) || !ClosePrinter(printer)) std::abort();
}

void BM_JobIntoAFolderOfJobs(benchmark::State& state) {
  Prefix prefix(static_cast<int>(state.range(0)));
  for (auto _ : state) printOneJob();
  winstub::clearSpooledJobs();
}
BENCHMARK(BM_JobIntoAFolderOfJobs)->Arg(0)->Arg(50000)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
