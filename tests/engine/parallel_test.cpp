// The split of independent loops over the cores: every item is done exactly
// once whatever the size and grain, and a failure in any range reaches the
// caller only after every range has ended.
#include "engine/parallel.h"

#include <gtest/gtest.h>

#include <atomic>
#include <stdexcept>
#include <vector>

namespace {

TEST(ParallelRanges, EveryItemIsDoneOnce) {
  struct Case {
    size_t n, grain;
  };
  for (const Case& c : {Case{0, 1}, Case{1, 1}, Case{7, 1}, Case{100, 3}, Case{4096, 2048}, Case{100001, 1000},
                        Case{10, 0}}) {
    std::vector<std::atomic<int>> done(c.n);
    parallel::forRanges(c.n, c.grain, [&](size_t begin, size_t end) {
      for (size_t i = begin; i < end; ++i) ++done[i];
    });
    for (size_t i = 0; i < c.n; ++i) ASSERT_EQ(done[i].load(), 1) << "n " << c.n << " grain " << c.grain << " item " << i;
  }
}

TEST(ParallelRanges, AFailingRangeIsRethrownAfterAllHaveEnded) {
  std::atomic<size_t> items{0};
  EXPECT_THROW(parallel::forRanges(64, 1,
                                   [&](size_t begin, size_t end) {
                                     items += end - begin;
                                     if (end == 64) throw std::runtime_error("the last range failed");
                                   }),
               std::runtime_error);
  EXPECT_EQ(items.load(), 64u);
}

}  // namespace
