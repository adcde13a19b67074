// The ordering's point grid against a plain scan, on larger sets than the
// oracle's: every point a scan would accept must be among those the grid
// gives. Coordinates sit on a quarter-point grid so that distances fall
// exactly on cell edges and search limits; sets are random with a fixed seed.
#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <set>
#include <vector>

#include "engine/spatial_grid.h"

namespace {

using spatial::PointGrid;

struct Filed {
  float x, y;
  int32_t kind;
  bool filed;
};

double distance(float ax, float ay, float bx, float by) {
  return std::fabs(static_cast<double>(ax) - bx) + std::fabs(static_cast<double>(ay) - by);
}

// Points filed, moved and taken away at random; then a nearest-point search
// (the limit lowered to each nearer point met) must end at the scan's
// nearest distance, and a fixed-limit search must meet every point within it.
TEST(SpatialGrid, OutwardSearchMeetsEveryPointWithinItsLimit) {
  struct Row {
    const char* name;
    float extent;     // points lie in [0, extent)^2
    int points;
    double cellsPerSite;
  };
  static const Row kRows[] = {
      {"few points, fine cells", 50, 40, 2.0},
      {"dense sheet", 400, 3000, 1.0},
      {"sparse sheet, coarse cells", 4000, 500, 0.25},
  };
  for (const Row& row : kRows) {
    SCOPED_TRACE(row.name);
    std::mt19937 random(4242);
    auto coordinate = [&] {
      return 0.25f * static_cast<float>(std::uniform_int_distribution<int>(0, static_cast<int>(row.extent * 4) - 1)(random));
    };
    std::vector<PointGrid::Site> sites;
    std::vector<Filed> slots;
    for (int i = 0; i < row.points; ++i) {
      int32_t kind = std::uniform_int_distribution<int>(0, 2)(random) == 0 ? 7 : 2;
      Filed point{coordinate(), coordinate(), kind, true};
      sites.push_back({point.x, point.y, kind});
      slots.push_back(point);
    }
    PointGrid grid(1.0, 0, row.cellsPerSite, sites, slots.size());
    for (size_t i = 0; i < slots.size(); ++i) grid.place(static_cast<int32_t>(i), slots[i].kind, slots[i].x, slots[i].y);
    // Take a third away, and file another third under each other's slot numbers.
    for (size_t i = 0; i < slots.size(); i += 3) {
      grid.remove(static_cast<int32_t>(i));
      slots[i].filed = false;
    }
    for (size_t i = 1; i + 3 < slots.size(); i += 6) {
      Filed moved = slots[i + 3];
      grid.remove(static_cast<int32_t>(i + 3));
      slots[i + 3].filed = false;
      grid.place(static_cast<int32_t>(i), moved.kind, moved.x, moved.y);
      slots[i] = moved;
    }
    for (int query = 0; query < 300; ++query) {
      float x = coordinate(), y = coordinate();
      int32_t kind = query % 2 == 0 ? 2 : 7;
      double nearest = 30;
      for (const Filed& point : slots)
        if (point.filed && point.kind == kind) nearest = std::min(nearest, distance(x, y, point.x, point.y));
      double limit = 30;
      grid.forEachOutward(kind, x, y, limit, [&](const PointGrid::Point& point) {
        limit = std::min(limit, distance(x, y, point.x, point.y));
      });
      ASSERT_EQ(limit, nearest) << "query " << query << " at " << x << ", " << y;

      double reach = 0.25 * static_cast<double>(query % 40);
      std::set<int32_t> met;
      grid.forEachOutward(kind, x, y, reach, [&](const PointGrid::Point& point) {
        EXPECT_TRUE(met.insert(point.slot).second) << "met twice: " << point.slot;
      });
      for (size_t i = 0; i < slots.size(); ++i) {
        const Filed& point = slots[i];
        if (point.filed && point.kind == kind && distance(x, y, point.x, point.y) <= reach) {
          ASSERT_TRUE(met.count(static_cast<int32_t>(i))) << "query " << query << " missed slot " << i;
        }
      }
    }
  }
}

}  // namespace
