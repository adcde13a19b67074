// Memory failures while a tile is made: the n-th allocation, resize or lock
// fails, for n = 1, 2, ... until none fires. Each run either gives the tile
// exactly as without failures or answers 0 with kTileClipNoMemory and an
// empty tile set; no block is left behind and none of the collected set stays
// locked. The scene makes every list grow: more than 64 pieces, a
// piece of many segments, a shape reporting a hundred border stretches, a
// curve, and (second pass) the weed border's edges.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/dump.h"
#include "tiling_support.h"

namespace {

SetBuilder faultScene() {
  SetBuilder builder;
  for (int i = 0; i < 40; ++i) {
    float y = 101.0f + 2.0f * static_cast<float>(i);
    builder.polyline("small " + std::to_string(i), 1, {{190, y}, {210, y}, {210, y + 1}, {190, y + 1}, {190, y}});
  }
  std::vector<BzPoint> gon;
  for (int i = 0; i <= 24; ++i) {
    double a = 6.283185307 * (i % 24) / 24;
    gon.push_back(BzPoint{static_cast<float>(110 + 30 * std::cos(a)), static_cast<float>(150 + 30 * std::sin(a))});
  }
  builder.polyline("24-gon over the left side", 2, gon);
  std::vector<BzPoint> comb = {{120, 110}, {120, 80}};
  for (int i = 0; i < 100; ++i) comb.push_back(BzPoint{120.5f + 0.5f * static_cast<float>(i), i % 2 ? 80.0f : 70.0f});
  comb.push_back(BzPoint{170, 110});
  comb.push_back(BzPoint{120, 110});
  builder.polyline("comb below the bottom side", 3, comb);
  builder.add("curve over the top", 4,
              {BzSegment{{130, 190}, {130, 230}, {170, 230}, {170, 190}},
               BzSegment{{170, 190}, {170, 190}, {130, 190}, {130, 190}}});
  builder.add("frame", 9,
              {BzSegment{{5, 5}, {5, 5}, {295, 5}, {295, 5}}, BzSegment{{295, 5}, {295, 5}, {295, 295}, {295, 295}},
               BzSegment{{295, 295}, {295, 295}, {5, 295}, {5, 295}}, BzSegment{{5, 295}, {5, 295}, {5, 5}, {5, 5}}},
              1);
  return builder;
}

TEST_F(TilingTest, MemoryFailuresFailTheTileCleanly) {
  TestSet built(faultScene(), kSortSpeedAll);
  built.set()->outputArea = FloatRect{300, 0, 0, 300};
  for (int32_t weedBorder = 0; weedBorder <= 1; ++weedBorder) {
    CutSettings settings = tileSettings(100, 100);
    settings.CutFrame = weedBorder;
    settings.SortType = kSortSpeedAll;
    ASSERT_EQ(computeTileLayout(built.set(), &settings), 1);
    size_t blocks = winstub::liveBlocks();
    ASSERT_EQ(clipObjectsToTile(built.set(), &settings, 1, 1), 1);
    std::string whole = dumpCutObjects(tileSet());
    ASSERT_GT(getTileObjCnt(), 64);
    freeTileObjects();
    ASSERT_EQ(winstub::liveBlocks(), blocks);

    for (const char* site : {"GlobalAlloc", "GlobalReAlloc", "GlobalLock"}) {
      int failed = 0;
      for (int n = 1;; ++n) {
        SCOPED_TRACE(std::string(site) + " #" + std::to_string(n) + (weedBorder ? " with weed border" : ""));
        winstub::failAfter(site, n, false);
        int32_t failure = -1;
        int answer = clipObjectsToTile(built.set(), &settings, 1, 1, &failure);
        bool fired = winstub::failureFired();
        winstub::clearFailures();
        built.expectUnlocked();
        if (answer == 1) {
          EXPECT_EQ(failure, kTileClipDone);
          EXPECT_EQ(dumpCutObjects(tileSet()), whole);
        } else {
          ++failed;
          EXPECT_TRUE(fired);
          EXPECT_EQ(failure, kTileClipNoMemory);
          EXPECT_EQ(getTileObjCnt(), 0);
          EXPECT_EQ(tileSet()->objects, nullptr);
        }
        freeTileObjects();
        EXPECT_EQ(winstub::liveBlocks(), blocks);
        if (!fired) break;
        ASSERT_LT(n, 2000);
      }
      EXPECT_GT(failed, 0) << site;
    }
  }
}

}  // namespace
