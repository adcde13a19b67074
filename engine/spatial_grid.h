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
#include <cstdint>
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

// Points by slot number (the caller's: a chain's end), filed per kind in
// cells of side 2^log2Side, each cell's points side by side with their
// coordinates (a search reads no other memory). The 3 x 3 cells around a
// point hold every filed point whose x and y each differ from it by less than
// the side.
class PointGrid {
 public:
  struct Point {
    float x, y;
    int32_t slot;
  };
  explicit PointGrid(int log2Side) : log2Side_(log2Side) {}
  void reserve(size_t slots);
  void place(int32_t slot, int32_t kind, float x, float y);  // files or moves the slot
  void remove(int32_t slot);                                 // nothing when not filed
  // Calls visit(point) for every point filed in the 3 x 3 cells around (x, y),
  // in no particular order.
  template <class Visit>
  void forEachNear(int32_t kind, float x, float y, Visit&& visit) const {
    int64_t cx = cellOf(x, log2Side_), cy = cellOf(y, log2Side_);
    for (int64_t i = cx - 1; i <= cx + 1; ++i)
      for (int64_t j = cy - 1; j <= cy + 1; ++j) {
        int32_t cell = table_.find(CellKey{i, j, kind});
        if (cell < 0) continue;
        for (const Point& point : cells_[static_cast<size_t>(cell)]) visit(point);
      }
  }

 private:
  struct Where {
    int32_t cell;   // -1 while not filed
    int32_t index;  // in the cell
  };
  int log2Side_;
  CellTable table_;  // cell key to its index in cells_
  std::vector<std::vector<Point>> cells_;
  std::vector<Where> where_;  // per slot
};

// Boxes (min x, min y, max x, max y) by number, per kind, filed once each at
// the level whose cells are at least as large as the box, in the 1 to 4 cells
// it touches. Answers every box of a kind that may contain a given point.
class BoxIndex {
 public:
  void add(int32_t id, int32_t kind, float minX, float minY, float maxX, float maxY);
  // Calls visit(id) for every box of `kind` filed where it may hold (x, y);
  // each id at most once.
  template <class Visit>
  void forEachAround(int32_t kind, float x, float y, Visit&& visit) const {
    for (int level : levels_) {
      int32_t s = cells_.find(CellKey{cellOf(x, level), cellOf(y, level), kind * kLevels + (level - kMinLevel)});
      for (; s >= 0; s = next_[static_cast<size_t>(s)]) visit(ids_[static_cast<size_t>(s)]);
    }
    for (size_t i = 0; i < oversized_.size(); ++i)
      if (oversizedKind_[i] == kind) visit(oversized_[i]);
  }

 private:
  static constexpr int kMinLevel = -24;
  static constexpr int kMaxLevel = 100;
  static constexpr int kLevels = kMaxLevel - kMinLevel + 1;
  CellTable cells_;
  std::vector<int32_t> ids_, next_;  // one entry per (box, cell)
  std::vector<int> levels_;          // levels in use, ascending
  std::vector<int32_t> oversized_, oversizedKind_;  // boxes no level holds in 2 x 2 cells
};

}  // namespace spatial
