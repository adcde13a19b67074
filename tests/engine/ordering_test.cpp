// Object ordering: joining and bridging at their thresholds, every kind of
// join, closing, nesting, the five sort types and their ties, every rotation,
// exact shapes, objects without segments or with 10^4 segments, and failures.
#include "engine/ordering.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <random>
#include <set>
#include <sstream>

#include "core/settings.h"
#include "cut_set_builder.h"
#include "engine/dump.h"

namespace {

struct OrderRow {
  const char* name;
  std::function<void(SetBuilder&)> build;
  int16_t sortType;
  int16_t rotation;
  std::string order;  // TestSet::order() after sorting
  int32_t chains;     // the answer
};

void runOrderRows(const std::vector<OrderRow>& rows) {
  for (const OrderRow& row : rows) {
    SCOPED_TRACE(row.name);
    SetBuilder builder;
    row.build(builder);
    TestSet built(builder, row.sortType, row.rotation);
    EXPECT_EQ(sortObjects(built.set()), row.chains);
    EXPECT_EQ(built.order(), row.order) << dumpCutObjects(built.set());
    built.expectUnlocked();
  }
}

// Ends within 0.5 (|dx| + |dy|) are one point and chain as objects arrive;
// wider gaps up to 30 are bridged afterwards, the smallest first.
TEST_F(EngineTest, EndsJoinAtHalfAPointAndGapsAreBridgedUpToThirty) {
  auto threeOpen = [](float gap) {
    return [gap](SetBuilder& b) {
      b.polyline("A", 0, {{-100, 0}, {10, 0}})
          .polyline("B", 0, {{10 + gap, 0}, {120, 0}})
          .polyline("C", 0, {{10, 0.55f}, {10, 100}});
    };
  };
  auto twoOpen = [](float gap, int16_t secondLayer) {
    return [gap, secondLayer](SetBuilder& b) {
      b.polyline("A", 0, {{-100, 0}, {0, 0}}).polyline("B", secondLayer, {{gap, 0}, {130, 0}});
    };
  };
  runOrderRows({
      {"0.4 apart: B chains to A before C is seen", threeOpen(0.4f), kSortNone, 0, "A B C", 2},
      {"0.6 apart: the 0.55 gap to C is bridged first", threeOpen(0.6f), kSortNone, 0, "A C B", 2},
      {"a gap of 30 is bridged", twoOpen(30, 0), kSortNone, 0, "A B", 1},
      // Alone, A is cut from its end, which lies at the pen.
      {"a gap of 30.5 is not", twoOpen(30.5f, 0), kSortNone, 0, "A- B", 2},
      {"touching ends of two layers are never joined", twoOpen(0, 1), kSortNone, 0, "A- B", 2},
      {"a gap of 5 between layers is not bridged", twoOpen(5, 1), kSortNone, 0, "A- B", 2},
      {"reversed second object is joined end to end",
       [](SetBuilder& b) { b.polyline("A", 0, {{-100, 0}, {0, 0}}).polyline("B", 0, {{100, 0}, {0.3f, 0}}); },
       kSortNone, 0, "A B-", 1},
      {"an object put in front of a chain",
       [](SetBuilder& b) { b.polyline("A", 0, {{0, 0}, {100, 0}}).polyline("B", 0, {{-100, 0}, {0, 0.2f}}); },
       kSortNone, 0, "B A", 1},
      {"two chains merged by the object that fills their gap",
       [](SetBuilder& b) {
         b.polyline("A", 0, {{0, 0}, {50, 0}})
             .polyline("B", 0, {{150, 0}, {100, 0}})
             .polyline("C", 0, {{50, 0}, {100, 0}});
       },
       kSortNone, 0, "A C B-", 1},
  });
}

// Each way an object or a chain can join another keeps the objects in path
// order and turns those that run against it. Chaining happens as objects
// arrive (ends within 0.5); the gap stage joins the rest (here 10 apart).
TEST_F(EngineTest, EveryKindOfJoinKeepsThePathInOrder) {
  auto three = [](std::vector<BzPoint> a, std::vector<BzPoint> b, std::vector<BzPoint> c) {
    return [a, b, c](SetBuilder& builder) { builder.polyline("A", 0, a).polyline("B", 0, b).polyline("C", 0, c); };
  };
  auto two = [](std::vector<BzPoint> a, std::vector<BzPoint> b) {
    return [a, b](SetBuilder& builder) { builder.polyline("A", 0, a).polyline("B", 0, b); };
  };
  runOrderRows({
      {"arriving: chain end to start", two({{0, 0}, {100, 0}}, {{100, 0}, {200, 0}}), kSortNone, 0, "A B", 1},
      {"arriving: chain end to end", two({{0, 0}, {100, 0}}, {{200, 0}, {100.3f, 0}}), kSortNone, 0, "A B-", 1},
      {"arriving: chain start to end", two({{0, 0}, {100, 0}}, {{-100, 0}, {0, 0.2f}}), kSortNone, 0, "B A", 1},
      {"arriving: chain start to start", two({{0, 0}, {100, 0}}, {{0.2f, 0}, {-100, 0}}), kSortNone, 0, "B- A",
       1},
      {"merging: end to a later chain's start", three({{0, 0}, {50, 0}}, {{100, 0}, {150, 0}}, {{50, 0}, {100, 0}}),
       kSortNone, 0, "A C B", 1},
      {"merging: end to a later chain's end", three({{0, 0}, {50, 0}}, {{150, 0}, {100, 0}}, {{50, 0}, {100, 0}}),
       kSortNone, 0, "A C B-", 1},
      {"merging: start to a later chain's end", three({{50, 0}, {100, 0}}, {{-50, 0}, {0, 0}}, {{0, 0}, {50, 0}}),
       kSortNone, 0, "B C A", 1},
      {"merging: start to a later chain's start", three({{50, 0}, {100, 0}}, {{0, 0}, {-50, 0}}, {{0, 0}, {50, 0}}),
       kSortNone, 0, "B- C A", 1},
      {"merging: start to start leaves the merged chain's start where a gap can find it",
       [](SetBuilder& b) {
         b.polyline("A", 0, {{50, 0}, {100, 0}})
             .polyline("B", 0, {{0, 0}, {-50, 0}})
             .polyline("C", 0, {{0, 0}, {50, 0}})
             .polyline("D", 0, {{-60, 0}, {-150, 0}});
       },
       kSortNone, 0, "A- C- B D", 1},
      {"gap: end to start", two({{-100, 0}, {0, 0}}, {{10, 0}, {100, 0}}), kSortNone, 0, "A B", 1},
      {"gap: end to end", two({{-100, 0}, {0, 0}}, {{100, 0}, {10, 0}}), kSortNone, 0, "A B-", 1},
      {"gap: start to end", two({{0, 0}, {100, 0}}, {{-100, 0}, {-10, 0}}), kSortNone, 0, "B A", 1},
      {"gap: start to start", two({{0, 0}, {100, 0}}, {{-10, 0}, {-100, 0}}), kSortNone, 0, "B- A", 1},
      {"gap: of equal gaps the first found is bridged",
       three({{-100, 0}, {0, 0}}, {{0, 10}, {0, 100}}, {{10, 0}, {100, 0}}), kSortNone, 0, "A B C", 2},
  });
}

// A single object is closed only by its own ends (within 0.5); a chain of two
// or more is closed by the gap stage up to 30. A closed chain is cut from its
// first object; an open one from the end nearer the pen.
TEST_F(EngineTest, ClosingNeedsHalfAPointAloneOrThirtyForAChain) {
  auto triangle = [](float endX) {
    return [endX](SetBuilder& b) { b.polyline("T", 0, {{0, 0}, {10, 0}, {5, 8}, {endX, 0}}); };
  };
  runOrderRows({
      {"single object 20 apart stays open and is cut from its nearer end",
       [](SetBuilder& b) { b.polyline("A", 0, {{20, 0}, {100, 50}, {0, 0}}); }, kSortNone, 0, "A-", 1},
      {"chain of two 20 apart is closed and cut from its first object",
       [](SetBuilder& b) { b.polyline("A", 0, {{20, 0}, {100, 50}}).polyline("B", 0, {{100, 50}, {0, 0}}); },
       kSortNone, 0, "A B", 1},
      {"ends 0.5 apart close the triangle", triangle(0.5f), kSortSpeedAll, 0, "T", 1},
      {"ends 0.51 apart leave it open", triangle(0.51f), kSortSpeedAll, 0, "T", 1},
  });
  // Only a closed single object is turned to start at its rightmost point.
  for (float endX : {0.5f, 0.51f}) {
    SCOPED_TRACE(endX);
    SetBuilder builder;
    triangle(endX)(builder);
    TestSet built(builder, kSortSpeedAll, 0);
    ASSERT_EQ(sortObjects(built.set()), 1);
    EXPECT_EQ(built.segmentsAt(0)[0].p0.x, endX == 0.5f ? 10 : 0);
  }
}

// Types 1 and 2: the pen moves to the chain whose start costs least, 1 per
// unit towards smaller x, 4 towards larger x, 2 along y; the earlier row wins
// a tie. Z (layer 0) is cut first and leaves the pen at (100, 50).
TEST_F(EngineTest, SpeedPriorityTakesTheCheapestMoveAndTheEarlierRowOnATie) {
  struct Row {
    const char* name;
    std::vector<std::pair<const char*, BzPoint>> candidates;  // layer 1, square corners (lower right)
    const char* first;
  };
  static const Row rows[] = {
      {"60 left ties 30 up: the earlier row", {{"A", {40, 50}}, {"B", {160, 50}}, {"C", {100, 80}}}, "A"},
      {"the tie in the other row order", {{"C", {100, 80}}, {"B", {160, 50}}, {"A", {40, 50}}}, "C"},
      {"61 left loses to 30 up", {{"D", {39, 50}}, {"C", {100, 80}}}, "C"},
      {"60 right costs 240, more than 119 up", {{"B", {160, 50}}, {"E", {100, 169}}}, "E"},
      {"60 right costs 240, less than 121 up", {{"B", {160, 50}}, {"F", {100, 171}}}, "B"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    SetBuilder builder;
    builder.square("Z", 0, 100, 50);
    for (const auto& [name, corner] : row.candidates) builder.square(name, 1, corner.x, corner.y);
    TestSet built(builder, kSortSpeedByLayer, 0);
    ASSERT_EQ(sortObjects(built.set()), static_cast<int32_t>(row.candidates.size()) + 1);
    std::istringstream order(built.order());
    std::string z, first;
    order >> z >> first;
    EXPECT_EQ(z, "Z");
    EXPECT_EQ(first, row.first) << built.order();
  }
}

// A chain is costed at its winning point (largest x, then smallest y), and a
// closed chain of several objects is cut from the object that holds it.
TEST_F(EngineTest, ChainsStartAtTheirRightmostPoint) {
  runOrderRows({
      {"an open chain is costed at its rightmost point, not its first",
       [](SetBuilder& b) { b.polyline("O", 0, {{5, 0}, {300, 0}}).square("S", 0, 100, 0); }, kSortSpeedAll, 0,
       "S O", 2},
      {"a closed chain is cut from the object holding its rightmost point",
       [](SetBuilder& b) {
         b.polyline("B", 0, {{100, 50}, {0, 50}, {0, 0}}).polyline("A", 0, {{0, 0}, {100, 0}, {100, 50}});
       },
       kSortMediaAll, 0, "A B", 1},
      {"without a sort type it keeps its first object",
       [](SetBuilder& b) {
         b.polyline("B", 0, {{100, 50}, {0, 50}, {0, 0}}).polyline("A", 0, {{0, 0}, {100, 0}, {100, 50}});
       },
       kSortNone, 0, "B A", 1},
  });
}

// A closed single object inside another chain's box of its layer is cut
// before that chain, innermost first; other layers do not nest.
TEST_F(EngineTest, SpeedPriorityCutsInnerShapesFirst) {
  auto nested = [](int16_t childLayer) {
    return [childLayer](SetBuilder& b) {
      b.add("P", 0, squareSegs(100, 0, 100)).add("C", childLayer, squareSegs(90, 80, 10));
    };
  };
  auto threeDeep = [](SetBuilder& b) {
    b.add("big", 0, squareSegs(100, 0, 100)).add("mid", 0, squareSegs(95, 50, 45)).add("small", 0,
                                                                                         squareSegs(90, 80, 10));
  };
  runOrderRows({
      {"by layer: child first", nested(0), kSortSpeedByLayer, 0, "C P", 2},
      {"all layers: child first", nested(0), kSortSpeedAll, 0, "C P", 2},
      {"a shape of another layer is no child: cheapest first", nested(1), kSortSpeedAll, 0, "P C", 2},
      {"no nesting without a speed order", nested(0), kSortNone, 0, "P C", 2},
      {"an open path inside a shape is no child: cheapest first",
       [](SetBuilder& b) {
         b.add("P", 0, squareSegs(100, 0, 100)).polyline("O", 0, {{80, 80}, {90, 85}, {85, 90}});
       },
       kSortSpeedByLayer, 0, "P O", 2},
      {"three deep: innermost first", threeDeep, kSortSpeedByLayer, 0, "small mid big", 3},
      {"three deep in another array order",
       [](SetBuilder& b) {
         b.add("small", 0, squareSegs(90, 80, 10)).add("big", 0, squareSegs(100, 0, 100)).add("mid", 0,
                                                                                             squareSegs(95, 50, 45));
       },
       kSortSpeedAll, 0, "small mid big", 3},
  });
}

// Keys are each chain's largest x: types 3 and 4 cut in ascending key, type 3
// and type 1 one layer after the other. The weed-border frame carries a layer
// above every layer and so comes last.
TEST_F(EngineTest, MediaMovementAndLayersDecideTheOrder) {
  auto interleaved = [](SetBuilder& b) {
    b.square("b110", 1, 110, 0).square("d310", 1, 310, 0).square("a10", 0, 10, 0).square("c210", 0, 210, 0);
  };
  auto withFrame = [](SetBuilder& b) {
    b.add("frame", 5, polylineSegs({{-20, 30}, {330, 30}, {330, -20}, {-20, -20}, {-20, 30}}), 1);
    b.square("b110", 1, 110, 0).square("a10", 0, 10, 0);
  };
  runOrderRows({
      {"type 3: layer by layer, ascending x", interleaved, kSortMediaByLayer, 0, "a10 c210 b110 d310", 4},
      {"type 4: ascending x over all layers", interleaved, kSortMediaAll, 0, "a10 b110 c210 d310", 4},
      {"type 1: layer by layer", interleaved, kSortSpeedByLayer, 0, "a10 c210 b110 d310", 4},
      {"type 0: as built", interleaved, kSortNone, 0, "b110 d310 a10 c210", 4},
      {"type 1: the frame last", withFrame, kSortSpeedByLayer, 0, "a10 b110 frame", 3},
      {"type 3: the frame last", withFrame, kSortMediaByLayer, 0, "a10 b110 frame", 3},
      {"type 4: equal keys in row order",
       [](SetBuilder& b) { b.square("high", 0, 10, 50).square("low", 0, 10, 0).square("left", 0, 5, 20); },
       kSortMediaAll, 0, "left high low", 3},
      {"type 3: equal keys in row order",
       [](SetBuilder& b) { b.square("high", 0, 10, 50).square("low", 0, 10, 0).square("other", 1, 5, 20); },
       kSortMediaByLayer, 0, "high low other", 3},
  });
}

// The order is decided in the frame turned by the set's rotation inside its
// bounds: (x, y) becomes (H - y, x), (W - x, H - y) or (y, W - x).
TEST_F(EngineTest, RotationTurnsTheFrameOfTheDecisions) {
  auto three = [](SetBuilder& b) { b.square("S1", 0, 10, 100).square("S2", 0, 60, 0).square("S3", 0, 110, 50); };
  runOrderRows({
      {"rotation 0: ascending x", three, kSortMediaAll, 0, "S1 S2 S3", 3},
      {"rotation 1: descending y", three, kSortMediaAll, 1, "S1 S3 S2", 3},
      {"rotation 2: descending x", three, kSortMediaAll, 2, "S3 S2 S1", 3},
      {"rotation 3: ascending y", three, kSortMediaAll, 3, "S2 S3 S1", 3},
      {"only the two low bits count", three, kSortMediaAll, 5, "S1 S3 S2", 3},
  });

  // A closed single object starts at its rightmost start point in the turned
  // frame, the lowest of equal ones; without a sort type it keeps its start.
  struct StartRow {
    int16_t rotation;
    BzPoint start;
  };
  static const StartRow starts[] = {{0, {10, 0}}, {1, {0, 0}}, {2, {0, 10}}, {3, {10, 10}}};
  for (const StartRow& row : starts) {
    for (int16_t type = kSortNone; type <= kSortMediaAll; ++type) {
      SCOPED_TRACE(testing::Message() << "rotation " << row.rotation << " type " << type);
      SetBuilder builder;
      builder.square("Q", 0, 10, 0);
      TestSet built(builder, type, row.rotation);
      ASSERT_EQ(sortObjects(built.set()), 1);
      BzPoint first = built.segmentsAt(0)[0].p0;
      BzPoint expected = type == kSortNone ? BzPoint{0, 0} : row.start;
      EXPECT_EQ(first.x, expected.x);
      EXPECT_EQ(first.y, expected.y);
      EXPECT_EQ(built.order(), "Q");
    }
  }
}

// A random mix of open pieces (many meeting or nearly meeting), closed shapes,
// nested shapes, curves, three layers and an object without segments, on
// coordinates that are not exact in binary. Under every sort type and rotation
// every object keeps its exact shape (a straight segment stays straight), each
// appears once, and the empty object keeps its slot.
TEST_F(EngineTest, EveryTypeAndRotationKeepsEveryShapeExactly) {
  const unsigned seed = 20240611;
  SCOPED_TRACE(testing::Message() << "seed " << seed);
  std::mt19937 random(seed);
  std::uniform_real_distribution<float> coordinate(0.0f, 300.0f);
  std::uniform_int_distribution<int> layer(0, 2);
  SetBuilder builder;
  BzPoint last{13.3f, 7.7f};
  size_t emptySlot = 0;
  for (int i = 0; i < 60; ++i) {
    std::string name = "o" + std::to_string(i);
    if (emptySlot == 0 && builder.specs().size() >= 17) {
      emptySlot = builder.specs().size();
      builder.add("empty", 1, {});
    }
    int kind = i % 4;
    auto l = static_cast<int16_t>(layer(random));
    if (kind == 0) {  // an open piece starting near the previous piece's end
      BzPoint start{last.x + 0.1f * (i % 7), last.y + 0.3f};
      BzPoint end{coordinate(random) / 10 + 0.1f, coordinate(random) / 10 + 0.3f};
      builder.polyline(name, l, {start, {coordinate(random), coordinate(random)}, end});
      last = end;
    } else if (kind == 1) {  // a closed polygon
      float x = coordinate(random), y = coordinate(random);
      builder.polyline(name, l, {{x, y}, {x + 3.3f, y + 0.1f}, {x + 1.7f, y + 4.9f}, {x, y}});
    } else if (kind == 2) {  // a curve piece
      BzPoint a{coordinate(random), coordinate(random)};
      builder.add(name, l, {curveSeg(a, {a.x + 5.1f, a.y + 9.3f}, {a.x + 7.7f, a.y - 2.2f}, {a.x + 11.1f, a.y})});
    } else {  // a nested pair
      float x = coordinate(random) + 40, y = coordinate(random);
      builder.square(name, l, x, y, 33.3f).square(name + "in", l, x - 2.2f, y + 3.1f, 7.3f);
    }
  }
  for (int16_t type = kSortNone; type <= kSortMediaAll; ++type) {
    for (int16_t rotation = 0; rotation < 4; ++rotation) {
      SCOPED_TRACE(testing::Message() << "type " << type << " rotation " << rotation);
      TestSet built(builder, type, rotation);
      int32_t chains = sortObjects(built.set());
      EXPECT_GT(chains, 0);
      EXPECT_LT(chains, built.set()->objCnt);
      std::string order = built.order();
      EXPECT_EQ(order.find('!'), std::string::npos) << order;
      EXPECT_EQ(order.find('?'), std::string::npos) << order;
      std::istringstream names(order);
      std::set<std::string> seen;
      std::string name;
      size_t slot = 0;
      while (names >> name) {
        if (!name.empty() && name.back() == '-') name.pop_back();
        EXPECT_TRUE(seen.insert(name).second) << name;
        if (slot++ == emptySlot) {
          EXPECT_EQ(name, "empty");
        }
      }
      EXPECT_EQ(seen.size(), builder.specs().size());
      built.expectUnlocked();
    }
  }
}

TEST_F(EngineTest, ObjectsWithoutSegmentsKeepTheirSlot) {
  auto between = [](SetBuilder& b) {
    b.polyline("A", 0, {{100, 0}, {200, 0}}).add("E", 0, {}).square("B", 0, 10, 0);
  };
  auto first = [](SetBuilder& b) { b.add("E", 1, {}).square("B", 0, 300, 0).square("A", 0, 10, 0); };
  runOrderRows({
      {"between two objects, type 0", between, kSortNone, 0, "A E B", 2},
      {"between two objects, type 0, turned", between, kSortNone, 3, "A- E B", 2},
      {"between two objects, type 1", between, kSortSpeedByLayer, 0, "B E A", 2},
      {"between two objects, type 1, turned", between, kSortSpeedByLayer, 3, "A- E B", 2},
      {"in the first slot, type 4", first, kSortMediaAll, 0, "E A B", 2},
      {"alone", [](SetBuilder& b) { b.add("E", 0, {}); }, kSortSpeedAll, 1, "E", 0},
  });
}

// Point counts are 32-bit: an object of far more than 8,191 segments is turned
// and reversed whole.
TEST_F(EngineTest, ObjectsOfTenThousandSegmentsStayWhole) {
  const int kSegments = 10000;
  std::vector<BzPoint> ring, strip;
  for (int i = 0; i <= kSegments; ++i) {
    double angle = 2 * M_PI * (i % kSegments) / kSegments + 0.5;
    ring.push_back({static_cast<float>(500 + 400 * std::cos(angle)), static_cast<float>(500 + 400 * std::sin(angle))});
    strip.push_back({static_cast<float>(2000 - 0.1 * i), static_cast<float>(0.01 * (i % 3))});
  }
  SetBuilder builder;
  builder.polyline("ring", 0, ring).polyline("strip", 1, strip);
  for (int16_t type : {kSortNone, kSortSpeedByLayer, kSortMediaAll}) {
    SCOPED_TRACE(type);
    TestSet built(builder, type, 1);
    ASSERT_EQ(sortObjects(built.set()), 2);
    std::string order = built.order();
    EXPECT_EQ(order.find('!'), std::string::npos);
    EXPECT_EQ(built.objectAt(0).segmentCount, kSegments);
    EXPECT_EQ(built.objectAt(1).segmentCount, kSegments);
    if (type == kSortNone) {
      EXPECT_EQ(order, "ring strip-");  // the strip's end lies nearer the pen
    }
  }
}

TEST_F(EngineTest, UnknownSortTypeLeavesTheSetUntouched) {
  SetBuilder builder;
  builder.polyline("A", 0, {{0, 0}, {10, 0}}).polyline("B", 0, {{20, 0}, {10, 0}}).square("C", 0, 5, 5);
  TestSet built(builder, 7, 1);
  std::string before = dumpCutObjects(built.set());
  EXPECT_EQ(sortObjects(built.set()), 3);
  EXPECT_EQ(dumpCutObjects(built.set()), before);
  EXPECT_EQ(sortObjects(nullptr), kSortNoWorkingState);
}

// Fail the n-th block allocation or lock, n = 1, 2, ... until nothing fails:
// each run answers the chains or a documented failure, and a failure leaves
// the array order as it was, every shape whole, nothing locked, nothing leaked.
TEST_F(EngineTest, FailuresLeaveTheSetConsistent) {
  auto mixed = [](SetBuilder& b) {
    b.polyline("A", 0, {{0, 0}, {50, 0}})
        .square("B", 0, 40, 40)
        .polyline("C", 0, {{50, 0.2f}, {80, 30}})
        .add("E", 1, {})
        .square("D", 1, 300, 20)
        .polyline("F", 1, {{200, 0}, {250, 10}, {210, 5}});
  };
  std::set<int32_t> failures;
  for (const char* site : {"GlobalAlloc", "GlobalLock"}) {
    for (int16_t type = kSortNone; type <= kSortMediaAll; ++type) {
      for (int n = 1;; ++n) {
        SCOPED_TRACE(testing::Message() << site << " " << n << " type " << type);
        SetBuilder builder;
        mixed(builder);
        TestSet built(builder, type, 2);
        std::string original = built.order();
        size_t blocks = winstub::liveBlocks();
        winstub::failAfter(site, n, false);
        int32_t answer = sortObjects(built.set());
        bool fired = winstub::failureFired();
        winstub::clearFailures();
        built.expectUnlocked();
        EXPECT_EQ(winstub::liveBlocks(), blocks);
        std::string order = built.order();
        EXPECT_EQ(order.find('!'), std::string::npos) << order;
        if (!fired) {
          EXPECT_EQ(answer, 4);
          break;
        }
        failures.insert(answer);
        ASSERT_TRUE(answer == kSortNoWorkingState || answer == kSortNoScratch) << answer;
        std::string names = order;
        names.erase(std::remove(names.begin(), names.end(), '-'), names.end());
        EXPECT_EQ(names, original);
        ASSERT_LT(n, 100);
      }
    }
  }
  EXPECT_EQ(failures, (std::set<int32_t>{kSortNoWorkingState, kSortNoScratch}));
}

// More chains than the first 2048 rows: the table grows, and a table that
// cannot grow ends the call with -2 and the array as it was.
TEST_F(EngineTest, ChainTableGrowsAndFailsCleanly) {
  SetBuilder builder;
  for (int i = 0; i < 2100; ++i) builder.square("s" + std::to_string(i), 0, 10.0f * (i % 60 + 1), 20.0f * (i / 60));
  std::set<int32_t> failures;
  for (int n = 1;; ++n) {
    SCOPED_TRACE(n);
    TestSet built(builder, kSortNone, 0);
    size_t blocks = winstub::liveBlocks();
    winstub::failAfter("GlobalAlloc", n, false);
    int32_t answer = sortObjects(built.set());
    bool fired = winstub::failureFired();
    winstub::clearFailures();
    built.expectUnlocked();
    EXPECT_EQ(winstub::liveBlocks(), blocks);
    if (!fired) {
      EXPECT_EQ(answer, 2100);
      break;
    }
    failures.insert(answer);
    CutObject first = built.objectAt(0);
    CutObject last = built.objectAt(2099);
    EXPECT_EQ(built.order().substr(0, 6), "s0 s1 ");
    EXPECT_EQ(first.segmentCount, 4);
    EXPECT_EQ(last.segmentCount, 4);
    ASSERT_LT(n, 20);
  }
  EXPECT_EQ(failures, (std::set<int32_t>{kSortNoWorkingState, kSortChainTableFull}));
}

TEST_F(EngineTest, SortCutObjectsTakesTypeAndRotationFromTheSettings) {
  struct Row {
    const char* name;
    int32_t kelvoUse, kelvoMedia, rotate;
    int16_t rotation;
  };
  static const Row rows[] = {
      {"no marks: the plot's rotation", 0, 1, 2, 2},
      {"marks on rotated media", 1, 1, 2, 3},
      {"marks on normal media", 1, 0, 2, 0},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    SetBuilder builder;
    builder.square("A", 0, 10, 0).square("B", 0, 50, 0);
    TestSet built(builder, 0, 0, collectedSet());
    CutSettings settings{};
    settings.SortType = 4;
    settings.Kelvo_use = row.kelvoUse;
    settings.Kelvo_media = row.kelvoMedia;
    settings.Rotate = row.rotate;
    EXPECT_EQ(sortCutObjects(&settings), 1);
    EXPECT_EQ(collectedSet()->sortType, 4);
    EXPECT_EQ(collectedSet()->rotation, row.rotation);
  }
  SetBuilder builder;
  builder.square("A", 0, 10, 0);
  TestSet built(builder, 0, 0, collectedSet());
  CutSettings settings{};
  winstub::failAfter("GlobalAlloc", 1, false);
  EXPECT_EQ(sortCutObjects(&settings), 0);
}

}  // namespace
