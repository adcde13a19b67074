// One sweep per scenario and fault kind, on the host CS2 build and, where the
// text path matters, the host 8 build: the plot of a small document with
// layers and colours (which writes the assignment sections at the end of the
// command), a tiled plot, registration marks created and the document saved,
// and the settings file written at shut-down.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "hostapp/document/builder.h"
#include "tests/e2e/e2e_support.h"
#include "tests/e2e/marks_fixture.h"
#include "tests/sweeps/scenarios.h"

namespace sweeps {
namespace {

using e2e::cuttingSettingsFile;
using e2e::marksSettingsFile;
using e2e::settingsText;

const char* const kPlotterQueue = "[Plotter]\r\nDriver=MIROLANT Cutting Plotter\r\n";

// Two layers and two colours; the settings file already holds a section of
// each kind, so that the assignments written over it have old values to keep.
Setup plotSetup(HostVersion version) {
  doc::Builder b;
  b.layer("Red");
  b.rect(100, 100, 100, 50).stroke(doc::rgb(1, 0, 0));
  b.layer("Blue");
  b.line(100, 200, 200, 200).stroke(doc::rgb(0, 0, 1));
  Setup setup{version, b.build(), {PluginKind::Cutting, PluginKind::Marks}, "&Output to Plotter...", {}, {}};
  setup.files[cuttingSettingsFile(version)] = settingsText(
      std::string(kPlotterQueue) +
      "[Attach_Red]\r\nbColor=0\r\nbOut=1\r\nbUse=0\r\nMedia=Paper\r\n"
      "[Attach_R0G0B255]\r\nbColor=1\r\nbOut=1\r\nbUse=0\r\nMedia=Paper\r\n");
  return setup;
}

// Two tiles of 100 mm side by side, the rectangle crossing both.
Setup tiledSetup(HostVersion version) {
  doc::Builder b;
  b.layer("Cut").rect(100, 100, 400, 100);
  Setup setup{version, b.build(), {PluginKind::Cutting, PluginKind::Marks}, "&Output to Plotter...", {}, {}};
  setup.files[cuttingSettingsFile(version)] =
      settingsText(std::string(kPlotterQueue) + "[Base]\r\nTile=1\r\nPaperSizeX_mm=100000\r\nPaperSizeY_mm=100000\r\n");
  return setup;
}

// The reference rectangle selected, art to keep beside it, a layer below.
Setup marksSetup(HostVersion version) {
  doc::Builder b;
  b.colorModel(doc::ColorModel::CMYK).rulerOrigin(10, 20).layer("Art");
  b.rect(100, 200, 288, 216).id("ref").select();
  b.rect(150, 250, 50, 50).id("keep");
  b.layer("Cut").rect(150, 250, 50, 50);
  Setup setup{version, b.build(), {PluginKind::Marks}, "Create Registration Marks...", {}, {}};
  setup.writeDocument = true;
  setup.files[marksSettingsFile(version)] = settingsText("[Kelvo]\r\nKelvoMakeLen=12\r\nKelvoMakeStep=400\r\n");
  return setup;
}

// Shut-down writes every key over a file that holds a few changed ones and a
// section of someone else's. The mark plug-in's own file is written by the
// same code, so the cutting plug-in alone keeps the sweep short.
Setup shutdownSetup(HostVersion version) {
  doc::Builder b;
  b.layer("Cut").rect(100, 100, 100, 50);
  Setup setup{version, b.build(), {PluginKind::Cutting}, nullptr, {}, {}};
  setup.files[cuttingSettingsFile(version)] = settingsText(std::string(kPlotterQueue) +
                                                           "[Base]\r\nScale=250\r\n[Someone else]\r\nKeep=1\r\n");
  return setup;
}

struct Row {
  const char* name;
  std::function<Setup(HostVersion)> setup;
  const FaultKind* kind;
  std::vector<HostVersion> versions = {HostVersion::CS2};
  std::vector<KnownFault> known = {};  // what the sweep found and nobody has mended yet (see each why)
};

// Host 8 reads layer titles and menu texts in the other text form: the mark
// creation's host calls are swept on it too (the plot's would double the
// longest sweep). Neither the marks nor shut-down makes spooler calls.
const Row kRows[] = {
    {"Plot_Memory", plotSetup, &kMemory},
    {"Plot_FileWrite", plotSetup, &kFileWrite},
    {"Plot_Spooler", plotSetup, &kSpooler},
    {"Plot_HostCall", plotSetup, &kHostCall},
    {"TiledPlot_Memory", tiledSetup, &kMemory},
    {"TiledPlot_FileWrite", tiledSetup, &kFileWrite},
    {"TiledPlot_Spooler", tiledSetup, &kSpooler},
    {"Marks_Memory", marksSetup, &kMemory, {HostVersion::CS2, HostVersion::V8}},
    {"Marks_FileWrite", marksSetup, &kFileWrite, {HostVersion::CS2, HostVersion::V8}},
    {"Marks_HostCall", marksSetup, &kHostCall, {HostVersion::CS2, HostVersion::V8}},
    {"Shutdown_Memory", shutdownSetup, &kMemory},
    {"Shutdown_FileWrite", shutdownSetup, &kFileWriteOnce},
    {"Shutdown_HostCall", shutdownSetup, &kHostCall},
};

void PrintTo(const Row& row, std::ostream* out) { *out << row.name; }

class FaultSweep : public ::testing::TestWithParam<Row> {};

TEST_P(FaultSweep, EveryFailureLeavesFilesWholeSuitesBalancedAndTheUserTold) {
  const Row& row = GetParam();
  for (HostVersion version : row.versions) {
    SCOPED_TRACE(std::string("host ") + hostapp::hostVersionName(version));
    CommandScenario scenario(row.setup(version));
    const std::map<std::string, int> hits = sweep(scenario, *row.kind, row.known);
    std::string counts;
    for (const auto& [site, count] : hits) counts += " " + site + "=" + std::to_string(count);
    RecordProperty(std::string("hits_") + hostapp::hostVersionName(version), counts);
    std::printf("%s host %s:%s\n", row.name, hostapp::hostVersionName(version), counts.c_str());
  }
}

INSTANTIATE_TEST_SUITE_P(Sweeps, FaultSweep, ::testing::ValuesIn(kRows),
                         [](const ::testing::TestParamInfo<Row>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace sweeps
