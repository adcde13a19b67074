// Cells and the point grid of the ordering.
#include "engine/spatial_grid.h"

#include <algorithm>
#include <cmath>

namespace spatial {

// ---- PointGrid ----------------------------------------------------------------------


PointGrid::PointGrid(double reach, int log2MinSide, double cellsPerSite, const std::vector<Site>& sites,
                     size_t slots)
    : reach_(reach), where_(slots, Where{-1, 0}) {
  // The grid's extent is the frame of the sites with finite coordinates, so a later point outside
  // it lands in an edge cell.
  Frame frame;
  for (const Site& site : sites) frame.add(site.x, site.y);
  kinds_ = sortedKinds(sites.begin(), sites.end(), [](const Site& site) { return site.kind; });
  // The cell budget is cellsPerSite cells per site, but never below 64.
  auto limit = static_cast<int64_t>(std::max(cellsPerSite * static_cast<double>(sites.size()), 64.0));
  auto kindCount = static_cast<int64_t>(std::max<size_t>(kinds_.size(), 1));
  // Each pass doubles the cell side until columns, rows and their product across all kinds fit the
  // budget; past 2^200 it stops anyway. Example: one kind, sites spanning 0..100 on both axes,
  // log2MinSide 0, budget 64: side 16 gives columns 0..6, 7 x 7 = 49 cells, the first fit.
  for (log2Side_ = log2MinSide;; ++log2Side_) {
    firstColumn_ = cellOf(frame.minX, log2Side_);
    firstRow_ = cellOf(frame.minY, log2Side_);
    columns_ = cellOf(frame.maxX, log2Side_) - firstColumn_ + 1;
    rows_ = cellOf(frame.maxY, log2Side_) - firstRow_ + 1;
    if ((columns_ <= limit && rows_ <= limit && columns_ * rows_ * kindCount <= limit) || log2Side_ > 200) break;
  }
  // begin first counts each cell's sites and is then turned into an offset.
  cells_.assign(static_cast<size_t>(columns_ * rows_ * kindCount), Cell{0, 0});
  for (const Site& site : sites) {
    int64_t cell = cellIndex(kindIndex(site.kind), site.x, site.y);
    // Sites with a non-finite coordinate get index -1 and take no place.
    if (cell >= 0) ++cells_[static_cast<size_t>(cell)].begin;
  }
  int32_t begin = 0;
  // A running sum turns counts into start offsets: counts 2, 0, 3 give begins 0, 2, 2 and 5 places
  // in all.
  for (Cell& cell : cells_) {
    int32_t places = cell.begin;
    cell.begin = begin;
    begin += places;
  }
  points_.resize(static_cast<size_t>(begin));
}

int32_t PointGrid::searchKind(int32_t kind) const {
  auto found = std::lower_bound(kinds_.begin(), kinds_.end(), kind);
  return found != kinds_.end() && *found == kind ? static_cast<int32_t>(found - kinds_.begin()) : -1;
}


void PointGrid::place(int32_t slot, int32_t kind, float x, float y) {
  // Removing first means a moved slot frees its old place before it is filed again.
  remove(slot);
  int32_t k = kindIndex(kind);
  if (k < 0 || !std::isfinite(x) || !std::isfinite(y)) return;
  int64_t i = cellOf(x, log2Side_) - firstColumn_, j = cellOf(y, log2Side_) - firstRow_;
  // outside_ stays set once raised, so forEachOutward falls back to its box search from then on.
  if (i < 0 || i >= columns_ || j < 0 || j >= rows_) outside_ = true;
  int64_t cell = (k * columns_ + std::clamp<int64_t>(i, 0, columns_ - 1)) * rows_ + std::clamp<int64_t>(j, 0, rows_ - 1);
  Cell& home = cells_[static_cast<size_t>(cell)];
  // A cell's capacity is the gap to the next cell's begin, or to the end of points_ for the last
  // cell.
  int32_t places = (static_cast<size_t>(cell) + 1 < cells_.size() ? cells_[static_cast<size_t>(cell) + 1].begin
                                                                  : static_cast<int32_t>(points_.size())) -
                   home.begin;
  if (home.count < places) {
    where_[static_cast<size_t>(slot)] = Where{static_cast<int32_t>(cell), home.count};
    points_[static_cast<size_t>(home.begin + home.count++)] = Point{x, y, slot};
    return;
  }
  // A full cell sends the point to spilled_, tagged with its kind index, which is the cell number
  // divided by columns times rows.
  where_[static_cast<size_t>(slot)] = Where{kSpilled, static_cast<int32_t>(spilled_.size())};
  spilled_.emplace_back(static_cast<int32_t>(cell / (columns_ * rows_)), Point{x, y, slot});
}

void PointGrid::remove(int32_t slot) {
  auto i = static_cast<size_t>(slot);
  // A slot past the end of where_ grows it, at least doubling, with unfiled entries.
  if (i >= where_.size()) where_.resize(std::max(i + 1, where_.size() * 2), Where{-1, 0});
  Where& where = where_[i];
  if (where.cell == -1) return;
  auto index = static_cast<size_t>(where.index);
  if (where.cell == kSpilled) {
    // Removal swaps the last entry into the hole and repoints that entry's slot, so the order is
    // not kept.
    if (index + 1 != spilled_.size()) {
      spilled_[index] = spilled_.back();
      where_[static_cast<size_t>(spilled_[index].second.slot)].index = where.index;
    }
    spilled_.pop_back();
  } else {
    Cell& cell = cells_[static_cast<size_t>(where.cell)];
    auto first = static_cast<size_t>(cell.begin);
    if (static_cast<int32_t>(index) + 1 != cell.count) {
      points_[first + index] = points_[first + static_cast<size_t>(cell.count) - 1];
      where_[static_cast<size_t>(points_[first + index].slot)].index = where.index;
    }
    --cell.count;
  }
  where.cell = -1;
}

}  // namespace spatial
