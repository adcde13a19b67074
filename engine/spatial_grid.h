// Spatial indexes of the ordering: a grid of points that move (chain ends
// while chains grow) and a static index of boxes (chain boxes while parents
// are found). Both only prune: every candidate they give is decided by the
// caller with the same comparisons as a full scan, and every point or box that
// could pass those comparisons is among the candidates. Cells are squares of a
// power-of-two side, so a float coordinate's cell is exact; non-finite and
// huge coordinates fall into clamped cells and are only candidates, never lost.
// Sizes: up to a few 10^5 points or boxes.
#pragma once

#include <cstddef>
#include <cmath>
#include <cstdint>
#include <utility>
#include <vector>

namespace spatial {

// A cell of one kind (a layer, a level): the key of the hash below.
struct CellKey {
  int64_t x, y;  // cell column and row, clamped
  int32_t kind;
  bool operator==(const CellKey&) const = default;
};

// The cell column of a coordinate for cells of side 2^log2Side: floor, clamped
// to +-2^60; NaN gives 0 (a NaN coordinate never passes a comparison).
int64_t cellOf(double v, int log2Side);

// Open addressing from a cell to an int32 (the head of a list), -1 for none.
class CellTable {
 public:
  int32_t find(const CellKey& key) const;  // -1 when absent
  int32_t& at(const CellKey& key);        // inserted as -1 when absent

 private:
  struct Cell {
    CellKey key;
    int32_t value;
    bool used;
  };
  size_t slotOf(const CellKey& key) const;
  void grow();
  std::vector<Cell> cells_;  // a power of two, at most half used
  size_t count_ = 0;
};

// Points by slot number (the caller's: a chain's end) in a dense grid per
// kind (a layer) over the frame the caller expects them in, each cell's
// points side by side with their coordinates. The cells are squares of a
// power-of-two side, at least 2^log2MinSide and coarse enough that there are
// not many more cells than points. A search gives every filed point of the
// kind whose x and y each lie within `reach` of the searched point's. A point
// with a non-finite coordinate is never filed and finds nothing (it meets no
// point); one outside the frame is filed in the nearest edge cell.
class PointGrid {
 public:
  struct Point {
    float x, y;
    int32_t slot;
  };
  // kinds: every kind that will be filed; points: how many at most.
  PointGrid(double reach, int log2MinSide, float minX, float minY, float maxX, float maxY,
            std::vector<int32_t> kinds, size_t points);
  void place(int32_t slot, int32_t kind, float x, float y);  // files or moves the slot
  void remove(int32_t slot);                                 // nothing when not filed
  // Calls visit(point) for every point filed in the cells within reach of
  // (x, y), in no particular order.
  template <class Visit>
  void forEachNear(int32_t kind, float x, float y, Visit&& visit) const {
    int32_t k = kindIndex(kind);
    if (k < 0 || !std::isfinite(x) || !std::isfinite(y)) return;
    int64_t x0 = column(x - reach_), x1 = column(x + reach_);
    int64_t y0 = row(y - reach_), y1 = row(y + reach_);
    for (int64_t i = x0; i <= x1; ++i)
      for (int64_t j = y0; j <= y1; ++j)
        for (const Point& point : cells_[static_cast<size_t>((k * columns_ + i) * rows_ + j)]) visit(point);
  }

 private:
  struct Where {
    int32_t cell;   // -1 while not filed
    int32_t index;  // in the cell
  };
  int32_t kindIndex(int32_t kind) const;
  int64_t column(double x) const;
  int64_t row(double y) const;
  double reach_;
  int log2Side_ = 0;
  int64_t firstColumn_ = 0, firstRow_ = 0, columns_ = 1, rows_ = 1;
  std::vector<int32_t> kinds_;  // sorted
  std::vector<std::vector<Point>> cells_;
  std::vector<Where> where_;  // per slot
};

// The frame of the finite points among the given ones (min x, min y, max x,
// max y); all zero when there is none.
struct Frame {
  float minX = 0, minY = 0, maxX = 0, maxY = 0;
  bool any = false;
  void add(float x, float y);
};

// Boxes (min x, min y, max x, max y) by number, per kind, filed once each at
// the level whose cells are at least as large as the box, in the 1 to 4 cells
// it touches; each cell's boxes side by side with their corners. Filled, then
// built once, then searched: answers every box of a kind that may contain a
// given point.
class BoxIndex {
 public:
  struct Box {
    float minX, minY, maxX, maxY;
    int32_t id;
  };
  void add(int32_t id, int32_t kind, float minX, float minY, float maxX, float maxY);
  void build();
  // Calls visit(box) for every box of `kind` filed where it may hold (x, y);
  // each box at most once. Only after build().
  template <class Visit>
  void forEachAround(int32_t kind, float x, float y, Visit&& visit) const {
    for (int level : levels_) {
      int32_t cell = cells_.find(CellKey{cellOf(x, level), cellOf(y, level), kind * kLevels + (level - kMinLevel)});
      if (cell < 0) continue;
      for (int32_t i = starts_[static_cast<size_t>(cell)]; i < starts_[static_cast<size_t>(cell) + 1]; ++i)
        visit(filed_[static_cast<size_t>(i)]);
    }
    for (size_t i = 0; i < oversized_.size(); ++i)
      if (oversizedKind_[i] == kind) visit(oversized_[i]);
  }

 private:
  static constexpr int kMinLevel = -24;
  static constexpr int kMaxLevel = 100;
  static constexpr int kLevels = kMaxLevel - kMinLevel + 1;
  CellTable cells_;                    // cell key to its number
  std::vector<std::pair<int32_t, Box>> added_;  // (cell number, box), until build()
  std::vector<int32_t> starts_;        // per cell number, its first box in filed_; one more at the end
  std::vector<Box> filed_;             // by cell
  std::vector<int> levels_;            // levels in use, ascending
  std::vector<Box> oversized_;         // boxes no level holds in 2 x 2 cells
  std::vector<int32_t> oversizedKind_;
  int32_t cellCount_ = 0;
};

}  // namespace spatial
