// SVG path data: every command against hand-computed anchors, the syntax
// variants against their plain absolute equivalents, arcs against the true
// ellipse, and broken data.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "doc_test_support.h"
#include "hostapp/document/svg_path_data.h"

namespace {

using doc::Anchor;
using doc::Point;
using doc::Subpath;

// A corner with retracted handles, or an anchor with given handles.
Anchor A(double x, double y) { return {{x, y}, {x, y}, {x, y}, true}; }
// The corner flag is always set true here, but expectSubpaths never compares corner flags, so only
// the point and the two handles matter in the expectations.
Anchor A(double x, double y, double ix, double iy, double ox, double oy) { return {{x, y}, {ix, iy}, {ox, oy}, true}; }

// Appends whatever parsePathData produced even when it fails; the failure is recorded through
// EXPECT_TRUE with the data and its error message, so the calling test goes on and reports its own
// mismatches. The tolerance only matters for arcs.
std::vector<Subpath> parse(std::string_view d, double tolerance = 0.01) {
  std::vector<Subpath> out;
  std::string error;
  EXPECT_TRUE(doc::parsePathData(d, tolerance, &out, &error)) << d << ": " << error;
  return out;
}

// One expected subpath: its anchors in order and whether it is closed.
struct Expected {
  std::vector<Anchor> anchors;
  bool closed;
};

// The subpath count is asserted first, because the loop indexes want by got's positions. Points
// and handles are then compared exactly with no tolerance, so every expected value must come out
// of the parser as the very same double. The trace labels name the subpath and anchor that differ.
void expectSubpaths(const std::vector<Subpath>& got, const std::vector<Expected>& want) {
  ASSERT_EQ(got.size(), want.size());
  for (std::size_t i = 0; i < got.size(); ++i) {
    SCOPED_TRACE("subpath " + std::to_string(i));
    EXPECT_EQ(got[i].closed, want[i].closed);
    ASSERT_EQ(got[i].anchors.size(), want[i].anchors.size());
    for (std::size_t k = 0; k < want[i].anchors.size(); ++k) {
      SCOPED_TRACE("anchor " + std::to_string(k));
      EXPECT_EQ(got[i].anchors[k].p, want[i].anchors[k].p);
      EXPECT_EQ(got[i].anchors[k].in, want[i].anchors[k].in);
      EXPECT_EQ(got[i].anchors[k].out, want[i].anchors[k].out);
    }
  }
}

TEST(PathData, EachCommandGivesTheHandComputedAnchors) {
  // Worked rows: in the smooth cubic, C leaves (6,0) with in handle (6,3), and S reflects it
  // through (6,0) to (6,-3) as that anchor's out handle. In the closed row, the second C ends on
  // the start (0,0), so Z folds it into the first anchor, whose in handle becomes (0,-3). A lone M
  // followed by another M gives a one-anchor subpath, which is dropped.
  static const struct {
    const char* name;
    const char* d;
    std::vector<Expected> want;
  } kRows[] = {
      {"line", "M 10 20 L 30 40", {{{A(10, 20), A(30, 40)}, false}}},
      {"H V Z", "M 0 0 H 10 V 5 Z", {{{A(0, 0), A(10, 0), A(10, 5)}, true}}},
      {"cubic", "M 0 0 C 1 2 3 4 5 6", {{{A(0, 0, 0, 0, 1, 2), A(5, 6, 3, 4, 5, 6)}, false}}},
      {"smooth cubic reflects the last handle", "M 0 0 C 0 3 6 3 6 0 S 12 -3 12 0",
       {{{A(0, 0, 0, 0, 0, 3), A(6, 0, 6, 3, 6, -3), A(12, 0, 12, -3, 12, 0)}, false}}},
      {"smooth cubic after a line starts at the point", "M 0 0 L 3 0 S 6 3 9 0",
       {{{A(0, 0), A(3, 0), A(9, 0, 6, 3, 9, 0)}, false}}},
      // Handles 2/3 of the way to the control point (3,6): (2,4) and (4,4).
      {"quadratic raised to a cubic", "M 0 0 Q 3 6 6 0", {{{A(0, 0, 0, 0, 2, 4), A(6, 0, 4, 4, 6, 0)}, false}}},
      // T's control point is (6,0)*2 - (3,6) = (9,-6): handles (8,-4) and (10,-4).
      {"smooth quadratic reflects the control point", "M 0 0 Q 3 6 6 0 T 12 0",
       {{{A(0, 0, 0, 0, 2, 4), A(6, 0, 4, 4, 8, -4), A(12, 0, 10, -4, 12, 0)}, false}}},
      {"smooth quadratic after a line is a line", "M 0 0 T 6 0", {{{A(0, 0), A(6, 0, 2, 0, 6, 0)}, false}}},
      {"closing onto the start keeps one anchor there", "M 0 0 C 0 3 3 3 3 0 C 3 -3 0 -3 0 0 Z",
       {{{A(0, 0, 0, -3, 0, 3), A(3, 0, 3, 3, 3, -3)}, true}}},
      {"two subpaths", "M 0 0 L 1 0 M 5 5 L 6 5", {{{A(0, 0), A(1, 0)}, false}, {{A(5, 5), A(6, 5)}, false}}},
      {"drawing after Z starts at the closed start", "M 0 0 L 10 0 L 10 10 Z L 0 10",
       {{{A(0, 0), A(10, 0), A(10, 10)}, true}, {{A(0, 0), A(0, 10)}, false}}},
      {"a lone move draws nothing", "M 5 5 M 0 0 L 1 1", {{{A(0, 0), A(1, 1)}, false}}},
      {"empty", "", {}},
      {"white space only", " \n\t", {}},
  };
  // Each row is parsed with the default tolerance; no row has an arc, so the tolerance plays no
  // part.
  for (const auto& row : kRows) {
    SCOPED_TRACE(row.name);
    expectSubpaths(parse(row.d), row.want);
  }
}

TEST(PathData, SyntaxVariantsReadAsTheirAbsoluteForms) {
  // Worked rows: in "-.5.5" a second dot starts a new number, and in "1e1-1e-1" a minus that does
  // not follow the e starts the next one. In "105 5" the two arc flags are single characters 1 and
  // 0, so the numbers 5 and 5 follow them. After z the current point returns to (10,10), so l 0 5
  // lands on (10,15).
  static const struct {
    const char* name;
    const char* d;
    const char* same;
  } kRows[] = {
      {"relative lines and z", "m 10 10 l 5 0 l 0 5 z", "M 10 10 L 15 10 L 15 15 Z"},
      {"implicit lines after M", "M 0 0 10 0 10 10", "M 0 0 L 10 0 L 10 10"},
      {"implicit relative lines after m", "m 1 1 2 0 0 2", "M 1 1 L 3 1 L 3 3"},
      {"first m is absolute", "m 4 4 l 1 1", "M 4 4 L 5 5"},
      {"packed numbers", "M-.5.5L1e1-1e-1", "M -0.5 0.5 L 10 -0.1"},
      {"exponent with sign and capital", "M 1E+1 2e-0 L +3 4", "M 10 2 L 3 4"},
      {"commas", "M1,2,3,4", "M 1 2 L 3 4"},
      {"relative curves", "M 10 10 c 1 2 3 4 5 6 s 1 1 2 2", "M 10 10 C 11 12 13 14 15 16 S 16 17 17 18"},
      {"relative quadratics", "M 10 10 q 3 6 6 0 t 6 0", "M 10 10 Q 13 16 16 10 T 22 10"},
      {"h and v, relative and absolute", "M 1 1 h 2 v 3 H 0 V 0", "M 1 1 L 3 1 L 3 4 L 0 4 L 0 0"},
      {"implicit repeats of C", "M 0 0 C 1 1 2 2 3 3 4 4 5 5 6 6", "M 0 0 C 1 1 2 2 3 3 C 4 4 5 5 6 6"},
      {"packed arc flags", "M0 0a5 5 0 105 5", "M 0 0 A 5 5 0 1 0 5 5"},
      {"relative after z counts from the start", "M 10 10 l 5 0 z l 0 5", "M 10 10 L 15 10 Z L 10 15"},
      {"relative arc", "M 10 10 a 5 5 0 0 1 10 0", "M 10 10 A 5 5 0 0 1 20 10"},
  };
  for (const auto& row : kRows) {
    SCOPED_TRACE(row.name);
    // The expectation comes from parsing the plain absolute form, not from constants, so each row
    // checks that the two spellings give equal anchors, down to exact doubles.
    const std::vector<Subpath> same = parse(row.same);
    std::vector<Expected> want;
    // Converts the parsed reference into the shape expectSubpaths compares against.
    for (const Subpath& s : same) want.push_back({s.anchors, s.closed});
    expectSubpaths(parse(row.d), want);
  }
}

// Largest distance of the cubics of an arc from the ellipse (centre c, radii
// rx, ry, rotated by phi): points are taken to the ellipse's unit circle and
// their radial error scaled back by the larger radius, which bounds the
// true distance from above.
double arcDeviation(const std::vector<Anchor>& a, Point c, double rx, double ry, double phiDegrees) {
  // Converts the rotation to radians once, so its cosine and sine can be reused for every sample.
  const double phi = phiDegrees * std::numbers::pi / 180, cp = std::cos(phi), sp = std::sin(phi);
  double worst = 0;
  // Consecutive anchors make one cubic: p0 is the first anchor's point, p1 its out handle, p2 the
  // next anchor's in handle and p3 the next point.
  for (std::size_t i = 0; i + 1 < a.size(); ++i) {
    const Point p0 = a[i].p, p1 = a[i].out, p2 = a[i + 1].in, p3 = a[i + 1].p;
    // Samples 65 evenly spaced parameters from t = 0 to 1, ends included, in Bernstein form. Error
    // that lies between samples is not seen.
    for (int k = 0; k <= 64; ++k) {
      const double t = k / 64.0, u = 1 - t;
      const double x = u * u * u * p0.x + 3 * u * u * t * p1.x + 3 * u * t * t * p2.x + t * t * t * p3.x;
      const double y = u * u * u * p0.y + 3 * u * u * t * p1.y + 3 * u * t * t * p2.y + t * t * t * p3.y;
      const double dx = x - c.x, dy = y - c.y;
      // Rotates the offset by -phi into the ellipse's axes and divides by the radii, so a point
      // exactly on the ellipse has length 1. Example: on a circle of radius 10 about the origin,
      // the point (10.05, 0) gives ux = 1.005, an error of 0.005 * 10 = 0.05.
      const double ux = (cp * dx + sp * dy) / rx, uy = (-sp * dx + cp * dy) / ry;
      worst = std::fmax(worst, std::fabs(std::hypot(ux, uy) - 1) * std::fmax(rx, ry));
    }
  }
  return worst;
}

TEST(PathData, QuarterArcIsTheClassicCubic) {
  // Centre (0,0), radius 10, from angle 0 to 90 degrees: one cubic whose
  // handles are 4/3 tan(22.5 degrees) = 0.5523 of the radius long.
  const std::vector<Subpath> s = parse("M 10 0 A 10 10 0 0 1 0 10", 1e9);
  // With the tolerance far above any possible error, the quarter arc is expected to come out as a
  // single cubic between two anchors.
  ASSERT_EQ(s.size(), 1u);
  ASSERT_EQ(s[0].anchors.size(), 2u);
  // pi/8 is 22.5 degrees, so k is about 5.523. At angle 0 the tangent is vertical, so the start's
  // out handle is (10, k); at 90 degrees it is horizontal, so the end's in handle is (k, 10).
  const double k = 4.0 / 3.0 * std::tan(std::numbers::pi / 8) * 10;
  EXPECT_NEAR(s[0].anchors[0].out.x, 10, 1e-12);
  EXPECT_NEAR(s[0].anchors[0].out.y, k, 1e-12);
  EXPECT_NEAR(s[0].anchors[1].in.x, k, 1e-12);
  EXPECT_NEAR(s[0].anchors[1].in.y, 10, 1e-12);
  // The end point is compared exactly, with no tolerance.
  EXPECT_EQ(s[0].anchors[1].p, (Point{0, 10}));
}

TEST(PathData, ArcsStayWithinTheToleranceOfTheTrueEllipse) {
  // Worked rows: from (10,0) to (0,-10), the large-arc and sweep flags set to 1 go the long way
  // round, 270 degrees, so at least 4 anchors; the short one is 90 degrees, so 2. The rotated row
  // starts at (200 cos 30, 200 sin 30) and ends at its opposite point, a half ellipse. With radius
  // 1 the points 10 apart cannot be joined, so the radius grows to 5 with the centre at (5,0).
  static const struct {
    const char* name;
    const char* d;
    Point centre;
    double rx, ry, phi;
    std::size_t minAnchors;  // a cheap check that the right one of the four arcs was drawn
  } kRows[] = {
      {"small circle, large arc", "M 10 0 A 10 10 0 1 1 0 -10", {0, 0}, 10, 10, 0, 4},
      {"small circle, short arc", "M 10 0 A 10 10 0 0 0 0 -10", {0, 0}, 10, 10, 0, 2},
      {"big radius", "M 5000 0 A 5000 5000 0 0 1 -5000 0", {0, 0}, 5000, 5000, 0, 3},
      {"huge radius", "M 100000 0 A 100000 100000 0 0 1 0 100000", {0, 0}, 100000, 100000, 0, 2},
      {"rotated ellipse", "M 173.20508075688772 100 A 200 50 30 1 0 -173.20508075688772 -100", {0, 0}, 200, 50, 30, 3},
      // Radii too small for the endpoints are scaled up: a half circle of radius 5.
      {"radii scaled up", "M 0 0 A 1 1 0 0 1 10 0", {5, 0}, 5, 5, 0, 2},
  };
  for (const auto& row : kRows) {
    SCOPED_TRACE(row.name);
    // The tolerance given to the parser is the same 0.01 that the deviation is held to below.
    const std::vector<Subpath> s = parse(row.d, 0.01);
    ASSERT_EQ(s.size(), 1u);
    EXPECT_GE(s[0].anchors.size(), row.minAnchors);
    EXPECT_LE(arcDeviation(s[0].anchors, row.centre, row.rx, row.ry, row.phi), 0.01);
    // Each anchor is wrapped as a cubic whose four points all coincide, so arcDeviation measures
    // only that point's own radial error, held to 1e-6, far tighter than the curve's tolerance.
    for (const Anchor& a : s[0].anchors)  // the anchors themselves lie on the ellipse
      EXPECT_LE(arcDeviation({A(a.p.x, a.p.y), A(a.p.x, a.p.y)}, row.centre, row.rx, row.ry, row.phi), 1e-6);
  }
}

TEST(PathData, ArcEndsExactlyAtItsEndpoint) {
  // The radii and rotation are chosen so the computed end would not land exactly on the given
  // point by chance; the exact comparison shows the given end point itself is stored.
  const std::vector<Subpath> s = parse("M 0.1 0.2 A 3.3 7.7 13 1 0 9.9 0.7");
  ASSERT_EQ(s.size(), 1u);
  EXPECT_EQ(s[0].anchors.back().p, (Point{9.9, 0.7}));
}

TEST(PathData, DegenerateArcs) {
  // A zero radius is a straight line; an arc to its own start draws nothing.
  expectSubpaths(parse("M 0 0 A 0 5 0 0 1 10 0"), {{{A(0, 0), A(10, 0)}, false}});
  // An arc back to its own start adds no anchor, so the move's lone anchor is dropped like any
  // other single-anchor subpath.
  EXPECT_TRUE(parse("M 3 3 A 5 5 0 0 1 3 3").empty());
}

TEST(PathData, BrokenDataIsDrawnUpToItsPlace) {
  // Worked rows: in "M 0 0 L 1 1 2" the first L draws two anchors, then its implicit repeat lacks
  // a y. After Z there is no implicit repeat, so "5 5" fails as "command expected" while the
  // closed two-anchor subpath stays. When the error comes before any second anchor, the one-anchor
  // subpath is dropped and drawn is empty. 2e9 is a finite number but is still refused.
  static const struct {
    const char* name;
    const char* d;
    const char* message;
    std::vector<std::size_t> drawn;  // anchors of each subpath drawn before the error
  } kRows[] = {
      {"no initial move", "L 10 10", "must start with M", {}},
      {"missing coordinate", "M 10", "number expected", {}},
      {"letter among numbers", "M 0 0 L 1 x", "number expected", {}},
      {"a repeat cut short", "M 0 0 L 1 1 2", "number expected", {2}},
      {"arc flag not 0 or 1", "M 0 0 A 1 1 0 2 0 5 5", "arc flag", {}},
      {"numbers after Z", "M 0 0 L 1 1 Z 5 5", "command expected", {2}},
      {"unknown command after a subpath", "M 0 0 L 1 1 M 5 5 L 6 6 L 7 7 X 1 1", "unknown command", {2, 3}},
      {"a curve without its end", "M 0 0 L 1 0 C 1 1 2 2", "number expected", {2}},
      {"overflowing number", "M 0 0 L 1e999 0", "absurd", {}},
      {"number beyond a billion", "M 0 0 L 2e9 0", "absurd", {}},
      {"inf is not a number", "M 0 0 L inf 0", "number expected", {}},
      {"nan is not a number", "M 0 0 L nan 0", "number expected", {}},
      {"lone sign", "M 0 0 L - 1", "number expected", {}},
  };
  for (const auto& row : kRows) {
    SCOPED_TRACE(row.name);
    // The output starts with one empty subpath; since no expected list contains it, the call must
    // leave out holding only what it parsed from this data.
    std::vector<Subpath> out{Subpath{}};
    std::string error;
    EXPECT_FALSE(doc::parsePathData(row.d, 0.01, &out, &error));
    EXPECT_NE(error.find(row.message), std::string::npos) << error;
    // Every message must also contain the word "offset", besides the phrase for its own kind of
    // error.
    EXPECT_NE(error.find("offset"), std::string::npos) << error;
    std::vector<std::size_t> drawn;
    // Records the anchor count of each subpath left in the output, so the list compares the whole
    // result in one step.
    for (const Subpath& sp : out) drawn.push_back(sp.anchors.size());
    EXPECT_EQ(drawn, row.drawn);
  }
}

TEST(PathData, TinyNumbersUnderflowToZeroInsteadOfFailing) {
  // 1e-400 is below the smallest double and reads as 0. This is unlike 1e999, which overflows and
  // is refused as absurd.
  expectSubpaths(parse("M 1e-400 0 L 1 1"), {{{A(0, 0), A(1, 1)}, false}});
}

TEST(PathData, WrittenDataReadsBackAsTheSameAnchors) {
  // 0.30000000000000004 and 1e-7 need all their significant digits to come back as the same
  // double, so the writer must print numbers at full precision.
  const std::vector<Anchor> anchors = {A(0.1, 0.2, 0.30000000000000004, 1e-7, 5, 6), A(7, 8), A(9, 10, 1, 2, 3, 4)};
  for (bool closed : {false, true}) {
    SCOPED_TRACE(closed ? "closed" : "open");
    std::string d;
    // Writes the anchors as path data into d; parse then reads them back with the default
    // tolerance.
    doc::appendPathData(&d, anchors, closed);
    std::vector<Subpath> back = parse(d);
    ASSERT_EQ(back.size(), 1u);
    EXPECT_EQ(back[0].closed, closed);
    std::vector<Anchor> want = anchors;
    if (!closed) {  // an open path's outer handles are not written: retracted on reading
      want.front().in = want.front().p;
      want.back().out = want.back().p;
    }
    expectSubpaths(back, {{want, closed}});
  }
}

TEST(PathData, ClosingSegmentOntoAnAnchorOnTheStartKeepsBothAnchors) {
  // The last anchor sits on the first: the written closing segment must not
  // merge them.
  const std::vector<Anchor> anchors = {A(0, 0), A(10, 0), A(0, 0, 5, 5, 0, 0)};
  std::string d;
  doc::appendPathData(&d, anchors, true);
  const std::vector<Subpath> back = parse(d);
  ASSERT_EQ(back.size(), 1u);
  // If the written Z were read like the "closing onto the start" row, the last anchor would merge
  // into the first and only 2 anchors would come back.
  EXPECT_EQ(back[0].anchors.size(), 3u) << d;
}

}  // namespace
