// Random shapes over a grid of tiles, checked against geometry computed here
// in double precision: each tile's pieces are the parts of the path inside
// the tile, one per passage, and the closing lines of a closed polygon are
// exactly the stretches of the tile's border that lie inside the polygon.
// Curved shapes: each tile's pieces and lines join end to end. Seeds are
// fixed and printed.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <random>

#include "tiling_support.h"

namespace {

// Point of the reference geometry in double precision; randomPath rounds its coordinates to float,
// so the reference works on the same values the set holds.
struct Pt {
  double x, y;
};

// With the output area of 500 by 400 points used below, these pitches give 500/100 by 400/80, a
// grid of 5 by 5 tiles.
constexpr float kTileW = 100, kTileH = 80;
// The far object lies at (-1000, -1000), outside every tile, so its own path never becomes a
// piece; a piece on this layer can only be a closing line.
constexpr int16_t kLineLayer = 7;  // layer of the far object, last in the set: the closing lines'

// The part of segment a-b inside the closed rectangle, as parameters.
bool insideInterval(Pt a, Pt b, double left, double bottom, double right, double top, double* t0, double* t1) {
  // Each side of the rectangle gives a pair: q/p is the parameter where the segment meets that
  // side. p < 0 means entering, which raises lo; p > 0 means leaving, which lowers hi. Example: a
  // (50,10), b (150,10) in 0..100 gives p {-100,100,0,0} and q {50,50,10,70}, so lo 0, hi 0.5.
  double lo = 0, hi = 1;
  double dx = b.x - a.x, dy = b.y - a.y;
  const double p[4] = {-dx, dx, -dy, dy};
  const double q[4] = {a.x - left, right - a.x, a.y - bottom, top - a.y};
  for (int i = 0; i < 4; ++i) {
    // The segment runs parallel to this side: it is wholly outside when q < 0; otherwise this side
    // sets no limit.
    if (p[i] == 0) {
      if (q[i] < 0) return false;
      continue;
    }
    double r = q[i] / p[i];
    if (p[i] < 0)
      lo = std::max(lo, r);
    else
      hi = std::min(hi, r);
  }
  *t0 = lo;
  *t1 = hi;
  // lo == hi (a graze at one point) counts as outside, so a touch on a side or corner makes no
  // piece.
  return lo < hi;
}

// The path's parts inside the rectangle, joined while the path stays inside.
std::vector<std::vector<Pt>> piecesInside(const std::vector<Pt>& path, double left, double bottom, double right,
                                          double top) {
  std::vector<std::vector<Pt>> pieces;
  // open is true when the previous segment's part reached its end (t1 == 1), so the next segment's
  // part continues the same piece.
  bool open = false;
  for (size_t i = 1; i < path.size(); ++i) {
    Pt a = path[i - 1], b = path[i];
    double t0 = 0, t1 = 0;
    if (!insideInterval(a, b, left, bottom, right, top, &t0, &t1)) {
      open = false;
      continue;
    }
    auto at = [&](double t) { return Pt{a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t}; };
    // A new piece starts when nothing is open or this segment enters through the border. Example:
    // the path (50,50) (80,50) (150,50) in 0..100 gives one piece (50,50) (80,50) (100,50).
    if (!open || t0 > 0) pieces.push_back({at(t0)});
    pieces.back().push_back(at(t1));
    open = t1 == 1;
  }
  return pieces;
}

bool insidePolygon(const std::vector<Pt>& polygon, Pt p) {
  // Even-odd ray cast to the right. The polygon must repeat its first point at the end, as
  // randomPath's closed paths do. Horizontal edges never pass the straddle test, so the division
  // never sees b.y == a.y.
  bool inside = false;
  for (size_t i = 1; i < polygon.size(); ++i) {
    Pt a = polygon[i - 1], b = polygon[i];
    if ((a.y > p.y) != (b.y > p.y) && p.x < a.x + (p.y - a.y) * (b.x - a.x) / (b.y - a.y)) inside = !inside;
  }
  return inside;
}

// Stretches of the line from s to e (parameter 0..1) inside the polygon.
std::vector<std::pair<double, double>> sideInside(const std::vector<Pt>& polygon, Pt s, Pt e) {
  // Cuts are the parameters along s-e where polygon edges cross it. After sorting, the midpoint of
  // each interval decides whether that interval is inside.
  std::vector<double> cuts = {0, 1};
  for (size_t i = 1; i < polygon.size(); ++i) {
    Pt a = polygon[i - 1], b = polygon[i];
    double den = (e.x - s.x) * (b.y - a.y) - (e.y - s.y) * (b.x - a.x);
    if (den == 0) continue;
    // u is the parameter along s-e and v the parameter along edge a-b, both found by Cramer's
    // rule; den == 0 means the two are parallel.
    double u = ((a.x - s.x) * (b.y - a.y) - (a.y - s.y) * (b.x - a.x)) / den;
    double v = ((a.x - s.x) * (e.y - s.y) - (a.y - s.y) * (e.x - s.x)) / den;
    // Only strictly interior u is added, since 0 and 1 are already cuts.
    if (u > 0 && u < 1 && v >= 0 && v <= 1) cuts.push_back(u);
  }
  std::sort(cuts.begin(), cuts.end());
  std::vector<std::pair<double, double>> inside;
  for (size_t i = 1; i < cuts.size(); ++i) {
    double mid = (cuts[i - 1] + cuts[i]) / 2;
    if (insidePolygon(polygon, Pt{s.x + (e.x - s.x) * mid, s.y + (e.y - s.y) * mid})) {
      // Neighbouring inside intervals are merged, so a cut where the inside does not change still
      // leaves one stretch.
      if (!inside.empty() && inside.back().second == cuts[i - 1])
        inside.back().second = cuts[i];
      else
        inside.emplace_back(cuts[i - 1], cuts[i]);
    }
  }
  return inside;
}

double distance(Pt a, Pt b) { return std::hypot(a.x - b.x, a.y - b.y); }

bool samePolyline(const std::vector<Pt>& a, const std::vector<Pt>& b, double tolerance) {
  // Pieces may come out in either direction, so the match is point by point, forward or reversed,
  // within the tolerance.
  if (a.size() != b.size()) return false;
  bool forward = true, backward = true;
  for (size_t i = 0; i < a.size(); ++i) {
    forward = forward && distance(a[i], b[i]) < tolerance;
    backward = backward && distance(a[i], b[a.size() - 1 - i]) < tolerance;
  }
  if (forward || backward) return true;
  // A closed piece may start at any of its points.
  if (a.size() < 2 || distance(a.front(), a.back()) > tolerance) return false;
  // n is the number of distinct points of a closed piece; each rotation k of b is tried, both
  // ways. Example: a = A B C A and b = B C A B match ahead at k = 2.
  size_t n = a.size() - 1;
  for (size_t k = 1; k < n; ++k) {
    bool ahead = true, back = true;
    for (size_t i = 0; i < n; ++i) {
      ahead = ahead && distance(a[i], b[(i + k) % n]) < tolerance;
      back = back && distance(a[i], b[(n + k - i) % n]) < tolerance;
    }
    if (ahead || back) return true;
  }
  return false;
}

std::string polylineText(const std::vector<Pt>& points) {
  std::string text;
  for (Pt p : points) text += pointText(BzPoint{static_cast<float>(p.x), static_cast<float>(p.y)}) + " ";
  return text;
}

// A polygon with its vertices at sorted angles around a centre (simple), or
// a random open walk; regenerated until no vertex lies near a tile's border
// line, and no two border crossings nor a crossing and a corner come close.
std::vector<Pt> randomPath(std::mt19937& random, bool closed) {
  // Centres fall inside the 500 by 400 area and radii reach 160, so a path can span several tiles
  // and pass the area's edges.
  std::uniform_real_distribution<double> cx(40, 460), cy(40, 360), radius(8, 160), angle(0, 6.283185307), step(-90, 90);
  std::uniform_int_distribution<int> count(3, 12);
  for (;;) {
    std::vector<Pt> path;
    int n = count(random);
    if (closed) {
      std::vector<double> angles;
      for (int i = 0; i < n; ++i) angles.push_back(angle(random));
      std::sort(angles.begin(), angles.end());
      Pt c{cx(random), cy(random)};
      for (double a : angles) {
        double r = radius(random);
        path.push_back(Pt{c.x + r * std::cos(a), c.y + r * std::sin(a)});
      }
      path.push_back(path.front());
    } else {
      path.push_back(Pt{cx(random), cy(random)});
      for (int i = 1; i < n; ++i) path.push_back(Pt{path.back().x + step(random), path.back().y + step(random)});
    }
    for (Pt& p : path) {  // as the set stores them
      p.x = static_cast<float>(p.x);
      p.y = static_cast<float>(p.y);
    }
    // True within 0.5 of a multiple of the pitch. Example: 199.7 at pitch 100 gives |199.7 - 200|
    // = 0.3, so it is near. Rejecting such paths keeps float rounding in the engine from deciding
    // which side a point falls on.
    auto nearLine = [](double v, double pitch) { return std::fabs(v - pitch * std::round(v / pitch)) < 0.5; };
    bool good = true;
    for (Pt p : path) good = good && !nearLine(p.x, kTileW) && !nearLine(p.y, kTileH);
    // Crossings with every grid line, per line.
    for (int axis = 0; axis < 2 && good; ++axis)
      for (int line = -1; line <= 7 && good; ++line) {
        // Lines -1..7 cover every grid line of both axes, with a margin past the area.
        double at = line * (axis == 0 ? kTileW : kTileH);
        std::vector<double> along;
        for (size_t i = 1; i < path.size(); ++i) {
          Pt a = path[i - 1], b = path[i];
          double u0 = axis == 0 ? a.x : a.y, u1 = axis == 0 ? b.x : b.y;
          // A segment whose ends are on the same side of the line has no crossing here.
          if ((u0 < at) == (u1 < at)) continue;
          double t = (at - u0) / (u1 - u0);
          along.push_back(axis == 0 ? a.y + (b.y - a.y) * t : a.x + (b.x - a.x) * t);
        }
        std::sort(along.begin(), along.end());
        for (size_t i = 0; i < along.size() && good; ++i) {
          // A crossing near a perpendicular grid line would sit near a tile corner. Two crossings
          // closer than 0.5 along one line are rejected as well.
          good = !nearLine(along[i], axis == 0 ? kTileH : kTileW);
          if (i > 0) good = good && along[i] - along[i - 1] > 0.5;
        }
      }
    if (good) return path;
  }
}

struct Grid {
  CutSettings settings = tileSettings(kTileW, kTileH);
  int32_t countX = 0, countY = 0;
};

TEST_F(TilingTest, PiecesAndClosingLinesMatchTheGeometry) {
  const unsigned seed = 7919;
  std::printf("random polygons and walks, seed %u\n", seed);
  std::mt19937 random(seed);
  int tilesWithLines = 0, tilesWithPieces = 0;
  for (int trial = 0; trial < 150; ++trial) {
    // Two of every three trials are closed polygons; when trial % 3 == 2 it is an open walk.
    bool closed = trial % 3 != 2;
    std::vector<Pt> path = randomPath(random, closed);
    std::vector<BzPoint> points;
    for (Pt p : path) points.push_back(BzPoint{static_cast<float>(p.x), static_cast<float>(p.y)});
    SetBuilder builder;
    builder.polyline("path", 0, points).polyline("far", kLineLayer, {{-1000, -1000}, {-990, -1000}});
    TestSet built(builder);
    // Top 400, left 0, bottom 0, right 500: the 5 by 5 grid asserted below.
    built.set()->outputArea = FloatRect{400, 0, 0, 500};
    Grid grid;
    ASSERT_EQ(computeTileLayout(built.set(), &grid.settings), 1);
    getTileCount(&grid.countX, &grid.countY);
    ASSERT_EQ(grid.countX, 5);
    ASSERT_EQ(grid.countY, 5);
    for (int32_t a = 0; a < grid.countX; ++a)
      for (int32_t b = 0; b < grid.countY; ++b) {
        SCOPED_TRACE("trial " + std::to_string(trial) + " tile " + std::to_string(a) + "," + std::to_string(b) +
                     " path " + polylineText(path));
        ASSERT_EQ(clipObjectsToTile(built.set(), &grid.settings, a, b), 1);
        // The tile's lower-left corner in the artwork frame. Pieces come back relative to it and
        // are shifted by it when read.
        double left = a * kTileW, bottom = b * kTileH;
        std::vector<std::vector<Pt>> expected = piecesInside(path, left, bottom, left + kTileW, bottom + kTileH);
        std::vector<std::vector<Pt>> pieces;
        std::vector<std::pair<double, double>> lines[4];
        for (const TilePiece& piece : tilePieces()) {
          if (piece.object.layerIndex == kLineLayer) {
            ASSERT_EQ(piece.segments.size(), 1u);
            BzPoint s = piece.segments[0].p0, e = piece.segments[0].p3;
            // A vertical line at x 0 is the left side, otherwise the right; a horizontal one at y
            // 0 is the bottom, otherwise the top. The assertion then checks that right and top
            // really lie at the tile's width and height.
            int side = s.x == e.x ? (s.x == 0 ? kSideLeft : kSideRight) : (s.y == 0 ? kSideBottom : kSideTop);
            ASSERT_TRUE(side == kSideLeft || side == kSideBottom ||
                        (side == kSideRight ? s.x == kTileW : s.y == kTileH))
                << "a line off the border: " << pointText(s) << " " << pointText(e);
            bool vertical = side == kSideLeft || side == kSideRight;
            double u0 = vertical ? s.y : s.x, u1 = vertical ? e.y : e.x;
            // Kept as (min, max), so the direction of a line does not matter.
            lines[side].emplace_back(std::min(u0, u1), std::max(u0, u1));
            continue;
          }
          std::vector<Pt> chain;
          for (const BzSegment& s : piece.segments) {
            // Zero-length segments are skipped; piecesInside never yields a repeated point.
            if (isDot(s)) continue;
            if (chain.empty()) chain.push_back(Pt{s.p0.x + left, s.p0.y + bottom});
            chain.push_back(Pt{s.p3.x + left, s.p3.y + bottom});
          }
          if (!chain.empty()) pieces.push_back(chain);
        }
        // The counts must agree exactly, so an extra or split piece fails too, not only a missing
        // one.
        ASSERT_EQ(pieces.size(), expected.size());
        for (const auto& want : expected) {
          bool found = false;
          for (const auto& got : pieces) found = found || samePolyline(want, got, 1e-3);
          EXPECT_TRUE(found) << "missing piece " << polylineText(want);
        }
        tilesWithPieces += !pieces.empty();

        // Closing lines: the border inside the polygon, side by side.
        const Pt corners[4][2] = {{{0, 0}, {0, kTileH}},
                                  {{kTileW, 0}, {kTileW, kTileH}},
                                  {{0, 0}, {kTileW, 0}},
                                  {{0, kTileH}, {kTileW, kTileH}}};
        // The rows of corners follow the side index used for lines[], so row 0 must be the left
        // side, row 1 the right, row 2 the bottom and row 3 the top.
        for (int side = 0; side < 4; ++side) {
          std::vector<std::pair<double, double>> want;
          // An open walk gets no closing lines: want stays empty, and any line on a side fails the
          // size check.
          if (closed) {
            Pt s{corners[side][0].x + left, corners[side][0].y + bottom};
            Pt e{corners[side][1].x + left, corners[side][1].y + bottom};
            // Sides 0 and 1 are vertical. Their 0..1 parameters are scaled to tile units, so
            // 0.25..0.5 on the bottom gives 25..50.
            double length = side < 2 ? kTileH : kTileW;
            for (auto [u0, u1] : sideInside(path, s, e)) want.emplace_back(u0 * length, u1 * length);
          }
          // Sorted to pair with want, which sideInside returns in ascending order.
          std::sort(lines[side].begin(), lines[side].end());
          ASSERT_EQ(lines[side].size(), want.size()) << "side " << side;
          for (size_t i = 0; i < want.size(); ++i) {
            EXPECT_NEAR(lines[side][i].first, want[i].first, 1e-3) << "side " << side;
            EXPECT_NEAR(lines[side][i].second, want[i].second, 1e-3) << "side " << side;
          }
          tilesWithLines += !want.empty();
        }
      }
    // After every tile of the trial, none of the set's objects may still be locked.
    built.expectUnlocked();
  }
  // The cases reach what they check.
  EXPECT_GT(tilesWithPieces, 300);
  EXPECT_GT(tilesWithLines, 100);
}

// Four cubic quarter arcs counter-clockwise from (c.x + rx, c.y), each ending where the next
// starts. k is the usual control-point factor for a quarter circle.
std::vector<BzSegment> ellipse(Pt c, double rx, double ry) {
  const double k = 0.5522847498;
  auto p = [](double x, double y) { return BzPoint{static_cast<float>(x), static_cast<float>(y)}; };
  return {
      {p(c.x + rx, c.y), p(c.x + rx, c.y + k * ry), p(c.x + k * rx, c.y + ry), p(c.x, c.y + ry)},
      {p(c.x, c.y + ry), p(c.x - k * rx, c.y + ry), p(c.x - rx, c.y + k * ry), p(c.x - rx, c.y)},
      {p(c.x - rx, c.y), p(c.x - rx, c.y - k * ry), p(c.x - k * rx, c.y - ry), p(c.x, c.y - ry)},
      {p(c.x, c.y - ry), p(c.x + k * rx, c.y - ry), p(c.x + rx, c.y - k * ry), p(c.x + rx, c.y)},
  };
}

// Ellipses: in every tile the ends of the pieces and of the closing lines
// meet in pairs, so the cut comes out as closed loops.
TEST_F(TilingTest, CurvedShapesComeOutClosedInEveryTile) {
  const unsigned seed = 104729;
  std::printf("random ellipses, seed %u\n", seed);
  std::mt19937 random(seed);
  // Centres lie inside the 500 by 400 area; radii of 15..120 let an ellipse fit in one tile or
  // cross several.
  std::uniform_real_distribution<double> cx(60, 440), cy(60, 340), r(15, 120);
  int crossed = 0;
  for (int trial = 0; trial < 40; ++trial) {
    Pt c{cx(random), cy(random)};
    double rx = r(random), ry = r(random);
    SetBuilder builder;
    builder.add("ellipse", 0, ellipse(c, rx, ry));
    TestSet built(builder);
    built.set()->outputArea = FloatRect{400, 0, 0, 500};
    Grid grid;
    ASSERT_EQ(computeTileLayout(built.set(), &grid.settings), 1);
    getTileCount(&grid.countX, &grid.countY);
    for (int32_t a = 0; a < grid.countX; ++a)
      for (int32_t b = 0; b < grid.countY; ++b) {
        SCOPED_TRACE("trial " + std::to_string(trial) + " tile " + std::to_string(a) + "," + std::to_string(b));
        ASSERT_EQ(clipObjectsToTile(built.set(), &grid.settings, a, b), 1);
        std::vector<BzPoint> ends;
        for (const TilePiece& piece : tilePieces()) {
          // Every piece, closing lines included, adds both its ends.
          ends.push_back(piece.segments.front().p0);
          ends.push_back(piece.segments.back().p3);
        }
        // More than two ends means at least two pieces, so the ellipse met this tile's border.
        crossed += ends.size() > 2;
        for (BzPoint end : ends) {
          int meeting = 0;
          // meeting counts the end itself. A loop pairs every end with another, so the count is
          // even; one ellipse wholly inside a tile gives two ends at one point, a count of 2 each.
          for (BzPoint other : ends) meeting += std::fabs(end.x - other.x) < 1e-3 && std::fabs(end.y - other.y) < 1e-3;
          EXPECT_EQ(meeting % 2, 0) << "an open end at " << pointText(end);
        }
      }
  }
  // Across 40 trials more than 40 tiles must see the ellipse cut, so the check is not met only by
  // whole ellipses.
  EXPECT_GT(crossed, 40);
}

}  // namespace
