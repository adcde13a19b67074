// Clipping one tile: what becomes a piece (entry to exit, along the border,
// one per passage, whole objects), how cut shapes are closed along the border
// (one side, two sides, around the tile, shared and adjacent stretches, a
// ring, slivers, open paths, curves), the weed border's inner edges, the
// pieces' attributes and order, and the output frame with rotation and scale.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "tiling_support.h"

namespace {

// Tile (1, 1) of a 3 by 3 grid of 100-point tiles over artwork at the origin:
// the tile is [100, 200] x [100, 200] and its output frame is the document
// less (100, 100).
struct MiddleTile {
  explicit MiddleTile(const SetBuilder& builder, int32_t weedBorder = 0)
      : built(builder), settings(tileSettings(100, 100)) {
    built.set()->outputArea = FloatRect{300, 0, 0, 300};
    settings.CutFrame = weedBorder;
  }
  int clip(int32_t a = 1, int32_t b = 1, int32_t* failure = nullptr) {
    EXPECT_EQ(computeTileLayout(built.set(), &settings), 1);
    return clipObjectsToTile(built.set(), &settings, a, b, failure);
  }
  TestSet built;
  CutSettings settings;
};

std::vector<BzPoint> rect(float left, float bottom, float right, float top) {
  return {{left, bottom}, {right, bottom}, {right, top}, {left, top}, {left, bottom}};
}

struct ClipRow {
  const char* name;
  std::function<void(SetBuilder&)> build;
  std::vector<std::string> pieces;  // sorted piece texts in the output frame
};

void runClipRows(const std::vector<ClipRow>& rows) {
  for (const ClipRow& row : rows) {
    SCOPED_TRACE(row.name);
    SetBuilder builder;
    row.build(builder);
    MiddleTile tile(builder);
    int32_t failure = -1;
    ASSERT_EQ(tile.clip(1, 1, &failure), 1);
    EXPECT_EQ(failure, kTileClipDone);
    std::vector<std::string> expected = row.pieces;
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(tileTexts(), expected) << joined(tileTexts());
    tile.built.expectUnlocked();
  }
}

TEST_F(TilingTest, PiecesRunFromEntryToExitOncePerPassage) {
  runClipRows({
      {"a line across the tile: one piece from entry to exit",
       [](SetBuilder& b) {
         b.polyline("A", 0, {{50, 120}, {250, 170}});
       },
       {"0,32.5 100,57.5"}},
      {"a segment along the border is inside",
       [](SetBuilder& b) {
         b.polyline("A", 0, {{50, 120}, {100, 120}, {100, 180}, {50, 180}});
       },
       {"0,20 0,80"}},
      {"a line only touching the tile along its top border",
       [](SetBuilder& b) {
         b.polyline("A", 0, {{50, 200}, {250, 200}});
       },
       {"0,100 100,100"}},
      {"in and out three times: three pieces",
       [](SetBuilder& b) {
         b.polyline("A", 0, {{150, 110}, {250, 120}, {150, 130}, {250, 140}, {150, 150}});
       },
       {"100,15 50,10", "100,25 50,30 100,35", "100,45 50,50"}},
      {"inside is copied whole, outside passed over",
       [](SetBuilder& b) {
         b.polyline("in", 0, rect(120, 120, 130, 140)).polyline("out", 0, rect(220, 120, 230, 140));
       },
       {"20,20 20,40 30,40 30,20 20,20"}},
  });
}

TEST_F(TilingTest, ShapeCutByBorderIsClosedAlongIt) {
  runClipRows({
      {"across one side: one line between exit and entry",
       [](SetBuilder& b) { b.polyline("A", 0, rect(150, 130, 250, 170)); },
       {"100,30 50,30", "100,70 50,70 50,30", "100,30 100,70"}},
      {"across two sides: a line along each, meeting at the corner",
       [](SetBuilder& b) { b.polyline("A", 0, rect(150, 150, 250, 250)); },
       {"100,50 50,50", "50,100 50,50", "100,100 100,50", "100,100 50,100"}},
      {"around the tile: all four sides in full",
       [](SetBuilder& b) { b.polyline("A", 0, rect(50, 50, 250, 250)); },
       {"0,0 0,100", "0,0 100,0", "0,100 100,100", "100,0 100,100"}},
      {"a stretch two shapes cover is cut by neither",
       [](SetBuilder& b) { b.polyline("A", 0, rect(150, 120, 250, 170)).polyline("B", 0, rect(150, 140, 250, 190)); },
       {"100,20 50,20", "100,70 50,70 50,20", "100,40 50,40", "100,90 50,90 50,40", "100,20 100,40", "100,70 100,90"}},
      {"adjacent stretches get one line each",
       [](SetBuilder& b) { b.polyline("A", 0, rect(150, 120, 250, 150)).polyline("B", 0, rect(150, 150, 250, 180)); },
       {"100,20 50,20", "100,50 50,50 50,20", "100,50 50,50", "100,80 50,80 50,50", "100,20 100,50", "100,50 100,80"}},
      {"a ring is closed only between its two contours",
       [](SetBuilder& b) {
         b.polyline("outer", 0, rect(150, 110, 250, 190)).polyline("inner", 0, rect(160, 130, 240, 170));
       },
       {"100,10 50,10", "100,90 50,90 50,10", "100,30 60,30", "100,70 60,70 60,30", "100,10 100,30", "100,70 100,90"}},
      {"a side passing outside a corner: the closing runs round that corner, not across the tile",
       [](SetBuilder& b) {
         b.polyline("A", 0, {{230, 230}, {20, 210}, {150, -100}, {230, 230}});
       },
       {"100,6.25 98.4848,0", "0,0 0,100", "0,100 100,100", "0,0 98.4848,0", "100,100 100,6.25"}},
      {"an open path gets no closing line",
       [](SetBuilder& b) {
         b.polyline("A", 0, {{150, 130}, {250, 130}, {250, 170}, {150, 170}});
       },
       {"100,30 50,30", "100,70 50,70"}},
      {"a side lying on the border past both ends is cut once, as the piece it is",
       [](SetBuilder& b) { b.polyline("A", 0, rect(50, 100, 250, 180)); },
       {"0,0 100,0", "0,80 100,80", "0,0 0,80", "100,0 100,80"}},
      {"a stretch under a tenth of a point is not cut",
       [](SetBuilder& b) { b.polyline("A", 0, rect(150, 150, 250, 150.05f)); },
       {"100,50 50,50", "100,50.05 50,50.05 50,50"}},
  });
}

// A circle starting outside and crossing the right side: one curved piece
// and one line whose ends are the piece's ends, put exactly on the border.
TEST_F(TilingTest, CurvedShapeIsClosedBetweenItsSplitPoints) {
  const float k = 0.5522847f * 40;
  BzPoint c{180, 150};
  std::vector<BzSegment> circle = {
      {{c.x + 40, c.y}, {c.x + 40, c.y + k}, {c.x + k, c.y + 40}, {c.x, c.y + 40}},
      {{c.x, c.y + 40}, {c.x - k, c.y + 40}, {c.x - 40, c.y + k}, {c.x - 40, c.y}},
      {{c.x - 40, c.y}, {c.x - 40, c.y - k}, {c.x - k, c.y - 40}, {c.x, c.y - 40}},
      {{c.x, c.y - 40}, {c.x + k, c.y - 40}, {c.x + 40, c.y - k}, {c.x + 40, c.y}},
  };
  SetBuilder builder;
  builder.add("circle", 0, circle);
  MiddleTile tile(builder);
  ASSERT_EQ(tile.clip(), 1);
  std::vector<TilePiece> pieces = tilePieces();
  std::vector<BzPoint> borderEnds, lineEnds;
  int curves = 0;
  for (const TilePiece& piece : pieces) {
    const BzSegment& first = piece.segments.front();
    const BzSegment& last = piece.segments.back();
    if (piece.segments.size() == 1 && isStraightBz(first)) {
      lineEnds.push_back(first.p0);
      lineEnds.push_back(first.p3);
      EXPECT_EQ(first.p0.x, 100.0f);
      EXPECT_EQ(first.p3.x, 100.0f);
      continue;
    }
    ++curves;
    for (BzPoint end : {first.p0, last.p3})
      if (end.x == 100.0f) borderEnds.push_back(end);
  }
  EXPECT_EQ(curves, 1);
  ASSERT_EQ(lineEnds.size(), 2u);
  ASSERT_EQ(borderEnds.size(), 2u);
  float half = std::sqrt(40.0f * 40.0f - 20.0f * 20.0f);
  for (BzPoint end : borderEnds) {
    EXPECT_NEAR(std::fabs(end.y - 50), half, 0.05);
    bool met = false;
    for (BzPoint lineEnd : lineEnds) met = met || std::fabs(lineEnd.y - end.y) < 1e-4;
    EXPECT_TRUE(met) << pointText(end);
  }
}

// Closing lines belong to no layer or colour entry and take the last
// object's layer; pieces keep their object's attributes. The pieces are
// ordered: the shape's two pieces and its line follow one another end to end.
TEST_F(TilingTest, PiecesKeepAttributesAndComeOutOrdered) {
  int layerEntry = 0, colorEntry = 0;
  SetBuilder builder;
  builder.polyline("shape", 2, rect(150, 130, 250, 170)).polyline("elsewhere", 5, rect(10, 10, 20, 20));
  MiddleTile tile(builder);
  auto* objects = static_cast<CutObject*>(lockHandle(tile.built.set()->objects));
  objects[0].layerItem = reinterpret_cast<LayerItem*>(&layerEntry);
  objects[0].colorItem = reinterpret_cast<ColorItem*>(&colorEntry);
  objects[0].isFrame = 1;
  unlockHandle(tile.built.set()->objects);
  tile.settings.SortType = kSortSpeedAll;

  ASSERT_EQ(tile.clip(), 1);
  EXPECT_EQ(tileSet()->sortType, kSortSpeedAll);
  EXPECT_EQ(tileSet()->rotation, 0);
  std::vector<TilePiece> pieces = tilePieces();
  ASSERT_EQ(pieces.size(), 3u);
  int lines = 0;
  for (const TilePiece& piece : pieces) {
    EXPECT_EQ(piece.object.isFrame, 0) << "only a weed border keeps the frame mark";
    if (piece.object.layerItem == nullptr) {
      ++lines;
      EXPECT_EQ(piece.object.layerIndex, 5);
      EXPECT_EQ(piece.object.colorItem, nullptr);
    } else {
      EXPECT_EQ(piece.object.layerIndex, 2);
      EXPECT_EQ(piece.object.layerItem, reinterpret_cast<LayerItem*>(&layerEntry));
      EXPECT_EQ(piece.object.colorItem, reinterpret_cast<ColorItem*>(&colorEntry));
    }
  }
  EXPECT_EQ(lines, 1);
  for (size_t i = 1; i < pieces.size(); ++i) {
    BzPoint end = pieces[i - 1].segments.back().p3;
    BzPoint start = pieces[i].segments.front().p0;
    EXPECT_EQ(pointText(end), pointText(start)) << "pieces " << i - 1 << " and " << i;
  }
  FloatRect bounds{};
  ASSERT_EQ(getTileBounds(&bounds), 1);
  EXPECT_EQ(bounds.left, 50);
  EXPECT_EQ(bounds.right, 100);
  EXPECT_EQ(bounds.bottom, 30);
  EXPECT_EQ(bounds.top, 70);
}

// With the weed border on, no shape is closed; each tile instead gets the
// edges it shares with another tile, limited to the artwork (here 290 by 280,
// so the top-right tile's edges stop at the artwork). The lines carry the
// frame object's mark.
TEST_F(TilingTest, WeedBorderCutsTheInnerEdgesOfEachTile) {
  SetBuilder builder;
  builder.polyline("shape", 0, rect(150, 130, 250, 170));
  builder.add("frame", 9, polylineSegs(rect(1, 1, 289, 279)), 1);
  TestSet built(builder);
  built.set()->outputArea = FloatRect{280, 0, 0, 290};
  struct Row {
    const char* name;
    int32_t rotate, a, b;
    std::vector<std::string> pieces;
    float offsetX = 0;  // points: the grid starts this far left of the artwork
  };
  const std::vector<Row> rows = {
      {"middle: all four edges; the shape is not closed",
       0,
       1,
       1,
       {"0,0 100,0", "100,0 100,100", "0,100 100,100", "0,0 0,100", "100,30 50,30", "100,70 50,70 50,30"}},
      {"lower-left: right and top edges", 0, 0, 0, {"100,0 100,100", "0,100 100,100", "1,1 100,1", "1,1 1,100"}},
      {"top-right: left and bottom edges within the artwork", 0, 2, 2, {"0,0 0,80", "0,0 90,0", "0,79 89,79 89,0"}},
      {"rotation 2, first tile (top-right): its edges turn to the output's right and top",
       2,
       0,
       0,
       {"0,100 100,100", "100,0 100,100", "1,100 1,1 100,1"}},
      {"rotation 1, first tile (top-left): its right and bottom edges turn to the output's top and right",
       1,
       0,
       0,
       {"0,100 100,100", "100,0 100,100", "1,100 1,1 100,1"}},
      {"rotation 3, tile (1, 0) (right, middle row): its left, top and bottom edges turn to the output's "
       "top, right and left",
       3,
       1,
       0,
       {"0,0 0,100", "0,100 100,100", "100,0 100,100", "0,1 100,1", "30,100 30,40 70,40 70,100"}},
      {"a first tile beside the artwork still cuts the edge it shares with the next tile, within the artwork's "
       "height; its top edge would lie beside the tile",
       0,
       0,
       0,
       {"100,0 100,100"},
       150},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    CutSettings settings = tileSettings(100, 100);
    settings.CutFrame = 1;
    settings.Rotate = row.rotate;
    settings.Offset = row.offsetX != 0;
    settings.OffsetX_mm = row.offsetX * kMmPerPoint;
    ASSERT_EQ(computeTileLayout(built.set(), &settings), 1);
    ASSERT_EQ(clipObjectsToTile(built.set(), &settings, row.a, row.b), 1);
    std::vector<std::string> expected = row.pieces;
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(tileTexts(), expected) << joined(tileTexts());
    for (const TilePiece& piece : tilePieces()) EXPECT_EQ(piece.object.isFrame, piece.object.layerIndex == 9 ? 1 : 0);
  }
}

// Rotation 2 with Scale 200: the tile is 50 document points (100 at output
// scale); a point near the tile's lower-left corner ends near the output's
// upper-right corner, at twice the distance.
TEST_F(TilingTest, PiecesComeOutTurnedAndScaled) {
  SetBuilder builder;
  builder.polyline("near the corner", 0, {{51, 52}, {53, 52}});
  TestSet built(builder);
  built.set()->outputArea = FloatRect{100, 0, 0, 100};
  CutSettings settings = tileSettings(100, 100);
  settings.Rotate = 2;
  settings.Scale = 200;
  ASSERT_EQ(computeTileLayout(built.set(), &settings), 1);
  int32_t countX = 0, countY = 0;
  getTileCount(&countX, &countY);
  EXPECT_EQ(countX, 2);
  EXPECT_EQ(countY, 2);
  ASSERT_EQ(clipObjectsToTile(built.set(), &settings, 0, 0), 1);
  EXPECT_EQ(tileTexts(), (std::vector<std::string>{"94,96 98,96"}));
  FloatRect bounds{};
  getTileBounds(&bounds);
  EXPECT_EQ(bounds.top, 96);
  EXPECT_EQ(bounds.right, 98);
}

}  // namespace
