// The layer and colour assignment list, inside a real command of the cutting
// plug-in: which layers and stroke colours a document offers under each
// selection option, how colours round into one entry, the "Attach_..."
// sections written to and read from the settings file and saved-settings
// files, the choices carried over to a fresh list, and the builds'
// differences (host 8 lists RGB only; CS2 cuts long titles).
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <fstream>
#include <functional>
#include <memory>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "core/attach_list.h"
#include "core/mark_record.h"
#include "hostapp/document/builder.h"
#include "hostapp/document/selection.h"
#include "platform/win/machine.h"
#include "tests/e2e/probe.h"

namespace e2e {
namespace {

using doc::Builder;
using doc::LayerOptions;

const std::string kMarksLayer = kMarksLayerTitle " 2";

// The list's public fields as the probe hands them over, and the list they
// belong to: the test holds the plug-in's class only by address.
struct AttachListView {
  LayerItem** layers;
  int32_t layerCapacity, layerCount;
  ColorItem** colors;
  int32_t colorCapacity, colorCount;
  int16_t docColorModel;
};
struct List : AttachListView {
  AttachList* self;
  HostErr refreshed;  // what refresh answered
};

std::string colorName(const ColorItem& c) {
  return c.isRGB != 0 ? "R" + std::to_string(c.red) + "G" + std::to_string(c.green) + "B" + std::to_string(c.blue)
                      : "C" + std::to_string(c.cyan) + "M" + std::to_string(c.magenta) + "Y" +
                            std::to_string(c.yellow) + "K" + std::to_string(c.black);
}

std::vector<std::string> layerNames(const List& list) {
  std::vector<std::string> names;
  for (int32_t i = 0; i < list.layerCount; ++i) names.push_back(list.layers[i]->name);
  return names;
}

std::vector<std::string> colorNames(const List& list) {
  std::vector<std::string> names;
  for (int32_t i = 0; i < list.colorCount; ++i) names.push_back(colorName(*list.colors[i]));
  return names;
}

// The arrays' contract: entries up to the count, null slots after it.
void checkSlots(const List& list) {
  ASSERT_LE(list.layerCount, list.layerCapacity);
  ASSERT_LE(list.colorCount, list.colorCapacity);
  EXPECT_EQ(list.layers == nullptr, list.layerCapacity == 0);
  EXPECT_EQ(list.colors == nullptr, list.colorCapacity == 0);
  for (int32_t i = 0; i < list.layerCapacity; ++i) EXPECT_EQ(list.layers[i] == nullptr, i >= list.layerCount) << i;
  for (int32_t i = 0; i < list.colorCapacity; ++i) EXPECT_EQ(list.colors[i] == nullptr, i >= list.colorCount) << i;
}

class AttachTest : public ProbeTest {
 protected:
  void TearDown() override {
    dropLists();
    ProbeTest::TearDown();
  }

  void openBuild(const char* probeName, hostapp::HostVersion version, const char* settingsFile) {
    dropLists();
    open(probeName, version);
    settingsFile_ = home_.windowsDir() + "/" + settingsFile;
    new_ = probe<AttachList* (*)()>("ProbeNewAttachList");
    delete_ = probe<void (*)(AttachList*)>("ProbeDeleteAttachList");
    refresh_ = probe<HostErr (*)(AttachList*, int32_t, int32_t)>("ProbeAttachRefresh");
    writeAll_ = probe<int (*)(AttachList*, const char*)>("ProbeAttachWriteAll");
    view_ = probe<void (*)(const AttachList*, AttachListView*)>("ProbeAttachView");
  }

  void setDocument(const Builder& b) { host().setDocument(std::make_unique<doc::Document>(b.build())); }

  // A list made and refreshed inside a command; deleted when the test ends.
  List refreshed(int32_t includeHidden = 0, int32_t selectedOnly = 0) {
    AttachList* list = nullptr;
    HostErr result = kNoErr;
    inPlugin([&] {
      list = new_();
      result = refresh_(list, includeHidden, selectedOnly);
    });
    lists_.push_back(list);
    List view{};
    view.self = list;
    view.refreshed = result;
    view_(list, &view);
    checkSlots(view);
    return view;
  }

  int writeAll(const List& list, const char* path = nullptr) {
    int result = -1;
    inPlugin([&] { result = writeAll_(list.self, path); });
    return result;
  }

  std::string settingsText() const { return fileText(settingsFile_); }
  void setSettingsText(const std::string& text) const { std::ofstream(settingsFile_, std::ios::binary) << text; }

  static std::string fileText(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    std::string result;
    for (char c : text.str())
      if (c != '\r') result.push_back(c);
    return result;
  }

  static bool traced(const std::string& line) {
    for (const std::string& each : winstub::traceLines())
      if (each == line) return true;
    return false;
  }

  void dropLists() {
    for (AttachList* list : lists_) delete_(list);
    lists_.clear();
  }

  std::string settingsFile_;
  std::vector<AttachList*> lists_;
  AttachList* (*new_)() = nullptr;
  void (*delete_)(AttachList*) = nullptr;
  HostErr (*refresh_)(AttachList*, int32_t, int32_t) = nullptr;
  int (*writeAll_)(AttachList*, const char*) = nullptr;
  void (*view_)(const AttachList*, AttachListView*) = nullptr;
};

// Layers: every one in host order, hidden ones only when asked, locked ones
// and the marks layer always. Colours: stroked paths of those layers but the
// marks layer's, guides and unstroked art left out; with "selected only" the
// selected paths' colours, or every path's when nothing visible is selected.
TEST_F(AttachTest, LayersAndColoursPerSelectionOption) {
  openBuild("probe_cutting_cs2", hostapp::HostVersion::CS2, "TarvixILCS2.ini");
  const Builder base = Builder()
                           .layer("Top")
                           .rect(0, 0, 10, 10).stroke(doc::rgb(1, 0, 0)).id("red")
                           .rect(0, 0, 10, 10).noStroke().fill(doc::rgb(0, 0, 0)).id("unstroked")
                           .rect(0, 0, 10, 10).stroke(doc::rgb(1, 0, 1)).guide()
                           .text(0, 0, "label")
                           .group().rect(0, 0, 5, 5).stroke(doc::rgb(0, 1, 1)).end().id("group")
                           .layer("Hidden", LayerOptions{.visible = false})
                           .rect(0, 0, 10, 10).stroke(doc::rgb(0, 0, 1)).id("blue")
                           .layer("Locked", LayerOptions{.locked = true})
                           .rect(0, 0, 10, 10).stroke(doc::rgb(0, 1, 0)).id("green")
                           .layer(kMarksLayer)
                           .rect(0, 0, 10, 10).stroke(doc::rgb(1, 1, 0));
  const std::vector<std::string> visibleLayers = {"Top", "Locked", kMarksLayer};
  const std::vector<std::string> visibleColours = {"R255G0B0", "R0G255B255", "R0G255B0"};
  struct Case {
    const char* name;
    int32_t includeHidden, selectedOnly;
    std::vector<std::string> selected;  // ids
    std::vector<std::string> layers, colours;
  };
  const Case cases[] = {
      {"visible layers", 0, 0, {"green"}, visibleLayers, visibleColours},
      {"hidden layers too", 1, 0, {}, {"Top", "Hidden", "Locked", kMarksLayer},
       {"R255G0B0", "R0G255B255", "R0G0B255", "R0G255B0"}},
      {"selected only, nothing selected", 0, 1, {}, visibleLayers, visibleColours},
      {"selected only, one path selected", 0, 1, {"green"}, visibleLayers, {"R0G255B0"}},
      {"selected only, a group selected", 0, 1, {"group"}, visibleLayers, {"R0G255B255"}},
      {"selected only, only an unstroked path selected", 0, 1, {"unstroked"}, visibleLayers, {}},
      {"selected only, only a hidden path selected", 0, 1, {"blue"}, visibleLayers, visibleColours},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    doc::Document d = base.build();
    EXPECT_TRUE(doc::selectById(d, c.selected).empty());
    host().setDocument(std::make_unique<doc::Document>(std::move(d)));
    List list = refreshed(c.includeHidden, c.selectedOnly);
    EXPECT_EQ(layerNames(list), c.layers);
    EXPECT_EQ(colorNames(list), c.colours);
    for (int32_t i = 0; i < list.layerCount; ++i) {
      EXPECT_EQ(list.layers[i]->visible, std::string(list.layers[i]->name) == "Hidden" ? 0 : 1);
    }
    EXPECT_EQ(host().documentSession().artSets().alive(), 0u);
  }

  // A document whose only layer is hidden offers nothing.
  setDocument(Builder().layer("Only", LayerOptions{.visible = false}).rect(0, 0, 1, 1).stroke(doc::rgb(1, 0, 0)));
  List empty = refreshed(0, 0);
  EXPECT_EQ(empty.layerCount, 0);
  EXPECT_EQ(empty.colorCount, 0);
  EXPECT_EQ(empty.refreshed, kNoErr);
}

// A layer, art or colour the host cannot tell about is left out of the list,
// and the list says so: whatever host call fails while it is built, refresh
// answers that call's code and traces it, so a short list is never taken for
// the whole one (a failing release of an art set loses nothing).
TEST_F(AttachTest, AHostCallFailingWhileTheListIsBuiltIsAnswered) {
  openBuild("probe_cutting_cs2", hostapp::HostVersion::CS2, "TarvixILCS2.ini");
  setDocument(Builder()
                  .colorModel(doc::ColorModel::CMYK)
                  .layer("Top")
                  .rect(0, 0, 10, 10).stroke(doc::rgb(1, 0, 0)).id("red")
                  .rect(0, 0, 10, 10).stroke(doc::customCmyk("Spot", {0.1, 0.2, 0.3, 0.4}))
                  .rect(0, 0, 10, 10).stroke(doc::gray(0.5))
                  .layer("Hidden", LayerOptions{.visible = false})
                  .rect(0, 0, 10, 10).stroke(doc::rgb(0, 0, 1))
                  .layer("Bottom")
                  .rect(0, 0, 10, 10).stroke(doc::rgb(0, 1, 0)));
  const List whole = refreshed(0, 1);
  ASSERT_EQ(whole.refreshed, kNoErr);
  ASSERT_EQ(layerNames(whole), (std::vector<std::string>{"Top", "Bottom"}));
  ASSERT_EQ(colorNames(whole), (std::vector<std::string>{"R255G0B0", "C10M20Y30K40", "C0M0Y0K50", "R0G255B0"}));
  int fired = 0;
  for (int n = 1;; ++n) {
    AttachList* list = nullptr;
    HostErr result = kNoErr;
    std::vector<std::string> sites;
    winstub::clearTrace();
    inPlugin([&] {
      list = new_();
      lists_.push_back(list);
      host().faults().failAfter("*", n, kBadParameterErr);
      result = refresh_(list, 0, 1);
      sites = host().faults().firedSites();
      host().faults().clear();
    });
    if (sites.empty()) break;
    ASSERT_LT(n, 200);
    SCOPED_TRACE(sites.back());
    ++fired;
    if (sites.back().find("DisposeArtSet") != std::string::npos) {
      EXPECT_EQ(result, kNoErr);
      continue;
    }
    // A title or a custom colour read through a helper that answers 0/1
    // comes back as the host's internal error.
    const std::string& site = sites.back();
    const bool codeKept = site.find("Title") == std::string::npos && site.find("PlatformText") == std::string::npos &&
                          site.find("CustomColor") == std::string::npos;
    EXPECT_EQ(result, codeKept ? kBadParameterErr : kCantHappenErr);
    EXPECT_TRUE(traced("<<Error>> AttachList: the host did not tell every layer or colour; the list is short\n"));
  }
  EXPECT_GE(fired, 20);
}

// Colours whose whole values agree are one entry, in order of first
// appearance; gray follows the document's colour model; paints without
// components list as RGB 0, 0, 0.
TEST_F(AttachTest, ColoursRoundIntoOneEntry) {
  openBuild("probe_cutting_cs2", hostapp::HostVersion::CS2, "TarvixILCS2.ini");
  const std::vector<doc::Paint> paints = {
      doc::cmyk(0.10, 0.20, 0.30, 0.40),
      doc::cmyk(0.102, 0.198, 0.30, 0.40),
      doc::rgb(1, 0.5, 0),
      doc::gray(0.25),
      doc::pattern(),
      doc::gradient(),
      doc::rgb(0, 0, 0),
      doc::customCmyk("Spot", {0.1, 0.2, 0.3, 0.4}, 0.5),
      doc::customRgb("Rgb spot", {0.2, 0.4, 0.6}),
      doc::rgb(0.5, 0.5, 0.5),
      doc::rgb(1.5, -0.2, 0),  // outside 0..1: held to the nearest end
  };
  struct Case {
    const char* name;
    doc::ColorModel model;
    int16_t docColorModel;
    int rgbDocument;
    std::vector<std::string> colours;
  };
  const Case cases[] = {
      {"RGB document", doc::ColorModel::RGB, 1, 1,
       {"C10M20Y30K40", "R255G128B0", "R191G191B191", "R0G0B0", "R51G102B153", "R128G128B128", "R255G0B0"}},
      {"CMYK document", doc::ColorModel::CMYK, 2, 0,
       {"C10M20Y30K40", "R255G128B0", "C0M0Y0K25", "R0G0B0", "R51G102B153", "R128G128B128", "R255G0B0"}},
  };
  auto isRgb = probe<int (*)(const AttachList*)>("ProbeAttachIsRGBDocument");
  List list{};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Builder b;
    b.colorModel(c.model).layer("Art");
    for (const doc::Paint& paint : paints) b.rect(0, 0, 1, 1).stroke(paint);
    setDocument(b);
    list = refreshed();
    EXPECT_EQ(colorNames(list), c.colours);
    EXPECT_EQ(list.colorCapacity, static_cast<int32_t>(paints.size())) << "one slot per stroked path";
    EXPECT_EQ(list.docColorModel, c.docColorModel);
    EXPECT_EQ(isRgb(list.self), c.rgbDocument);
  }

  // Looking a colour up rounds it the same way.
  auto find = probe<int32_t (*)(const AttachList*, const StrokeColor*)>("ProbeAttachFindColorByPaint");
  auto output = probe<int (*)(const AttachList*, const StrokeColor*)>("ProbeAttachColorOutput");
  auto findItem = probe<int32_t (*)(const AttachList*, const ColorItem*)>("ProbeAttachFindColorItem");
  list.colors[1]->bOut = 0;
  StrokeColor near{};
  near.kind = kStrokeFourColor;
  near.cyan = 0.104f, near.magenta = 0.196f, near.yellow = 0.3f, near.black = 0.4f;
  StrokeColor orange{};
  orange.kind = kStrokeThreeColor;
  orange.red = 0.999f, orange.green = 0.5f, orange.blue = 0.001f;
  StrokeColor unknown = orange;
  unknown.blue = 0.5f;
  StrokeColor custom{};
  custom.kind = 3;
  EXPECT_EQ(find(list.self, &near), 0);
  EXPECT_EQ(output(list.self, &near), 1);
  EXPECT_EQ(find(list.self, &orange), 1);
  EXPECT_EQ(output(list.self, &orange), 0);
  EXPECT_EQ(find(list.self, &unknown), -1);
  EXPECT_EQ(output(list.self, &unknown), 0);
  EXPECT_EQ(find(list.self, &custom), -1) << "a colour without components has no entry to find";
  ColorItem item = *list.colors[2];
  std::strcpy(item.media, "other choices do not matter");
  EXPECT_EQ(findItem(list.self, &item), 2);
}

// The colour index against the literal search (each path's colour compared
// with every entry before it), on random colours of which many round alike:
// the same entries in the same order, and every path's colour found in it.
TEST_F(AttachTest, ColourIndexAgreesWithTheLiteralSearch) {
  openBuild("probe_cutting_cs2", hostapp::HostVersion::CS2, "TarvixILCS2.ini");
  const unsigned seed = 20240611;
  SCOPED_TRACE("seed " + std::to_string(seed));
  std::mt19937 random(seed);
  std::uniform_int_distribution<int> level(0, 2), kind(0, 1);
  std::uniform_real_distribution<double> jitter(-0.003, 0.003);
  auto component = [&] { return std::clamp(level(random) / 2.0 + jitter(random), 0.0, 1.0); };
  Builder b;
  b.layer("Art");
  std::vector<StrokeColor> strokes;
  for (int i = 0; i < 3000; ++i) {
    StrokeColor c{};
    if (kind(random) == 0) {
      c.kind = kStrokeThreeColor;
      double r = component(), g = component(), bl = component();
      b.rect(0, 0, 1, 1).stroke(doc::rgb(r, g, bl));
      c.red = static_cast<float>(r), c.green = static_cast<float>(g), c.blue = static_cast<float>(bl);
    } else {
      c.kind = kStrokeFourColor;
      double cy = component(), m = component(), y = component(), k = component();
      b.rect(0, 0, 1, 1).stroke(doc::cmyk(cy, m, y, k));
      c.cyan = static_cast<float>(cy), c.magenta = static_cast<float>(m), c.yellow = static_cast<float>(y);
      c.black = static_cast<float>(k);
    }
    strokes.push_back(c);
  }
  setDocument(b);
  List list = refreshed();

  auto whole = [](float value, double scale) { return static_cast<int>(static_cast<double>(value) * scale + 0.5); };
  std::vector<std::string> expected;
  std::vector<int> entryOf;
  for (const StrokeColor& c : strokes) {
    const std::string name =
        c.kind == kStrokeThreeColor
            ? "R" + std::to_string(whole(c.red, 255)) + "G" + std::to_string(whole(c.green, 255)) + "B" +
                  std::to_string(whole(c.blue, 255))
            : "C" + std::to_string(whole(c.cyan, 100)) + "M" + std::to_string(whole(c.magenta, 100)) + "Y" +
                  std::to_string(whole(c.yellow, 100)) + "K" + std::to_string(whole(c.black, 100));
    size_t at = 0;
    while (at < expected.size() && expected[at] != name) ++at;
    if (at == expected.size()) expected.push_back(name);
    entryOf.push_back(static_cast<int>(at));
  }
  ASSERT_GT(expected.size(), 100u);
  ASSERT_LT(expected.size(), 2500u) << "the colours must merge often for the test to mean anything";
  EXPECT_EQ(colorNames(list), expected);
  auto find = probe<int32_t (*)(const AttachList*, const StrokeColor*)>("ProbeAttachFindColorByPaint");
  for (size_t i = 0; i < strokes.size(); ++i) {
    ASSERT_EQ(find(list.self, &strokes[i]), entryOf[i]) << "path " << i;
  }
}

// Host 8 lists every colour as RGB: four-colour paints through the host's
// conversion, gray as 1 - gray whatever the model, and its list calls every
// document RGB without asking.
TEST_F(AttachTest, Host8ListsEveryColourAsRGB) {
  openBuild("probe_cutting_8", hostapp::HostVersion::V8, "TarvixIL8.ini");
  setDocument(Builder()
                  .colorModel(doc::ColorModel::CMYK)
                  .layer("Art")
                  .rect(0, 0, 1, 1).stroke(doc::cmyk(0.1, 0.2, 0.3, 0.4))
                  .rect(0, 0, 1, 1).stroke(doc::customCmyk("Spot", {0.1, 0.2, 0.3, 0.4}))
                  .rect(0, 0, 1, 1).stroke(doc::gray(0.25))
                  .rect(0, 0, 1, 1).stroke(doc::customRgb("Rgb spot", {0.2, 0.4, 0.6}))
                  .rect(0, 0, 1, 1).stroke(doc::rgb(1, 0.5, 0))
                  .text(0, 0, "no style on host 8 either"));
  List list = refreshed();
  EXPECT_EQ(colorNames(list),
            (std::vector<std::string>{"R138G122B107", "R191G191B191", "R51G102B153", "R255G128B0"}));
  EXPECT_EQ(list.docColorModel, 5);
  EXPECT_EQ(probe<int (*)(const AttachList*)>("ProbeAttachIsRGBDocument")(list.self), 1);

  // The one conversion the collection shares gives the same colours.
  auto convert = probe<int (*)(const AIPaint*, int, StrokeColor*)>("ProbePaintToStrokeColor");
  AIPaint paint{};
  paint.kind = kAIFourColorPaint;
  paint.cyan = 0.1f, paint.magenta = 0.2f, paint.yellow = 0.3f, paint.black = 0.4f;
  StrokeColor color{};
  inPlugin([&] { EXPECT_EQ(convert(&paint, 0, &color), 1); });
  EXPECT_EQ(color.kind, kStrokeThreeColor);
  EXPECT_NEAR(color.red, 0.54, 1e-6);
  paint.kind = kAIGrayPaint;
  paint.gray = 0.25f;
  inPlugin([&] { EXPECT_EQ(convert(&paint, 0, &color), 1); });
  EXPECT_EQ(color.kind, kStrokeThreeColor);
  EXPECT_FLOAT_EQ(color.green, 0.75f);

  // A failing conversion gives no colour rather than a made-up one.
  host().faults().failAfter("AI Color Conversion Suite.ConvertCMYKToRGB", 1);
  List failed = refreshed();
  EXPECT_EQ(colorNames(failed), (std::vector<std::string>{"R138G122B107", "R191G191B191", "R51G102B153",
                                                          "R255G128B0"}))
      << "the custom colour's conversion still gives the entry";
  host().faults().failAfter("AI Color Conversion Suite.ConvertCMYKToRGB", 1, kCantHappenErr, true);
  List none = refreshed();
  EXPECT_EQ(colorNames(none), (std::vector<std::string>{"R191G191B191", "R51G102B153", "R255G128B0"}));
  host().faults().clear();
}

// The sections: a layer's as "Attach_<title>" with bColor=0, a colour's as
// "Attach_R..G..B.." or "Attach_C..M..Y..K.." with bColor=1, written after
// what the file holds, the marks layer's never; read back into a fresh list.
TEST_F(AttachTest, SectionsWrittenAndReadBack) {
  struct Build {
    const char* probe;
    hostapp::HostVersion version;
    const char* file;
    bool order;
    const char* cmykSection;
  };
  const Build builds[] = {
      {"probe_cutting_cs2", hostapp::HostVersion::CS2, "TarvixILCS2.ini", true, "C10M20Y30K40"},
      {"probe_cutting_8", hostapp::HostVersion::V8, "TarvixIL8.ini", false, "R138G122B107"},
  };
  for (const Build& b : builds) {
    SCOPED_TRACE(b.probe);
    openBuild(b.probe, b.version, b.file);
    setSettingsText("[Attach_Gone]\r\nbColor=0\r\nbOut=0\r\n");
    setDocument(Builder()
                    .layer("Cut").rect(0, 0, 1, 1).stroke(doc::rgb(1, 0, 0))
                    .layer(kMarksLayer).rect(0, 0, 1, 1).stroke(doc::rgb(0, 0, 1))
                    .layer("Print").rect(0, 0, 1, 1).stroke(doc::cmyk(0.1, 0.2, 0.3, 0.4)));
    List list = refreshed();
    ASSERT_EQ(layerNames(list), (std::vector<std::string>{"Cut", kMarksLayer, "Print"}));
    ASSERT_EQ(colorNames(list), (std::vector<std::string>{"R255G0B0", b.cmykSection}));
    EXPECT_STREQ(list.layers[0]->media, "New Media") << "a layer never saved";
    EXPECT_STREQ(list.colors[0]->media, "") << "a colour never saved";
    list.layers[0]->bOut = 0;
    list.layers[0]->bUse = 1;
    std::strcpy(list.layers[0]->media, "Paper");
    list.layers[0]->order = 3;
    list.layers[1]->bOut = 0;
    list.colors[0]->bUse = 1;
    std::strcpy(list.colors[0]->media, "Vinyl");
    ASSERT_EQ(writeAll(list), 1);

    const std::string order = b.order ? "Order=3\n" : "";
    const std::string order0 = b.order ? "Order=0\n" : "";
    EXPECT_EQ(settingsText(), "[Attach_Gone]\nbColor=0\nbOut=0\n\n"
                              "[Attach_Cut]\nbColor=0\nbOut=0\nbUse=1\nMedia=Paper\n" + order + "\n"
                              "[Attach_Print]\nbColor=0\nbOut=1\nbUse=0\nMedia=New Media\n" + order0 + "\n"
                              "[Attach_R255G0B0]\nbColor=1\nbOut=1\nbUse=1\nMedia=Vinyl\n" + order0 + "\n"
                              "[Attach_" + b.cmykSection + "]\nbColor=1\nbOut=1\nbUse=0\nMedia=\n" + order0);

    List again = refreshed();
    EXPECT_EQ(again.layers[0]->bOut, 0);
    EXPECT_EQ(again.layers[0]->bUse, 1);
    EXPECT_STREQ(again.layers[0]->media, "Paper");
    EXPECT_EQ(again.layers[0]->order, b.order ? 3 : 0);
    EXPECT_EQ(again.layers[1]->bOut, 1) << "the marks layer's choices were not written";
    EXPECT_EQ(again.colors[0]->bUse, 1);
    EXPECT_STREQ(again.colors[0]->media, "Vinyl");
    EXPECT_STREQ(again.colors[1]->media, "");
  }
}

// What the read takes from sections the list did not write: the marks
// layer's own section, a colour's section under a layer's name, an overlong
// media name; and a saved-settings file read and written by path.
TEST_F(AttachTest, SectionsReadFromFilesOfOthers) {
  openBuild("probe_cutting_cs2", hostapp::HostVersion::CS2, "TarvixILCS2.ini");
  const std::string marksSection = "[Attach_" + kMarksLayer + "]\r\nbColor=0\r\nbOut=0\r\nMedia=Marks media\r\n";
  setSettingsText(marksSection +
                  "[Attach_Colour]\r\nbColor=1\r\nbOut=0\r\nMedia=Wrong\r\n"
                  "[Attach_Long]\r\nbUse=1\r\nMedia=" + std::string(40, 'm') + "\r\n");
  setDocument(Builder()
                  .layer(kMarksLayer).rect(0, 0, 1, 1)
                  .layer("Colour").rect(0, 0, 1, 1).stroke(doc::rgb(1, 0, 0))
                  .layer("Long").rect(0, 0, 1, 1));
  List list = refreshed();
  ASSERT_EQ(list.layerCount, 3);
  EXPECT_EQ(list.layers[0]->bOut, 0) << "the marks layer's section is read";
  EXPECT_STREQ(list.layers[0]->media, "Marks media");
  EXPECT_EQ(list.layers[1]->bOut, 1) << "a colour's section leaves the layer at its defaults";
  EXPECT_STREQ(list.layers[1]->media, "");
  EXPECT_EQ(list.layers[2]->bUse, 1);
  EXPECT_EQ(std::string(list.layers[2]->media), std::string(31, 'm'));
  list.layers[0]->bOut = 1;
  ASSERT_EQ(writeAll(list), 1);
  EXPECT_EQ(settingsText().rfind("[Attach_" + kMarksLayer + "]\nbColor=0\nbOut=0\nMedia=Marks media\n", 0), 0u)
      << "the marks layer's section stays as it was";

  // A saved-settings file: read by path, refused when missing, written by path.
  auto readAll = probe<int (*)(AttachList*, const char*)>("ProbeAttachReadAll");
  std::ofstream(home_.path() + "/drive_c/saved.kxw", std::ios::binary)
      << "[Attach_Long]\r\nbColor=0\r\nbOut=0\r\nMedia=Card\r\n"
         "[Attach_R255G0B0]\r\nbColor=1\r\nbUse=1\r\nMedia=Foil\r\n";
  inPlugin([&] {
    EXPECT_EQ(readAll(list.self, "C:\\missing.kxw"), 0);
    EXPECT_EQ(list.layers[2]->bOut, 1);
    EXPECT_EQ(readAll(list.self, "C:\\saved.kxw"), 1);
  });
  EXPECT_EQ(list.layers[2]->bOut, 0);
  EXPECT_STREQ(list.layers[2]->media, "Card");
  EXPECT_EQ(list.colors[0]->bUse, 1);
  EXPECT_STREQ(list.colors[0]->media, "Foil");
  const std::string before = settingsText();
  ASSERT_EQ(writeAll(list, "C:\\out.kxw"), 1);
  EXPECT_EQ(settingsText(), before);
  EXPECT_NE(fileText(home_.path() + "/drive_c/out.kxw").find("[Attach_Long]\nbColor=0\nbOut=0\nbUse=0\nMedia=Card\nOrder=0\n"),
            std::string::npos);
}

// A fresh list takes over the choices of the list it replaces for the layers
// and colours both hold; a renamed layer starts again from its section.
TEST_F(AttachTest, CopyFromCarriesChoicesOver) {
  openBuild("probe_cutting_cs2", hostapp::HostVersion::CS2, "TarvixILCS2.ini");
  setSettingsText("[Attach_New name]\r\nbColor=0\r\nMedia=From file\r\n");
  setDocument(Builder()
                  .layer("Keep").rect(0, 0, 1, 1).stroke(doc::rgb(1, 0, 0))
                  .layer("Old name").rect(0, 0, 1, 1).stroke(doc::rgb(0, 0, 1)));
  List old = refreshed();
  LayerItem& keep = *old.layers[0];
  keep.visible = 0;
  keep.bOut = 0;
  keep.bUse = 1;
  std::strcpy(keep.media, "Paper");
  keep.order = 7;
  old.layers[1]->bOut = 0;
  old.colors[0]->bOut = 0;
  std::strcpy(old.colors[0]->media, "Vinyl");

  setDocument(Builder()
                  .layer("Keep").rect(0, 0, 1, 1).stroke(doc::rgb(0, 1, 0)).rect(0, 0, 1, 1).stroke(doc::rgb(1, 0, 0))
                  .layer("New name").rect(0, 0, 1, 1).stroke(doc::rgb(0, 0, 1)));
  List fresh = refreshed();
  auto copyFrom = probe<void (*)(AttachList*, const AttachList*)>("ProbeAttachCopyFrom");
  inPlugin([&] {
    copyFrom(fresh.self, nullptr);
    EXPECT_EQ(fresh.layers[0]->bOut, 1);
    copyFrom(fresh.self, old.self);
  });
  EXPECT_EQ(fresh.layers[0]->visible, 0);
  EXPECT_EQ(fresh.layers[0]->bOut, 0);
  EXPECT_EQ(fresh.layers[0]->bUse, 1);
  EXPECT_STREQ(fresh.layers[0]->media, "Paper");
  EXPECT_EQ(fresh.layers[0]->order, 0) << "order is not taken over";
  EXPECT_EQ(fresh.layers[1]->bOut, 1);
  EXPECT_STREQ(fresh.layers[1]->media, "From file");
  ASSERT_EQ(colorNames(fresh), (std::vector<std::string>{"R0G255B0", "R255G0B0", "R0G0B255"}));
  EXPECT_EQ(fresh.colors[0]->bOut, 1);
  EXPECT_STREQ(fresh.colors[0]->media, "");
  EXPECT_EQ(fresh.colors[1]->bOut, 0);
  EXPECT_STREQ(fresh.colors[1]->media, "Vinyl");
  EXPECT_EQ(fresh.colors[2]->bOut, 1);
}

// CS2 entries keep at most 98 bytes of a title, cut on a character boundary,
// and the list finds a layer by its full title all the same; the older builds
// keep the title whole.
TEST_F(AttachTest, LongTitlesOnEachBuild) {
  const std::string title = std::string(95, 'a') + "\xc3\xa9\xc3\xa9" + std::string(50, 'z');  // two é at 95..98
  struct Build {
    const char* probe;
    hostapp::HostVersion version;
    const char* file;
    std::string name;
  };
  const Build builds[] = {
      {"probe_cutting_cs2", hostapp::HostVersion::CS2, "TarvixILCS2.ini", title.substr(0, 97)},
      {"probe_cutting_8", hostapp::HostVersion::V8, "TarvixIL8.ini", title},
  };
  for (const Build& b : builds) {
    SCOPED_TRACE(b.probe);
    openBuild(b.probe, b.version, b.file);
    setDocument(Builder().layer("Short").layer(title).rect(0, 0, 1, 1));
    List list = refreshed();
    ASSERT_EQ(list.layerCount, 2);
    EXPECT_EQ(std::string(list.layers[1]->name), b.name);
    auto findLayer = probe<int32_t (*)(const AttachList*, const char*)>("ProbeAttachFindLayer");
    EXPECT_EQ(findLayer(list.self, title.c_str()), 1);
    EXPECT_EQ(findLayer(list.self, "Short"), 0);
    EXPECT_EQ(findLayer(list.self, "Shor"), -1);
    ASSERT_EQ(writeAll(list), 1);
    EXPECT_NE(settingsText().find("[Attach_" + b.name + "]\nbColor=0\n"), std::string::npos);
  }
}

// A title that cannot name a section (a line break, a ']') keeps none: it is
// neither written nor read, so it cannot break the file or take another
// layer's choices.
TEST_F(AttachTest, TitlesThatCannotNameASection) {
  openBuild("probe_cutting_cs2", hostapp::HostVersion::CS2, "TarvixILCS2.ini");
  setSettingsText("[Attach_Layer [1]\r\nbColor=0\r\nbOut=0\r\n");
  setDocument(Builder().layer("Layer [1]").layer("Two\nlines").layer("Fine"));
  winstub::clearTrace();
  List list = refreshed();
  ASSERT_EQ(list.layerCount, 3);
  EXPECT_EQ(list.layers[0]->bOut, 1);
  EXPECT_STREQ(list.layers[0]->media, "New Media");
  EXPECT_STREQ(list.layers[1]->media, "New Media");
  list.layers[0]->bOut = 0;
  list.layers[1]->bOut = 0;
  ASSERT_EQ(writeAll(list), 1);
  EXPECT_EQ(settingsText(), "[Attach_Layer [1]\nbColor=0\nbOut=0\n\n"
                            "[Attach_Fine]\nbColor=0\nbOut=1\nbUse=0\nMedia=New Media\nOrder=0\n");
  EXPECT_TRUE(traced("<<Error>> AttachList: a layer title that cannot name a section\n"));
}

// The accessors answer null or 0 for an index outside the list, with a trace
// line and a beep, and copy what they are asked for otherwise.
TEST_F(AttachTest, AccessorsRefuseBadIndices) {
  openBuild("probe_cutting_cs2", hostapp::HostVersion::CS2, "TarvixILCS2.ini");
  setDocument(Builder().layer("A").rect(0, 0, 1, 1).stroke(doc::rgb(1, 0, 0)).layer("B").layer("C"));
  List list = refreshed();
  std::strcpy(list.layers[2]->media, "Paper");
  std::strcpy(list.colors[0]->media, "Vinyl");
  auto item = probe<LayerItem* (*)(const AttachList*, int32_t)>("ProbeAttachLayerItem");
  auto name = probe<int (*)(const AttachList*, int32_t, char*)>("ProbeAttachLayerName");
  auto layerMedia = probe<int (*)(const AttachList*, int32_t, char*)>("ProbeAttachLayerMedia");
  auto colorMedia = probe<int (*)(const AttachList*, int32_t, char*)>("ProbeAttachColorMedia");
  winstub::clearTrace();
  char text[256] = "unchanged";
  char media[32] = "unchanged";
  inPlugin([&] {
    EXPECT_EQ(item(list.self, 3), nullptr);
    EXPECT_EQ(item(list.self, -1), nullptr);
    EXPECT_EQ(name(list.self, 3, text), 0);
    EXPECT_EQ(layerMedia(list.self, 3, media), 0);
    EXPECT_EQ(colorMedia(list.self, 1, media), 0);
    EXPECT_EQ(layerMedia(list.self, 0, nullptr), 0);
    EXPECT_STREQ(text, "unchanged");
    EXPECT_STREQ(media, "unchanged");
    EXPECT_EQ(item(list.self, 2), list.layers[2]);
    EXPECT_EQ(name(list.self, 2, text), 1);
    EXPECT_STREQ(text, "C");
    EXPECT_EQ(layerMedia(list.self, 2, media), 1);
    EXPECT_STREQ(media, "Paper");
    EXPECT_EQ(colorMedia(list.self, 0, media), 1);
    EXPECT_STREQ(media, "Vinyl");
  });
  EXPECT_EQ(winstub::traceLines(),
            (std::vector<std::string>{"getLayer_pLayerItem Index : 3\n", "getLayer_pLayerItem Index : -1\n",
                                      "getLayer_LayerName Index : 3\n", "getLayer_MediaName Index : 3\n",
                                      "getColor_MediaName Index : 1\n"}));
  int beeps = 0;
  for (const auto& alert : host().alerts()) beeps += alert.kind == hostapp::Alert::Beep ? 1 : 0;
  EXPECT_EQ(beeps, 5);
}

// Whatever host call fails during a refresh, the list stays whole, holds only
// what the host told (a subset of the full list, in the same order), and
// every art set is given back.
TEST_F(AttachTest, HostFailuresDuringRefresh) {
  openBuild("probe_cutting_cs2", hostapp::HostVersion::CS2, "TarvixILCS2.ini");
  setDocument(Builder()
                  .layer("Top").rect(0, 0, 1, 1).stroke(doc::gray(0.25)).rect(0, 0, 1, 1).stroke(doc::rgb(1, 0, 0))
                  .layer("Hidden", LayerOptions{.visible = false}).rect(0, 0, 1, 1).stroke(doc::cmyk(0, 1, 0, 0))
                  .layer("Spot").rect(0, 0, 1, 1).stroke(doc::customCmyk("Spot", {0, 0, 1, 0})));
  const List full = refreshed(1, 0);
  const std::vector<std::string> allLayers = layerNames(full), allColours = colorNames(full);
  ASSERT_EQ(allColours.size(), 4u);
  auto isSubsequence = [](const std::vector<std::string>& part, const std::vector<std::string>& whole) {
    size_t at = 0;
    for (const std::string& each : part) {
      while (at < whole.size() && whole[at] != each) ++at;
      if (at++ >= whole.size()) return false;
    }
    return true;
  };
  for (int n = 1;; ++n) {
    SCOPED_TRACE("document call " + std::to_string(n));
    host().faults().clear();
    host().faults().failAfter("AI *", n);
    const size_t setsBefore = host().documentSession().artSets().alive();
    List list = refreshed(1, 0);
    EXPECT_TRUE(isSubsequence(layerNames(list), allLayers));
    EXPECT_TRUE(isSubsequence(colorNames(list), allColours));
    const auto& fired = host().faults().firedSites();
    if (fired.empty() || fired.back().find("DisposeArtSet") == std::string::npos) {
      EXPECT_EQ(host().documentSession().artSets().alive(), setsBefore);
    }
    if (!host().faults().fired()) break;
    ASSERT_LT(n, 200);
    dropLists();
  }
  host().faults().clear();
}

}  // namespace
}  // namespace e2e
