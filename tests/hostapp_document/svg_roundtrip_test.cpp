// Writing then reading gives the same document, field by field: every
// feature of the model once, then random documents with full-precision
// numbers (fixed seed, printed). Also saving through a file.
#include <gtest/gtest.h>

#include <cstdio>
#include <random>

#include "doc_test_support.h"
#include "hostapp/document/builder.h"
#include "hostapp/document/windows_path.h"

namespace {

using doc::Anchor;

doc::Document everything() {
  // Uses every style field with values other than the defaults, so each field has to be written
  // and read to survive the comparison.
  doc::PathStyle fancy;
  fancy.fill = true;
  fancy.fillPaint = doc::gray(0.3);
  fancy.stroke = true;
  fancy.strokePaint = doc::customCmyk("CutContour", {0, 1, 0, 0}, 0.25);
  fancy.strokeWidth = 0.7;
  fancy.dash = {3, 1.5, 0.1, 2};
  fancy.dashOffset = 0.3;
  fancy.cap = doc::LineCap::Square;
  fancy.join = doc::LineJoin::Round;
  fancy.miterLimit = 10.5;
  fancy.evenOdd = true;
  // Each shape call is followed by the calls that style, name, select or mark it. Other features
  // covered: a rect with full-precision sizes, a line of width 0, a compound with a single child,
  // a text whose spaces and markup characters must survive, an empty group, a locked current layer
  // whose name needs XML escaping, and a hidden layer.
  return doc::Builder()
      .page(595.2755905511812, 841.8897637795277)
      .colorModel(doc::ColorModel::CMYK)
      .rulerOrigin(12.25, -7.5)
      .layer("Marks")
      .rect(10, 10, 20, 20).stroke(doc::rgb(1, 0, 0)).id("rgb-exact").select()
      .rect(0.1, 0.2, 0.30000000000000004, 1e-7).stroke(doc::rgb(0.1, 0.2, 0.3)).fill(doc::cmyk(0.1, 0.2, 0.3, 0.4))
      .ellipse(300.5, 400.25, 33.3, 11.1).style(fancy).guide()
      .circle(1, 2, 3).stroke(doc::customRgb("Thru-cut", {0.5, 0.25, 1}))
          .fill(doc::pattern()).noStroke()
      .line(0, 0, 1, 1).stroke(doc::gradient()).width(0)
      .layer("Cut \xc3\xa9 & <\"Print\">", {.locked = true, .current = true})
      // Anchors whose corner flags disagree with their geometry, and an open
      // path with extended outer handles.
      .path({{{0, 0}, {-1, -1}, {1, 1}, false}, {{10, 0}, {9, 0}, {11, 0}, true}, {{10, 10}, {10, 9}, {12, 12}, true}},
            false).id("handles")
      .path({{{0, 0}, {0, 0}, {0, 0}, false}, {{10, 0}, {10, 0}, {10, 0}, true}, {{0, 0}, {5, 5}, {0, 0}, true}}, true)
      .compound().path("M 0 0 L 1 0 L 1 1 Z").end().id("one-child").fill(doc::rgb(0, 1, 0)).select()
      .path("M 0 0 H 30 V 30 H 0 Z M 10 10 H 20 V 20 H 10 Z").evenOdd().guide()
      .group().id("outer")
          .group().text(5.5, 6.25, "  two  spaces, <tags> & \"quotes\" ").fill(doc::cmyk(0, 0, 0, 1)).end()
          .image({1.1, 2.2, 3.3, 0.7}, "data:image/png;base64,AAAA")
          .group().end()
      .end().select()
      .layer("Hidden", {.visible = false})
      .build();
}

TEST(RoundTrip, EveryFeatureSurvivesWritingAndReading) {
  const doc::Document d = everything();
  // The whole document is written to text in memory; the text is also printed when the comparison
  // fails.
  const std::string text = doc::writeSvgText(d);
  const doc::ReadResult r = doctest::readOk(text);
  EXPECT_TRUE(r.warnings.empty()) << doctest::joinLines(r.warnings);
  EXPECT_TRUE(doctest::sameDocument(*r.document, d)) << text;
  // And writing what was read anew gives the same bytes.
  doc::Document again = *r.document;
  // The freshly built document has no source, so clearing the read copy's source puts both on the
  // same footing before the byte comparison.
  again.source = {};
  EXPECT_EQ(doc::writeSvgText(again), text);
}

TEST(RoundTrip, SavingThroughAFileSetsItsPath) {
  // TempDir already ends in a separator, so the file name is appended directly.
  const std::string path = ::testing::TempDir() + "roundtrip.svg";
  doc::Document d = everything();
  std::string error;
  ASSERT_TRUE(doc::writeSvgFile(d, path, &error)) << error;
  const doc::ReadResult r = doc::readSvgFile(path);
  ASSERT_TRUE(r.ok()) << r.error;
  // The path stored on reading is in Windows form, so the expectation converts the written path
  // the same way.
  EXPECT_EQ(r.document->filePath, doc::toWindowsPath(path));
  // The built document had no file path; it is given the read one so that the document comparison
  // checks every other field.
  d.filePath = r.document->filePath;
  EXPECT_TRUE(doctest::sameDocument(*r.document, d));
  std::remove(path.c_str());

  // The folder does not exist, so the write must fail.
  const std::string nowhere = ::testing::TempDir() + "no/such/folder/x.svg";
  error.clear();
  EXPECT_FALSE(doc::writeSvgFile(d, nowhere, &error));
  // rfind from position 0 checks that the message begins with the path followed by ": cannot be
  // written: ".
  EXPECT_EQ(error.rfind(nowhere + ": cannot be written: ", 0), 0u) << error;
}

// prefix + number, appended (GCC 12 warns wrongly on "x" + std::to_string()).
std::string numbered(const char* prefix, int n, int m = -1) {
  // Example: numbered("p", 2, 7) gives "p2_7"; with m left at -1, numbered("L", 1) gives "L1".
  std::string s = prefix;
  s += std::to_string(n);
  if (m >= 0) {
    s += '_';
    s += std::to_string(m);
  }
  return s;
}

// Full-precision numbers anywhere, any corner flags, every paint kind.
doc::Document randomDocument(std::mt19937_64& rng) {
  std::uniform_real_distribution<double> coord(-2000, 2000), unit(0, 1);
  // pick is used only modulo small counts to make choices; coord gives positions within ±2000 and
  // unit gives values in [0,1).
  std::uniform_int_distribution<int> pick(0, 1 << 20);
  auto paint = [&]() {
    // Seven cases, one per paint kind; the default branch takes remainder 6.
    switch (pick(rng) % 7) {
      case 0: return doc::gray(unit(rng));
      case 1: return doc::cmyk(unit(rng), unit(rng), unit(rng), unit(rng));
      case 2: return doc::rgb(unit(rng), unit(rng), unit(rng));
      case 3: return doc::customCmyk(numbered("Spot ", pick(rng)), {unit(rng), unit(rng), unit(rng), unit(rng)},
                                     unit(rng));
      case 4: return doc::customRgb("Rgb spot", {unit(rng), unit(rng), unit(rng)}, unit(rng));
      case 5: return doc::pattern();
      default: return doc::gradient();
    }
  };
  doc::Builder b;
  b.page(100 + unit(rng) * 1000, 100 + unit(rng) * 1000).rulerOrigin(coord(rng), coord(rng));
  for (int l = 0; l < 3; ++l) {
    b.layer(numbered("L", l), {.visible = pick(rng) % 2 == 0, .locked = pick(rng) % 2 == 0});
    for (int i = 0; i < 20; ++i) {
      // Each path gets from 2 to 7 anchors.
      std::vector<Anchor> anchors(2 + pick(rng) % 6);
      for (Anchor& a : anchors) {
        a.p = {coord(rng), coord(rng)};
        // Two times in three a handle is a random point; otherwise it is retracted onto the
        // anchor, so both forms get written.
        a.in = pick(rng) % 3 ? doc::Point{coord(rng), coord(rng)} : a.p;
        a.out = pick(rng) % 3 ? doc::Point{coord(rng), coord(rng)} : a.p;
        // The corner flag is drawn independently of the handles, so it may disagree with the
        // geometry and must still survive as given.
        a.corner = pick(rng) % 2;
      }
      // The second argument picks open or closed at random.
      b.path(anchors, pick(rng) % 2).width(unit(rng) * 10).stroke(paint());
      if (pick(rng) % 2) b.fill(paint());
      if (pick(rng) % 4 == 0) b.select();
      if (pick(rng) % 4 == 0) b.id(numbered("p", l, i));
      if (pick(rng) % 8 == 0) b.dash({unit(rng), unit(rng) + 0.5}, unit(rng));
    }
  }
  return b.build();
}

TEST(RoundTrip, RandomDocumentsSurvive) {
  // A fixed seed makes every run draw the same documents, and the trace prints it with any
  // failure.
  const unsigned seed = 20240611;
  SCOPED_TRACE("seed " + std::to_string(seed));
  std::mt19937_64 rng(seed);
  // The rounds share one generator, so each round gets a different document.
  for (int round = 0; round < 20; ++round) {
    SCOPED_TRACE("round " + std::to_string(round));
    const doc::Document d = randomDocument(rng);
    const doc::ReadResult r = doctest::readOk(doc::writeSvgText(d));
    // ASSERT stops at the first failing round, so its trace names the round that failed.
    ASSERT_TRUE(r.warnings.empty()) << doctest::joinLines(r.warnings);
    ASSERT_TRUE(doctest::sameDocument(*r.document, d));
  }
}

}  // namespace

namespace {

// Files whose model, written anew, once read back as another: scaling that
// leaves a dash pattern of zero lengths, and a viewport of no size.
TEST(RoundTrip, WhatScalingFlattensWritesAsItReads) {
  // In the first row, scale(0 1) collapses x, which the reader turns into a dash of zero lengths;
  // the second row's nested svg has no width, so nothing inside it is kept.
  static const struct {
    const char* name;
    const char* body;
    std::size_t paths;
  } kRows[] = {
      {"a dash scaled to nothing", R"~(<g transform="scale(0 1)"><path d="M0 0 L1 1" stroke-dasharray="1 2"/></g>)~", 1},
      {"a nested <svg> of no width",
       R"(<svg width="0" height="10" viewBox="0 0 10 10"><path d="M0 0 L1 1" stroke-dasharray="1 2"/></svg>)", 0},
  };
  for (const auto& row : kRows) {
    SCOPED_TRACE(row.name);
    doc::ReadResult r = doctest::readOk(doctest::svgInLayer(row.body));
    EXPECT_TRUE(r.warnings.empty()) << doctest::joinLines(r.warnings);
    doc::Document d = std::move(*r.document);
    std::size_t paths = 0;
    // A top-level path counts once and any other art counts its children; in the first row, the
    // scaled group holding one path gives 1.
    for (const doc::Art& a : d.layers.front().art) paths += a.kind == doc::ArtKind::Path ? 1 : a.children.size();
    EXPECT_EQ(paths, row.paths);
    // The model from the first read, not the original file, is what the rewritten text must
    // reproduce.
    d.source = {};
    EXPECT_TRUE(doctest::sameDocument(*doctest::readOk(doc::writeSvgText(d)).document, d));
  }
}

// Files whose model, written anew, once read back otherwise: a page too large
// to write in points, and the current one of two layers with one title.
TEST(RoundTrip, WrittenAnewReadsBackTheSameWithoutAWarning) {
  // The width is in points after the first read. A current value of -1 skips the layer check for
  // that row.
  static const struct {
    const char* name;
    std::string file;
    std::size_t warnings;  // on the first read
    double width;          // of the page, points
    int current;
  } kRows[] = {
      {"a page wider than any number in a file", R"(<svg width="941100703mm"/>)", 1, 612, -1},
      {"one side from a viewBox of extreme proportions",
       R"(<svg xmlns="http://www.w3.org/2000/svg" height="1000000000" viewBox="0 0 1000 0.5"/>)", 1, 750, 0},
      {"the lower of two layers of one title is current",
       doctest::svgPt(R"(<sodipodi:namedview inkscape:current-layer="first"/>)"
                      R"(<g inkscape:groupmode="layer" inkscape:label="CutContour" id="first">)"
                      R"(<path id="layer1" d="M0 0 H1"/></g>)"
                      R"(<g inkscape:groupmode="layer" inkscape:label="CutContour"/>)"),
       0, 100, 1},
  };
  for (const auto& row : kRows) {
    SCOPED_TRACE(row.name);
    // The first read must give the stated number of warnings and the page width listed in the row.
    doc::ReadResult r = doctest::readOk(row.file);
    EXPECT_EQ(r.warnings.size(), row.warnings) << doctest::joinLines(r.warnings);
    doc::Document d = std::move(*r.document);
    EXPECT_DOUBLE_EQ(d.width, row.width);
    if (row.current >= 0) EXPECT_EQ(d.currentLayer, row.current);
    d.source = {};
    const doc::ReadResult back = doctest::readOk(doc::writeSvgText(d));
    // Written from the model, the file must read back with no warning at all, even though the
    // original file gave one.
    EXPECT_TRUE(back.warnings.empty()) << doctest::joinLines(back.warnings);
    EXPECT_TRUE(doctest::sameDocument(*back.document, d));
  }
}

}  // namespace
