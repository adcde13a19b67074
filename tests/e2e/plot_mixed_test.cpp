// The job `orvanta plot` writes for the benchmarks' mixed drawing of 10^4
// open polylines and small 8-gons, under every sort type, byte for byte: the
// job's data and its metadata file (the length of every write) are compared
// by digest with what the plot wrote before its reading, collection and
// stream were made faster. A change to the bytes shows here before anyone
// reads a benchmark.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "bench/gen_mixed.h"
#include "hostapp/cli.h"
#include "platform/win/machine.h"
#include "tests/e2e/e2e_support.h"
#include "tests/support/temp_home.h"

namespace e2e {
namespace {

uint64_t fnv1a(const std::string& bytes) {
  uint64_t h = 0xcbf29ce484222325u;
  for (unsigned char c : bytes) h = (h ^ c) * 0x100000001b3u;
  return h;
}

std::string readAll(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

struct Row {
  const char* name;
  int sortType;  // -1: no settings file, the defaults (sort type 0)
  size_t bytes;
  uint64_t data, meta;
};

// Digests of the jobs the plot wrote before it was made faster. Types 1 and 2,
// and 3 and 4, order this drawing alike but by different code.
const Row kRows[] = {
    {"defaults", -1, 772197, 0xe39a4a567b0f03b9u, 0xcda34c3d73a42e20u},
    {"sortType1", 1, 772233, 0x0fe49e622d1406e9u, 0x6a8b59c775322871u},
    {"sortType2", 2, 772233, 0x0fe49e622d1406e9u, 0x6a8b59c775322871u},
    {"sortType3", 3, 772233, 0xb0727e59ab8a5fd9u, 0x87c496b89ce77a47u},
    {"sortType4", 4, 772233, 0xb0727e59ab8a5fd9u, 0x87c496b89ce77a47u},
};

// One test per row, so that the runs (about a second each with the
// sanitizers) go side by side.
class PlotMixedDrawing : public ::testing::TestWithParam<Row> {};

TEST_P(PlotMixedDrawing, TheJobIsByteForByteWhatItWas) {
  const Row& row = GetParam();
  TempHome home;
  const std::string drawing = home.path() + "/mixed-10000.svg";
  std::ofstream(drawing, std::ios::binary) << bench::mixedSvg(10000);
  if (row.sortType >= 0) {
    std::filesystem::create_directories(home.windowsDir());
    std::ofstream(home.windowsDir() + "/TarvixILCS2.ini", std::ios::binary)
        << "[Generic]\r\nProduct=ZRV318 Mirolant Orvanta\r\nType=GlobalSettings\r\nVersion=001\r\n"
        << "[Option]\r\nSortType=" << row.sortType << "\r\n[Plotter]\r\nDriver=MIROLANT Cutting Plotter\r\n";
  }
  winstub::clearSpooledJobs();
  std::ostringstream out, err;
  ASSERT_EQ(hostapp::runCommandLine({"--plugins", pluginDir(), "plot", drawing, "--yes"}, out, err), 0) << err.str();
  const std::vector<winstub::SpooledJob> jobs = winstub::spooledJobs();
  ASSERT_EQ(jobs.size(), 1u);
  const std::string data = readAll(jobs[0].dataPath);
  EXPECT_EQ(data.size(), row.bytes);
  EXPECT_EQ(fnv1a(data), row.data);
  EXPECT_EQ(fnv1a(readAll(jobs[0].metaPath)), row.meta);
}

INSTANTIATE_TEST_SUITE_P(SortTypes, PlotMixedDrawing, ::testing::ValuesIn(kRows),
                         [](const ::testing::TestParamInfo<Row>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace e2e
