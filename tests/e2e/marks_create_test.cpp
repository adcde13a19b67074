// Creating registration marks through the real deliverable: the marks layer
// with its record, its corner and intermediate marks, the origin, the current
// layer and the saved mark settings in millimetres and in inches; the range
// checks at their single-precision bounds; existing marks replaced only after
// the user's OK; and a host that fails at any step leaving the document as it
// was.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "hostapp/document/selection.h"
#include "platform/win/desktop.h"
#include "tests/e2e/marks_fixture.h"

namespace e2e {
namespace {

using doc::Builder;
using doc::LayerOptions;
using doc::Point;

constexpr const char* kOriginQuestion = "The Document Origin will move";
constexpr const char* kReplaceQuestion = "This function respecifies the registration marks.";
constexpr const char* kNotCreated = "The registration marks could not be created.";

// The reference rectangle "ref" (100, 200, 288 x 216 points) on "Art", art
// to keep beside it, and the current layer "Cut" below.
Builder referenceDocument(doc::ColorModel model = doc::ColorModel::CMYK) {
  return Builder()
      .colorModel(model)
      .rulerOrigin(10, 20)
      .layer("Art")
      .rect(100, 200, 288, 216)
      .id("ref")
      .select()
      .rect(150, 250, 50, 50)
      .id("keep")
      .layer("Cut", LayerOptions{true, false, true})
      .rect(150, 250, 50, 50);
}

std::string section(const std::string& text, const std::string& name) {
  const size_t start = text.find("[" + name + "]\n");
  if (start == std::string::npos) return "";
  const size_t end = text.find("\n[", start + 1);
  return text.substr(start, end == std::string::npos ? std::string::npos : end + 1 - start);
}

std::vector<std::vector<Point>> pathsOf(const doc::Layer& layer) {
  std::vector<std::vector<Point>> paths;
  for (const doc::Art& art : layer.art) {
    std::vector<Point> points;
    for (const doc::Anchor& a : art.anchors) points.push_back(a.p);
    paths.push_back(points);
  }
  return paths;
}

void expectPoints(const std::vector<Point>& actual, const std::vector<Point>& expected) {
  ASSERT_EQ(actual.size(), expected.size());
  for (size_t i = 0; i < actual.size(); ++i) {
    EXPECT_NEAR(actual[i].x, expected[i].x, 1e-3) << "point " << i;
    EXPECT_NEAR(actual[i].y, expected[i].y, 1e-3) << "point " << i;
  }
}

bool logHas(const std::string& fragment) {
  for (const std::string& line : winstub::desktopLog())
    if (line.find(fragment) != std::string::npos) return true;
  return false;
}

// Presses Create and, should the dialog stay open, Cancel: for cases whose
// outcome the test finds out afterwards.
void createThenCancel(hostapp::adm::DialogManager& dialogs, Dialog& d) {
  dialogs.perform(d, hostapp::adm::Action{hostapp::adm::Action::Click, marks::kCreate});
  if (!d.ended) dialogs.perform(d, hostapp::adm::Action{hostapp::adm::Action::Click, marks::kCancel});
}

TEST_F(MarksTest, CreatesTheLockedMarksLayerWithItsRecord) {
  const double l = 15 / kMmPerPoint;  // mark length, points
  const double right = 100 + 105 / kMmPerPoint, top = 200 + 80 / kMmPerPoint;  // 5-mm steps
  const struct {
    const char* name;
    HostVersion host;
    doc::ColorModel model;
    std::string settings;  // empty: no file
    bool pattern1;         // clicked in the dialog
    const char* title;
    const char* kelvo;     // the [Kelvo] section afterwards
    doc::Paint stroke;
    double width;          // stroke, points
    std::vector<std::vector<Point>> corners;  // lower left, lower right, upper left, upper right
    bool originMoved;
  } rows[] = {
      {"millimetres, pattern 2, the saved defaults", HostVersion::CS2, doc::ColorModel::CMYK, "", false,
       "~Mirolant Registration Marks 2\t1\t15.00\t0.50\t1\t1\t105.00\t80.00\t0\t0\t0\t0\t1\t500.00",
       "[Kelvo]\nKelvoMakePat=2\nKelvoMakeLen=15\nKelvoMakeLen_Inch=0.59\nKelvoMakeWid=0.50\nKelvoMakeWid_Inch=0.02\n"
       "KelvoMakeZero=1\nKelvoMakeFive=1\nKelvoMakeMid=0\nKelvoMakeDirec=1\nKelvoMakeStep=500\n"
       "KelvoMakeStep_Inch=19.69\n",
       doc::cmyk(0, 0, 0, 1), 0.5 / kMmPerPoint,
       {{{100, 200 + l}, {100, 200}, {100 + l, 200}},
        {{right, 200 + l}, {right, 200}, {right - l, 200}},
        {{100, top - l}, {100, top}, {100 + l, top}},
        {{right, top - l}, {right, top}, {right - l, top}}},
       true},
      {"pattern 1 in an RGB document, origin left alone", HostVersion::CS2, doc::ColorModel::RGB,
       settingsText("[Kelvo]\r\nKelvoMakeZero=0\r\n"), true,
       "~Mirolant Registration Marks 2\t0\t15.00\t0.50\t0\t1\t105.00\t80.00\t0\t0\t0\t0\t1\t500.00",
       "[Kelvo]\nKelvoMakeZero=0\nKelvoMakePat=1\nKelvoMakeLen=15\nKelvoMakeLen_Inch=0.59\nKelvoMakeWid=0.50\n"
       "KelvoMakeWid_Inch=0.02\nKelvoMakeFive=1\nKelvoMakeMid=0\nKelvoMakeDirec=1\nKelvoMakeStep=500\n"
       "KelvoMakeStep_Inch=19.69\n",
       doc::rgb(0, 0, 0), 0.5 / kMmPerPoint,
       {{{100, 200 - l}, {100, 200}, {100 - l, 200}},
        {{right, 200 - l}, {right, 200}, {right + l, 200}},
        {{100, top + l}, {100, top}, {100 - l, top}},
        {{right, top + l}, {right, top}, {right + l, top}}},
       false},
      {"host 8: four-colour black whatever the document", HostVersion::V8, doc::ColorModel::RGB, "", false,
       "~Mirolant Registration Marks 2\t1\t15.00\t0.50\t1\t1\t105.00\t80.00\t0\t0\t0\t0\t1\t500.00",
       "[Kelvo]\nKelvoMakePat=2\nKelvoMakeLen=15\nKelvoMakeLen_Inch=0.59\nKelvoMakeWid=0.50\nKelvoMakeWid_Inch=0.02\n"
       "KelvoMakeZero=1\nKelvoMakeFive=1\nKelvoMakeMid=0\nKelvoMakeDirec=1\nKelvoMakeStep=500\n"
       "KelvoMakeStep_Inch=19.69\n",
       doc::cmyk(0, 0, 0, 1), 0.5 / kMmPerPoint,
       {{{100, 200 + l}, {100, 200}, {100 + l, 200}},
        {{right, 200 + l}, {right, 200}, {right - l, 200}},
        {{100, top - l}, {100, top}, {100 + l, top}},
        {{right, top - l}, {right, top}, {right - l, top}}},
       true},
      {"inches: lengths recorded times 25.4; a header of another version rewritten", HostVersion::V10,
       doc::ColorModel::CMYK,
       "[Generic]\r\nProduct=ZRV318 Mirolant Orvanta\r\nType=GlobalSettings\r\nVersion=002\r\n[Plotter]\r\n"
       "ScaleUnit=1\r\n",
       false, nullptr, nullptr, doc::cmyk(0, 0, 0, 1), 0, {}, true},
      {"inches from the unit setting", HostVersion::V10, doc::ColorModel::CMYK,
       settingsText("[Plotter]\r\nScaleUnit=1\r\n"), false,
       "~Mirolant Registration Marks 2\t1\t14.99\t0.51\t1\t1\t101.60\t76.20\t0\t0\t0\t0\t1\t500.13",
       "[Kelvo]\nKelvoMakePat=2\nKelvoMakeLen=15\nKelvoMakeLen_Inch=0.59\nKelvoMakeWid=0.5\nKelvoMakeWid_Inch=0.02\n"
       "KelvoMakeZero=1\nKelvoMakeFive=1\nKelvoMakeMid=0\nKelvoMakeDirec=1\nKelvoMakeStep=500\n"
       "KelvoMakeStep_Inch=19.69\n",
       doc::cmyk(0, 0, 0, 1), 0.02 * 25.4 / kMmPerPoint,
       {{{100, 200 + 0.59 * 25.4 / kMmPerPoint}, {100, 200}, {100 + 0.59 * 25.4 / kMmPerPoint, 200}},
        {{388, 200 + 0.59 * 25.4 / kMmPerPoint}, {388, 200}, {388 - 0.59 * 25.4 / kMmPerPoint, 200}},
        {{100, 416 - 0.59 * 25.4 / kMmPerPoint}, {100, 416}, {100 + 0.59 * 25.4 / kMmPerPoint, 416}},
        {{388, 416 - 0.59 * 25.4 / kMmPerPoint}, {388, 416}, {388 - 0.59 * 25.4 / kMmPerPoint, 416}}},
       true},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    const doc::Document before = referenceDocument(row.model).build();
    open(row.host, before);
    if (!row.settings.empty()) writeSettings(row.settings);
    auto& plan = expectDialog();
    if (row.pattern1) plan.click(marks::kPattern1);
    plan.click(marks::kCreate);
    if (row.originMoved) user().answerMessage(IDOK, kOriginQuestion);
    EXPECT_EQ(createMarks(), kNoErr);
    checkUser();
    if (row.title == nullptr) {
      // The header of another version: the dialog started from the defaults
      // and the file now carries ours.
      EXPECT_NE(readSettings().find("Version=001\n"), std::string::npos);
      EXPECT_NE(readSettings().find("KelvoMakeWid=0.50\n"), std::string::npos) << "millimetres: ScaleUnit was not read";
      continue;
    }
    ASSERT_EQ(document().layers.size(), 3u);
    const doc::Layer& marksLayer = document().layers.front();
    EXPECT_EQ(marksLayer.title, row.title);
    EXPECT_TRUE(marksLayer.locked);
    EXPECT_TRUE(marksLayer.visible);
    const auto paths = pathsOf(marksLayer);
    ASSERT_EQ(paths.size(), 4u);
    for (size_t i = 0; i < 4; ++i) {
      SCOPED_TRACE("corner mark " + std::to_string(i));
      expectPoints(paths[i], row.corners[i]);
      const doc::Art& mark = *std::next(marksLayer.art.begin(), static_cast<long>(i));
      EXPECT_FALSE(mark.closed);
      for (const doc::Anchor& a : mark.anchors) {
        EXPECT_TRUE(a.in == a.p && a.out == a.p && a.corner) << "straight segments";
      }
      EXPECT_FALSE(mark.style->fill);
      EXPECT_TRUE(mark.style->stroke);
      EXPECT_EQ(mark.style->strokePaint, row.stroke);
      EXPECT_NEAR(mark.style->strokeWidth, row.width, 1e-5);
      EXPECT_TRUE(mark.style->dash.empty());
      EXPECT_EQ(mark.style->cap, doc::LineCap::Butt);
      EXPECT_EQ(mark.style->join, doc::LineJoin::Miter);
      EXPECT_EQ(mark.style->miterLimit, 0);
    }
    // The reference is gone, the rest stays; the reference's layer is current.
    EXPECT_EQ(doc::findById(document(), "ref"), nullptr);
    EXPECT_NE(doc::findById(document(), "keep"), nullptr);
    EXPECT_TRUE(document().layer(2) == before.layer(1));
    EXPECT_EQ(document().currentLayer, 1);
    const Point origin = row.originMoved ? row.corners[0][1] : Point{10, 20};
    EXPECT_NEAR(document().rulerOrigin.x, origin.x, 1e-4);
    EXPECT_NEAR(document().rulerOrigin.y, origin.y, 1e-4);
    const std::string settings = readSettings();
    EXPECT_EQ(section(settings, "Kelvo"), row.kelvo);
    EXPECT_NE(section(settings, "Generic").find("KelvoVersion=1.0\n"), std::string::npos);
    ASSERT_EQ(host().dialogRequests().size(), 1u);
    EXPECT_EQ(host().dialogRequests()[0].result, 1);
    EXPECT_TRUE(plugin().results.back().balanced);
    EXPECT_TRUE(host().imbalances().empty());
  }
}

// Each value is read in single precision and compared with its bounds; a
// refusal is a box over the Create button and changes nothing.
TEST_F(MarksTest, RangeChecksAtTheirSinglePrecisionBounds) {
  const struct {
    const char* name;
    bool inch;
    int32_t item;
    const char* text;
    const char* refusal;  // null: accepted
  } rows[] = {
      {"mm length below 5", false, marks::kLength, "4.99", "The Length range is 5 to 20 mm."},
      {"mm length 5", false, marks::kLength, "5", nullptr},
      {"mm length 20", false, marks::kLength, "20", nullptr},
      {"mm length above 20", false, marks::kLength, "20.01", "The Length range is 5 to 20 mm."},
      {"mm thickness below 0.3", false, marks::kThickness, "0.29", "The Thickness range is 0.3 to 1 mm"},
      {"mm thickness 1", false, marks::kThickness, "1", nullptr},
      {"mm thickness above 1", false, marks::kThickness, "1.01", "The Thickness range is 0.3 to 1 mm"},
      {"mm step below 100, even without intermediate marks", false, marks::kStep, "50",
       "The Step range is 100 to 10000 mm."},
      {"mm step 10000", false, marks::kStep, "10000", nullptr},
      {"mm step above 10000", false, marks::kStep, "10000.01", "The Step range is 100 to 10000 mm."},
      {"inch length 0.18 lies just above 0.18", true, marks::kLength, "0.18", nullptr},
      {"inch length 0.791 lies just above 0.791", true, marks::kLength, "0.791",
       "The Length range is from 0.19 to 0.78 of an inch."},
      {"inch thickness 0.005", true, marks::kThickness, "0.005", nullptr},
      {"inch thickness 0", true, marks::kThickness, "0", "The Thickness range is from 0.01 to 0.04 of an inch."},
      {"inch thickness 0.04", true, marks::kThickness, "0.04", nullptr},
      {"inch step 393.70 lies just above 393.7", true, marks::kStep, "393.70",
       "The Step range is from 3.94 to 393.70 of an inch."},
      {"inch step 393.69", true, marks::kStep, "393.69", nullptr},
      {"inch step 3.94", true, marks::kStep, "3.94", nullptr},
      {"inch step 3.93", true, marks::kStep, "3.93", "The Step range is from 3.94 to 393.70 of an inch."},
      {"no number", false, marks::kLength, "abc", "The Length range is 5 to 20 mm."},
  };
  const doc::Document before = referenceDocument().build();
  open(HostVersion::CS2, before);
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    host().setDocument(std::make_unique<doc::Document>(before));
    // The step edit is off with the intermediate marks: its value comes from
    // the settings and is checked all the same.
    const bool step = row.item == marks::kStep;
    const std::string kelvo = std::string("[Kelvo]\r\nKelvoMakeZero=0\r\n") +
                              (step ? std::string(row.inch ? "KelvoMakeStep_Inch=" : "KelvoMakeStep=") + row.text + "\r\n"
                                    : "");
    writeSettings(settingsText(std::string("[Plotter]\r\nScaleUnit=") + (row.inch ? "1" : "0") + "\r\n" + kelvo));
    winstub::clearDesktopLog();
    auto& plan = expectDialog();
    if (!step) plan.type(row.item, row.text);
    plan.click(marks::kCreate);
    if (row.refusal != nullptr) {
      user().answerMessage(IDOK, row.refusal);
      plan.call([](Dialog& d) { EXPECT_FALSE(d.ended) << "the dialog stays open"; }).click(marks::kCancel);
    }
    EXPECT_EQ(createMarks(), kNoErr);
    checkUser();
    if (row.refusal != nullptr) {
      EXPECT_TRUE(logHas(std::string("MessageBox owner=MIROLANT ZRV318 IDD_CUTTING_KELVO item 1301 caption= "
                                     "type=0x0 text=") + row.refusal));
      EXPECT_TRUE(document() == before);
      std::string saved = kelvo;
      saved.erase(std::remove(saved.begin(), saved.end(), '\r'), saved.end());
      EXPECT_EQ(section(readSettings(), "Kelvo"), saved) << "nothing saved";
    } else {
      EXPECT_NE(document().layers.front().title.find("Mirolant Registration Marks"), std::string::npos);
    }
  }
}

// A length of 7.5 mm is recorded as it is and saved as whole millimetres; a
// thickness of 0.625 mm, an exact tie, goes up to 0.63 in the record and in
// the settings alike.
TEST_F(MarksTest, LengthsAreSavedAsTheDialogShowsThem) {
  open(HostVersion::CS2, referenceDocument().build());
  writeSettings(settingsText("[Kelvo]\r\nKelvoMakeZero=0\r\n"));
  expectDialog().type(marks::kLength, "7.5").type(marks::kThickness, "0.625").click(marks::kCreate);
  EXPECT_EQ(createMarks(), kNoErr);
  EXPECT_EQ(document().layers.front().title,
            "~Mirolant Registration Marks 2\t1\t7.50\t0.63\t0\t1\t105.00\t80.00\t0\t0\t0\t0\t1\t500.00");
  const std::string kelvo = section(readSettings(), "Kelvo");
  EXPECT_NE(kelvo.find("KelvoMakeLen=7\n"), std::string::npos) << kelvo;
  EXPECT_NE(kelvo.find("KelvoMakeWid=0.63\n"), std::string::npos) << kelvo;
  // The next opening shows what was saved, the thickness to one decimal.
  expectDialog()
      .call([](Dialog& d) {
        EXPECT_EQ(d.itemById(marks::kLength)->text, "7");
        EXPECT_EQ(d.itemById(marks::kThickness)->text, "0.6");
      })
      .click(marks::kCancel);
  doc::setSelected(document().layers.back().art.front(), true);
  EXPECT_EQ(createMarks(), kNoErr);
}

// In inches without increments the marks sit at the distance rounded to
// hundredths of an inch, while the record keeps the measured one: 234.48
// points are 3.2567 inches, the marks 3.26 inches apart, the record 82.72 mm.
TEST_F(MarksTest, InchesWithoutIncrementsRecordTheMeasuredDistance) {
  open(HostVersion::CS2, Builder().layer("Art").rect(100, 200, 234.48, 216).select().build());
  writeSettings(settingsText("[Plotter]\r\nScaleUnit=1\r\n[Kelvo]\r\nKelvoMakeZero=0\r\nKelvoMakeFive=0\r\n"));
  expectDialog()
      .call([](Dialog& d) {
        EXPECT_EQ(d.itemById(marks::kDistance)->text, "Left - Right(x): 3.26 inch\r\nBottom - Top(y): 3.00 inch");
      })
      .click(marks::kCreate);
  EXPECT_EQ(createMarks(), kNoErr);
  const doc::Layer& marksLayer = document().layers.front();
  EXPECT_EQ(marksLayer.title,
            "~Mirolant Registration Marks 2\t1\t14.99\t0.51\t0\t0\t82.72\t76.20\t0\t0\t0\t0\t1\t500.13");
  const auto paths = pathsOf(marksLayer);
  ASSERT_EQ(paths.size(), 4u);
  EXPECT_NEAR(paths[1][1].x, 100 + 3.26 * 25.4 / kMmPerPoint, 1e-3) << "the lower-right mark's corner";
  EXPECT_NEAR(paths[3][1].y, 200 + 3.00 * 25.4 / kMmPerPoint, 1e-3) << "the upper-right mark's corner";
}

// Pairs stand at whole steps along the feed while one and a half steps
// remain, counted in whole tenths of a millimetre; arms point away for
// pattern 1 and inwards for pattern 2.
TEST_F(MarksTest, IntermediateMarksStandAtWholeSteps) {
  const struct {
    const char* name;
    double distance;  // mm along the feed, as recorded
    const char* recorded;
    int step;
    int feed;  // 0 vertical, 1 horizontal
    int pattern;
    int pairs;
  } rows[] = {
      {"1000 mm, step 500", 1000, "1000.00", 500, 1, 2, 1},
      {"1000 mm, step 300", 1000, "1000.00", 300, 1, 2, 2},
      {"749.9 mm keeps less than half a step", 749.9, "749.90", 500, 1, 2, 0},
      {"750 mm", 750, "750.00", 500, 1, 2, 1},
      {"vertical feed, pattern 1", 1000, "1000.00", 300, 0, 1, 2},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    // Just over the distance in points, so that its hundredths truncate to it.
    const double along = row.distance / kMmPerPoint + 0.001;
    const double width = row.feed == 1 ? along : 300, height = row.feed == 1 ? 300 : along;
    open(HostVersion::CS2, Builder().layer("Art").rect(50, 60, width, height).select().build());
    writeSettings(settingsText("[Kelvo]\r\nKelvoMakeZero=0\r\nKelvoMakeFive=0\r\nKelvoMakeMid=1\r\nKelvoMakePat=" +
                               std::to_string(row.pattern) + "\r\nKelvoMakeDirec=" + std::to_string(row.feed) +
                               "\r\nKelvoMakeStep=" + std::to_string(row.step) + "\r\n"));
    expectDialog().click(marks::kCreate);
    EXPECT_EQ(createMarks(), kNoErr);
    const doc::Layer& marksLayer = document().layers.front();
    EXPECT_NE(marksLayer.title.find(std::string("\t") + row.recorded + "\t"), std::string::npos) << marksLayer.title;
    const auto paths = pathsOf(marksLayer);
    ASSERT_EQ(paths.size(), 4u + 4u * static_cast<size_t>(row.pairs));
    const double l = 15 / kMmPerPoint;
    // Without increments the marks sit at whole hundredths of a millimetre:
    // the 300-point side (105.8333 mm) is placed at 105.83 mm.
    const double side = 105.83 / kMmPerPoint;
    const double left = 50, bottom = 60, right = 50 + side, top = 60 + side;
    const double sign = row.pattern == 1 ? 1 : -1;  // pattern 1: away from the rectangle
    for (int k = 1; k <= row.pairs; ++k) {
      SCOPED_TRACE("pair " + std::to_string(k));
      const double d = k * row.step / kMmPerPoint;
      const size_t first = 4 + 4 * static_cast<size_t>(k - 1);
      if (row.feed == 1) {
        const double x = left + d;
        expectPoints(paths[first], {{x - l, top}, {x + l, top}});
        expectPoints(paths[first + 1], {{x, top}, {x, top + sign * l}});
        expectPoints(paths[first + 2], {{x - l, bottom}, {x + l, bottom}});
        expectPoints(paths[first + 3], {{x, bottom}, {x, bottom - sign * l}});
      } else {
        const double y = bottom + d;
        expectPoints(paths[first], {{right, y - l}, {right, y + l}});
        expectPoints(paths[first + 1], {{right, y}, {right + sign * l, y}});
        expectPoints(paths[first + 2], {{left, y - l}, {left, y + l}});
        expectPoints(paths[first + 3], {{left, y}, {left - sign * l, y}});
      }
    }
  }
}

// The last marks layer in layer order is replaced, and only after OK; the
// new marks are made before it goes.
TEST_F(MarksTest, ExistingMarksAreReplacedOnlyAfterOK) {
  const doc::Document before = Builder()
                                   .layer("~Mirolant Registration Marks 2\t1\t15.00", LayerOptions{true, true, false})
                                   .line(0, 0, 10, 0)
                                   .layer("Art")
                                   .rect(100, 200, 288, 216)
                                   .id("ref")
                                   .select()
                                   .layer("old Mirolant Registration Marks", LayerOptions{true, true, false})
                                   .line(0, 0, 20, 0)
                                   .build();
  open(HostVersion::CS2, before);
  writeSettings(settingsText("[Kelvo]\r\nKelvoMakeZero=0\r\n"));
  expectDialog().click(marks::kCreate).click(marks::kCancel);
  user().answerMessage(IDCANCEL, kReplaceQuestion);
  EXPECT_EQ(createMarks(), kNoErr);
  checkUser();
  EXPECT_TRUE(document() == before);
  EXPECT_EQ(section(readSettings(), "Kelvo"), "[Kelvo]\nKelvoMakeZero=0\n");

  expectDialog().click(marks::kCreate);
  user().answerMessage(IDOK, kReplaceQuestion);
  EXPECT_EQ(createMarks(), kNoErr);
  checkUser();
  std::vector<std::string> titles;
  for (const doc::Layer& layer : document().layers) titles.push_back(layer.title.substr(0, 32));
  EXPECT_EQ(titles, (std::vector<std::string>{"~Mirolant Registration Marks 2\t1", "~Mirolant Registration Marks 2\t1",
                                              "Art"}));
  EXPECT_EQ(document().layer(0).art.size(), 4u);
  EXPECT_TRUE(document().layer(1) == before.layer(0)) << "the first marks layer stays";
  EXPECT_EQ(doc::findById(document(), "ref"), nullptr);
  EXPECT_EQ(document().currentLayer, 2);
}

// A reference on the marks layer that goes is gone with it, and the new
// marks layer stays current.
TEST_F(MarksTest, AReferenceOnTheReplacedLayerGoesWithIt) {
  open(HostVersion::V9, Builder()
                            .layer("Art")
                            .rect(0, 0, 30, 30)
                            .id("keep")
                            .layer("~Mirolant Registration Marks 2\t1\t15.00")
                            .rect(100, 200, 288, 216)
                            .id("ref")
                            .select()
                            .build());
  writeSettings(settingsText("[Kelvo]\r\nKelvoMakeZero=0\r\n"));
  expectDialog().click(marks::kCreate);
  user().answerMessage(IDOK, kReplaceQuestion);
  EXPECT_EQ(createMarks(), kNoErr);
  ASSERT_EQ(document().layers.size(), 2u);
  EXPECT_EQ(document().layer(0).art.size(), 4u);
  EXPECT_EQ(document().layer(1).title, "Art");
  EXPECT_EQ(doc::findById(document(), "ref"), nullptr);
  EXPECT_EQ(document().currentLayer, 0);
  EXPECT_TRUE(plugin().results.back().balanced);
}

// Marks that cannot be recorded in the layer's title are not made.
TEST_F(MarksTest, DistancesTooLargeToRecordAreRefused) {
  const doc::Document before = Builder().layer("Art").rect(0, 0, 3e7, 300).select().build();
  open(HostVersion::CS2, before);
  writeSettings(settingsText("[Kelvo]\r\nKelvoMakeZero=0\r\n"));
  expectDialog().click(marks::kCreate).click(marks::kCancel);
  user().answerMessage(IDOK, "The registration marks cannot be created: the distance between them is too large");
  EXPECT_EQ(createMarks(), kNoErr);
  EXPECT_TRUE(document() == before);
}

// A check box or radio the dialog manager cannot set (or a button it cannot
// wire) when the dialog opens, or a choice that is on but that it cannot
// read when Create is pressed, is no choice of the user's: the
// dialog is not shown (the error report says why), or nothing is created
// (the user is told); neither the document nor the mark settings change.
TEST_F(MarksTest, AChoiceTheHostCannotSetOrReadCreatesNothing) {
  const doc::Document before = referenceDocument().build();
  struct Row {
    const char* name;
    const char* site;
    int call;
    bool atOpening;  // else when Create is pressed
  };
  const Row rows[] = {
      {"Pattern 2 set", "ADM Item Suite.SetBooleanValue", 2, true},
      {"the align check box set", "ADM Item Suite.SetBooleanValue", 3, true},
      {"Create wired", "ADM Item Suite.SetNotifyProc", 8, true},
      {"Pattern 2 read", "ADM Item Suite.GetBooleanValue", 3, false},
      {"the align check box read", "ADM Item Suite.GetBooleanValue", 5, false},
      {"the increments check box read", "ADM Item Suite.GetBooleanValue", 7, false},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    open(HostVersion::CS2, before);
    writeSettings(settingsText("[Kelvo]\nKelvoMakeLen=12\n"));
    const std::string settings = readSettings();
    std::string reported;
    if (row.atOpening) {
      host().faults().failAfter(row.site, row.call);
      user().expect("Error Dialog").call([&](Dialog& d) { reported = d.itemById(2)->text; }).click(1);
      EXPECT_EQ(createMarks(), kCantHappenErr);
      EXPECT_EQ(reported, "An internal error has occurred in the host application.");
    } else {
      user().answerMessage(IDOK);  // the origin question
      user().answerMessage(IDOK, std::string(kNotCreated) + " The document has not been changed.");
      expectDialog().call([&](Dialog& d) {
        host().faults().failAfter(row.site, row.call);
        createThenCancel(dialogs(), d);
      });
      EXPECT_EQ(createMarks(), kNoErr);
    }
    EXPECT_TRUE(host().faults().fired());
    host().faults().clear();
    EXPECT_TRUE(document() == before);
    EXPECT_EQ(readSettings(), settings);
    freshUser();  // an origin question never asked
    close();
  }
}

// Whichever host call of the creation fails, the document is either whole
// with its new marks or as it was, with the user told; only an old marks
// layer the host would not delete, the last step, stays below the new one,
// and the command answers the host's code for the error report.
TEST_F(MarksTest, AHostFailureAtAnyStepLeavesTheDocumentWhole) {
  constexpr HostErr kInjected = fourCharCode("TEST");
  const doc::Document before = Builder()
                                   .rulerOrigin(10, 20)
                                   .layer("~Mirolant Registration Marks 2\t1\t15.00")
                                   .line(0, 0, 10, 0)
                                   .layer("Art")
                                   .rect(100, 200, 288, 216)
                                   .id("ref")
                                   .select()
                                   .build();
  bool fired = true;
  int created = 0, refused = 0, oldKept = 0;
  open(HostVersion::CS2, before);
  for (int n = 1; fired && n < 200; ++n) {
    SCOPED_TRACE("failing call " + std::to_string(n));
    host().setDocument(std::make_unique<doc::Document>(before));
    host().faults().clear();
    std::filesystem::remove(settingsPath());
    // OK to the origin and replace questions and to the report, whichever come,
    // and to the error report when the command answers a failure.
    for (int i = 0; i < 3; ++i) user().answerMessage(IDOK);
    user().setStandingAnswers(
        [](Dialog& d) -> std::optional<hostapp::adm::Action> {
          if (d.name != "Error Dialog") return std::nullopt;
          return hostapp::adm::Action{hostapp::adm::Action::Click, hostapp::adm::ItemName(1)};
        },
        [](const std::string&, unsigned) { return 0; });
    expectDialog().call([&](Dialog& d) {
      host().faults().failAfter("AI *", n, kInjected);
      createThenCancel(dialogs(), d);
    });
    const HostErr answered = createMarks();
    fired = host().faults().fired();
    const auto& sites = host().faults().firedSites();
    const bool oldLayerStays = !sites.empty() && sites.back() == "AI Layer Suite.DeleteLayer" &&
                               document().layers.size() == 3;
    EXPECT_EQ(answered, oldLayerStays ? kInjected : kNoErr);
    const doc::Document& now = document();
    if (now == before) {
      ++refused;
      EXPECT_TRUE(fired);
      EXPECT_NE(std::find(user().log().begin(), user().log().end(),
                          std::string("message box \"\" \"") + kNotCreated + " The document has not been changed.\" -> ok"),
                user().log().end())
          << "the user is told";
      EXPECT_TRUE(readSettings().empty()) << "nothing saved";
    } else {
      ++created;
      oldKept += oldLayerStays;
      ASSERT_EQ(now.layers.size(), oldLayerStays ? 3u : 2u);
      EXPECT_EQ(now.layer(0).title,
                "~Mirolant Registration Marks 2\t1\t15.00\t0.50\t1\t1\t105.00\t80.00\t0\t0\t0\t0\t1\t500.00");
      EXPECT_TRUE(now.layer(0).locked);
      EXPECT_EQ(now.layer(0).art.size(), 4u);
      EXPECT_EQ(now.layers.back().title, "Art");
      EXPECT_EQ(doc::findById(now, "ref"), nullptr);
      EXPECT_FALSE(readSettings().empty());
    }
    EXPECT_TRUE(plugin().results.back().balanced);
    EXPECT_TRUE(dialogs().errors().empty()) << dialogs().errors().front();
    freshUser();  // answers left unused by the outcome
  }
  EXPECT_FALSE(fired) << "the sweep reached a creation without failures";
  EXPECT_GT(refused, 10);
  EXPECT_GT(created, 1);
  EXPECT_EQ(oldKept, 1);
}

}  // namespace
}  // namespace e2e
