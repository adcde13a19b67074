// What the stream, geometry and preview tests share: the cutting build on a
// fresh machine, an ADM Basic suite serving the plug-in's real string table,
// an ADM Dialog suite that records the simple messages the engine shows, a
// spooler on the demo plotter queue hung on a settings record, a collected
// set built in place with an output area of the test's choosing, a small
// media library in a temporary folder, and the whole text of spooled jobs
// compared line by line.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "core/attach_list.h"
#include "core/media_list.h"
#include "core/settings.h"
#include "engine/command_stream.h"
#include "engine/cut_objects.h"
#include "engine/output_geometry.h"
#include "engine/output_iterator.h"
#include "engine/spooler.h"
#include "engine/tiling.h"
#include "host/build_config.h"
#include "host/globals.h"
#include "host/suites.h"
#include "platform/win/machine.h"
#include "resources/plugin_resources.h"
#include "tests/engine/cut_set_builder.h"
#include "tests/support/temp_home.h"
#include "ui/menus.h"

namespace stream_test {

inline PluginRef const kSelf = reinterpret_cast<PluginRef>(uintptr_t{0x5E1F});

// The plotter's fixed lines.
inline const std::string kInit = "=\x03\x03,L0,&1,1,1,\n";
inline const std::string kEnd = "&1,1,1,L0,=\x03\x03,\n";

// The host's side of ADM Basic and ADM Dialog as far as the engine uses them.
struct Host {
  static inline std::vector<std::string> messages;  // simple messages, in order
  static inline std::vector<std::string> alerts;    // ADM error alerts, in order

  static HostErr getString(PluginRef plugin, int32_t id, char* text, int32_t maxLength) {
    if (maxLength > 0) text[0] = '\0';
    const PluginResources* resources = resourcesFor(build());
    if (plugin != kSelf || resources == nullptr || maxLength <= 0) return kBadParameterErr;
    for (int32_t i = 0; i < resources->stringCount; ++i) {
      if (resources->strings[i].id != id) continue;
      size_t length = std::min(std::strlen(resources->strings[i].text), size_t(maxLength - 1));
      std::memcpy(text, resources->strings[i].text, length);
      text[length] = '\0';
      return kNoErr;
    }
    return kBadParameterErr;
  }
  static void beep() {}
  static void errorAlert(const char* text) { alerts.emplace_back(text); }
  // With no dialog open a simple message is a small modal dialog whose
  // user data is the text; the user presses OK.
  static int32_t modal(PluginRef, const char*, int32_t, int32_t, ADMDialogInitProc, ADMUserData data) {
    messages.emplace_back(static_cast<const char*>(data));
    return 1;
  }
};

// A collected set built in place; the output area and curve bounds are the
// test's (the collection's own rule is not under test here).
class Scene {
 public:
  Scene(const SetBuilder& builder, FloatRect outputArea, FloatRect curveBounds)
      : set_(builder, 0, 0, collectedSet()) {
    collectedSet()->outputArea = outputArea;
    collectedSet()->curveBounds = curveBounds;
  }
  Scene(const SetBuilder& builder, FloatRect area) : Scene(builder, area, area) {}

  // Points object i at its layer and colour entries.
  void assign(int32_t i, LayerItem* layer, ColorItem* color = nullptr) {
    auto* objects = static_cast<CutObject*>(lockHandle(collectedSet()->objects));
    objects[i].layerItem = layer;
    objects[i].colorItem = color;
    unlockHandle(collectedSet()->objects);
  }
  TestSet& set() { return set_; }

 private:
  TestSet set_;
};

// Splits a job's text into lines (each keeps its line feed).
inline std::vector<std::string> linesOf(const std::string& text) {
  std::vector<std::string> lines;
  size_t start = 0;
  while (start < text.size()) {
    size_t end = text.find('\n', start);
    end = end == std::string::npos ? text.size() : end + 1;
    lines.push_back(text.substr(start, end - start));
    start = end;
  }
  return lines;
}

// Shows control bytes so that a failing comparison can be read.
inline std::string visible(const std::string& line) {
  std::string out;
  for (char c : line) {
    if (c == '\n')
      out += "\\n";
    else if (static_cast<unsigned char>(c) < 0x20) {
      char code[8];
      std::snprintf(code, sizeof code, "\\x%02X", static_cast<unsigned char>(c));
      out += code;
    } else
      out += c;
  }
  return out;
}

// Whole-text comparison that names the first differing line.
inline ::testing::AssertionResult sameJob(const std::string& expected, const std::string& actual) {
  if (expected == actual) return ::testing::AssertionSuccess();
  std::vector<std::string> e = linesOf(expected), a = linesOf(actual);
  size_t i = 0;
  while (i < e.size() && i < a.size() && e[i] == a[i]) ++i;
  return ::testing::AssertionFailure() << "first difference at line " << i + 1 << ": expected \""
                                       << (i < e.size() ? visible(e[i]) : "(end)") << "\", got \""
                                       << (i < a.size() ? visible(a[i]) : "(end)") << "\" (" << e.size()
                                       << " lines expected, " << a.size() << " sent)";
}

inline std::string readFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

class StreamTest : public ::testing::Test {
 protected:
  void SetUp() override {
    selectBuild(kBuilds[0], kCuttingHooks);
    basic_.GetString = Host::getString;
    basic_.Beep = Host::beep;
    basic_.ErrorAlert = Host::errorAlert;
    dialog_.Modal = Host::modal;
    sADMBasic = &basic_;
    sADMDialog = &dialog_;
    globals_.pluginRef = kSelf;
    gGlobals = &globals_;
    Host::messages.clear();
    Host::alerts.clear();
    winstub::clearSpooledJobs();
    computeTileLayout(nullptr, nullptr);  // no tile layout from an earlier case
    freeTileObjects();
    initSettings(&settings_);
    spooler_.FindPlotters(kSelf);
    settings_.spooler = &spooler_;
  }
  void TearDown() override {
    winstub::clearFailures();
    EXPECT_EQ(spooler_.busy, 0) << "a job was left open";
    if (spooler_.busy) spooler_.CloseJob();
    EXPECT_EQ(winstub::openPrinters(), 0u);
    sADMBasic = nullptr;
    sADMDialog = nullptr;
    gGlobals = nullptr;
  }

  // A media library in C:\Media holding the given conditions.
  void makeMedia(const std::vector<MediaCondition>& conditions) {
    std::string folder = home_.path() + "/drive_c/Media";
    std::filesystem::create_directories(folder);
    for (const MediaCondition& c : conditions) {
      std::ofstream(folder + "/" + c.name + ".kxf")
          << "[Generic]\nType=MediaSettings\n[Settings]\nCondition_No=" << c.conditionNo << "\nSpeed=" << c.speed
          << "\nForce=" << c.force << "\nQuality=" << c.quality << "\nLineType=" << c.lineType
          << "\nLinePitch=" << static_cast<int>(c.pitchMM) << "\n";
    }
    media_ = std::make_unique<MediaList>();
    ASSERT_EQ(media_->load("C:\\Media"), 0);
    settings_.mediaList = media_.get();
  }

  static MediaCondition condition(const char* name, int32_t number, int32_t speed, int32_t force, int32_t quality,
                                  int32_t lineType, double pitch) {
    MediaCondition c{};
    std::snprintf(c.name, sizeof c.name, "%s", name);
    c.conditionNo = number;
    c.speed = speed;
    c.force = force;
    c.quality = quality;
    c.lineType = lineType;
    c.pitchMM = pitch;
    c.pitchInch = pitch / 25.4;
    return c;
  }

  // The text of the only job delivered since the start of the case.
  std::string onlyJob() const {
    auto jobs = winstub::spooledJobs();
    EXPECT_EQ(jobs.size(), 1u);
    if (jobs.size() != 1) return "";
    std::string text = readFile(jobs[0].dataPath);
    // One write per line, each the whole line.
    std::vector<size_t> lengths;
    for (const std::string& line : linesOf(text)) lengths.push_back(line.size());
    EXPECT_EQ(jobs[0].writes, lengths);
    return text;
  }

  // A plain job: geometry, header, passes, trailer; every writer must answer 1.
  void plainJob(int passes = 1) {
    ASSERT_EQ(computeOutputGeometry(&settings_), 1);
    ASSERT_EQ(writeJobHeader(&settings_), 1);
    for (int i = 0; i < passes; ++i) ASSERT_EQ(writeBodyPass(&settings_), 1);
    ASSERT_EQ(writeJobTrailer(&settings_), 1);
  }

  // A job of matrix copies as the plot writes it.
  void copyJob(int passes) {
    ASSERT_EQ(computeOutputGeometry(&settings_), 1);
    ASSERT_EQ(writeJobHeader(&settings_), 1);
    OutputGeometry* g = outputGeometry();
    for (g->copyRow = 0; g->copyRow < g->copyCountX; ++g->copyRow)
      for (g->copyCol = 0; g->copyCol < g->copyCountY; ++g->copyCol) {
        ASSERT_EQ(writeCopyOrigin(&settings_), 1);
        for (int i = 0; i < passes; ++i) ASSERT_EQ(writeBodyPass(&settings_), 1);
      }
    ASSERT_EQ(writeJobTrailer(&settings_), 1);
  }

  TempHome home_;
  ADMBasicSuite basic_{};
  ADMDialogSuite dialog_{};
  PluginGlobals globals_{};
  CutSettings settings_{};
  PlotterSpooler spooler_;
  std::unique_ptr<MediaList> media_;
};

}  // namespace stream_test
