// The cheapest next chain of the speed-priority order: chain starts in k-d
// trees (one per group the order draws from: a layer, all layers, the
// children of one chain), each start in up to two trees, removed from all of
// them once emitted. A search answers exactly what a scan in row order would:
// the start of least moveCost below the search limit, the smallest row among
// equal costs. Boxes only prune: a box is skipped when the cost of its point
// nearest the pen, computed the same way, exceeds the best so far, and the
// computed cost never decreases away from the pen. Sizes: up to a few 10^5
// starts, trees of any size from 1.
#pragma once

#include <cmath>
#include <cstdint>
#include <vector>

#include "engine/bezier.h"

// The pen's cost of moving to (x, y): 1 per unit towards smaller x, 4 towards
// larger x, 2 along y, in double.
inline double moveCost(BzPoint pen, float x, float y) {
  double dx = static_cast<double>(pen.x) - x;
  double cost = 2.0 * std::fabs(static_cast<double>(pen.y) - y);
  return cost + (dx >= 0.0 ? dx : 4.0 * (static_cast<double>(x) - pen.x));
}

class StartForest {
 public:
  // Files row's start (x, y) in tree `tree` (0 .. trees - 1); then build().
  void add(int32_t tree, int32_t row, float x, float y);
  void build(int32_t trees);
  // Takes every filing of the row out of its trees.
  void erase(int32_t row);
  // The row of least cost from pen in the tree, below `limit` (a cost equal to
  // it is not taken), the smallest row on equal costs; -1 for none.
  int32_t cheapest(int32_t tree, BzPoint pen, double limit) const;

 private:
  struct Entry {
    float x, y;
    int32_t row;
    int32_t tree;
  };
  // 32 bytes, aligned, so a node never spans two cache lines; its left child is
  // the node after it (nodes are made depth first), its parent kept apart.
  struct alignas(32) Node {
    float minX, minY, maxX, maxY;
    int32_t begin, end;  // entries
    int32_t right;       // -1 for a leaf
    int32_t alive;       // entries not erased below
  };

  int32_t buildNode(int32_t begin, int32_t end, int32_t parent);
  void search(int32_t node, double bound, BzPoint pen, double& best, int32_t& bestRow) const;
  double lowerBound(const Node& node, BzPoint pen) const;

  std::vector<Entry> entries_;
  std::vector<uint8_t> alive_;       // per entry
  std::vector<int32_t> leafOf_;      // per entry
  std::vector<Node> nodes_;
  std::vector<int32_t> parents_;     // per node, -1 for a root
  std::vector<int32_t> roots_;       // per tree, -1 when empty
  std::vector<int32_t> firstOfRow_;  // per row: its entries are linked through nextOfRow_
  std::vector<int32_t> nextOfRow_;
};
