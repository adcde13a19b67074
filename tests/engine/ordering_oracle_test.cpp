// The ordering against its literal oracle on thousands of random small sets,
// every sort type and rotation: the same answer, the same objects in the same
// slots, each starting at the same segment and running the same way, point for
// point. Coordinates sit on a quarter-point grid in a small square, so ends
// meet at exactly the join distance, gaps are exactly the widest bridged,
// moves cost the same, keys and boxes are equal; layers, curves, closed and
// nested shapes, single points and objects without segments are mixed in.
#include <gtest/gtest.h>

#include <cstring>
#include <random>
#include <string>

#include "cut_set_builder.h"
#include "engine/dump.h"
#include "engine/ordering.h"
#include "tests/engine/ordering_literal.h"

namespace {

class RandomSet {
 public:
  explicit RandomSet(unsigned seed) : random_(seed) {
    static const float kExtents[] = {6, 24, 80, 200};
    extent_ = kExtents[pick(4)];
    layers_ = 1 + pick(3);
    int objects = 1 + pick(28);
    for (int i = 0; i < objects; ++i) addObject("o" + std::to_string(i));
  }
  const SetBuilder& builder() const { return builder_; }

 private:
  int pick(int n) { return std::uniform_int_distribution<int>(0, n - 1)(random_); }
  float snapped() { return 0.25f * static_cast<float>(pick(static_cast<int>(extent_ * 4) + 1)); }
  BzPoint point() { return {snapped(), snapped()}; }
  int16_t layer() {
    int roll = pick(40);
    if (roll == 0) return -1;  // below every layer the order walks
    if (roll == 1) return 5;   // a frame's layer above the others
    return static_cast<int16_t>(pick(layers_));
  }
  // A step from `from` whose |dx| + |dy| is one of the widths that decide:
  // the join distance, the widest gap, a hair either side, or anything.
  BzPoint near(BzPoint from) {
    static const float kWidths[] = {0, 0.25f, 0.5f, 0.75f, 1, 10, 29.75f, 30, 30.25f};
    float width = kWidths[pick(9)];
    float dx = 0.25f * static_cast<float>(pick(static_cast<int>(width * 4) + 1));
    float dy = width - dx;
    return {from.x + (pick(2) ? dx : -dx), from.y + (pick(2) ? dy : -dy)};
  }
  BzPoint anchor() {
    if (ends_.empty() || pick(3) == 0) return point();
    return near(ends_[static_cast<size_t>(pick(static_cast<int>(ends_.size())))]);
  }

  void addObject(const std::string& name) {
    int16_t l = layer();
    switch (pick(9)) {
      case 0:
        builder_.add(name, l, {});
        return;
      case 1: {  // a closed polygon, its end on its start or a hair away
        BzPoint a = anchor(), b = point(), c = point();
        BzPoint end = pick(2) ? a : near(a);
        builder_.polyline(name, l, {a, b, c, end});
        return;
      }
      case 2: {  // a square, now and then the same as an earlier one or inside it
        float side = 0.25f * static_cast<float>(1 + pick(static_cast<int>(extent_ * 2)));
        BzPoint corner = point();
        if (!squares_.empty() && pick(2)) {
          const auto& [earlier, earlierSide] = squares_[static_cast<size_t>(pick(static_cast<int>(squares_.size())))];
          corner = earlier;
          side = pick(2) ? earlierSide : earlierSide / 2;
          corner.x -= pick(2) ? 0 : side / 4;
        }
        squares_.push_back({corner, side});
        builder_.square(name, l, corner.x, corner.y, side);
        return;
      }
      case 3: {  // a curve
        BzPoint a = anchor(), d = anchor();
        builder_.add(name, l, {curveSeg(a, point(), point(), d)});
        ends_.push_back(d);
        return;
      }
      case 4:  // a single point: a closed object of one segment
      {
        BzPoint a = anchor();
        builder_.polyline(name, l, {a, a});
        return;
      }
      default: {  // an open piece of one to three segments
        std::vector<BzPoint> points{anchor()};
        int segments = 1 + pick(3);
        for (int j = 0; j < segments; ++j) points.push_back(j + 1 == segments && pick(2) ? anchor() : point());
        builder_.polyline(name, l, points);
        ends_.push_back(points.front());
        ends_.push_back(points.back());
      }
    }
  }

  std::mt19937 random_;
  float extent_;
  int layers_;
  SetBuilder builder_;
  std::vector<BzPoint> ends_;
  std::vector<std::pair<BzPoint, float>> squares_;
};

// Slot by slot the same records (layer, frame flag, bounds, count) and the
// same segment bytes: the stream written from the two sets is the same.
bool sameSlots(TestSet& a, TestSet& b) {
  if (a.set()->objCnt != b.set()->objCnt) return false;
  for (int32_t slot = 0; slot < a.set()->objCnt; ++slot) {
    CutObject x = a.objectAt(slot), y = b.objectAt(slot);
    if (x.layerIndex != y.layerIndex || x.isFrame != y.isFrame || x.left != y.left || x.top != y.top ||
        x.right != y.right || x.bottom != y.bottom || x.segmentCount != y.segmentCount)
      return false;
    if (x.segmentCount == 0) continue;
    const void* xs = lockHandle(x.segments);
    const void* ys = lockHandle(y.segments);
    bool same = std::memcmp(xs, ys, sizeof(BzSegment) * static_cast<size_t>(x.segmentCount)) == 0;
    unlockHandle(x.segments);
    unlockHandle(y.segments);
    if (!same) return false;
  }
  return true;
}

// Sorts one copy of the set with the product's ordering and one with the
// literal; a mismatch shows both orders and both sets.
::testing::AssertionResult sameOrder(const SetBuilder& builder, int16_t type, int16_t rotation) {
  TestSet fast(builder, type, rotation);
  TestSet literal(builder, type, rotation);
  int32_t fastAnswer = sortObjects(fast.set());
  int32_t literalAnswer = sortObjectsLiteral(literal.set());
  if (fastAnswer == literalAnswer && sameSlots(fast, literal)) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << "answers " << fastAnswer << " / " << literalAnswer << "\norder  "
                                       << fast.order() << "\noracle " << literal.order() << "\n--- ordered\n"
                                       << dumpCutObjects(fast.set()) << "--- oracle\n"
                                       << dumpCutObjects(literal.set());
}

// Each set is ordered by every sort type, in the rotation its number gives.
TEST_F(EngineTest, OrderMatchesTheLiteralOrderOnRandomSets) {
  const unsigned kSeed = 1627;
  const int kSets = 2000;
  std::printf("random sets: seeds %u to %u, each by 5 sort types, rotation seed %% 4\n", kSeed, kSeed + kSets - 1);
  int failures = 0;
  for (int i = 0; i < kSets && failures < 3; ++i) {
    unsigned seed = kSeed + static_cast<unsigned>(i);
    RandomSet random(seed);
    auto rotation = static_cast<int16_t>(seed % 4);
    for (int16_t type = kSortNone; type <= kSortMediaAll; ++type) {
      ::testing::AssertionResult same = sameOrder(random.builder(), type, rotation);
      if (same) continue;
      ++failures;
      ADD_FAILURE() << "seed " << seed << " type " << type << " rotation " << rotation << "\n" << same.message();
    }
  }
}

// More layers of shapes than the shapes' grid has cells for at its finest:
// every layer a square with a smaller one inside and one beside, over the
// same small sheet, so each cell holds shapes of many layers.
TEST_F(EngineTest, ParentsOnManyLayersMatchTheLiteralOrder) {
  SetBuilder builder;
  for (int16_t layer = 0; layer < 1500; ++layer) {
    float x = 0.25f * static_cast<float>(layer % 97), y = 0.25f * static_cast<float>(layer % 89);
    builder.square("outer" + std::to_string(layer), layer, x, y, 8);
    builder.square("inner" + std::to_string(layer), layer, x + 1, y + 1, 2);
    builder.square("beside" + std::to_string(layer), layer, x + 9, y, 2);
  }
  for (int16_t type : {kSortSpeedByLayer, kSortSpeedAll}) {
    SCOPED_TRACE(type);
    EXPECT_TRUE(sameOrder(builder, type, 0));
  }
}

}  // namespace
