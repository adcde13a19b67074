// Builds small cut-object sets directly in movable blocks, as the collection
// leaves them, and reads them back after an operation. Objects are named; the
// name follows the object's segment block, which moves with its record.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "core/memory.h"
#include "engine/cut_objects.h"
#include "engine/units.h"
#include "platform/win/machine.h"

inline BzSegment lineSeg(float x0, float y0, float x3, float y3) {
  return BzSegment{{x0, y0}, {x0, y0}, {x3, y3}, {x3, y3}};
}

inline BzSegment curveSeg(BzPoint p0, BzPoint p1, BzPoint p2, BzPoint p3) { return BzSegment{p0, p1, p2, p3}; }

inline bool sameSegment(const BzSegment& a, const BzSegment& b) {
  return std::memcmp(&a, &b, sizeof(BzSegment)) == 0;
}

inline BzSegment reversedSeg(const BzSegment& s) { return BzSegment{s.p3, s.p2, s.p1, s.p0}; }

inline std::vector<BzSegment> polylineSegs(const std::vector<BzPoint>& points) {
  std::vector<BzSegment> segments;
  for (size_t i = 1; i < points.size(); ++i)
    segments.push_back(lineSeg(points[i - 1].x, points[i - 1].y, points[i].x, points[i].y));
  return segments;
}

// A closed square of side `side` whose lower-right corner is (x, y), running
// counter-clockwise from its lower-left corner.
inline std::vector<BzSegment> squareSegs(float x, float y, float side = 10.0f) {
  float l = x - side;
  float t = y + side;
  return polylineSegs({{l, y}, {x, y}, {x, t}, {l, t}, {l, y}});
}

struct ObjectSpec {
  std::string name;
  int16_t layer;
  std::vector<BzSegment> segments;  // empty: an object whose segments were all dropped
  int32_t isFrame;
};

class SetBuilder {
 public:
  SetBuilder& add(const std::string& name, int16_t layer, std::vector<BzSegment> segments, int32_t isFrame = 0) {
    specs_.push_back(ObjectSpec{name, layer, std::move(segments), isFrame});
    return *this;
  }
  SetBuilder& polyline(const std::string& name, int16_t layer, const std::vector<BzPoint>& points) {
    return add(name, layer, polylineSegs(points));
  }
  SetBuilder& square(const std::string& name, int16_t layer, float x, float y, float side = 10.0f) {
    return add(name, layer, squareSegs(x, y, side));
  }
  const std::vector<ObjectSpec>& specs() const { return specs_; }

 private:
  std::vector<ObjectSpec> specs_;
};

// A set built into `target` (its own record unless given one, e.g. the
// collected set) and freed again when the test ends.
class TestSet {
 public:
  explicit TestSet(const SetBuilder& builder, int16_t sortType = 0, int16_t rotation = 0,
                   CutObjectSet* target = nullptr)
      : specs_(builder.specs()), set_(target != nullptr ? target : &own_) {
    *set_ = CutObjectSet{};
    set_->sortType = sortType;
    set_->rotation = rotation;
    set_->objCnt = static_cast<int32_t>(specs_.size());
    set_->objects = newHandle(sizeof(CutObject) * specs_.size());
    auto* objects = static_cast<CutObject*>(lockHandle(set_->objects));
    bool first = true;
    for (size_t i = 0; i < specs_.size(); ++i) {
      const ObjectSpec& spec = specs_[i];
      CutObject& object = objects[i];
      object.layerIndex = spec.layer;
      object.isFrame = spec.isFrame;
      object.segmentCount = static_cast<int32_t>(spec.segments.size());
      handles_.push_back(nullptr);
      if (spec.segments.empty()) continue;
      object.segments = newHandle(sizeof(BzSegment) * spec.segments.size());
      std::memcpy(lockHandle(object.segments), spec.segments.data(), sizeof(BzSegment) * spec.segments.size());
      unlockHandle(object.segments);
      handles_.back() = object.segments;
      FloatRect box{};
      for (size_t j = 0; j < spec.segments.size(); ++j) {
        FloatRect part;
        getBzBounds(&spec.segments[j], &part);
        if (j == 0) box = part;
        box = FloatRect{std::max(box.top, part.top), std::min(box.left, part.left),
                        std::min(box.bottom, part.bottom), std::max(box.right, part.right)};
      }
      object.left = box.left;
      object.top = box.top;
      object.right = box.right;
      object.bottom = box.bottom;
      FloatRect widened{box.top + 1, box.left - 1, box.bottom - 1, box.right + 1};
      FloatRect& all = set_->objectBounds;
      all = first ? widened
                  : FloatRect{std::max(all.top, widened.top), std::min(all.left, widened.left),
                              std::min(all.bottom, widened.bottom), std::max(all.right, widened.right)};
      first = false;
    }
    unlockHandle(set_->objects);
  }
  ~TestSet() { freeSetObjects(set_); }
  TestSet(const TestSet&) = delete;
  TestSet& operator=(const TestSet&) = delete;

  CutObjectSet* set() { return set_; }

  CutObject objectAt(int32_t slot) const {
    CutObject object{};
    EXPECT_EQ(getSetObject(set_, slot, &object), 1) << "slot " << slot;
    return object;
  }

  std::vector<BzSegment> segmentsAt(int32_t slot) const {
    CutObject object = objectAt(slot);
    std::vector<BzSegment> segments(static_cast<size_t>(object.segmentCount));
    for (int32_t j = 0; j < object.segmentCount; ++j) getCutSegment(&object, j, &segments[static_cast<size_t>(j)]);
    return segments;
  }

  // The objects in slot order by name: "A" as built (a closed object may start
  // at another of its segments), "A-" reversed, "A!" changed in shape, "?" an
  // object that was not built here.
  std::string order() const {
    std::string text;
    for (int32_t slot = 0; slot < set_->objCnt; ++slot) {
      if (!text.empty()) text += ' ';
      CutObject object = objectAt(slot);
      size_t index = indexOf(object);
      if (index == specs_.size()) {
        text += '?';
        continue;
      }
      text += specs_[index].name + direction(specs_[index].segments, segmentsAt(slot));
    }
    return text;
  }

  // No block of the set is locked, and every built block is still there.
  void expectUnlocked() const {
    EXPECT_EQ(GlobalFlags(set_->objects) & 0xFF, 0u) << "object array";
    for (size_t i = 0; i < handles_.size(); ++i)
      if (handles_[i] != nullptr) {
        EXPECT_EQ(GlobalFlags(handles_[i]) & 0xFF, 0u) << specs_[i].name;
      }
  }

 private:
  size_t indexOf(const CutObject& object) const {
    for (size_t i = 0; i < handles_.size(); ++i) {
      if (handles_[i] != nullptr ? handles_[i] == object.segments
                                 : object.segments == nullptr && object.layerIndex == specs_[i].layer &&
                                       object.segmentCount == 0)
        return i;
    }
    return specs_.size();
  }

  // Equal from some segment k on, wrapping; k must be 0 unless the object's
  // ends meet (a closed object may be turned to start elsewhere).
  static bool matchesFrom(const std::vector<BzSegment>& original, const std::vector<BzSegment>& now) {
    size_t n = original.size();
    if (n != now.size()) return false;
    if (n == 0) return true;
    bool closed = manhattanDistance(original[0].p0.x, original[0].p0.y, original[n - 1].p3.x,
                                    original[n - 1].p3.y) <= 0.5;
    for (size_t k = 0; k < (closed ? n : 1); ++k) {
      if (!sameSegment(original[k], now[0])) continue;
      bool all = true;
      for (size_t j = 0; j < n && all; ++j) all = sameSegment(original[(j + k) % n], now[j]);
      if (all) return true;
    }
    return false;
  }

  static std::string direction(const std::vector<BzSegment>& original, const std::vector<BzSegment>& now) {
    if (matchesFrom(original, now)) return "";
    std::vector<BzSegment> reversed;
    for (auto it = original.rbegin(); it != original.rend(); ++it) reversed.push_back(reversedSeg(*it));
    if (matchesFrom(reversed, now)) return "-";
    return "!";
  }

  std::vector<ObjectSpec> specs_;
  CutObjectSet own_{};
  CutObjectSet* set_;
  std::vector<Handle> handles_;  // each object's segment block, by build index
};

// Each case starts with no armed failure and an empty debugger output.
class EngineTest : public ::testing::Test {
 protected:
  void SetUp() override {
    winstub::clearFailures();
    winstub::clearTrace();
  }
  void TearDown() override { winstub::clearFailures(); }

  static int traceCount(const std::string& line) {
    int count = 0;
    for (const auto& entry : winstub::traceLines())
      if (entry == line) ++count;
    return count;
  }
};
