// Reading the registration-mark record back from documents, inside a real
// command of the cutting plug-in: titles as the mark plug-in writes them and
// as users and older versions leave them, the older text form, the mode
// fall-backs, the current layer, and the builds' difference in the length.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "core/mark_record.h"
#include "core/settings.h"
#include "hostapp/document/builder.h"
#include "platform/win/machine.h"
#include "resources/string_ids.h"
#include "tests/e2e/probe.h"

namespace e2e {
namespace {

// A title as the mark plug-in writes it, with the given version and fields.
std::string recordTitle(const std::string& before, int version, const std::string& fields) {
  return before + kMarksLayerTitle + " " + std::to_string(version) + fields;
}
// shape 0, length 15, thickness 0.5, origin aligned, 5-mm steps, distances
// 500 x 400, reserved, intermediate marks, fed horizontally, step 250.
const std::string kFields = "\t0\t15.00\t0.50\t1\t1\t500.00\t400.00\t0\t0\t0\t1\t1\t250.00";

class MarkRecordTest : public ProbeTest {
 protected:
  void openBuild(const char* probeName, hostapp::HostVersion version) {
    open(probeName, version);
    init_ = probe<int (*)(CutSettings*)>("ProbeInitSettings");
    read_ = probe<int (*)(CutSettings*)>("ProbeReadMarkRecord");
  }

  // A document whose layers are `titles` in host order, the layer "Art"
  // current; `build` may add art to the builder after each layer.
  void setLayers(const std::vector<std::string>& titles,
                 const std::function<void(doc::Builder&, const std::string&)>& build = {}) {
    doc::Builder b;
    for (const std::string& title : titles) {
      b.layer(title, doc::LayerOptions{.visible = true, .locked = false, .current = title == "Art"});
      b.rect(0, 0, 10, 10);
      if (build) build(b, title);
    }
    host().setDocument(std::make_unique<doc::Document>(b.build()));
  }

  // A record as start-up leaves it; `prepare` changes it before the read.
  int readInto(CutSettings* s, const std::function<void(CutSettings&)>& prepare = {}) {
    int result = -1;
    inPlugin([&] {
      std::memset(s, 0, sizeof *s);
      init_(s);
      if (prepare) prepare(*s);
      result = read_(s);
    });
    return result;
  }

  // The table of titles below, on the open build.
  void runTitleCases();

  int (*init_)(CutSettings*) = nullptr;
  int (*read_)(CutSettings*) = nullptr;
};

struct Expect {
  int found;
  int shape;
  float length, thickness;
  float autoX, autoY;
  float hoseix;
  int intermediate, feed;
  float step;
  int mode, media;
  const char* textMM;    // null: not checked
  const char* textInch;  // null: not checked
};

struct TitleCase {
  const char* name;
  std::vector<std::string> layers;  // "Art" is current
  std::string markText;             // older form: a text object on the first marks layer
  int mode, media;                  // Kelvo_mode, Kelvo_media before the read
  float hoseix;                     // Kelvo_hoseix before the read
  Expect expect;
};

void checkRecord(const CutSettings& s, const Expect& e) {
  EXPECT_EQ(s.markRecordFound, e.found);
  EXPECT_EQ(s.markShape, e.shape);
  EXPECT_FLOAT_EQ(s.markLength, e.length);
  EXPECT_FLOAT_EQ(s.markThickness, e.thickness);
  EXPECT_FLOAT_EQ(s.autoCorrectX, e.autoX);
  EXPECT_FLOAT_EQ(s.autoCorrectY, e.autoY);
  EXPECT_FLOAT_EQ(s.measuredDistanceX, e.autoX);
  EXPECT_FLOAT_EQ(s.measuredDistanceY, e.autoY);
  EXPECT_FLOAT_EQ(s.Kelvo_hoseix, e.hoseix);
  if (e.found) {
    EXPECT_FLOAT_EQ(s.hoseixInch, static_cast<float>(e.hoseix / 25.4));
  }
  EXPECT_EQ(s.intermediateMarks, e.intermediate);
  EXPECT_EQ(s.feedDirection, e.feed);
  EXPECT_FLOAT_EQ(s.intermediateStep, e.step);
  EXPECT_EQ(s.Kelvo_mode, e.mode);
  EXPECT_EQ(s.Kelvo_media, e.media);
  if (e.textMM != nullptr) {
    EXPECT_STREQ(s.markTextMM, e.textMM);
  }
  if (e.textInch != nullptr) {
    EXPECT_STREQ(s.markTextInch, e.textInch);
  }
}

const char* const kTextMM15 = "Shape: Pattern 1\r\nLength: 15 mm\r\nThickness: 0.5 mm";
const char* const kTextInch15 = "Shape: Pattern 1\r\nLength: 0.59 inch\r\nThickness: 0.02 inch";
const char* const kTextZero = "Shape: Pattern 1\r\nLength: 0 mm\r\nThickness: 0.0 mm";
const char* const kTextZeroInch = "Shape: Pattern 1\r\nLength: 0.00 inch\r\nThickness: 0.00 inch";

// Every row but the last reads the same on every build: the lengths are whole.
std::vector<TitleCase> titleCases() {
  const Expect full = {1, 1, 15, 0.5f, 500, 400, 500, 1, 1, 250, 2, 0, kTextMM15, kTextInch15};
  const Expect zero = {1, 1, 0, 0, 0, 0, 0, 0, 0, 0, 2, 0, kTextZero, kTextZeroInch};
  Expect shape2 = full;
  shape2.shape = 2;
  shape2.textMM = "Shape: Pattern 2\r\nLength: 15 mm\r\nThickness: 0.5 mm";
  shape2.textInch = nullptr;
  Expect preset = full;
  preset.hoseix = 300;
  Expect older = {1, 2, 20, 1, 600, 450, 600, 0, 1, 500, 2, 0,
                  "Shape: Pattern 2\r\nLength: 20 mm\r\nThickness: 1.0 mm", nullptr};
  Expect noRecord = {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 2, 1, "", ""};
  Expect area = full;
  area.mode = 4;
  area.media = 0;
  Expect areaVertical = full;
  areaVertical.mode = 4;
  areaVertical.media = 1;
  areaVertical.feed = 0;
  Expect noIntermediate = full;
  noIntermediate.intermediate = 0;
  noIntermediate.feed = 0;
  noIntermediate.media = 1;  // left alone
  Expect absurd = zero;
  absurd.intermediate = 1;
  absurd.feed = 1;
  // The scan takes 31 characters a field, so the rest of the long field
  // shifts the later ones as the C library's scan would: field 4 takes the
  // remaining digits, field 6 reads ".50" and field 7 "1".
  Expect overlong = zero;
  overlong.autoX = overlong.hoseix = 0.5f;
  overlong.autoY = 1;
  overlong.textInch = nullptr;
  const std::string absurdFields = "\t99999999999999999999\tnan\t1e300\t1\t1\tinf\t-1e400\t0\t0\t0\t1\t1\t12345678.9";
  const std::string longField = "\t0\t" + std::string(200, '1') + "\t0.50\t1\t1\t500.00\t400.00\t0\t0\t0\t1\t1\t250.00";
  return {
      {"version 2", {recordTitle("", 2, kFields), "Art"}, "", 2, 0, 0, full},
      {"version 3 reads like 2", {"Art", recordTitle("", 3, kFields)}, "", 2, 0, 0, full},
      {"words before the name", {"Art", recordTitle("Copy of ", 2, "\t1" + kFields.substr(2))}, "", 2, 0, 0,
       shape2},
      {"the first of two marks layers", {recordTitle("", 2, kFields), "Art", recordTitle("", 2, "\t1\t20.00")}, "",
       2, 0, 0, full},
      {"a bare title", {"Art", kMarksLayerTitle}, "", 2, 0, 0, zero},
      {"the name and a blank", {"Art", kMarksLayerName " "}, "", 2, 0, 0, zero},
      {"the name and one other character", {"Art", kMarksLayerName "x"}, "", 2, 0, 0, zero},
      {"older text form", {"Art", recordTitle("", 2, kFields)}, "1\t2\t1\t20.00\t1.00\t1\t0\t600.00\t450.00\n", 2,
       0, 0, older},
      {"no marks layer: area mode falls back", {"Art", "Print"}, "", 4, 1, 0, noRecord},
      {"a preset correction size is kept", {"Art", recordTitle("", 2, kFields)}, "", 2, 0, 300, preset},
      {"area mode with intermediate marks fed horizontally", {"Art", recordTitle("", 2, kFields)}, "", 4, 1, 0,
       area},
      {"area mode with intermediate marks fed vertically",
       {"Art", recordTitle("", 2, "\t0\t15.00\t0.50\t1\t1\t500.00\t400.00\t0\t0\t0\t1\t0\t250.00")}, "", 4, 0, 0,
       areaVertical},
      {"area mode without intermediate marks",
       {"Art", recordTitle("", 2, "\t0\t15.00\t0.50\t1\t1\t500.00\t400.00\t0\t0\t0\t0\t0\t250.00")}, "", 4, 1, 0,
       noIntermediate},
      {"absurd numbers read as 0", {"Art", recordTitle("", 2, absurdFields)}, "", 2, 0, 0, absurd},
      {"an overlong field", {"Art", recordTitle("", 2, longField)}, "", 2, 0, 0, overlong},
  };
}

void MarkRecordTest::runTitleCases() {
  for (const TitleCase& c : titleCases()) {
    SCOPED_TRACE(c.name);
    bool textPlaced = false;
    setLayers(c.layers, [&](doc::Builder& b, const std::string& title) {
      if (c.markText.empty() || textPlaced || title.find(kMarksLayerName) == std::string::npos) return;
      b.text(5, 5, "2\tnot the record");
      b.text(5, 5, c.markText);
      textPlaced = true;
    });
    CutSettings s;
    const int current = host().document()->currentLayer;
    ASSERT_EQ(readInto(&s, [&](CutSettings& r) {
      r.Kelvo_mode = c.mode;
      r.Kelvo_media = c.media;
      r.Kelvo_hoseix = c.hoseix;
      // What an earlier document left must not survive a document without marks.
      r.markShape = 2;
      r.markLength = 14;
      r.markThickness = 1;
      r.feedDirection = 1;
      r.intermediateStep = 300;
      std::strcpy(r.markTextMM, "earlier");
      std::strcpy(r.markTextInch, "earlier");
    }), 1);
    checkRecord(s, c.expect);
    EXPECT_LT(std::strlen(s.markTextMM), sizeof s.markTextMM);
    EXPECT_EQ(host().document()->currentLayer, current) << "the current layer is restored";
    EXPECT_EQ(host().documentSession().artSets().alive(), 0u);
    EXPECT_EQ(host().documentSession().textRanges().alive(), 0u);
  }
}

TEST_F(MarkRecordTest, TitlesReadOnTheCS2Build) {
  openBuild("probe_cutting_cs2", hostapp::HostVersion::CS2);
  runTitleCases();
}

TEST_F(MarkRecordTest, TitlesReadOnTheHost8Build) {
  openBuild("probe_cutting_8", hostapp::HostVersion::V8);
  runTitleCases();
}

// The CS2 build takes the length's whole millimetres; the others its decimal
// value. The millimetre text shows whole millimetres in both.
TEST_F(MarkRecordTest, LengthIsWholeMillimetresOnlyOnCS2) {
  struct Build {
    const char* probe;
    hostapp::HostVersion version;
    float length;
    const char* textInch;
  };
  const Build builds[] = {
      {"probe_cutting_cs2", hostapp::HostVersion::CS2, 14, "Shape: Pattern 2\r\nLength: 0.55 inch\r\nThickness: 0.03 inch"},
      {"probe_cutting_8", hostapp::HostVersion::V8, 14.99f,
       "Shape: Pattern 2\r\nLength: 0.59 inch\r\nThickness: 0.03 inch"},
  };
  for (const Build& b : builds) {
    SCOPED_TRACE(b.probe);
    openBuild(b.probe, b.version);
    setLayers({"Art", recordTitle("", 2, "\t1\t14.99\t0.76\t1\t1\t500.00\t400.00\t0\t0\t0\t0\t1\t500.00")});
    CutSettings s;
    ASSERT_EQ(readInto(&s), 1);
    EXPECT_FLOAT_EQ(s.markLength, b.length);
    EXPECT_STREQ(s.markTextMM, "Shape: Pattern 2\r\nLength: 14 mm\r\nThickness: 0.8 mm");
    EXPECT_STREQ(s.markTextInch, b.textInch);
  }
}

// A marks layer the host will not make current fails the read: the settings
// stay as they were, nothing an earlier document's marks gave survives, and
// the current layer stays where it was.
TEST_F(MarkRecordTest, RefusedMarksLayerFailsAndForgetsEarlierMarks) {
  openBuild("probe_cutting_cs2", hostapp::HostVersion::CS2);
  setLayers({"Art", recordTitle("", 2, kFields)});
  doc::Document& d = *host().document();
  host().documentSession().setRefusesCurrent(d.layer(1), true);
  CutSettings s;
  CutSettings before;
  ASSERT_EQ(readInto(&s, [&](CutSettings& r) {
    r.Kelvo_mode = 4;
    r.markRecordFound = 7;
    r.autoCorrectX = 500;
    std::memcpy(&before, &r, sizeof before);
  }), 0);
  before.markRecordFound = 0;
  before.autoCorrectX = 0;
  EXPECT_EQ(std::memcmp(&s, &before, sizeof s), 0);
  EXPECT_EQ(d.currentLayer, 0);
}

// When the host cannot list the layers or tell a title, nobody can say
// whether the document has marks: the read fails and changes nothing rather
// than report a document without marks. Failures in the older form's search
// only mean there is no older form.
TEST_F(MarkRecordTest, HostFailuresWhileReading) {
  openBuild("probe_cutting_cs2", hostapp::HostVersion::CS2);
  struct Case {
    const char* site;
    int result;
  };
  const Case cases[] = {
      {"AI Layer Suite.GetFirstLayer", 0},
      {"AI Layer Suite.GetNextLayer", 0},
      {"AI Layer Suite.GetLayerTitleUnicode", 0},
      {"AI Unicode String Suite.ToPlatformText", 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.site);
    setLayers({"Art", recordTitle("", 2, kFields)});
    host().faults().clear();
    host().faults().failAfter(c.site, 1);
    CutSettings s;
    CutSettings before;
    EXPECT_EQ(readInto(&s, [&](CutSettings& r) { std::memcpy(&before, &r, sizeof before); }), c.result);
    EXPECT_TRUE(host().faults().fired());
    EXPECT_EQ(std::memcmp(&s, &before, sizeof s), 0);
    EXPECT_EQ(host().document()->currentLayer, 0);
  }

  // Any failure in the text-object search: the title is read, every set is
  // given back, and the current layer is restored.
  for (int n = 1;; ++n) {
    SCOPED_TRACE("art set call " + std::to_string(n));
    setLayers({"Art", recordTitle("", 2, kFields)});
    host().faults().clear();
    host().faults().failAfter("AI Art Set Suite.*", n);
    CutSettings s;
    const size_t setsBefore = host().documentSession().artSets().alive();
    ASSERT_EQ(readInto(&s), 1);
    EXPECT_EQ(s.markRecordFound, 1);
    EXPECT_FLOAT_EQ(s.markLength, 15);
    const auto& fired = host().faults().firedSites();
    if (fired.empty() || fired.back().find("DisposeArtSet") == std::string::npos) {
      EXPECT_EQ(host().documentSession().artSets().alive(), setsBefore);
    }
    EXPECT_EQ(host().document()->currentLayer, 0);
    if (!host().faults().fired()) break;
    ASSERT_LT(n, 50);
  }
  host().faults().clear();

  // A current layer that cannot be restored is traced; the read stands.
  setLayers({"Art", recordTitle("", 2, kFields)});
  host().faults().failAfter("AI Layer Suite.SetCurrentLayer", 2);
  winstub::clearTrace();
  CutSettings s;
  EXPECT_EQ(readInto(&s), 1);
  EXPECT_EQ(s.markRecordFound, 1);
  bool traced = false;
  for (const std::string& line : winstub::traceLines())
    traced = traced || line == "<<Error>> readMarkRecord: Can not restore the current layer\n";
  EXPECT_TRUE(traced);
}

// The older form: only a text object of the current layer whose text before
// its first tab reads 1 is the record.
TEST_F(MarkRecordTest, OlderTextFormIsFoundOnlyOnItsLayer) {
  struct Build {
    const char* probe;
    hostapp::HostVersion version;
  };
  for (const Build& b : {Build{"probe_cutting_cs2", hostapp::HostVersion::CS2},
                         Build{"probe_cutting_8", hostapp::HostVersion::V8}}) {
    SCOPED_TRACE(b.probe);
    openBuild(b.probe, b.version);
    auto readText = probe<int (*)(char*)>("ProbeReadMarkRecordText");
    auto findText = probe<AIArtHandle (*)(AILayerHandle)>("ProbeFindMarkRecordTextArt");
    const std::string record = "1\t2\t0\t15.00\t0.50\t1\t1\t500.00\t400.00";
    host().setDocument(std::make_unique<doc::Document>(doc::Builder()
                                                           .layer("Art", {.current = true})
                                                           .text(0, 0, record)
                                                           .layer("Marks")
                                                           .text(0, 0, "12\tno")
                                                           .text(0, 0, "")
                                                           .text(0, 0, record)
                                                           .id("record")
                                                           .text(0, 0, record)
                                                           .build()));
    doc::Document& d = *host().document();
    char text[kMarkRecordTextCapacity];
    AIArtHandle found = nullptr;
    inPlugin([&] {
      found = findText(hostapp::DocumentSession::handle(d.layer(1)));
      EXPECT_EQ(readText(text), 1) << "the current layer's own text";
    });
    EXPECT_EQ(found, hostapp::DocumentSession::handle(doc::nth(d.layer(1).art, 2)));
    EXPECT_EQ(std::string(text), record);

    d.layer(0).art.clear();
    host().documentSession().edited();
    inPlugin([&] { EXPECT_EQ(readText(text), 0); });
    EXPECT_STREQ(text, "");
    EXPECT_EQ(host().documentSession().artSets().alive(), 0u);
    EXPECT_EQ(host().documentSession().textRanges().alive(), 0u);
  }
}

// The marks layer's name in each plug-in's string table is the name the
// marks-layer rule looks for, and the labels are those of the display texts.
TEST_F(MarkRecordTest, StringTablesHoldTheNameAndLabels) {
  for (const char* name : {"probe_cutting_cs2", "probe_marks_cs2"}) {
    SCOPED_TRACE(name);
    open(name);
    auto fetch = probe<int (*)(int32_t, char*, int32_t)>("ProbeFetchString");
    char text[256];
    inPlugin([&] {
      ASSERT_EQ(fetch(kStrMarksLayerName, text, sizeof text), kNoErr);
      EXPECT_STREQ(text, kMarksLayerName);
      ASSERT_EQ(fetch(kStrMarkShapeLabel, text, sizeof text), kNoErr);
      EXPECT_STREQ(text, "Shape: Pattern ");
      ASSERT_EQ(fetch(kStrMarkLengthLabel, text, sizeof text), kNoErr);
      EXPECT_STREQ(text, "Length: ");
      ASSERT_EQ(fetch(kStrMarkThicknessLabel, text, sizeof text), kNoErr);
      EXPECT_STREQ(text, "Thickness: ");
    });
  }
}

}  // namespace
}  // namespace e2e
