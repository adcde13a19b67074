// Helpers of the tiling tests: settings whose tile is a whole number of points,
// a set laid out over a grid, and the tile's pieces read back as text. A
// piece's text is its chain of points in the output frame, written in the
// direction that sorts first, since the ordering may turn a piece round;
// zero-length lines (a split exactly at a segment's end) add no point.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "core/settings.h"
#include "engine/border_closing.h"
#include "engine/ordering.h"
#include "engine/tiling.h"
#include "engine/units.h"
#include "tests/engine/cut_set_builder.h"

// Settings with the valid area of tileX by tileY points at Scale 100.
inline CutSettings tileSettings(float tileX, float tileY) {
  CutSettings settings{};
  setBaseDefaults(&settings);
  setOptionDefaults(&settings);
  settings.PaperSizeX_mm = tileX * kMmPerPoint;
  settings.PaperSizeY_mm = tileY * kMmPerPoint;
  return settings;
}

inline std::string pointText(BzPoint p) {
  char text[64];
  std::snprintf(text, sizeof text, "%g,%g", static_cast<double>(p.x), static_cast<double>(p.y));
  return text;
}

struct TilePiece {
  CutObject object;
  std::vector<BzSegment> segments;
};

inline std::vector<TilePiece> tilePieces() {
  std::vector<TilePiece> pieces;
  for (int32_t i = 0; i < getTileObjCnt(); ++i) {
    TilePiece piece{};
    EXPECT_EQ(getTileObject(i, &piece.object), 1);
    piece.segments.resize(static_cast<size_t>(piece.object.segmentCount));
    for (int32_t j = 0; j < piece.object.segmentCount; ++j)
      getCutSegment(&piece.object, j, &piece.segments[static_cast<size_t>(j)]);
    pieces.push_back(piece);
  }
  return pieces;
}

inline bool isDot(const BzSegment& s) { return isStraightBz(s) && s.p0.x == s.p3.x && s.p0.y == s.p3.y; }

// "x,y x,y ..." with curves as "x,y c(x1,y1 x2,y2) x,y"; "dot x,y" for a
// piece of zero-length lines only.
inline std::string pieceText(const std::vector<BzSegment>& segments) {
  auto render = [](const std::vector<BzSegment>& chain) {
    std::string text;
    for (const BzSegment& s : chain) {
      if (isDot(s)) continue;
      if (text.empty()) text = pointText(s.p0);
      if (!isStraightBz(s)) text += " c(" + pointText(s.p1) + " " + pointText(s.p2) + ")";
      text += " " + pointText(s.p3);
    }
    return text;
  };
  std::vector<BzSegment> reversed;
  for (auto it = segments.rbegin(); it != segments.rend(); ++it)
    reversed.push_back(BzSegment{it->p3, it->p2, it->p1, it->p0});
  std::string forward = render(segments), backward = render(reversed);
  if (forward.empty()) return segments.empty() ? "empty" : "dot " + pointText(segments[0].p0);
  return std::min(forward, backward);
}

// The tile set's pieces as sorted texts.
inline std::vector<std::string> tileTexts() {
  std::vector<std::string> texts;
  for (const TilePiece& piece : tilePieces()) texts.push_back(pieceText(piece.segments));
  std::sort(texts.begin(), texts.end());
  return texts;
}

inline std::string joined(const std::vector<std::string>& texts) {
  std::string all;
  for (const std::string& text : texts) all += "[" + text + "] ";
  return all;
}

// Each case starts with an empty tile set and leaves none behind.
class TilingTest : public EngineTest {
 protected:
  void TearDown() override {
    freeTileObjects();
    EngineTest::TearDown();
  }
};
