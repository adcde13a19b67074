// The packed anchors and the arena their points are read into. A block is
// count points, then 2 * count handles when any handle is extended, then a
// byte of corner flag per anchor when the flags are not all alike.
#include "hostapp/document/anchors.h"

#include <algorithm>
#include <cstring>
#include <new>

namespace doc {

namespace {

// The arena's blocks grow from this size to kMaxBlock: a small document
// touches little memory, a large one asks the system seldom.
constexpr std::size_t kFirstBlock = 16 * 1024;
constexpr std::size_t kMaxBlock = 4 * 1024 * 1024;

constexpr std::size_t align(std::size_t bytes) { return (bytes + alignof(double) - 1) & ~(alignof(double) - 1); }

// Bit for bit, so that a handle at -0 where its point is at 0 is kept as it is.
bool same(const Point& a, const Point& b) { return std::memcmp(&a, &b, sizeof(Point)) == 0; }

}  // namespace

void* PointArena::allocate(std::size_t bytes) {
  bytes = align(bytes);
  if (bytes > left_) {
    std::size_t size = blocks_.empty() ? kFirstBlock : std::min(kMaxBlock, held_);
    size = std::max(size, bytes);
    // Left uninitialised: its pages are touched only when points are written.
    blocks_.push_back(std::unique_ptr<std::byte[]>(new std::byte[size]));
    next_ = blocks_.back().get();
    left_ = size;
    held_ += size;
  }
  void* at = next_;
  next_ += bytes;
  left_ -= bytes;
  return at;
}

Anchors::Anchors(const Anchors& other) {
  const std::vector<Anchor> all = other.vector();
  assign(all.data(), all.size(), nullptr);
}

Anchors& Anchors::operator=(const Anchors& other) {
  if (this != &other) {
    const std::vector<Anchor> all = other.vector();
    assign(all.data(), all.size(), nullptr);
  }
  return *this;
}

Anchors::Anchors(Anchors&& other) noexcept : data_(other.data_), count_(other.count_), flags_(other.flags_) {
  other.data_ = nullptr;
  other.count_ = other.flags_ = 0;
}

Anchors& Anchors::operator=(Anchors&& other) noexcept {
  if (this != &other) {
    release();
    data_ = other.data_;
    count_ = other.count_;
    flags_ = other.flags_;
    other.data_ = nullptr;
    other.count_ = other.flags_ = 0;
  }
  return *this;
}

void Anchors::release() {
  if (flags_ & kOwned) ::operator delete(data_);
  data_ = nullptr;
  count_ = flags_ = 0;
}

void Anchors::assign(const Anchor* first, std::size_t count, PointArena* arena) {
  bool curved = false, corner = false, smooth = false;
  for (std::size_t i = 0; i < count; ++i) {
    const Anchor& a = first[i];
    curved = curved || !same(a.in, a.p) || !same(a.out, a.p);
    (a.corner ? corner : smooth) = true;
  }
  const bool mixed = corner && smooth;
  const std::size_t bytes = count * sizeof(Point) * (curved ? 3 : 1) + (mixed ? count : 0);
  std::byte* data = nullptr;
  if (count > 0) data = static_cast<std::byte*>(arena ? arena->allocate(bytes) : ::operator new(bytes));
  Point* p = reinterpret_cast<Point*>(data);
  for (std::size_t i = 0; i < count; ++i) p[i] = first[i].p;
  if (curved)
    for (std::size_t i = 0; i < count; ++i) {
      p[count + 2 * i] = first[i].in;
      p[count + 2 * i + 1] = first[i].out;
    }
  if (mixed) {
    std::byte* flags = data + count * sizeof(Point) * (curved ? 3 : 1);
    for (std::size_t i = 0; i < count; ++i) flags[i] = std::byte{first[i].corner};
  }
  release();
  data_ = data;
  count_ = static_cast<std::uint32_t>(count);
  constexpr std::uint32_t kNone = 0;
  flags_ = (curved ? kCurved : kNone) | (mixed ? kMixedCorners : kNone) | (smooth && !corner ? kSmooth : kNone) |
           (count > 0 && !arena ? kOwned : kNone);
}

Anchor Anchors::operator[](std::size_t i) const {
  const Point* p = points();
  Anchor a;
  a.p = p[i];
  if (flags_ & kCurved) {
    a.in = p[count_ + 2 * i];
    a.out = p[count_ + 2 * i + 1];
  } else {
    a.in = a.out = a.p;
  }
  if (flags_ & kMixedCorners)
    a.corner = std::to_integer<bool>(data_[count_ * sizeof(Point) * ((flags_ & kCurved) ? 3 : 1) + i]);
  else
    a.corner = !(flags_ & kSmooth);
  return a;
}

std::vector<Anchor> Anchors::vector() const {
  std::vector<Anchor> all;
  all.reserve(count_);
  for (std::size_t i = 0; i < count_; ++i) all.push_back((*this)[i]);
  return all;
}

void Anchors::set(std::size_t i, const Anchor& a) {
  std::vector<Anchor> all = vector();
  all[i] = a;
  assign(all.data(), all.size(), nullptr);
}

void Anchors::resize(std::size_t count, const Anchor& fill) {
  std::vector<Anchor> all = vector();
  all.resize(count, fill);
  assign(all.data(), all.size(), nullptr);
}

bool Anchors::operator==(const Anchors& other) const {
  if (count_ != other.count_) return false;
  for (std::size_t i = 0; i < count_; ++i)
    if (!((*this)[i] == other[i])) return false;
  return true;
}

}  // namespace doc
