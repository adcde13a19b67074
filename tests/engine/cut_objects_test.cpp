// The collected set's disposal and accessors: every block freed, ranges
// checked, nothing left locked.
#include "engine/cut_objects.h"

#include <gtest/gtest.h>

#include "cut_set_builder.h"

namespace {

// Builds three objects, each on the layer equal to its slot. A is an open polyline of two line
// segments. E has no segments. B is a closed four-segment square whose lower-right corner is (50,
// 50).
SetBuilder threeObjects() {
  SetBuilder builder;
  builder.polyline("A", 0, {{0, 0}, {10, 0}, {10, 5}})
      .add("E", 1, {})
      .square("B", 2, 50, 50);
  return builder;
}

TEST_F(EngineTest, DisposeFreesEveryBlockAndKeepsTheAreas) {
  // The count of live blocks is taken before building, so the test can check that disposal returns
  // exactly to it.
  size_t before = winstub::liveBlocks();
  {
    TestSet built(threeObjects(), 0, 0, collectedSet());
    // The TestSet constructor resets the whole record. These areas must therefore be set after it,
    // or they would be wiped before disposal could be shown to keep them.
    collectedSet()->outputArea = FloatRect{100, -5, -5, 100};
    collectedSet()->curveBounds = FloatRect{90, -4, -4, 90};
    EXPECT_EQ(getObjCnt(), 3);
    EXPECT_GT(winstub::liveBlocks(), before);

    EXPECT_EQ(disposeCutObjects(), 0);
    EXPECT_EQ(traceCount("Before Delete objCnt=: 3\n"), 1);
    // Three built blocks are freed: the object array and the segment blocks of A and B. E has
    // none.
    EXPECT_EQ(winstub::liveBlocks(), before);
    EXPECT_EQ(getObjCnt(), 0);
    EXPECT_EQ(collectedSet()->objects, nullptr);
    // The object bounds are cleared, while the output area and curve bounds below survive.
    EXPECT_EQ(collectedSet()->objectBounds.top, 0);
    EXPECT_EQ(collectedSet()->objectBounds.left, 0);
    FloatRect area{}, curves{};
    getOutputArea(&area);
    getCurveBounds(&curves);
    EXPECT_EQ(area.top, 100);
    EXPECT_EQ(area.left, -5);
    EXPECT_EQ(curves.top, 90);
    EXPECT_EQ(curves.right, 90);

    // An empty set is disposed of too, and says so.
    EXPECT_EQ(disposeCutObjects(), 0);
    EXPECT_EQ(traceCount("Before Delete objCnt=: 0\n"), 1);
  }
  // When the scope ends, the destructor frees the already disposed set, and no block count
  // changes.
  EXPECT_EQ(winstub::liveBlocks(), before);
}

TEST_F(EngineTest, AccessorsCopyWithinRangeAndLeaveNothingLocked) {
  TestSet built(threeObjects(), 0, 0, collectedSet());
  struct ObjectRow {
    const char* name;
    int32_t index;
    int answer;
  };
  static const ObjectRow objectRows[] = {
      {"first", 0, 1}, {"last", 2, 1}, {"negative", -1, 0}, {"past the end", 3, 0}};
  for (const ObjectRow& row : objectRows) {
    SCOPED_TRACE(row.name);
    CutObject object{};
    // A failed call must leave this sentinel untouched.
    object.layerIndex = -7;
    EXPECT_EQ(getCutObject(row.index, &object), row.answer);
    EXPECT_EQ(object.layerIndex, row.answer == 1 ? row.index : -7);  // layers 0, 1, 2 as built
  }

  CutObject polyline = built.objectAt(0);
  CutObject empty = built.objectAt(1);
  struct SegmentRow {
    const char* name;
    const CutObject* object;
    int32_t index;
    int answer;
  };
  const SegmentRow segmentRows[] = {
      {"first", &polyline, 0, 1},         {"last", &polyline, 1, 1},
      {"negative", &polyline, -1, 0},     {"past the end", &polyline, 2, 0},
      {"object without segments", &empty, 0, 0},
  };
  for (const SegmentRow& row : segmentRows) {
    SCOPED_TRACE(row.name);
    // Both polyline segments end at x = 10: (0,0)-(10,0) and (10,0)-(10,5). Only a successful copy
    // replaces the -1.
    BzSegment segment = lineSeg(-1, -1, -1, -1);
    EXPECT_EQ(getCutSegment(row.object, row.index, &segment), row.answer);
    EXPECT_EQ(segment.p3.x, row.answer == 1 ? 10 : -1);
  }
  built.expectUnlocked();

  CutObjectSet none{};
  none.objCnt = 2;  // a count without an array must not be read
  CutObject object{};
  EXPECT_EQ(getSetObject(&none, 0, &object), 0);
}

TEST_F(EngineTest, OffsetToOutputAreaMovesTheAreasCornerToTheOrigin) {
  collectedSet()->outputArea = FloatRect{200, 10, 20, 300};
  FloatRect rect{100, 50, 30, 80};
  // Each side is reduced by the area's matching corner coordinate (left 10, bottom 20). So top is
  // 100-20 = 80, left is 50-10 = 40, bottom is 30-20 = 10 and right is 80-10 = 70.
  EXPECT_EQ(offsetToOutputArea(&rect), 1);
  EXPECT_EQ(rect.top, 80);
  EXPECT_EQ(rect.left, 40);
  EXPECT_EQ(rect.bottom, 10);
  EXPECT_EQ(rect.right, 70);
  EXPECT_EQ(offsetToOutputArea(nullptr), 0);
  // The collected set is shared between cases, so its area is reset.
  collectedSet()->outputArea = FloatRect{};
}

}  // namespace
