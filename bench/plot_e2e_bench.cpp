// The whole plot as a user runs it: `orvanta plot DRAWING.svg --yes` (the real
// host program and deliverable, a fresh machine prefix, default settings but
// the sort type) on the mixed drawing of bench/gen_mixed.h at 1k to 1M
// paths. Each run is a new process, timed from start to exit: reading the
// SVG, collecting, ordering, the command stream into the demo queue's spool
// folder and the job's files. The spool folder is emptied between runs.
// And `orvanta marks` on the same drawing with a reference rectangle added,
// writing the marked file. peakMB is the process's largest resident size
// (the smallest of the runs: the machine's other work only adds to it).
#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <malloc.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "bench/gen_mixed.h"

extern char** environ;

namespace {

namespace fs = std::filesystem;

// A folder of its own for the drawings and machine prefixes, removed with
// everything in it when the program ends.
const fs::path& workDir() {
  struct Folder {
    fs::path path;
    ~Folder() {
      std::error_code ignored;
      if (!path.empty()) fs::remove_all(path, ignored);
    }
  };
  static const Folder folder{[] {
    std::string pattern = (fs::temp_directory_path() / "orvanta-plot-bench-XXXXXX").string();
    return mkdtemp(pattern.data()) != nullptr ? fs::path(pattern) : fs::path();
  }()};
  return folder.path;
}

// The mixed drawing; with a frame, also the reference rectangle "frame"
// around it that marks are made around.
const std::string& drawing(int paths, bool frame = false) {
  static std::map<std::pair<int, bool>, std::string> files;
  auto found = files.find({paths, frame});
  if (found != files.end()) return found->second;
  std::string file = (workDir() / ((frame ? "framed-" : "mixed-") + std::to_string(paths) + ".svg")).string();
  std::string svg = bench::mixedSvg(paths);
  if (frame)
    svg.insert(svg.rfind("</g>"),
               R"(<rect id="frame" x="10" y="10" width="980" height="980" fill="none" stroke="#000000"/>)"
               "\n");
  std::ofstream(file) << svg;
  return files.emplace(std::pair{paths, frame}, file).first->second;
}

// A machine prefix whose settings file holds the sort type (-1: none written,
// the defaults). The plug-in takes a settings file only with its header, and
// one that names no plotter driver finds none.
std::string machine(int sortType) {
  fs::path home = workDir() / ("home-" + std::to_string(sortType));
  fs::remove_all(home);
  fs::create_directories(home / "drive_c" / "WINDOWS");
  if (sortType >= 0)
    std::ofstream(home / "drive_c" / "WINDOWS" / "TarvixILCS2.ini", std::ios::binary)
        << "[Generic]\r\nProduct=ZRV318 Mirolant Orvanta\r\nType=GlobalSettings\r\nVersion=001\r\n"
        << "[Option]\r\nSortType=" << sortType << "\r\n[Plotter]\r\nDriver=MIROLANT Cutting Plotter\r\n";
  return home.string();
}

// Runs the host program; its exit status, or -1 when it could not start.
// *peakKiB: its largest resident size.
int run(const std::vector<std::string>& args, const std::string& home, long* peakKiB) {
  std::vector<char*> argv;
  for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);
  std::vector<std::string> env{"ORVANTA_HOME=" + home};
  for (char** e = environ; *e != nullptr; ++e)
    if (std::string(*e).rfind("ORVANTA_", 0) != 0) env.emplace_back(*e);
  std::vector<char*> envp;
  for (std::string& e : env) envp.push_back(e.data());
  envp.push_back(nullptr);
  // The child starts in this process's memory, and its largest resident size
  // starts at this process's: drop what this one no longer uses and reset
  // its mark, else the drawings generated here would count as the child's.
  malloc_trim(0);
  if (std::ofstream clear("/proc/self/clear_refs"); clear) clear << "5";
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  // No terminal to ask: marks then presses Create on its own.
  posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
  posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
  pid_t pid = 0;
  int started = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), envp.data());
  posix_spawn_file_actions_destroy(&actions);
  if (started != 0) return -1;
  int status = 0;
  struct rusage usage {};
  if (wait4(pid, &status, 0, &usage) != pid || !WIFEXITED(status)) return -1;
  *peakKiB = usage.ru_maxrss;
  return WEXITSTATUS(status);
}

// Times `orvanta ARGS` once per iteration, in a fresh spool folder.
void runs(benchmark::State& state, const std::vector<std::string>& args, const std::string& home, int paths) {
  long peak = 0;
  for (auto _ : state) {
    fs::remove_all(fs::path(home) / "spool");
    long runPeak = 0;
    auto start = std::chrono::steady_clock::now();
    int status = run(args, home, &runPeak);
    auto stop = std::chrono::steady_clock::now();
    if (status != 0) {
      state.SkipWithError(("orvanta " + args[1] + " failed").c_str());
      break;
    }
    peak = peak == 0 ? runPeak : std::min(peak, runPeak);
    state.SetIterationTime(std::chrono::duration<double>(stop - start).count());
  }
  state.SetItemsProcessed(state.iterations() * paths);
  state.counters["peakMB"] = static_cast<double>(peak) / 1024;
}

void BM_PlotEndToEnd(benchmark::State& state) {
  const int paths = static_cast<int>(state.range(0));
  const int sortType = static_cast<int>(state.range(1));
  const std::string& svg = drawing(paths);
  runs(state, {ORVANTA_BINARY, "plot", svg, "--yes"}, machine(sortType), paths);
}

// Second argument: the sort type, -1 for the default settings.
BENCHMARK(BM_PlotEndToEnd)
    ->ArgNames({"paths", "sortType"})
    ->ArgsProduct({{10000, 100000, 300000, 1000000}, {-1}})
    ->ArgsProduct({{100000}, {0, 1, 2, 3, 4}})
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

void BM_MarksEndToEnd(benchmark::State& state) {
  const int paths = static_cast<int>(state.range(0));
  const std::string out = (workDir() / "marked.svg").string();
  runs(state, {ORVANTA_BINARY, "marks", drawing(paths, true), "--select", "frame", "--out", out}, machine(-1),
       paths);
}

BENCHMARK(BM_MarksEndToEnd)
    ->ArgNames({"paths"})
    ->Arg(10000)->Arg(100000)->Arg(300000)->Arg(1000000)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
