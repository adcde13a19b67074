// A job's paths and size read back from its commands, as the plotter would
// place them: scale, quarter turns, copy origins, curves by their true
// extent, and the header, trailer and sensing lines passed over.
#include <gtest/gtest.h>

#include "hostapp/job_summary.h"

namespace hostapp::test {
namespace {

// The plug-in's fixed first and last lines around a body.
const std::string kHeader = "=\x03\x03,L0,&1,1,1,\n&100,100,100,\n^0,0,\n\\0,0,\nZ1001,501,\n";
const std::string kTrailer = "^0,0,\n\\0,0,\nZ100,100,\n&100,100,100,\nM0,0,\n&1,1,1,L0,=\x03\x03,\n";

TEST(JobSummary, CountsPenDownRunsAndMeasuresThemInThePlottersFrame) {
  const struct {
    const char* name;
    std::string job;
    int32_t step;  // micrometres
    std::size_t paths;
    double width, height;  // mm
  } rows[] = {
      {"one line, 0.1 mm steps", kHeader + "M100,50,\nD600,250,\n" + kTrailer, 100, 1, 50.0, 20.0},
      {"a run continues without a move", kHeader + "M0,0,\nD100,0,\nD100,100,\nM300,0,\nD300,10,\n" + kTrailer, 100, 2,
       30.0, 10.0},
      {"a move that cuts nothing is not a path", kHeader + "M5000,5000,\nM0,0,\nD10,0,\n" + kTrailer, 100, 1, 1.0,
       0.0},
      {"10 um steps", kHeader + "M0,0,\nD1000,500,\n" + kTrailer, 10, 1, 10.0, 5.0},
      {"scaled 200 %", kHeader + "&200,200,100,\nM0,0,\nD100,50,\n" + kTrailer, 100, 1, 20.0, 10.0},
      {"a quarter turn swaps the sides", kHeader + "/0,0,900,\n^50,0,\nM0,0,\nD100,50,\n" + kTrailer, 100, 1, 5.0,
       10.0},
      {"two copies side by side", kHeader + "^0,0,\nM0,0,\nD100,50,\n^150,0,\nM0,0,\nD100,50,\n" + kTrailer, 100, 2,
       25.0, 5.0},
      // A half-circle-like bulge: its control points reach y = 100, the curve only 75.
      {"a curve by its own extent", kHeader + "M0,0,\nBZ1,0,0,0,100,100,100,100,0,\n" + kTrailer, 100, 1, 10.0, 7.5},
      {"sensing lines and tabs are no paths",
       "        TB99,\nTB50,0,\nTB51,150,\nTB99,\n" + kHeader + "M0,0,\nD20,0,\n" + kTrailer + "TB0\n", 100, 1, 2.0,
       0.0},
      {"nothing cut", kHeader + kTrailer, 100, 0, 0.0, 0.0},
      {"garbage", std::string("\x01\x02,,--,\n\n9999999999999999999999999,M,D,BZ1,\n"), 100, 0, 0.0, 0.0},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    const JobSummary s = summarizeJob(row.job, row.step);
    EXPECT_EQ(s.paths, row.paths);
    EXPECT_NEAR(s.widthMm, row.width, 1e-9);
    EXPECT_NEAR(s.heightMm, row.height, 1e-9);
  }
}

TEST(JobSummary, DescribesCountAndSize) {
  EXPECT_EQ(describe({1, 110.04, 3.96}), "1 path, 110.0 x 4.0 mm");
  EXPECT_EQ(describe({12, 0, 0}), "12 paths, 0.0 x 0.0 mm");
}

}  // namespace
}  // namespace hostapp::test
