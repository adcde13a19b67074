// Cells, the hash of cells, the point grid and the box index of the ordering.
#include "engine/spatial_grid.h"

#include <algorithm>
#include <cmath>

namespace spatial {

namespace {

uint64_t mix(uint64_t h) {
  h ^= h >> 33;
  h *= 0xff51afd7ed558ccdULL;
  h ^= h >> 33;
  h *= 0xc4ceb9fe1a85ec53ULL;
  h ^= h >> 33;
  return h;
}

}  // namespace

// ---- CellTable ----------------------------------------------------------------------

size_t CellTable::slotOf(const CellKey& key) const {
  uint64_t h = mix(static_cast<uint64_t>(key.x) * 0x9E3779B97F4A7C15ULL ^ mix(static_cast<uint64_t>(key.y)) ^
                   static_cast<uint64_t>(static_cast<uint32_t>(key.kind)) * 0xD6E8FEB86659FD93ULL);
  size_t mask = cells_.size() - 1;
  size_t i = static_cast<size_t>(h) & mask;
  while (cells_[i].used && !(cells_[i].key == key)) i = (i + 1) & mask;
  return i;
}

int32_t CellTable::find(const CellKey& key) const {
  if (cells_.empty()) return -1;
  const Cell& cell = cells_[slotOf(key)];
  return cell.used ? cell.value : -1;
}

int32_t& CellTable::at(const CellKey& key) {
  if ((count_ + 1) * 2 > cells_.size()) grow();
  Cell& cell = cells_[slotOf(key)];
  if (!cell.used) {
    cell = Cell{key, -1, true};
    ++count_;
  }
  return cell.value;
}

void CellTable::grow() {
  std::vector<Cell> cells(std::max<size_t>(16, cells_.size() * 2), Cell{CellKey{}, -1, false});
  cells.swap(cells_);
  for (const Cell& cell : cells)
    if (cell.used) cells_[slotOf(cell.key)] = cell;
}

// ---- PointGrid ----------------------------------------------------------------------

void Frame::add(float x, float y) {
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

PointGrid::PointGrid(double reach, int log2MinSide, double cellsPerSite, const std::vector<Site>& sites,
                     size_t slots)
    : reach_(reach), where_(slots, Where{-1, 0}) {
  Frame frame;
  for (const Site& site : sites) {
    frame.add(site.x, site.y);
    kinds_.push_back(site.kind);
  }
  std::sort(kinds_.begin(), kinds_.end());
  kinds_.erase(std::unique(kinds_.begin(), kinds_.end()), kinds_.end());
  auto limit = static_cast<int64_t>(std::max(cellsPerSite * static_cast<double>(sites.size()), 64.0));
  auto kindCount = static_cast<int64_t>(std::max<size_t>(kinds_.size(), 1));
  for (log2Side_ = log2MinSide;; ++log2Side_) {
    firstColumn_ = cellOf(frame.minX, log2Side_);
    firstRow_ = cellOf(frame.minY, log2Side_);
    columns_ = cellOf(frame.maxX, log2Side_) - firstColumn_ + 1;
    rows_ = cellOf(frame.maxY, log2Side_) - firstRow_ + 1;
    if ((columns_ <= limit && rows_ <= limit && columns_ * rows_ * kindCount <= limit) || log2Side_ > 200) break;
  }
  cells_.assign(static_cast<size_t>(columns_ * rows_ * kindCount), Cell{0, 0});
  for (const Site& site : sites) {
    int64_t cell = cellIndex(kindIndex(site.kind), site.x, site.y);
    if (cell >= 0) ++cells_[static_cast<size_t>(cell)].begin;
  }
  int32_t begin = 0;
  for (Cell& cell : cells_) {
    int32_t places = cell.begin;
    cell.begin = begin;
    begin += places;
  }
  points_.resize(static_cast<size_t>(begin));
}

int32_t PointGrid::kindIndex(int32_t kind) const {
  auto found = std::lower_bound(kinds_.begin(), kinds_.end(), kind);
  return found != kinds_.end() && *found == kind ? static_cast<int32_t>(found - kinds_.begin()) : -1;
}

// -1 for a point that is never filed.
int64_t PointGrid::cellIndex(int32_t k, float x, float y) const {
  if (k < 0 || !std::isfinite(x) || !std::isfinite(y)) return -1;
  return (k * columns_ + column(x)) * rows_ + row(y);
}

void PointGrid::place(int32_t slot, int32_t kind, float x, float y) {
  remove(slot);
  int64_t cell = cellIndex(kindIndex(kind), x, y);
  if (cell < 0) return;
  int64_t i = cellOf(x, log2Side_) - firstColumn_, j = cellOf(y, log2Side_) - firstRow_;
  if (i < 0 || i >= columns_ || j < 0 || j >= rows_) outside_ = true;
  Cell& home = cells_[static_cast<size_t>(cell)];
  int32_t places = (static_cast<size_t>(cell) + 1 < cells_.size() ? cells_[static_cast<size_t>(cell) + 1].begin
                                                                  : static_cast<int32_t>(points_.size())) -
                   home.begin;
  if (home.count < places) {
    where_[static_cast<size_t>(slot)] = Where{static_cast<int32_t>(cell), home.count};
    points_[static_cast<size_t>(home.begin + home.count++)] = Point{x, y, slot};
    return;
  }
  where_[static_cast<size_t>(slot)] = Where{kSpilled, static_cast<int32_t>(spilled_.size())};
  spilled_.emplace_back(static_cast<int32_t>(cell / (columns_ * rows_)), Point{x, y, slot});
}

void PointGrid::remove(int32_t slot) {
  auto i = static_cast<size_t>(slot);
  if (i >= where_.size()) where_.resize(std::max(i + 1, where_.size() * 2), Where{-1, 0});
  Where& where = where_[i];
  if (where.cell == -1) return;
  auto index = static_cast<size_t>(where.index);
  if (where.cell == kSpilled) {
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

// ---- BoxIndex -----------------------------------------------------------------------

void BoxIndex::add(int32_t id, int32_t kind, float minX, float minY, float maxX, float maxY) {
  Box box{minX, minY, maxX, maxY, id};
  double w = static_cast<double>(maxX) - minX, h = static_cast<double>(maxY) - minY;
  double size = std::max(w, h);
  if (!std::isfinite(size)) {  // NaN never holds a point; an infinite box is looked at for every point
    if (!std::isnan(size)) {
      oversized_.push_back(box);
      oversizedKind_.push_back(kind);
    }
    return;
  }
  int level = kMinLevel;
  if (size > 0) {
    int exponent = 0;
    std::frexp(size, &exponent);  // size < 2^exponent
    level = std::max(kMinLevel, exponent);
  }
  auto fits = [&](int l) {
    return cellOf(maxX, l) - cellOf(minX, l) <= 1 && cellOf(maxY, l) - cellOf(minY, l) <= 1;
  };
  while (level <= kMaxLevel && !fits(level)) ++level;
  if (level > kMaxLevel) {
    oversized_.push_back(box);
    oversizedKind_.push_back(kind);
    return;
  }
  added_.push_back(Added{box, kind, level});
}

template <class Cell>
void BoxIndex::forEachCell(int32_t g, const Added& added, Cell&& cell) {
  const Group& group = groups_[static_cast<size_t>(g)];
  const Box& box = added.box;
  int64_t x0 = cellOf(box.minX, group.level), x1 = cellOf(box.maxX, group.level);
  int64_t y0 = cellOf(box.minY, group.level), y1 = cellOf(box.maxY, group.level);
  for (int64_t x = x0; x <= x1; ++x)
    for (int64_t y = y0; y <= y1; ++y) {
      if (group.dense) {
        auto number = group.firstCell + static_cast<int32_t>((added.kind * group.columns + x - group.firstColumn) *
                                                                 group.rows + y - group.firstRow);
        cell(number);
      } else {
        cell(cells_.at(CellKey{x, y, added.kind * kMaxGroups + g}));
      }
    }
}

void BoxIndex::build() {
  for (const Added& added : added_) kinds_.push_back(added.kind);
  std::sort(kinds_.begin(), kinds_.end());
  kinds_.erase(std::unique(kinds_.begin(), kinds_.end()), kinds_.end());
  auto kindCount = static_cast<int64_t>(std::max<size_t>(kinds_.size(), 1));
  // Own levels in use, each with its boxes' count and frame.
  struct Own {
    int64_t count = 0;
    float minX = 0, minY = 0, maxX = 0, maxY = 0;
    double area = 0;  // of its boxes together
    int32_t group = -1;
  };
  std::vector<Own> own(kMaxGroups);
  for (Added& added : added_) {
    added.kind = static_cast<int32_t>(std::lower_bound(kinds_.begin(), kinds_.end(), added.kind) - kinds_.begin());
    Own& o = own[static_cast<size_t>(added.ownLevel - kMinLevel)];
    const Box& box = added.box;
    o.area += (static_cast<double>(box.maxX) - box.minX) * (static_cast<double>(box.maxY) - box.minY);
    if (o.count++ == 0) {
      o.minX = box.minX, o.minY = box.minY, o.maxX = box.maxX, o.maxY = box.maxY;
      continue;
    }
    o.minX = std::min(o.minX, box.minX), o.minY = std::min(o.minY, box.minY);
    o.maxX = std::max(o.maxX, box.maxX), o.maxY = std::max(o.maxY, box.maxY);
  }
  for (int l = 0; l < kMaxGroups; ++l) {
    Own& o = own[static_cast<size_t>(l)];
    if (o.count == 0) continue;
    int ownLevel = l + kMinLevel;
    Group group{ownLevel, false, 0, 0, 0, 0, 0};
    // Boxes that lie over each other at most twice over are filed at their own
    // level; others at the finest level, down to kMaxFiner below it, whose
    // grid over the frame has few cells.
    int64_t budget = std::max<int64_t>(kLeastBudget, 4 * o.count);
    double frame = (static_cast<double>(o.maxX) - o.minX) * (static_cast<double>(o.maxY) - o.minY);
    int finest = o.area > 2 * frame ? std::max(kMinLevel, ownLevel - kMaxFiner) : ownLevel;
    for (int level = finest; level <= ownLevel; ++level) {
      int64_t columns = cellOf(o.maxX, level) - cellOf(o.minX, level) + 1;
      int64_t rows = cellOf(o.maxY, level) - cellOf(o.minY, level) + 1;
      if (columns > budget || rows > budget || columns * rows > budget / kindCount) continue;
      group = Group{level, true, cellOf(o.minX, level), cellOf(o.minY, level), columns, rows, cellCount_};
      cellCount_ += static_cast<int32_t>(columns * rows * kindCount);
      break;
    }
    o.group = static_cast<int32_t>(groups_.size());
    groups_.push_back(group);
  }
  // Sparse groups number their cells as they are met; then every cell counts its boxes.
  std::vector<int32_t> counts(static_cast<size_t>(cellCount_), 0);
  for (const Added& added : added_) {
    int32_t g = own[static_cast<size_t>(added.ownLevel - kMinLevel)].group;
    forEachCell(g, added, [&](int32_t& cell) {
      if (cell < 0) {
        cell = cellCount_++;
        counts.push_back(0);
      }
      ++counts[static_cast<size_t>(cell)];
    });
  }
  starts_.assign(static_cast<size_t>(cellCount_) + 1, 0);
  for (size_t i = 0; i < counts.size(); ++i) starts_[i + 1] = starts_[i] + counts[i];
  filed_.resize(static_cast<size_t>(starts_.back()));
  std::vector<int32_t> next(starts_.begin(), starts_.end() - 1);
  for (const Added& added : added_) {
    int32_t g = own[static_cast<size_t>(added.ownLevel - kMinLevel)].group;
    forEachCell(g, added, [&](int32_t cell) { filed_[static_cast<size_t>(next[static_cast<size_t>(cell)]++)] = added.box; });
  }
  added_.clear();
  added_.shrink_to_fit();
}

}  // namespace spatial
