// The model's own behaviour: segments as the host exposes them, corner
// geometry, bounds, selection by id and the Windows form of file paths.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstring>
#include <vector>

#include "hostapp/document/builder.h"
#include "hostapp/document/geometry.h"
#include "hostapp/document/model.h"
#include "hostapp/document/selection.h"
#include "hostapp/document/windows_path.h"

namespace {

using doc::Anchor;
using doc::Art;
using doc::Point;

// Anchors are given as point, in handle, out handle and corner flag; every handle differs from its
// point, so the segment tests can tell in from out.
Art threeAnchors(bool closed) {
  Art a;
  a.anchors = {{{0, 0}, {-1, 0}, {1, 1}, true}, {{10, 0}, {9, 1}, {11, 1}, false}, {{10, 10}, {10, 9}, {10, 11}, true}};
  a.closed = closed;
  return a;
}

// Segment i runs from anchor i's point through its out handle and anchor i+1's in handle to anchor
// i+1's point. An open path still has one segment per anchor, the last collapsed onto its final
// point (10, 10).
TEST(Segments, OpenPathEndsInADegenerateSegmentAtItsLastAnchor) {
  const Art a = threeAnchors(false);
  ASSERT_EQ(a.segmentCount(), 3u);
  EXPECT_EQ(a.segment(0), (std::array<Point, 4>{{{0, 0}, {1, 1}, {9, 1}, {10, 0}}}));
  EXPECT_EQ(a.segment(1), (std::array<Point, 4>{{{10, 0}, {11, 1}, {10, 9}, {10, 10}}}));
  EXPECT_EQ(a.segment(2), (std::array<Point, 4>{{{10, 10}, {10, 10}, {10, 10}, {10, 10}}}));
}

// Closing changes only the last segment: from (10, 10) through its out handle (10, 11) and the
// first anchor's in handle (-1, 0) back to (0, 0).
TEST(Segments, ClosedPathWrapsToItsFirstAnchor) {
  const Art a = threeAnchors(true);
  ASSERT_EQ(a.segmentCount(), 3u);
  EXPECT_EQ(a.segment(2), (std::array<Point, 4>{{{10, 10}, {10, 11}, {-1, 0}, {0, 0}}}));
}

// The rows leave the corner flag at its default, so only the points decide. In these rows an
// anchor is smooth when both handles stick out on opposite sides along one line; the rotated row
// has handles of lengths 1 and 2, so direction counts, not length.
TEST(Corners, GeometryDecidesCornerOrSmooth) {
  static const struct {
    const char* name;
    Anchor a;
    bool corner;
  } kRows[] = {
      {"both handles retracted", {{5, 5}, {5, 5}, {5, 5}}, true},
      {"one handle retracted", {{5, 5}, {0, 5}, {5, 5}}, true},
      {"opposite on one line", {{5, 5}, {0, 5}, {7, 5}}, false},
      {"opposite after a rotation", {{0, 0}, {-std::cos(0.3), -std::sin(0.3)}, {2 * std::cos(0.3), 2 * std::sin(0.3)}}, false},
      {"same side (a cusp)", {{5, 5}, {0, 5}, {1, 5}}, true},
      {"at an angle", {{5, 5}, {0, 5}, {7, 6}}, true},
  };
  for (const auto& row : kRows) {
    SCOPED_TRACE(row.name);
    EXPECT_EQ(doc::isCornerGeometry(row.a), row.corner);
  }
}

// The curve's y is 30 t (1 - t), which peaks at 7.5 when t = 0.5; bounds taken from the handles
// would reach 10 instead.
TEST(Bounds, CurvesCountTheirExtremesNotTheirHandles) {
  const doc::Document d = doc::Builder()
                              .path("M 0 0 C 0 10 10 10 10 0")  // peak 7.5 at t = 0.5; handles reach 10
                              .circle(100, 100, 20)
                              .group().line(-5, 3, 1, 2).rect(50, -10, 5, 5).end()
                              .build();
  const std::list<Art>& art = d.layers.front().art;
  doc::Rect b;
  ASSERT_TRUE(doc::bounds(doc::nth(art, 0), &b));
  EXPECT_EQ(b, (doc::Rect{0, 7.5, 10, 0}));
  ASSERT_TRUE(doc::bounds(doc::nth(art, 1), &b));
  EXPECT_NEAR(b.left, 80, 1e-12);
  EXPECT_NEAR(b.right, 120, 1e-12);
  EXPECT_NEAR(b.top, 120, 1e-12);
  EXPECT_NEAR(b.bottom, 80, 1e-12);
  ASSERT_TRUE(doc::bounds(doc::nth(art, 2), &b));
  // A group's bounds join its children's: the line gives left -5 and top 3, and the rect at (50,
  // -10), 5 wide and 5 high, gives right 55 and bottom -10.
  EXPECT_EQ(b, (doc::Rect{-5, 3, 55, -10}));

  Art emptyGroup;
  emptyGroup.kind = doc::ArtKind::Group;
  doc::Rect untouched{1, 2, 3, 4};
  // A group with no children has no bounds, so bounds returns false and leaves the out rect as it
  // was.
  EXPECT_FALSE(doc::bounds(emptyGroup, &untouched));
  EXPECT_EQ(untouched, (doc::Rect{1, 2, 3, 4}));
}

// selectById clears the previous selection, selects each art whose id it finds together with all
// its children, and returns the ids it did not find.
TEST(Selection, SelectByIdReplacesTheSelectionAndTakesInWholeGroups) {
  doc::Document d = doc::Builder()
                        .layer("Top").rect(0, 0, 1, 1).id("a").select()
                        .group().rect(0, 0, 1, 1).rect(2, 2, 1, 1).id("inner").end().id("g")
                        .layer("Bottom").path("M0 0 L1 0 M 2 2 L 3 2").id("cp")
                        .build();
  const std::vector<std::string> missing = doc::selectById(d, {"g", "nope", "cp"});
  EXPECT_EQ(missing, std::vector<std::string>{"nope"});
  EXPECT_FALSE(doc::findById(d, "a")->selected);  // was selected; replaced
  const Art* g = doc::findById(d, "g");
  ASSERT_NE(g, nullptr);
  EXPECT_TRUE(g->selected);
  for (const Art& c : g->children) EXPECT_TRUE(c.selected);
  const Art* cp = doc::findById(d, "cp");
  ASSERT_NE(cp, nullptr);
  EXPECT_EQ(cp->kind, doc::ArtKind::CompoundPath);
  for (const Art& c : cp->children) EXPECT_TRUE(c.selected);
  // findById searches inside groups and returns a pointer into the document itself, not to a copy.
  EXPECT_EQ(doc::findById(d, "inner"), &doc::nth(g->children, 1));
  EXPECT_EQ(doc::findById(d, "absent"), nullptr);
}

TEST(WindowsPath, LinuxPathsAreOnDriveZ) {
  static const struct {
    const char* name;
    const char* unixPath;
    const char* windows;
  } kRows[] = {
      {"plain", "/home/me/art.svg", "Z:\\home\\me\\art.svg"},
      {"root", "/", "Z:\\"},
      {"spaces and UTF-8", "/tmp/Mes Stickers/\xc3\xa9t\xc3\xa9.svg", "Z:\\tmp\\Mes Stickers\\\xc3\xa9t\xc3\xa9.svg"},
  };
  // Each row must survive the round trip both ways, with spaces and UTF-8 bytes passed through
  // unchanged.
  for (const auto& row : kRows) {
    SCOPED_TRACE(row.name);
    EXPECT_EQ(doc::toWindowsPath(row.unixPath), row.windows);
    std::string back;
    ASSERT_TRUE(doc::fromWindowsPath(row.windows, &back));
    EXPECT_EQ(back, row.unixPath);
  }
  std::string unchanged = "keep";
  // Only paths on drive Z map back; a failed call, including one for a bare drive, leaves its out
  // string untouched.
  EXPECT_FALSE(doc::fromWindowsPath("C:\\Windows\\x.svg", &unchanged));
  EXPECT_FALSE(doc::fromWindowsPath("Z:", &unchanged));
  EXPECT_EQ(unchanged, "keep");
  std::string lower;
  ASSERT_TRUE(doc::fromWindowsPath("z:/a/b", &lower));
  EXPECT_EQ(lower, "/a/b");
  // Relative paths are made absolute first.
  const std::string rel = doc::toWindowsPath("art.svg");
  EXPECT_EQ(rel.substr(0, 3), "Z:\\");
  EXPECT_EQ(rel.substr(rel.size() - 8), "\\art.svg");
}

}  // namespace

namespace {

// Packed anchors give back exactly what they were given, in an arena or not,
// whatever mix of straight and curved anchors and corner flags a path has.
TEST(PackedAnchors, GiveBackEveryAnchorBitForBit) {
  const Anchor straight{{1, 2}, {1, 2}, {1, 2}, true};
  const Anchor smooth{{3, 4}, {2, 4}, {4, 4}, false};
  const Anchor negativeZero{{0, 5}, {-0.0, 5}, {0, 5}, true};  // a handle at -0 where its point is at 0
  const Anchor cornerCurve{{6, 7}, {6, 8}, {7, 7}, true};
  static const struct {
    const char* name;
    std::vector<Anchor> anchors;
  } kRows[] = {
      {"none", {}},
      {"polyline", {straight, {{9, 9}, {9, 9}, {9, 9}, true}}},
      {"all smooth", {smooth, {{5, 5}, {5, 4}, {5, 6}, false}}},
      {"mixed corners", {straight, smooth, cornerCurve}},
      {"negative zero", {straight, negativeZero}},
  };
  doc::PointArena arena;
  for (const auto& row : kRows) {
    SCOPED_TRACE(row.name);
    // Each row is packed once with a null arena and once into the one arena shared by every row.
    for (doc::PointArena* in : {static_cast<doc::PointArena*>(nullptr), &arena}) {
      doc::Anchors packed;
      packed.assign(row.anchors.data(), row.anchors.size(), in);
      const std::vector<Anchor> back = packed.vector();
      ASSERT_EQ(back.size(), row.anchors.size());
      for (std::size_t i = 0; i < back.size(); ++i) {
        const Anchor &b = back[i], &a = row.anchors[i];
        // memcmp compares bits, so a handle at -0.0 must come back as -0.0; EXPECT_EQ on doubles
        // would accept 0 for it.
        EXPECT_EQ(std::memcmp(&b.p, &a.p, sizeof(Point)), 0) << i;
        EXPECT_EQ(std::memcmp(&b.in, &a.in, sizeof(Point)), 0) << i;
        EXPECT_EQ(std::memcmp(&b.out, &a.out, sizeof(Point)), 0) << i;
        EXPECT_EQ(b.corner, a.corner) << i;
      }
      // A copy owns its points and stays equal once the original changes.
      const doc::Anchors copy = packed;
      // The empty row has no anchor to change, so set is skipped there. For the other rows, the
      // copy must still give the row's anchors after the original's first anchor is replaced.
      if (!packed.empty()) packed.set(0, cornerCurve);
      EXPECT_EQ(copy.vector(), row.anchors);
    }
  }
}

}  // namespace
