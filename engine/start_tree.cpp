// k-d trees of chain starts with removal, searched by move cost.
#include "engine/start_tree.h"

#include <algorithm>

namespace {

// Ranges of at most 16 entries become leaves that search scans one by one; larger ranges are split
// in two.
constexpr int32_t kLeafSize = 16;

}  // namespace

// Entries are only gathered here and cannot be searched until build() groups them by tree. tree
// must lie below the count later passed to build().
void StartForest::add(int32_t tree, int32_t row, float x, float y) { entries_.push_back(Entry{x, y, row, tree}); }

void StartForest::build(int32_t trees) {
  // By tree, in the order added within a tree: placed by counts, not sorted.
  std::vector<int32_t> next(static_cast<size_t>(trees) + 1, 0);
  // This is a counting sort. next[t + 1] counts tree t's entries, and the prefix sum then makes
  // next[t] the first slot of tree t. With two entries in tree 0 and three in tree 1, [0,2,3]
  // becomes [0,2,5], so tree 0 takes slots 0–1 and tree 1 takes slots 2–4, each in the order
  // added.
  for (const Entry& e : entries_) ++next[static_cast<size_t>(e.tree) + 1];
  for (size_t t = 1; t < next.size(); ++t) next[t] += next[t - 1];
  std::vector<Entry> byTree(entries_.size());
  for (const Entry& e : entries_) byTree[static_cast<size_t>(next[static_cast<size_t>(e.tree)]++)] = e;
  entries_.swap(byTree);
  alive_.assign(entries_.size(), 1);
  leafOf_.assign(entries_.size(), -1);
  roots_.assign(static_cast<size_t>(trees), -1);
  int32_t rows = 0;
  // The row lists are sized to the largest row plus one.
  for (const Entry& e : entries_) rows = std::max(rows, e.row + 1);
  firstOfRow_.assign(static_cast<size_t>(rows), -1);
  nextOfRow_.assign(entries_.size(), -1);
  auto total = static_cast<int32_t>(entries_.size());
  // Each run of one tree's entries becomes one tree; a tree with no entries keeps root -1.
  for (int32_t begin = 0; begin < total;) {
    int32_t end = begin;
    while (end < total && entries_[static_cast<size_t>(end)].tree == entries_[static_cast<size_t>(begin)].tree) ++end;
    roots_[static_cast<size_t>(entries_[static_cast<size_t>(begin)].tree)] = buildNode(begin, end, -1);
    begin = end;
  }
  // Walking backwards and pushing to the front leaves each row's list in ascending entry order.
  for (int32_t i = total - 1; i >= 0; --i) {
    auto row = static_cast<size_t>(entries_[static_cast<size_t>(i)].row);
    nextOfRow_[static_cast<size_t>(i)] = firstOfRow_[row];
    firstOfRow_[row] = i;
  }
}

int32_t StartForest::buildNode(int32_t begin, int32_t end, int32_t parent) {
  Node node{};
  node.begin = begin;
  node.end = end;
  node.right = -1;
  node.alive = end - begin;
  const Entry& first = entries_[static_cast<size_t>(begin)];
  node.minX = node.maxX = first.x;
  node.minY = node.maxY = first.y;
  for (int32_t i = begin + 1; i < end; ++i) {
    const Entry& e = entries_[static_cast<size_t>(i)];
    node.minX = std::min(node.minX, e.x);
    node.maxX = std::max(node.maxX, e.x);
    node.minY = std::min(node.minY, e.y);
    node.maxY = std::max(node.maxY, e.y);
  }
  auto index = static_cast<int32_t>(nodes_.size());
  nodes_.push_back(node);
  parents_.push_back(parent);
  // Each leaf records itself for its entries, so erase can climb from an entry to the root.
  if (end - begin <= kLeafSize) {
    for (int32_t i = begin; i < end; ++i) leafOf_[static_cast<size_t>(i)] = index;
    return index;
  }
  // The split runs along the wider extent, compared in double; equal extents split along x.
  bool alongX = static_cast<double>(node.maxX) - node.minX >= static_cast<double>(node.maxY) - node.minY;
  int32_t middle = begin + (end - begin) / 2;
  // This only partitions the range around its median, and order within each half is left
  // unspecified. Leaves are scanned in full, with equal costs settled by row, so the result does
  // not depend on that order.
  std::nth_element(entries_.begin() + begin, entries_.begin() + middle, entries_.begin() + end,
                   [alongX](const Entry& a, const Entry& b) { return alongX ? a.x < b.x : a.y < b.y; });
  // The left child is built first, so it lands at index + 1 and only right needs storing.
  buildNode(begin, middle, index);  // index + 1
  int32_t right = buildNode(middle, end, index);
  nodes_[static_cast<size_t>(index)].right = right;
  return index;
}

void StartForest::erase(int32_t row) {
  if (row < 0 || static_cast<size_t>(row) >= firstOfRow_.size()) return;
  for (int32_t i = firstOfRow_[static_cast<size_t>(row)]; i >= 0; i = nextOfRow_[static_cast<size_t>(i)]) {
    // Skipping an entry already erased keeps a repeated erase from counting it twice.
    if (!alive_[static_cast<size_t>(i)]) continue;
    alive_[static_cast<size_t>(i)] = 0;
    // Every node from the leaf to the root loses one, so alive stays exact and search skips
    // subtrees that are wholly erased.
    for (int32_t n = leafOf_[static_cast<size_t>(i)]; n >= 0; n = parents_[static_cast<size_t>(n)])
      --nodes_[static_cast<size_t>(n)].alive;
  }
}

// The cost of the box's point nearest the pen, by the same formula: the cost
// grows (never shrinks) as a point moves away from the pen along either axis,
// so no start in the box costs less. NaN (a NaN pen) prunes nothing.
double StartForest::lowerBound(const Node& node, BzPoint pen) const {
  // Clamping the pen into the box gives its nearest point. For a box spanning x 5..8 and a pen at
  // x 10, the point is x 8, with dx 2.
  float x = pen.x < node.minX ? node.minX : pen.x > node.maxX ? node.maxX : pen.x;
  float y = pen.y < node.minY ? node.minY : pen.y > node.maxY ? node.maxY : pen.y;
  return moveCost(pen, x, y);
}

// The node's bound is the caller's: each bound is computed once, where the
// order of the two children is chosen.
void StartForest::search(int32_t index, double bound, BzPoint pen, double& best, int32_t& bestRow) const {
  const Node& node = nodes_[static_cast<size_t>(index)];
  // A bound equal to best is still searched, because an equal cost with a smaller row can still
  // win.
  if (node.alive == 0 || bound > best) return;
  if (node.right < 0) {
    for (int32_t i = node.begin; i < node.end; ++i) {
      if (!alive_[static_cast<size_t>(i)]) continue;
      const Entry& e = entries_[static_cast<size_t>(i)];
      double cost = moveCost(pen, e.x, e.y);
      // A tie replaces only a found row. With limit 10, a first cost of 10 leaves bestRow at -1,
      // so a cost equal to the limit is never taken.
      if (cost < best || (cost == best && bestRow >= 0 && e.row < bestRow)) {
        best = cost;
        bestRow = e.row;
      }
    }
    return;
  }
  int32_t leftNode = index + 1;
  double left = lowerBound(nodes_[static_cast<size_t>(leftNode)], pen);
  double right = lowerBound(nodes_[static_cast<size_t>(node.right)], pen);
  // The nearer child is searched first so best shrinks early and the other child is pruned more
  // often; the answer is the same either way.
  if (right < left) {
    search(node.right, right, pen, best, bestRow);
    search(leftNode, left, pen, best, bestRow);
  } else {
    search(leftNode, left, pen, best, bestRow);
    search(node.right, right, pen, best, bestRow);
  }
}

int32_t StartForest::cheapest(int32_t tree, BzPoint pen, double limit) const {
  if (tree < 0 || static_cast<size_t>(tree) >= roots_.size() || roots_[static_cast<size_t>(tree)] < 0) return -1;
  double best = limit;
  int32_t bestRow = -1;
  int32_t root = roots_[static_cast<size_t>(tree)];
  search(root, lowerBound(nodes_[static_cast<size_t>(root)], pen), pen, best, bestRow);
  return bestRow;
}
