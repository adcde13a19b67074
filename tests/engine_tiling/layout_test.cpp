// The tile grid: how many tiles cover the artwork (narrower, equal, one pitch
// wider, with overlap, the cap of 1001), where tile (0, 0) lies for each
// rotation and which way the grid grows, overlap seen by an object in two
// tiles, the document origin, and tiles that do not exist.
#include <gtest/gtest.h>

#include "tiling_support.h"

namespace {

// A set with the given output area (top, left, bottom, right) and objects.
struct LaidOutSet {
  LaidOutSet(const SetBuilder& builder, FloatRect outputArea) : set(builder) { set.set()->outputArea = outputArea; }
  TestSet set;
};

TEST_F(TilingTest, TileCountsCoverTheArtworkUpToTheCap) {
  struct Row {
    const char* name;
    float tileX, tileY, overlap, artW, artH;
    int32_t rotate;
    int32_t countX, countY;  // as getTileCount answers
  };
  const Row rows[] = {
      {"narrower than a tile", 100, 100, 0, 99, 50, 0, 1, 1},
      {"exactly a tile", 100, 100, 0, 100, 100, 0, 1, 1},
      {"one pitch wider", 100, 100, 0, 200, 100, 0, 2, 1},
      {"a little more than one pitch", 100, 100, 0, 200.5f, 100, 0, 3, 1},
      {"overlap: pitch 90, one pitch wider", 100, 100, 10, 190, 100, 0, 2, 1},
      {"overlap: a little more than one pitch", 100, 100, 10, 191, 100, 0, 3, 1},
      {"1000 tiles exactly", 100, 100, 0, 100000, 100, 0, 1000, 1},
      {"more than 1001 tiles are capped", 100, 100, 0, 1.0e6f, 1.0e6f, 0, 1001, 1001},
      {"overlap as large as the tile: no progress, capped", 100, 100, 100, 101, 100, 0, 1001, 1},
      {"rotation 1 swaps the counts", 100, 60, 0, 250, 130, 1, 2, 5},
      {"rotation 2 keeps them", 100, 60, 0, 250, 130, 2, 3, 3},
      {"rotation 3 swaps them", 100, 60, 0, 250, 130, 3, 2, 5},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    CutSettings settings = tileSettings(row.tileX, row.tileY);
    settings.TileOverlap_mm = row.overlap * kMmPerPoint;
    settings.Rotate = row.rotate;
    LaidOutSet laid(SetBuilder(), FloatRect{row.artH + 20, 7, 20, row.artW + 7});
    ASSERT_EQ(computeTileLayout(laid.set.set(), &settings), 1);
    int32_t x = -1, y = -1;
    ASSERT_EQ(getTileCount(&x, &y), 1);
    EXPECT_EQ(x, row.countX);
    EXPECT_EQ(y, row.countY);
  }
}

// A valid area of 100 by 60 points over artwork of 250 by 130 with an offset
// of (4, 3): tile (0, 0) sits at the corner that the rotation turns to the
// plotter's origin, shifted out by the offset, and is turned with it.
TEST_F(TilingTest, FirstTileSitsAtTheRotatedOriginCorner) {
  struct Row {
    const char* name;
    int32_t rotate;
    FloatRect tileRect;  // artwork frame: top, left, bottom, right
  };
  const Row rows[] = {
      {"0: lower-left", 0, FloatRect{57, -4, -3, 96}},
      {"1: top-left, turned", 1, FloatRect{134, -3, 34, 57}},
      {"2: top-right", 2, FloatRect{133, 154, 73, 254}},
      {"3: bottom-right, turned", 3, FloatRect{96, 193, -4, 253}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    CutSettings settings = tileSettings(100, 60);
    settings.Rotate = row.rotate;
    settings.Offset = 1;
    settings.OffsetX_mm = 4 * kMmPerPoint;
    settings.OffsetY_mm = 3 * kMmPerPoint;
    LaidOutSet laid(SetBuilder(), FloatRect{140, 5, 10, 255});
    ASSERT_EQ(computeTileLayout(laid.set.set(), &settings), 1);
    const TileLayout& layout = *tileLayout();
    EXPECT_EQ(layout.tileRect.top, row.tileRect.top);
    EXPECT_EQ(layout.tileRect.left, row.tileRect.left);
    EXPECT_EQ(layout.tileRect.bottom, row.tileRect.bottom);
    EXPECT_EQ(layout.tileRect.right, row.tileRect.right);
    float width = row.tileRect.right - row.tileRect.left;
    float height = row.tileRect.top - row.tileRect.bottom;
    EXPECT_EQ(layout.rotBox.right, width);
    EXPECT_EQ(layout.rotBox.top, height);
  }
}

// Four markers near the corners of artwork 300 by 200, tiles of 100: each
// lands in one tile, and the marker at the rotation's origin corner lies at
// (10, 10) of the output frame of tile (0, 0).
TEST_F(TilingTest, GridGrowsAwayFromTheOriginCornerInEveryRotation) {
  struct Where {
    int32_t a, b;
  };
  struct Row {
    const char* name;
    int32_t rotate;
    int32_t countX, countY;
    Where lowerLeft, lowerRight, upperLeft, upperRight;
    int16_t originMarker;  // layer of the marker at tile (0, 0)
  };
  const Row rows[] = {
      {"0: right and up", 0, 3, 2, {0, 0}, {2, 0}, {0, 1}, {2, 1}, 1},
      {"1: right and down, counts swapped", 1, 2, 3, {1, 0}, {1, 2}, {0, 0}, {0, 2}, 3},
      {"2: left and down", 2, 3, 2, {2, 1}, {0, 1}, {2, 0}, {0, 0}, 4},
      {"3: left and up, counts swapped", 3, 2, 3, {0, 2}, {0, 0}, {1, 2}, {1, 0}, 2},
  };
  SetBuilder builder;
  builder.square("lower-left", 1, 12.5f, 7.5f, 5)
      .square("lower-right", 2, 292.5f, 7.5f, 5)
      .square("upper-left", 3, 12.5f, 187.5f, 5)
      .square("upper-right", 4, 292.5f, 187.5f, 5);
  LaidOutSet laid(builder, FloatRect{200, 0, 0, 300});
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    CutSettings settings = tileSettings(100, 100);
    settings.Rotate = row.rotate;
    ASSERT_EQ(computeTileLayout(laid.set.set(), &settings), 1);
    int32_t countX = 0, countY = 0;
    getTileCount(&countX, &countY);
    ASSERT_EQ(countX, row.countX);
    ASSERT_EQ(countY, row.countY);
    Where found[5] = {{-1, -1}, {-1, -1}, {-1, -1}, {-1, -1}, {-1, -1}};
    int pieces = 0;
    for (int32_t a = 0; a < countX; ++a)
      for (int32_t b = 0; b < countY; ++b) {
        ASSERT_EQ(clipObjectsToTile(laid.set.set(), &settings, a, b), 1);
        for (const TilePiece& piece : tilePieces()) {
          found[piece.object.layerIndex] = Where{a, b};
          ++pieces;
          if (a == 0 && b == 0) {
            EXPECT_EQ(piece.object.layerIndex, row.originMarker);
            EXPECT_EQ((piece.object.left + piece.object.right) / 2, 10.0f);
            EXPECT_EQ((piece.object.top + piece.object.bottom) / 2, 10.0f);
          }
        }
      }
    EXPECT_EQ(pieces, 4);
    const Where expected[5] = {{-1, -1}, row.lowerLeft, row.lowerRight, row.upperLeft, row.upperRight};
    for (int layer = 1; layer <= 4; ++layer) {
      EXPECT_EQ(found[layer].a, expected[layer].a) << "marker " << layer;
      EXPECT_EQ(found[layer].b, expected[layer].b) << "marker " << layer;
    }
  }
}

// Tiles of 100 with an overlap of 10: the second tile starts 90 points on, so
// a marker at x 92..98 is cut in both, at x 92 and at x 2.
TEST_F(TilingTest, NeighbouringTilesShareTheOverlap) {
  SetBuilder builder;
  builder.polyline("marker", 0, {{92, 50}, {98, 50}});
  LaidOutSet laid(builder, FloatRect{100, 0, 0, 190});
  CutSettings settings = tileSettings(100, 100);
  settings.TileOverlap_mm = 10 * kMmPerPoint;
  ASSERT_EQ(computeTileLayout(laid.set.set(), &settings), 1);
  ASSERT_EQ(clipObjectsToTile(laid.set.set(), &settings, 0, 0), 1);
  EXPECT_EQ(tileTexts(), (std::vector<std::string>{"92,50 98,50"}));
  ASSERT_EQ(clipObjectsToTile(laid.set.set(), &settings, 1, 0), 1);
  EXPECT_EQ(tileTexts(), (std::vector<std::string>{"2,50 8,50"}));
}

// With the document origin the grid starts at (0, 0), not at the artwork:
// the leading tiles exist and are empty.
TEST_F(TilingTest, DocumentOriginGivesLeadingEmptyTiles) {
  SetBuilder builder;
  builder.polyline("far", 0, {{160, 170}, {180, 170}});
  LaidOutSet laid(builder, FloatRect{250, 150, 150, 250});
  CutSettings settings = tileSettings(100, 100);
  settings.UseDocumentOrg = 1;
  ASSERT_EQ(computeTileLayout(laid.set.set(), &settings), 1);
  int32_t countX = 0, countY = 0;
  getTileCount(&countX, &countY);
  EXPECT_EQ(countX, 3);
  EXPECT_EQ(countY, 3);
  ASSERT_EQ(clipObjectsToTile(laid.set.set(), &settings, 0, 0), 1);
  EXPECT_EQ(getTileObjCnt(), 0);
  ASSERT_EQ(clipObjectsToTile(laid.set.set(), &settings, 1, 1), 1);
  EXPECT_EQ(tileTexts(), (std::vector<std::string>{"60,70 80,70"}));

  settings.UseDocumentOrg = 0;
  ASSERT_EQ(computeTileLayout(laid.set.set(), &settings), 1);
  getTileCount(&countX, &countY);
  EXPECT_EQ(countX, 1);
  ASSERT_EQ(clipObjectsToTile(laid.set.set(), &settings, 0, 0), 1);
  EXPECT_EQ(tileTexts(), (std::vector<std::string>{"10,20 30,20"}));
}

// A tile outside the grid, or no layout at all, is no tile: 0 with the reason,
// and the pieces of the tile before are gone.
TEST_F(TilingTest, MissingTilesAnswerNoTileAndLeaveTheSetEmpty) {
  SetBuilder builder;
  builder.polyline("line", 0, {{10, 10}, {20, 10}});
  LaidOutSet laid(builder, FloatRect{100, 0, 0, 200});
  CutSettings settings = tileSettings(100, 100);
  ASSERT_EQ(computeTileLayout(laid.set.set(), &settings), 1);
  struct Row {
    const char* name;
    int32_t a, b;
  };
  const Row rows[] = {{"a past the count", 2, 0}, {"b past the count", 0, 1}, {"negative", -1, 0}};
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    ASSERT_EQ(clipObjectsToTile(laid.set.set(), &settings, 0, 0), 1);
    ASSERT_EQ(getTileObjCnt(), 1);
    int32_t failure = -1;
    EXPECT_EQ(clipObjectsToTile(laid.set.set(), &settings, row.a, row.b, &failure), 0);
    EXPECT_EQ(failure, kTileClipNoTile);
    EXPECT_EQ(getTileObjCnt(), 0);
    EXPECT_EQ(tileSet()->objects, nullptr);
  }

  settings.Scale = 0;
  EXPECT_EQ(computeTileLayout(laid.set.set(), &settings), 0);
  int32_t failure = -1;
  EXPECT_EQ(clipObjectsToTile(laid.set.set(), &settings, 0, 0, &failure), 0);
  EXPECT_EQ(failure, kTileClipNoTile);
}

// The wrappers work on the engine's collected set.
TEST_F(TilingTest, WrappersTileTheCollectedSet) {
  SetBuilder builder;
  builder.polyline("line", 0, {{50, 10}, {150, 10}});
  TestSet collected(builder, 0, 0, collectedSet());
  collectedSet()->outputArea = FloatRect{100, 0, 0, 200};
  CutSettings settings = tileSettings(100, 100);
  ASSERT_EQ(setupTiles(&settings), 1);
  ASSERT_EQ(clipTileObjects(&settings, 1, 0), 1);
  EXPECT_EQ(tileTexts(), (std::vector<std::string>{"0,10 50,10"}));
  disposeTileObjects();
  EXPECT_EQ(getTileObjCnt(), 0);
}

}  // namespace
