// The basic shape elements read into anchors at hand-computed places (page
// 100 pt square, y up, so page y = 100 - SVG y), and the builder drawing the
// same shapes the same way.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

#include "doc_test_support.h"
#include "hostapp/document/builder.h"
#include "hostapp/document/shapes.h"

namespace {

using doc::Anchor;
using doc::Art;
using doc::Point;
using doctest::readOk;
using doctest::svgInLayer;

// Keeps only the anchor positions, in order, for comparison with the row's expected list.
std::vector<Point> points(const Art& a) {
  std::vector<Point> p;
  for (const Anchor& x : a.anchors) p.push_back(x.p);
  return p;
}

TEST(Shapes, StraightShapesLandOnExactCorners) {
  // Worked row: the rect with y = 20 and height 40 spans SVG y 20 to 60, which is page y 80 down
  // to 40; from the top-left it runs (10,80), (40,80), (40,40), (10,40). A polygon whose last
  // point repeats its first drops the repeat, leaving three anchors.
  static const struct {
    const char* name;
    const char* element;
    std::vector<Point> anchors;
    bool closed;
  } kRows[] = {
      {"rect runs clockwise from the top-left", R"(<rect x="10" y="20" width="30" height="40"/>)",
       {{10, 80}, {40, 80}, {40, 40}, {10, 40}}, true},
      {"line", R"(<line x1="1" y1="2" x2="3" y2="4"/>)", {{1, 98}, {3, 96}}, false},
      {"polyline", R"(<polyline points="0,0 10,0 10,10"/>)", {{0, 100}, {10, 100}, {10, 90}}, false},
      {"polygon", R"(<polygon points="0 0 10 0 10 10"/>)", {{0, 100}, {10, 100}, {10, 90}}, true},
      {"polygon repeating its start", R"(<polygon points="0 0 10 0 10 10 0 0"/>)",
       {{0, 100}, {10, 100}, {10, 90}}, true},
  };
  for (const auto& row : kRows) {
    SCOPED_TRACE(row.name);
    const doc::ReadResult r = readOk(svgInLayer(row.element));
    ASSERT_EQ(doctest::topArt(r).size(), 1u);
    const Art& a = doctest::topArt(r).front();
    EXPECT_EQ(a.kind, doc::ArtKind::Path);
    // Positions are compared exactly, so the y flip must give the very same doubles.
    EXPECT_EQ(points(a), row.anchors);
    EXPECT_EQ(a.closed, row.closed);
    for (const Anchor& x : a.anchors) {
      EXPECT_EQ(x.in, x.p);  // straight segments: handles retracted
      EXPECT_EQ(x.out, x.p);
      EXPECT_TRUE(x.corner);
    }
    EXPECT_TRUE(r.warnings.empty()) << doctest::joinLines(r.warnings);
  }
}

TEST(Shapes, EllipseHasFourSmoothAnchorsWithQuarterHandles) {
  const doc::ReadResult r = readOk(svgInLayer(R"(<ellipse cx="50" cy="40" rx="20" ry="10"/>)"));
  const Art& a = doctest::topArt(r).front();
  ASSERT_EQ(a.anchors.size(), 4u);
  EXPECT_TRUE(a.closed);
  // Page centre (50, 60); first the rightmost point, then down the page.
  const double kx = doc::kKappa * 20, ky = doc::kKappa * 10;
  // The anchors run right, bottom, left, top, clockwise on the page. Each out handle points the
  // way of travel: from (70,60) the out handle goes down, toward (50,50).
  const Anchor want[4] = {{{70, 60}, {70, 60 + ky}, {70, 60 - ky}, false},
                          {{50, 50}, {50 + kx, 50}, {50 - kx, 50}, false},
                          {{30, 60}, {30, 60 - ky}, {30, 60 + ky}, false},
                          {{50, 70}, {50 - kx, 70}, {50 + kx, 70}, false}};
  for (int i = 0; i < 4; ++i) {
    SCOPED_TRACE(i);
    // Anchor points are exact; handles are compared within 1e-12, since they come from multiplying
    // by kKappa.
    EXPECT_EQ(a.anchors[i].p, want[i].p);
    EXPECT_NEAR(a.anchors[i].in.x, want[i].in.x, 1e-12);
    EXPECT_NEAR(a.anchors[i].in.y, want[i].in.y, 1e-12);
    EXPECT_NEAR(a.anchors[i].out.x, want[i].out.x, 1e-12);
    EXPECT_NEAR(a.anchors[i].out.y, want[i].out.y, 1e-12);
    EXPECT_FALSE(a.anchors[i].corner);
  }
}

TEST(Shapes, RoundedRectRadiiFollowSvgRules) {
  // A 40 x 20 rectangle at the page's top-left: the top edge starts rx in
  // from the left, the right edge ry down from the top.
  static const struct {
    // Worked rows: with rx = 5 and ry = 3, the top edge starts at (5,100) and the right edge at
    // (40, 100 - 3) = (40,97), anchor 2 after the two top-edge anchors. Radii of 30 clamp to 20
    // and 10, giving (20,100), (40,90) and only four anchors. A zero radius gives the plain four
    // corners.
    const char* name;
    const char* element;
    std::size_t anchors;
    Point first;         // where the top edge starts
    std::size_t right;   // index of the anchor where the right edge starts
    Point rightStart;
  } kRows[] = {
      {"both radii", R"(<rect width="40" height="20" rx="5" ry="3"/>)", 8, {5, 100}, 2, {40, 97}},
      {"rx alone sets ry", R"(<rect width="40" height="20" rx="4"/>)", 8, {4, 100}, 2, {40, 96}},
      {"ry alone sets rx", R"(<rect width="40" height="20" ry="4"/>)", 8, {4, 100}, 2, {40, 96}},
      {"auto takes the other", R"(<rect width="40" height="20" rx="auto" ry="4"/>)", 8, {4, 100}, 2, {40, 96}},
      // Clamped to half the sides, the straight edges vanish: four anchors.
      {"radii clamp to half the sides", R"(<rect width="40" height="20" rx="30" ry="30"/>)", 4, {20, 100}, 1,
       {40, 90}},
      {"zero radius is square", R"(<rect width="40" height="20" rx="0"/>)", 4, {0, 100}, 1, {40, 100}},
  };
  for (const auto& row : kRows) {
    SCOPED_TRACE(row.name);
    const doc::ReadResult r = readOk(svgInLayer(row.element));
    const Art& a = doctest::topArt(r).front();
    ASSERT_EQ(a.anchors.size(), row.anchors);
    EXPECT_EQ(a.anchors[0].p, row.first);
    EXPECT_EQ(a.anchors[row.right].p, row.rightStart);
    EXPECT_TRUE(a.closed);
  }
}

TEST(Shapes, ZeroSizedShapesDrawNothingAndNegativeOnesWarn) {
  // Zero sizes and a single point draw nothing and give no warning. Negative sizes warn. Three
  // numbers make one whole point and a leftover; that gives a warning and no shape.
  static const struct {
    const char* name;
    const char* element;
    std::size_t warnings;
  } kRows[] = {
      {"zero width rect", R"(<rect width="0" height="10"/>)", 0},
      {"zero radius circle", R"(<circle r="0"/>)", 0},
      {"one-point polyline", R"(<polyline points="5 5"/>)", 0},
      {"negative height", R"(<rect width="10" height="-1"/>)", 1},
      {"negative radius", R"(<circle r="-3"/>)", 1},
      {"odd point list of one whole point", R"(<polygon points="0 0 10"/>)", 1},
  };
  for (const auto& row : kRows) {
    SCOPED_TRACE(row.name);
    const doc::ReadResult r = readOk(svgInLayer(row.element));
    EXPECT_TRUE(doctest::topArt(r).empty());
    EXPECT_EQ(r.warnings.size(), row.warnings) << doctest::joinLines(r.warnings);
  }
}

// The builder's shapes against the reader's for the same shape on the page.
TEST(Shapes, BuilderDrawsShapesAsTheReaderDoes) {
  static const struct {
    // The builder takes page coordinates with y up: the rect's SVG top of 20 and height of 40 put
    // its lower edge at page y 40, which is the y given to b.rect. Centres and points are flipped
    // the same way, 100 - SVG y.
    const char* name;
    const char* element;
    void (*draw)(doc::Builder&);
  } kRows[] = {
      {"rect", R"(<rect x="10" y="20" width="30" height="40"/>)", [](doc::Builder& b) { b.rect(10, 40, 30, 40); }},
      {"rounded rect", R"(<rect x="10" y="20" width="30" height="40" rx="5" ry="7"/>)",
       [](doc::Builder& b) { b.roundedRect(10, 40, 30, 40, 5, 7); }},
      {"ellipse", R"(<ellipse cx="50" cy="40" rx="20" ry="10"/>)", [](doc::Builder& b) { b.ellipse(50, 60, 20, 10); }},
      {"circle", R"(<circle cx="50" cy="40" r="20"/>)", [](doc::Builder& b) { b.circle(50, 60, 20); }},
      {"line", R"(<line x1="1" y1="2" x2="3" y2="4"/>)", [](doc::Builder& b) { b.line(1, 98, 3, 96); }},
      {"polygon", R"(<polygon points="0 0 10 0 10 10"/>)",
       [](doc::Builder& b) { b.polygon({{0, 100}, {10, 100}, {10, 90}}); }},
      {"path data", R"(<path d="M 0 0 C 10 0 10 10 20 10"/>)",
       [](doc::Builder& b) { b.path("M 0 100 C 10 100 10 90 20 90"); }},
  };
  for (const auto& row : kRows) {
    SCOPED_TRACE(row.name);
    // Inserts an explicit no-fill black stroke just before the closing "/>", which is at strlen -
    // 2. The style comparison below then requires the builder's own default style to equal it.
    const doc::ReadResult r = readOk(svgInLayer(std::string(row.element).insert(std::strlen(row.element) - 2,
                                                                           R"( fill="none" stroke="#000000")")));
    doc::Builder b;
    b.page(100, 100);
    row.draw(b);
    const doc::Document built = b.build();
    const Art& read = doctest::topArt(r).front();
    const Art& made = built.layers.front().art.front();
    EXPECT_EQ(made.style, read.style);
    EXPECT_EQ(made.closed, read.closed);
    ASSERT_EQ(made.anchors.size(), read.anchors.size());
    for (std::size_t i = 0; i < made.anchors.size(); ++i) {
      SCOPED_TRACE(i);
      // The point and both handles of each anchor are compared within 1e-12, since the builder and
      // the reader may compute them by different arithmetic.
      for (auto [m, g] : {std::pair{made.anchors[i].p, read.anchors[i].p}, {made.anchors[i].in, read.anchors[i].in},
                          {made.anchors[i].out, read.anchors[i].out}}) {
        EXPECT_NEAR(m.x, g.x, 1e-12);
        EXPECT_NEAR(m.y, g.y, 1e-12);
      }
      // The corner flags must match exactly.
      EXPECT_EQ(made.anchors[i].corner, read.anchors[i].corner);
    }
  }
}

}  // namespace
