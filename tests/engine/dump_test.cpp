// The text picture of a set, compared whole, on its own and through the
// debugger output.
#include "engine/dump.h"

#include <gtest/gtest.h>

#include "cut_set_builder.h"

namespace {

TEST_F(EngineTest, DumpShowsOrderLayerDirectionAndPoints) {
  SetBuilder builder;
  // Object names are not printed. Each line shows the direction (open, ccw or cw), then "frame" if
  // the object is flagged as one, then the segment kind. E.g. object 3 prints as "open curve". The
  // y of 0.1f prints with nine significant digits, as 0.100000001.
  builder.polyline("open", 0, {{0, 0}, {10, 0.1f}})
      .square("ccw", 1, 20, 0)
      .add("cw", 1, polylineSegs({{0, 0}, {0, 5}, {5, 5}, {0, 0}}))
      .add("curve", 2, {curveSeg({0, 0}, {1, 2}, {3, 2}, {4, 0})})
      .add("empty", 3, {})
      .add("frame", 4, polylineSegs({{-1, 1}, {1, 1}, {1, -1}, {-1, -1}, {-1, 1}}), 1);
  // The sort type and rotation are only echoed in the header. Points print unrotated, in slot
  // order.
  TestSet built(builder, 2, 1);
  const std::string expected =
      "set objCnt=6 sortType=2 rotation=1\n"
      "0.0 layer=0 open line 0,0 10,0.100000001\n"
      "1.0 layer=1 ccw line 10,0 20,0\n"
      "1.1 layer=1 ccw line 20,0 20,10\n"
      "1.2 layer=1 ccw line 20,10 10,10\n"
      "1.3 layer=1 ccw line 10,10 10,0\n"
      "2.0 layer=1 cw line 0,0 0,5\n"
      "2.1 layer=1 cw line 0,5 5,5\n"
      "2.2 layer=1 cw line 5,5 0,0\n"
      "3.0 layer=2 open curve 0,0 1,2 3,2 4,0\n"
      "4.- layer=3 empty\n"
      "5.0 layer=4 frame cw line -1,1 1,1\n"
      "5.1 layer=4 frame cw line 1,1 1,-1\n"
      "5.2 layer=4 frame cw line 1,-1 -1,-1\n"
      "5.3 layer=4 frame cw line -1,-1 -1,1\n";
  EXPECT_EQ(dumpCutObjects(built.set()), expected);
  built.expectUnlocked();

  traceCutObjects(built.set());
  std::string traced;
  for (const auto& line : winstub::traceLines()) traced += line;
  EXPECT_EQ(traced, expected);
  // The 15 lines are the header plus 14 segment or empty-object lines, one trace entry each.
  EXPECT_EQ(winstub::traceLines().size(), 15u);
}

}  // namespace
