// The border record: the pairwise merge of one shape's stretches (every rule,
// and on random stretches the points covered an odd number of times), the
// edge limit with its trace line, a shape given up while others are closed,
// and the memory a tile of the largest valid area costs.
#include <gtest/gtest.h>

#include <cstdio>
#include <random>

#include "tiling_support.h"

namespace {

using Stretches = std::vector<std::pair<float, float>>;

Stretches merged(const Stretches& input) {
  std::vector<float> pairs;
  for (auto [low, high] : input) {
    pairs.push_back(low);
    pairs.push_back(high);
  }
  int64_t count = mergeEdgeIntervals(pairs.data(), static_cast<int64_t>(input.size()));
  Stretches output;
  for (int64_t i = 0; i < count; ++i) output.emplace_back(pairs[2 * i], pairs[2 * i + 1]);
  return output;
}

std::string text(const Stretches& stretches) {
  std::string all;
  for (auto [low, high] : stretches) all += "[" + pointText(BzPoint{low, high}) + "]";
  return all;
}

// How many stretches cover x.
int coverage(const Stretches& stretches, float x) {
  int count = 0;
  for (auto [low, high] : stretches) count += low <= x && x <= high;
  return count;
}

TEST_F(TilingTest, MergeKeepsWhatAnOddNumberOfStretchesCover) {
  struct Row {
    const char* name;
    Stretches input, output;
  };
  const Row rows[] = {
      {"apart: both stay", {{1, 2}, {5, 6}}, {{1, 2}, {5, 6}}},
      {"touching: joined", {{1, 2}, {2, 3}}, {{1, 3}}},
      {"touching the other way: joined", {{2, 3}, {1, 2}}, {{1, 3}}},
      {"equal: both go", {{1, 2}, {1, 2}}, {}},
      {"same start, first shorter", {{1, 3}, {1, 5}}, {{3, 5}}},
      {"same start, first longer", {{1, 5}, {1, 3}}, {{3, 5}}},
      {"same end, first longer", {{1, 5}, {3, 5}}, {{1, 3}}},
      {"same end, first shorter", {{3, 5}, {1, 5}}, {{1, 3}}},
      {"overlapping", {{1, 4}, {2, 6}}, {{1, 2}, {4, 6}}},
      {"overlapping the other way", {{2, 6}, {1, 4}}, {{4, 6}, {1, 2}}},
      {"second inside the first", {{1, 9}, {3, 5}}, {{1, 3}, {5, 9}}},
      {"first inside the second: compared again from the start", {{3, 5}, {1, 9}}, {{5, 9}, {1, 3}}},
      {"three deep", {{1, 4}, {2, 6}, {3, 5}}, {{1, 2}, {5, 6}, {3, 4}}},
      {"a removed stretch is skipped", {{1, 2}, {1, 2}, {2, 3}}, {{2, 3}}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    EXPECT_EQ(text(merged(row.input)), text(row.output));
  }
}

// Random stretches on whole numbers: the merged ones cover exactly the
// points that an odd number of the input covers, and, for stretches of some
// length, never touch or overlap one another.
TEST_F(TilingTest, MergeOfRandomStretchesKeepsTheOddCover) {
  const unsigned seed = 20240611;
  std::printf("random stretches, seed %u\n", seed);
  std::mt19937 random(seed);
  for (int trial = 0; trial < 3000; ++trial) {
    bool withPoints = trial % 3 == 0;  // zero-length stretches too
    std::uniform_int_distribution<int> count(2, 12), value(0, 20);
    Stretches input;
    for (int i = count(random); i > 0; --i) {
      int a = value(random), b = value(random);
      if (a == b && !withPoints) b = a + 1;
      input.emplace_back(static_cast<float>(std::min(a, b)), static_cast<float>(std::max(a, b)));
    }
    Stretches output = merged(input);
    SCOPED_TRACE("trial " + std::to_string(trial) + ": " + text(input) + " -> " + text(output));
    for (float x = -0.5f; x <= 21; x += 0.5f) {
      if (x == std::floor(x)) continue;  // ends: touching stretches share them
      ASSERT_EQ(coverage(output, x) % 2, coverage(input, x) % 2) << "at " << x;
    }
    if (withPoints) continue;
    for (size_t i = 0; i < output.size(); ++i) {
      ASSERT_LT(output[i].first, output[i].second);
      for (size_t j = i + 1; j < output.size(); ++j)
        ASSERT_TRUE(output[j].first > output[i].second || output[j].second < output[i].first);
    }
  }
}

const char kOverflowLine[] = "EdgeSet : Buffer over! Can not checking this object !!!!!!!!! \n";

// The limit is 5N/2 edges a shape, N about the tile's perimeter in tenths:
// the edge past it gives the shape up once, with the trace line.
TEST_F(TilingTest, ShapePastTheEdgeLimitIsGivenUpOnce) {
  BorderEdges edges{};
  ASSERT_EQ(makeBorderEdges(&edges, 0, 100, 0, 100, 0), 1);
  EXPECT_EQ(edges.capacity, 404);
  EXPECT_EQ(edges.edgeLimit, 1010);
  beginBorderObject(&edges, 1);
  resetBorderRecord(&edges);
  for (int i = 0; i <= 1010; ++i) EdgeSet(&edges, 100, static_cast<float>(i % 2 == 0 ? 10 : 20));
  EXPECT_EQ(edges.edgeCount, 1010);
  EXPECT_EQ(traceCount(kOverflowLine), 0);
  EdgeSet(&edges, 100, 30);
  EdgeSet(&edges, 100, 40);
  EXPECT_EQ(traceCount(kOverflowLine), 1);
  EXPECT_EQ(edges.overflow, 1);
  EXPECT_EQ(edges.shapesLeftOpen, 1);
  keepBorderRecord(&edges);
  EXPECT_EQ(edges.sides[kSideRight].count, 0);

  // The next shape starts afresh.
  beginBorderObject(&edges, 1);
  resetBorderRecord(&edges);
  EdgeSet(&edges, 100, 10);
  EdgeSet(&edges, 100, 20);
  keepBorderRecord(&edges);
  EXPECT_EQ(edges.sides[kSideRight].count, 2);
  freeBorderEdges(&edges);
}

// In a tile of 10 points a shape whose outside part zigzags 1100 times along
// the right side runs past its limit: it stays open, the other shape is
// closed, every piece is there, and the tile answers why it is incomplete.
TEST_F(TilingTest, TileWithAShapeLeftOpenSaysSo) {
  std::vector<BzPoint> zigzag = {{5, 2}};
  for (int i = 0; i < 1100; ++i)
    zigzag.push_back(BzPoint{15.0f + static_cast<float>(i % 2), 2.0f + 0.005f * static_cast<float>(i)});
  zigzag.push_back(BzPoint{5, 7.5f});
  zigzag.push_back(BzPoint{5, 2});
  SetBuilder builder;
  builder.polyline("zigzag", 0, zigzag).polyline("other", 0, {{-5, 3}, {3, 3}, {3, 6}, {-5, 6}, {-5, 3}});
  TestSet built(builder);
  built.set()->outputArea = FloatRect{10, 0, 0, 10};
  CutSettings settings = tileSettings(10, 10);
  ASSERT_EQ(computeTileLayout(built.set(), &settings), 1);
  int32_t failure = -1;
  EXPECT_EQ(clipObjectsToTile(built.set(), &settings, 0, 0, &failure), 0);
  EXPECT_EQ(failure, kTileClipShapeLeftOpen);
  EXPECT_EQ(traceCount(kOverflowLine), 1);
  EXPECT_EQ(tileTexts(), (std::vector<std::string>{"0,3 0,6", "0,3 3,3 3,6 0,6", "10,2 5,2", "10,7.49773 5,7.5 5,2"}))
      << joined(tileTexts());
}

// The largest valid area, 10000 by 1514 mm, at 25 percent: a tile of about
// 113000 by 17000 points, whose border record may hold millions of edges a
// shape, yet starts with a few hundred bytes and grows only as shapes report.
TEST_F(TilingTest, LargestTileCostsWhatItsShapesReport) {
  CutSettings settings = tileSettings(100, 100);
  settings.PaperSizeX_mm = 10000;
  settings.PaperSizeY_mm = 1514;
  settings.Scale = 25;
  SetBuilder builder;
  builder.polyline("across the right side", 0,
                   {{100000, 5000}, {120000, 5000}, {120000, 9000}, {100000, 9000}, {100000, 5000}});
  TestSet built(builder);
  built.set()->outputArea = FloatRect{17000, 0, 0, 200000};
  ASSERT_EQ(computeTileLayout(built.set(), &settings), 1);
  const TileLayout& layout = *tileLayout();

  BorderEdges edges{};
  ASSERT_EQ(makeBorderEdges(&edges, layout.tileRect.left * 10, layout.tileRect.right * 10, layout.tileRect.bottom * 10,
                            layout.tileRect.top * 10, 0),
            1);
  EXPECT_GT(edges.capacity, 2500000);
  EXPECT_EQ(edges.edgeLimit, edges.capacity * 5 / 2);
  size_t bytes = 0;
  for (int side = 0; side < 4; ++side)
    bytes += getHandleSize(edges.shapeStretches[side].block) + getHandleSize(edges.sides[side].block);
  EXPECT_LT(bytes, 4096u);
  freeBorderEdges(&edges);

  ASSERT_EQ(clipObjectsToTile(built.set(), &settings, 0, 0), 1);
  std::vector<std::string> texts = tileTexts();
  ASSERT_EQ(texts.size(), 3u) << joined(texts);
}

}  // namespace
