#pragma once
// Spreads independent pieces of pixel work over the cores.

#include <algorithm>
#include <atomic>
#include <cstddef>
#include <cstdint>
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

// Bands of the rows [first, last) of a `width`-pixel-wide image, about 256 Ki pixels each:
// small enough to share out evenly over the cores, large enough that starting one costs nothing.
struct RowBand {
  int top = 0;
  int bottom = 0;
};
inline std::vector<RowBand> RowBands(int first, int last, int width) {
  constexpr int64_t kBandPixels = int64_t{1} << 18;
  const int rowsPerBand = static_cast<int>(std::max<int64_t>(1, kBandPixels / std::max(width, 1)));
  std::vector<RowBand> bands;
  for (int top = first; top < last; top += rowsPerBand) bands.push_back({top, std::min(last, top + rowsPerBand)});
  return bands;
}

// Runs work(top, bottom) for every band of the rows [first, last) on `threads` threads (0 = one
// per core). An image of one band is done on the calling thread alone.
template <typename Work>
void ParallelRows(int first, int last, int width, int threads, Work work) {
  const std::vector<RowBand> bands = RowBands(first, last, width);
  ParallelFor(bands.size(), WorkerCount(threads, bands.size()), [&](size_t i) { work(bands[i].top, bands[i].bottom); });
}

}  // namespace snapzel
