// Loops of the ordering whose items are independent (each item reads shared
// state that nothing changes meanwhile and writes only its own result), split
// over the machine's cores. The results are the same bytes whatever the split:
// only the time changes. Small loops, and a machine of one core, run on the
// caller's thread; a thread the system refuses leaves its range to the caller.
#pragma once

#include <algorithm>
#include <cstddef>
#include <exception>
#include <system_error>
#include <thread>
#include <vector>

namespace parallel {

// The most threads one loop takes: past it the loops here wait on memory.
constexpr size_t kMostWorkers = 8;

// Calls body(begin, end) for contiguous ranges covering [0, n), each at least
// `grain` items long, and returns once all are done. An exception from any
// range is rethrown here after every range has ended.
template <class Body>
void forRanges(size_t n, size_t grain, Body&& body) {
  size_t cores = std::max<size_t>(std::thread::hardware_concurrency(), 1);
  size_t workers = std::min({cores, kMostWorkers, n / std::max<size_t>(grain, 1)});
  if (workers <= 1) {
    body(size_t{0}, n);
    return;
  }
  size_t step = (n + workers - 1) / workers;
  std::vector<std::exception_ptr> errors(workers);
  auto range = [&](size_t w) {
    try {
      body(w * step, std::min(n, (w + 1) * step));
    } catch (...) {
      errors[w] = std::current_exception();
    }
  };
  std::vector<std::thread> threads;
  threads.reserve(workers - 1);
  size_t started = 1;
  try {
    for (; started < workers; ++started) threads.emplace_back(range, started);
  } catch (const std::system_error&) {
    // No more threads to be had: the caller does the rest.
  }
  for (size_t w = started; w < workers; ++w) range(w);
  range(0);
  for (std::thread& thread : threads) thread.join();
  for (const std::exception_ptr& error : errors)
    if (error) std::rethrow_exception(error);
}

}  // namespace parallel
