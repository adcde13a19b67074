// The project's own attributes: exact paints (custom colours with their
// definition and tint, four-colour, gray, exact three-colour), guides, and
// the document settings on the root; malformed ones warn and are ignored.
#include <gtest/gtest.h>

#include "doc_test_support.h"

namespace {

using doc::Paint;

TEST(ProjectAttributes, PaintsOverrideTheSvgColour) {
  // Each row's attributes go into one path element inside a layer. No row sets a fill, so the fill
  // stays on with the default black, rgb(0,0,0). Where a plain SVG colour such as stroke="#ff00ff"
  // also appears, the project paint must replace it. A custom paint with no kind reads its four
  // values as cmyk, and a custom paint beats a cmyk one on the same stroke.
  const struct {
    const char* name;
    std::string attributes;
    bool strokeOn;
    Paint stroke;
    Paint fill;
  } kRows[] = {
      {"custom four-colour with tint",
       R"(stroke="#ff00ff" orvanta:stroke-custom="CutContour" orvanta:stroke-custom-kind="cmyk" )"
       R"(orvanta:stroke-custom-values="0 1 0 0" orvanta:stroke-tint="0.5")",
       true, doc::customCmyk("CutContour", {0, 1, 0, 0}, 0.5), doc::rgb(0, 0, 0)},
      {"custom three-colour, no tint",
       R"(orvanta:stroke-custom="Thru-cut" orvanta:stroke-custom-kind="rgb" orvanta:stroke-custom-values="1 0 0.25")",
       true, doc::customRgb("Thru-cut", {1, 0, 0.25}), doc::rgb(0, 0, 0)},
      {"custom kind defaults to cmyk",
       R"(orvanta:stroke-custom="Spot" orvanta:stroke-custom-values="0.1 0.2 0.3 0.4")", true,
       doc::customCmyk("Spot", {0.1, 0.2, 0.3, 0.4}), doc::rgb(0, 0, 0)},
      {"four-colour stroke and fill", R"(stroke="red" orvanta:stroke-cmyk="0 1 1 0" orvanta:fill-cmyk="0 0 0 1")",
       true, doc::cmyk(0, 1, 1, 0), doc::cmyk(0, 0, 0, 1)},
      {"gray", R"(orvanta:stroke-gray="0.25" orvanta:fill-gray="1")", true, doc::gray(0.25), doc::gray(1)},
      {"exact three-colour", R"(stroke="#1a1a1a" orvanta:stroke-rgb="0.1 0.1 0.1")", true, doc::rgb(0.1, 0.1, 0.1),
       doc::rgb(0, 0, 0)},
      {"pattern and gradient kinds", R"(orvanta:stroke-paint="pattern" orvanta:fill-paint="gradient")", true,
       doc::pattern(), doc::gradient()},
      {"custom wins over cmyk", R"(orvanta:stroke-cmyk="0 0 0 1" orvanta:stroke-custom="S" )"
                                R"(orvanta:stroke-custom-values="0 0 1 0")",
       true, doc::customCmyk("S", {0, 0, 1, 0}), doc::rgb(0, 0, 0)},
  };
  for (const auto& row : kRows) {
    SCOPED_TRACE(row.name);
    const doc::ReadResult r = doctest::readOk(doctest::svgInLayer("<path d=\"M0 0 L1 1\" " + row.attributes + "/>"));
    // Well-formed project attributes must not produce any warning.
    EXPECT_TRUE(r.warnings.empty()) << doctest::joinLines(r.warnings);
    const doc::PathStyle& s = doctest::topArt(r).front().style;
    // The stroke must be on in every row, as each row sets a stroke paint of some kind.
    EXPECT_EQ(s.stroke, row.strokeOn);
    EXPECT_EQ(s.strokePaint, row.stroke);
    EXPECT_TRUE(s.fill);
    EXPECT_EQ(s.fillPaint, row.fill);
  }
}

TEST(ProjectAttributes, PaintsInheritDownGroupsUntilAChildSetsItsOwn) {
  // The group sets a custom stroke and fill="none". The first child has no stroke of its own and
  // inherits the custom paint. The second child's plain blue stroke replaces the inherited paint
  // outright, leaving rgb(0,0,1).
  const doc::ReadResult r = doctest::readOk(doctest::svgInLayer(
      R"(<g orvanta:stroke-custom="CutContour" orvanta:stroke-custom-values="0 1 0 0" fill="none">)"
      R"(<path id="inherits" d="M0 0 L1 1"/><path id="own" d="M0 0 L1 1" stroke="blue"/></g>)"));
  const doc::Art& g = doctest::topArt(r).front();
  EXPECT_EQ(doc::nth(g.children, 0).style->strokePaint, doc::customCmyk("CutContour", {0, 1, 0, 0}));
  EXPECT_EQ(doc::nth(g.children, 1).style->strokePaint, doc::rgb(0, 0, 1));
}

TEST(ProjectAttributes, MalformedValuesWarnAndLeaveTheSvgPaint) {
  // Each row has exactly one bad project attribute, for example a cmyk component of 2, a tint of 7
  // or an unknown paint kind. Each must give one warning, keep the path, and leave the element's
  // own red stroke as rgb(1,0,0).
  static const struct {
    const char* name;
    const char* attributes;
  } kRows[] = {
      {"cmyk with three numbers", R"(orvanta:stroke-cmyk="0 1 0")"},
      {"cmyk out of range", R"(orvanta:stroke-cmyk="0 2 0 0")"},
      {"gray not a number", R"(orvanta:stroke-gray="dark")"},
      {"custom values missing", R"(orvanta:stroke-custom="X")"},
      {"custom kind unknown", R"(orvanta:stroke-custom="X" orvanta:stroke-custom-kind="lab" )"
                              R"(orvanta:stroke-custom-values="0 0 0")"},
      {"tint out of range", R"(orvanta:stroke-custom="X" orvanta:stroke-custom-values="0 0 0 1" orvanta:stroke-tint="7")"},
      {"paint kind unknown", R"(orvanta:stroke-paint="plaid")"},
  };
  for (const auto& row : kRows) {
    SCOPED_TRACE(row.name);
    const doc::ReadResult r =
        doctest::readOk(doctest::svgInLayer(std::string(R"(<path d="M0 0 L1 1" stroke="red" )") + row.attributes + "/>"));
    EXPECT_EQ(r.warnings.size(), 1u) << doctest::joinLines(r.warnings);
    ASSERT_EQ(doctest::topArt(r).size(), 1u);
    EXPECT_EQ(doctest::topArt(r).front().style->strokePaint, doc::rgb(1, 0, 0));
  }
}

TEST(ProjectAttributes, GuidesAndDocumentSettings) {
  // The second path has two subpaths, so it is read as art with children, and the guide flag must
  // reach each child. The second argument of svgInLayer carries the document settings placed on
  // the root element.
  const doc::ReadResult r = doctest::readOk(doctest::svgInLayer(
      R"(<path id="g" d="M0 0 L1 1" orvanta:guide="1"/><path id="cp" d="M0 0 L1 1 M2 2 L3 3" orvanta:guide="1"/>)"
      R"(<path id="n" d="M0 0 L1 1"/>)",
      R"(orvanta:color-model="cmyk" orvanta:ruler-origin="12.5 -3")"));
  const std::list<doc::Art>& art = doctest::topArt(r);
  EXPECT_TRUE(doc::nth(art, 0).guide);
  for (const doc::Art& c : doc::nth(art, 1).children) EXPECT_TRUE(c.guide);
  EXPECT_FALSE(doc::nth(art, 2).guide);
  EXPECT_EQ(r.document->colorModel, doc::ColorModel::CMYK);
  EXPECT_EQ(r.document->rulerOrigin, (doc::Point{12.5, -3}));
}

TEST(ProjectAttributes, AnotherPrefixForTheSameNamespaceWorks) {
  // The prefix here is o, not the usual one, but it is bound to the same namespace, so attributes
  // must be recognised by their namespace rather than by their prefix.
  const doc::ReadResult r = doctest::readOk(
      R"(<svg xmlns="http://www.w3.org/2000/svg" xmlns:o="https://orvanta.example/ns" o:color-model="cmyk">)"
      R"(<path d="M0 0 L1 1" o:selected="1" o:stroke-cmyk="1 0 0 0"/></svg>)");
  EXPECT_EQ(r.document->colorModel, doc::ColorModel::CMYK);
  const doc::Art& a = doctest::topArt(r).front();
  EXPECT_TRUE(a.selected);
  EXPECT_EQ(a.style->strokePaint, doc::cmyk(1, 0, 0, 0));
}

TEST(ProjectAttributes, MalformedSettingsWarnAndKeepDefaults) {
  // Two bad settings, an unknown colour model and a ruler origin with three numbers, give one
  // warning each. The defaults, RGB and (0,0), stay in place.
  const doc::ReadResult r =
      doctest::readOk(doctest::svgInLayer("", R"(orvanta:color-model="hsv" orvanta:ruler-origin="1 2 3")"));
  EXPECT_EQ(r.warnings.size(), 2u) << doctest::joinLines(r.warnings);
  EXPECT_EQ(r.document->colorModel, doc::ColorModel::RGB);
  EXPECT_EQ(r.document->rulerOrigin, (doc::Point{0, 0}));
}

}  // namespace
