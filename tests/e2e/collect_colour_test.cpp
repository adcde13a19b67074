// Collection by stroke colour, inside a real command of the cutting plug-in:
// each path's stroke counts as the colour entry it would be listed under (a
// gray as three colours of 1 - gray in an RGB document, as black = gray in a
// CMYK one; a custom colour by its definition), and an entry the settings
// file marks bOut=0 keeps its paths out. Pattern strokes have no entry and are
// always cut; unstroked paths never are.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "core/settings.h"
#include "hostapp/document/builder.h"
#include "tests/e2e/probe.h"

namespace e2e {
namespace {

// Vertical lines 100 pt apart, named by their index.
constexpr double kLineX[] = {100, 200, 300, 400, 500};

class CollectColourTest : public ProbeTest {
 protected:
  // Writes the settings file with `attach` below its header, starts the probe
  // with `document` open and collects by colour. Answers the dump.
  std::string collectByColour(const doc::Document& document, const std::string& attach) {
    std::filesystem::create_directories(home_.windowsDir());
    std::ofstream(home_.windowsDir() + "/TarvixILCS2.ini", std::ios::binary)
        << "[Generic]\r\nProduct=ZRV318 Mirolant Orvanta\r\nType=GlobalSettings\r\nVersion=001\r\n" << attach;
    open("probe_cutting_cs2");
    host().setDocument(std::make_unique<doc::Document>(document));
    auto init = probe<int (*)(CutSettings*)>("ProbeInitSettings");
    auto dump = probe<char* (*)(CutSettings*)>("ProbeCollectAndDump");
    auto release = probe<void (*)(char*)>("ProbeFreeText");
    std::string text;
    inPlugin([&] {
      CutSettings s;
      std::memset(&s, 0, sizeof s);
      init(&s);
      s.SelectMethod = 2;
      s.SelectedItem = 0;
      s.Rotate = 0;
      s.Kelvo_use = 0;
      s.SortType = 0;
      char* out = dump(&s);
      text = out;
      release(out);
    });
    return text;
  }
};

// The indexes of the lines a dump holds, in increasing order: the x where
// each object's first segment starts.
std::vector<int> linesCut(const std::string& dump) {
  std::vector<int> cut;
  std::istringstream in(dump);
  for (std::string line; std::getline(in, line);) {
    std::istringstream words(line);
    std::string id, layer, direction, kind, start;
    if (!(words >> id >> layer >> direction >> kind >> start) || !id.ends_with(".0")) continue;
    const double x = std::stod(start.substr(0, start.find(',')));
    int index = -1;
    for (int i = 0; i < static_cast<int>(std::size(kLineX)); ++i)
      if (std::fabs(kLineX[i] - x) < 0.01) index = i;
    EXPECT_GE(index, 0) << line;
    cut.push_back(index);
  }
  std::sort(cut.begin(), cut.end());
  return cut;
}

std::string leftOut(const char* entry) { return std::string("[Attach_") + entry + "]\r\nbColor=1\r\nbOut=0\r\n"; }
std::string keptIn(const char* entry) { return std::string("[Attach_") + entry + "]\r\nbColor=1\r\nbOut=1\r\n"; }

doc::Document strokes(doc::ColorModel model, const doc::Paint& colour) {
  doc::Builder b;
  b.colorModel(model).layer("Cut");
  auto lineAt = [&b](int index) -> doc::Builder& { return b.line(kLineX[index], 100, kLineX[index], 150); };
  lineAt(0).stroke(doc::gray(0.25));
  lineAt(1).stroke(colour);
  lineAt(2).stroke(doc::pattern());
  lineAt(3).noStroke().fill(doc::gray(0.25));
  lineAt(4).stroke(doc::customCmyk("Spot", {0.1, 0.2, 0.3, 0.4}));
  return b.build();
}

TEST_F(CollectColourTest, StrokeColourEntriesDecideWhatIsCut) {
  const doc::Document rgb = strokes(doc::ColorModel::RGB, doc::rgb(1, 0, 0));
  const doc::Document cmyk = strokes(doc::ColorModel::CMYK, doc::cmyk(0.1, 0.2, 0.3, 0.4));
  struct Row {
    const char* name;
    const doc::Document* document;
    std::string attach;
    std::vector<int> cut;
  };
  const Row rows[] = {
      {"RGB: nothing left out", &rgb, "", {0, 1, 2, 4}},
      {"RGB: gray 0.25 is R191G191B191", &rgb, leftOut("R191G191B191"), {1, 2, 4}},
      {"RGB: gray 0.25 kept when listed bOut=1", &rgb, keptIn("R191G191B191"), {0, 1, 2, 4}},
      {"RGB: a neighbouring gray leaves it in", &rgb, leftOut("R192G192B192") + leftOut("R190G190B190"),
       {0, 1, 2, 4}},
      {"RGB: gray is not counted as black ink", &rgb, leftOut("C0M0Y0K25"), {0, 1, 2, 4}},
      {"RGB: a three-colour stroke by its 0..255 values", &rgb, leftOut("R255G0B0"), {0, 2, 4}},
      {"CMYK: nothing left out", &cmyk, "", {0, 1, 2, 4}},
      {"CMYK: gray 0.25 is C0M0Y0K25", &cmyk, leftOut("C0M0Y0K25"), {1, 2, 4}},
      {"CMYK: gray is neither RGB nor lightness", &cmyk, leftOut("R191G191B191") + leftOut("C0M0Y0K75"),
       {0, 1, 2, 4}},
      {"CMYK: a four-colour stroke and a custom colour by their percents", &cmyk, leftOut("C10M20Y30K40"), {0, 2}},
      {"CMYK: percents in C, M, Y, K order", &cmyk, leftOut("C40M30Y20K10"), {0, 1, 2, 4}},
      {"CMYK: every colour left out but the pattern", &cmyk, leftOut("C0M0Y0K25") + leftOut("C10M20Y30K40"), {2}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    const std::string dump = collectByColour(*row.document, row.attach);
    EXPECT_EQ(linesCut(dump), row.cut) << dump;
  }
}

}  // namespace
}  // namespace e2e
