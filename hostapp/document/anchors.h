// A path's anchors as the document keeps them: each point once. An anchor
// whose handles are retracted (every anchor of a polyline) is one point; a
// path with any extended handle keeps both handles of every anchor beside
// its points. The points of a document read from a file lie in one arena of
// that document (PointArena), a few large blocks instead of a block per
// path; anchors made or changed afterwards own a block of their own. A
// large drawing holds ~10^6 anchors: 16 bytes each for polylines, 48 for
// curves, against 56 as separate records.
#pragma once

#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <memory>
#include <vector>

namespace doc {

struct Point {
  double x = 0, y = 0;  // points; y up
  bool operator==(const Point&) const = default;
};

// The host's rectangle order; y up, so top >= bottom for a non-empty one.
struct Rect {
  double left = 0, top = 0, right = 0, bottom = 0;  // points
  bool operator==(const Rect&) const = default;
  double width() const { return right - left; }
  double height() const { return top - bottom; }
};

// One anchor of a path with its two handles. A handle equal to p is retracted:
// a straight segment has both of its handles retracted.
struct Anchor {
  Point p;               // the anchor point, points
  Point in;              // control point of the segment arriving at p
  Point out;             // control point of the segment leaving p
  bool corner = true;    // false: a smooth point (handles on one line through p)
  bool operator==(const Anchor&) const = default;
};

// Blocks that stay where they are until the arena goes. Not thread-safe.
class PointArena {
 public:
  PointArena() = default;
  PointArena(const PointArena&) = delete;
  PointArena& operator=(const PointArena&) = delete;
  // Room for `bytes`, aligned for doubles; never null (throws std::bad_alloc).
  void* allocate(std::size_t bytes);
  std::size_t bytesHeld() const { return held_; }

 private:
  std::vector<std::unique_ptr<std::byte[]>> blocks_;
  std::byte* next_ = nullptr;
  std::size_t left_ = 0;   // bytes free at next_
  std::size_t held_ = 0;   // bytes of all blocks
};

class Anchors {
 public:
  Anchors() = default;
  Anchors(std::initializer_list<Anchor> anchors) { assign(anchors.begin(), anchors.size(), nullptr); }
  Anchors(const std::vector<Anchor>& anchors) { assign(anchors.data(), anchors.size(), nullptr); }  // NOLINT: implicit
  // A copy owns its points, wherever the original's lie.
  Anchors(const Anchors& other);
  Anchors& operator=(const Anchors& other);
  Anchors(Anchors&& other) noexcept;
  Anchors& operator=(Anchors&& other) noexcept;
  ~Anchors() { release(); }

  // Replaces the anchors: in arena's blocks when given (the arena must then
  // outlive these anchors and every move of them), else in a block of their own.
  void assign(const Anchor* first, std::size_t count, PointArena* arena);

  std::size_t size() const { return count_; }
  bool empty() const { return count_ == 0; }
  Anchor operator[](std::size_t i) const;  // i < size()
  Anchor front() const { return (*this)[0]; }
  Anchor back() const { return (*this)[count_ - 1]; }
  Point point(std::size_t i) const { return points()[i]; }  // anchor i's p; i < size()
  std::vector<Anchor> vector() const;

  // Changes that make the anchors own their points.
  void set(std::size_t i, const Anchor& a);               // i < size()
  void resize(std::size_t count, const Anchor& fill);     // new anchors copy fill

  bool operator==(const Anchors& other) const;

  class Iterator {
   public:
    using value_type = Anchor;
    using difference_type = std::ptrdiff_t;
    Iterator() = default;
    Iterator(const Anchors* of, std::size_t i) : of_(of), i_(i) {}
    Anchor operator*() const { return (*of_)[i_]; }
    Iterator& operator++() { ++i_; return *this; }
    Iterator operator++(int) { Iterator was = *this; ++i_; return was; }
    bool operator==(const Iterator& o) const { return i_ == o.i_; }

   private:
    const Anchors* of_ = nullptr;
    std::size_t i_ = 0;
  };
  Iterator begin() const { return {this, 0}; }
  Iterator end() const { return {this, count_}; }

 private:
  // What the block holds after the count_ points: handles (in then out of
  // each anchor, 2 * count_ points) when kCurved; a byte per anchor for the
  // corner flags when kMixedCorners, else every flag is kSmooth's opposite.
  enum : std::uint32_t { kCurved = 1, kMixedCorners = 2, kSmooth = 4, kOwned = 8 };

  const Point* points() const { return reinterpret_cast<const Point*>(data_); }
  void release();

  std::byte* data_ = nullptr;
  std::uint32_t count_ = 0;
  std::uint32_t flags_ = 0;
};

}  // namespace doc
