#pragma once
// Spreads independent pieces of pixel work over the cores.

#include <algorithm>
#include <atomic>
#include <cstddef>
#include <thread>
#include <vector>

namespace snapzel {

// Threads for `pieces` pieces of work: `threads` (0 = one per core), at most 8, at most one
// per piece.
inline int WorkerCount(int threads, size_t pieces) {
  if (threads <= 0) threads = static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
  return static_cast<int>(std::min<size_t>({static_cast<size_t>(threads), size_t{8}, std::max<size_t>(pieces, 1)}));
}

// Runs work(i) for every i in [0, count) on `threads` threads, the caller being one of them.
// `work` must not throw.
template <typename Work>
void ParallelFor(size_t count, int threads, Work work) {
  std::atomic<size_t> next{0};
  auto run = [&] {
    for (size_t i = next++; i < count; i = next++) work(i);
  };
  std::vector<std::thread> workers;
  for (int t = 1; t < threads; ++t) workers.emplace_back(run);
  run();
  for (std::thread& t : workers) t.join();
}

}  // namespace snapzel
