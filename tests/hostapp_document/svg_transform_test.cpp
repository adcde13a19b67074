// Transform lists: each function, lists, separators, malformed lists; and
// transforms nested through groups, with stroke widths scaling along.
#include <gtest/gtest.h>

#include <cmath>

#include "doc_test_support.h"
#include "hostapp/document/svg_transform.h"

namespace {

using doc::Point;

// Each row parses one transform and applies it to a point. Rows with a tolerance hold angles whose
// sine or cosine is not exact; multiples of 90 degrees must come out exact.
TEST(Transform, EachFunctionMovesAPointAsSvgSays) {
  static const struct {
    const char* name;
    const char* transform;
    Point in, out;
    double tolerance;  // 0 = exact
  } kRows[] = {
      {"empty is the identity", "", {1, 2}, {1, 2}, 0},
      {"translate x only", "translate(10)", {1, 2}, {11, 2}, 0},
      {"translate", "translate(10, 20)", {1, 2}, {11, 22}, 0},
      {"scale uniform", "scale(2)", {1, 2}, {2, 4}, 0},
      {"scale x y", "scale(2 3)", {1, 2}, {2, 6}, 0},
      {"rotate 90 is exact", "rotate(90)", {1, 2}, {-2, 1}, 0},
      {"rotate -270 is rotate 90", "rotate(-270)", {1, 2}, {-2, 1}, 0},
      {"rotate 180 about a centre", "rotate(180 10 10)", {11, 10}, {9, 10}, 0},
      {"rotate 30", "rotate(30)", {1, 0}, {std::sqrt(3.0) / 2, 0.5}, 1e-15},
      {"skewX 45", "skewX(45)", {1, 2}, {3, 2}, 1e-15},
      {"skewY 45", "skewY(45)", {1, 2}, {1, 3}, 1e-15},
      {"matrix", "matrix(1 2 3 4 5 6)", {1, 1}, {9, 12}, 0},
      {"list applies right to left", "translate(10,0) scale(2)", {1, 1}, {12, 2}, 0},
      {"comma between functions", "translate(10,0),rotate(90)", {1, 0}, {10, 1}, 0},
      {"white space everywhere", "  scale( 2 , 3 )\n translate( 1 ) ", {0, 0}, {2, 0}, 0},
      {"packed numbers", "matrix(1,0,0,1,-.5.5)", {0, 0}, {-0.5, 0.5}, 0},
  };
  for (const auto& row : kRows) {
    SCOPED_TRACE(row.name);
    // m starts filled with 9s, so a parse that left it unwritten would fail even the empty-list
    // row, which must set the identity.
    doc::Affine m{9, 9, 9, 9, 9, 9};
    ASSERT_TRUE(doc::parseTransform(row.transform, &m));
    // For the matrix row, x = 1·1 + 3·1 + 5 = 9 and y = 2·1 + 4·1 + 6 = 12. In a list the
    // rightmost function acts first: scale(2) takes (1, 1) to (2, 2) before translate gives (12,
    // 2).
    const Point got = m.apply(row.in);
    if (row.tolerance == 0) {
      EXPECT_EQ(got, row.out);
    } else {
      EXPECT_NEAR(got.x, row.out.x, row.tolerance);
      EXPECT_NEAR(got.y, row.out.y, row.tolerance);
    }
  }
}

// A refused list leaves the output exactly as it was, with no partial result from functions read
// before the fault. Wrong argument counts, unknown names, a missing parenthesis or opening
// parenthesis, skewX(90), scale(1e99) and trailing junk are all refused.
TEST(Transform, MalformedListsAreRefusedWhole) {
  for (const char* bad : {"scale()", "rotate(1 2)", "foo(1)", "translate(1", "translate 1", "skewX(90)",
                          "scale(1e99)", "matrix(1 2 3 4 5)", "matrix(1 2 3 4 5 6 7)", "scale(2) junk"}) {
    SCOPED_TRACE(bad);
    doc::Affine m{9, 9, 9, 9, 9, 9};
    EXPECT_FALSE(doc::parseTransform(bad, &m));
    EXPECT_EQ(m, (doc::Affine{9, 9, 9, 9, 9, 9}));
  }
}

TEST(Transform, NestedTransformsComposeAndScaleStrokes) {
  // Page y = 100 - SVG y. The group doubles, the path moves 5 right inside it.
  const doc::ReadResult r = doctest::readOk(doctest::svgInLayer(
      R"~(<g transform="scale(2)"><path transform="translate(5,0)" d="M 0 10 L 10 10" stroke="black" stroke-width="3" )~"
      R"(stroke-dasharray="1 2" stroke-dashoffset="1"/></g>)"
      R"~(<g transform="scale(4 1)"><path d="M 0 0 L 1 0" stroke="black" stroke-width="1"/></g>)~"));
  const std::list<doc::Art>& top = doctest::topArt(r);
  ASSERT_EQ(top.size(), 2u);
  // translate(5,0) and then scale(2) take (0, 10) to (5, 10) and then (10, 20), which is page y
  // 80. The width 3, dash 1 2 and offset 1 all double with it.
  const doc::Art& scaled = top.front().children.front();
  EXPECT_EQ(scaled.anchors[0].p, (Point{10, 80}));
  EXPECT_EQ(scaled.anchors[1].p, (Point{30, 80}));
  EXPECT_EQ(scaled.style->strokeWidth, 6);
  EXPECT_EQ(scaled.style->dash, (std::vector<double>{2, 4}));
  EXPECT_EQ(scaled.style->dashOffset, 2);
  // Non-uniform: the width takes the square root of the area scale.
  EXPECT_EQ(top.back().children.front().style->strokeWidth, 2);
}

TEST(Transform, RotatedRectangleKeepsExactCorners) {
  // The corner (10, 20) turns about (50, 50) to (80, 10) and lands at page (80, 90), the first
  // expected anchor.
  const doc::ReadResult r = doctest::readOk(
      doctest::svgInLayer(R"~(<rect transform="rotate(90 50 50)" x="10" y="20" width="30" height="40"/>)~"));
  const doc::Art& a = doctest::topArt(r).front();
  // (x, y) -> (100 - y, x) in SVG, then page y = 100 - SVG y.
  const std::vector<Point> want = {{80, 90}, {80, 60}, {40, 60}, {40, 90}};
  ASSERT_EQ(a.anchors.size(), 4u);
  for (std::size_t i = 0; i < 4; ++i) EXPECT_EQ(a.anchors[i].p, want[i]) << i;
}

}  // namespace
