// Spatial index of the ordering: a grid of points that move (chain ends while
// chains grow and gaps are bridged). It only prunes: every candidate it gives
// is decided by the caller with the same comparisons as a full scan, and every
// point that could pass those comparisons is among the candidates. Cells are squares of a
// power-of-two side, so a float coordinate's cell is exact; non-finite and
// huge coordinates fall into clamped cells and are only candidates, never lost.
// Sizes: up to a few 10^5 points.
#pragma once

#include <algorithm>
#include <bit>
#include <cstddef>
#include <cmath>
#include <cstdint>
#include <utility>
#include <vector>

namespace spatial {

// 2^e for e in -1022 .. 1023, built from its exponent bits: exact.
inline double powerOfTwo(int e) { return std::bit_cast<double>(static_cast<uint64_t>(1023 + e) << 52); }

// The cell column of a coordinate for cells of side 2^log2Side: floor, clamped
// to +-2^60; NaN gives 0 (a NaN coordinate never passes a comparison). The
// scaled value is exact (a float times 2^-201 .. 2^27 stays a normal double)
// and, once clamped, converts to an integer exactly, so the floor is the
// truncation less one below a negative fraction.
inline int64_t cellOf(double v, int log2Side) {
  constexpr double kCellLimit = 1152921504606846976.0;  // 2^60: clamped cells stay far from int64 overflow
  if (std::isnan(v)) return 0;
  double c = std::clamp(v * powerOfTwo(-log2Side), -kCellLimit, kCellLimit);
  auto truncated = static_cast<int64_t>(c);
  return static_cast<double>(truncated) > c ? truncated - 1 : truncated;
}

// The distinct kinds of a sequence, sorted. Kinds come in long runs (a
// layer's objects follow each other): only a run's first is kept to sort.
template <class It, class KindOf>
std::vector<int32_t> sortedKinds(It first, It last, KindOf kindOf) {
  std::vector<int32_t> kinds;
  for (; first != last; ++first) {
    int32_t kind = kindOf(*first);
    if (kinds.empty() || kinds.back() != kind) kinds.push_back(kind);
  }
  std::sort(kinds.begin(), kinds.end());
  kinds.erase(std::unique(kinds.begin(), kinds.end()), kinds.end());
  return kinds;
}

// Points by slot number (the caller's: a chain's end) in a dense grid per
// kind (a layer). The grid is made for the sites where points will be filed
// (every end a chain can have), and no cell ever holds more points than it
// has sites: each cell's points lie side by side in one array, the cells of a
// column one after the other, so a search reads memory in order and filing
// allocates nothing. The cells are squares of a power-of-two side, at least
// 2^log2MinSide and coarse enough that there are at most about cellsPerSite
// cells per site. A point with a non-finite coordinate is never filed and
// finds nothing (it meets no point); one outside the frame of the sites is
// filed in the nearest edge cell, and one beyond its cell's sites apart.
class PointGrid {
 public:
  struct Point {
    float x, y;
    int32_t slot;
  };
  struct Site {
    float x, y;
    int32_t kind;
  };
  // slots: the slot numbers to come are below it (more only cost a regrowth).
  PointGrid(double reach, int log2MinSide, double cellsPerSite, const std::vector<Site>& sites, size_t slots);
  void place(int32_t slot, int32_t kind, float x, float y);  // files or moves the slot
  // The number of the cell a point is filed in; -1 for one never filed.
  int64_t cellNumber(int32_t kind, float x, float y) const { return cellIndex(kindIndex(kind), x, y); }
  void remove(int32_t slot);                                 // nothing when not filed
  // Calls visit(point) for every point filed in the cells within reach of
  // (x, y), in no particular order.
  template <class Visit>
  void forEachNear(int32_t kind, float x, float y, Visit&& visit) const {
    int32_t k = kindIndex(kind);
    if (k < 0 || !std::isfinite(x) || !std::isfinite(y)) return;
    forEachInBox(k, x, y, reach_, visit);
  }
  // Calls visit(point) for the points filed near (x, y), ring of cells by
  // ring of cells outwards, until every point left is farther than `limit`
  // in x + y distance. The caller may lower `limit` as it goes (a nearest
  // point search); a point at exactly `limit` is still visited. A cell is
  // passed over when even its corner nearest (x, y) lies farther: cell edges
  // are multiples of a power of two, so that distance is exact up to a margin
  // far above the rounding of a distance of floats.
  template <class Visit>
  void forEachOutward(int32_t kind, float x, float y, const double& limit, Visit&& visit) const {
    int32_t k = kindIndex(kind);
    if (k < 0 || !std::isfinite(x) || !std::isfinite(y)) return;
    int64_t ci = cellOf(x, log2Side_) - firstColumn_, cj = cellOf(y, log2Side_) - firstRow_;
    if (outside_ || ci < 0 || ci >= columns_ || cj < 0 || cj >= rows_) {
      // Edge cells then also hold points beyond them: the ring bound does not hold.
      forEachInBox(k, x, y, limit + std::fabs(limit) * kSlack, visit);
      return;
    }
    visitSpilled(k, visit);
    // The least x distance from (x, y) to column i's cells, the least y
    // distance to row j's: whole cells plus the way to the edge of its own.
    double side = powerOfTwo(log2Side_);
    double left = x - static_cast<double>(firstColumn_ + ci) * side, right = side - left;
    double bottom = y - static_cast<double>(firstRow_ + cj) * side, top = side - bottom;
    auto reach = [&] { return limit + std::fabs(limit) * kSlack; };
    const Cell* home = cells_.data() + (k * columns_ + ci) * rows_;
    visitCell(home[cj], visit);
    // Then column by column, alternately right and left of (x, y): of each,
    // one run of cells, those whose nearest corner lies within the limit as
    // it then is. Cells of a column lie side by side, so a run is one read.
    auto column = [&](int64_t i, double dx) {
      double room = reach() - dx + std::fabs(limit) * kSlack;  // the sum's rounding, covered
      int64_t below = 0, above = 0;
      while (below < cj && static_cast<double>(below) * side + bottom <= room) ++below;
      while (above < rows_ - 1 - cj && static_cast<double>(above) * side + top <= room) ++above;
      if (i != ci) {
        visitColumn(k, i, cj - below, cj + above, visit);
        return;
      }
      visitColumn(k, i, cj - below, cj - 1, visit);
      visitColumn(k, i, cj + 1, cj + above, visit);
    };
    column(ci, 0.0);
    bool goRight = ci + 1 < columns_, goLeft = ci > 0;
    for (int64_t d = 1; goRight || goLeft; ++d) {
      if (goRight) {
        double dx = static_cast<double>(d - 1) * side + right;
        goRight = dx <= reach() && ci + d < columns_;
        if (goRight) column(ci + d, dx);
        goRight = goRight && ci + d + 1 < columns_;
      }
      if (goLeft) {
        double dx = static_cast<double>(d - 1) * side + left;
        goLeft = dx <= reach() && ci - d >= 0;
        if (goLeft) column(ci - d, dx);
        goLeft = goLeft && ci - d - 1 >= 0;
      }
    }
  }

 private:
  struct Cell {
    int32_t begin;  // first of its places in points_
    int32_t count;  // points filed, in points_[begin, begin + count)
  };
  struct Where {
    int32_t cell;   // -1 while not filed; kSpilled when in spilled_
    int32_t index;  // in points_ or spilled_
  };
  static constexpr int32_t kSpilled = -2;
  static constexpr double kSlack = 0x1p-40;  // relative: far above the error of a distance in double

  template <class Visit>
  void visitCell(const Cell& cell, Visit& visit) const {
    const Point* point = points_.data() + cell.begin;
    for (const Point* end = point + cell.count; point < end; ++point) visit(*point);
  }
  // The cells of column i, rows j0..j1 clipped to the grid.
  template <class Visit>
  void visitColumn(int32_t k, int64_t i, int64_t j0, int64_t j1, Visit& visit) const {
    j0 = std::max<int64_t>(j0, 0);
    j1 = std::min(j1, rows_ - 1);
    const Cell* cell = cells_.data() + (k * columns_ + i) * rows_;
    for (int64_t j = j0; j <= j1; ++j) {
      const Point* point = points_.data() + cell[j].begin;
      for (const Point* end = point + cell[j].count; point < end; ++point) visit(*point);
    }
  }
  template <class Visit>
  void visitSpilled(int32_t k, Visit& visit) const {
    for (const auto& [kind, point] : spilled_)
      if (kind == k) visit(point);
  }
  template <class Visit>
  void forEachInBox(int32_t k, float x, float y, double reach, Visit& visit) const {
    visitSpilled(k, visit);
    int64_t x0 = column(x - reach), x1 = column(x + reach);
    int64_t y0 = row(y - reach), y1 = row(y + reach);
    for (int64_t i = x0; i <= x1; ++i) visitColumn(k, i, y0, y1, visit);
  }
  // Most sets have one kind: it needs no search.
  int32_t kindIndex(int32_t kind) const {
    if (kinds_.size() == 1) return kinds_.front() == kind ? 0 : -1;
    return searchKind(kind);
  }
  int32_t searchKind(int32_t kind) const;
  int64_t column(double x) const { return std::clamp<int64_t>(cellOf(x, log2Side_) - firstColumn_, 0, columns_ - 1); }
  int64_t row(double y) const { return std::clamp<int64_t>(cellOf(y, log2Side_) - firstRow_, 0, rows_ - 1); }
  // -1 for a point that is never filed.
  int64_t cellIndex(int32_t k, float x, float y) const {
    if (k < 0 || !std::isfinite(x) || !std::isfinite(y)) return -1;
    return (k * columns_ + column(x)) * rows_ + row(y);
  }
  double reach_;
  int log2Side_ = 0;
  int64_t firstColumn_ = 0, firstRow_ = 0, columns_ = 1, rows_ = 1;
  bool outside_ = false;        // a point outside the frame was filed in an edge cell
  std::vector<int32_t> kinds_;  // sorted
  std::vector<Cell> cells_;     // by kind, column, row
  std::vector<Point> points_;   // by cell: its sites' places
  std::vector<std::pair<int32_t, Point>> spilled_;  // (kind index, point) a full cell could not take
  std::vector<Where> where_;    // per slot
};

// The frame of the finite points among the given ones (min x, min y, max x,
// max y); all zero when there is none.
struct Frame {
  float minX = 0, minY = 0, maxX = 0, maxY = 0;
  bool any = false;
  void add(float x, float y) {
    if (!std::isfinite(x) || !std::isfinite(y)) return;
    if (!any) {
      *this = Frame{x, y, x, y, true};
      return;
    }
    minX = std::min(minX, x);
    minY = std::min(minY, y);
    maxX = std::max(maxX, x);
    maxY = std::max(maxY, y);
  }
};

}  // namespace spatial
