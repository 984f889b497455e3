#include "imaging/Pixelate.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include "imaging/ParallelFor.h"

namespace snapzel {
namespace {

// x / count rounded down without a division instruction: with m = ceil(2^32 / count),
// (x m) >> 32 is exact while x < 2^32 / count, which block sums (at most 255 count) are for
// counts up to 4104. Larger blocks are few and divide.
class BlockDivider {
 public:
  explicit BlockDivider(uint64_t count)
      : count_(count), magic_(count <= 4104 ? ((uint64_t{1} << 32) + count - 1) / count : 0) {}
  uint32_t operator()(uint64_t x) const {
    return static_cast<uint32_t>(magic_ ? (x * magic_) >> 32 : x / count_);
  }

 private:
  uint64_t count_;
  uint64_t magic_;
};

// Per-column sums of the four channels over the rows of one row of blocks.
struct ColumnSums {
  std::vector<uint32_t> a, r, g, b;
  explicit ColumnSums(size_t width) : a(width), r(width), g(width), b(width) {}

  // The first row sets the sums, the others add to them.
  template <bool kFirst>
  void Take(const Pixel* __restrict p, size_t n) {
    uint32_t* __restrict sa = a.data();
    uint32_t* __restrict sr = r.data();
    uint32_t* __restrict sg = g.data();
    uint32_t* __restrict sb = b.data();
    for (size_t x = 0; x < n; ++x) {
      sa[x] = (kFirst ? 0 : sa[x]) + (p[x] >> 24);
      sr[x] = (kFirst ? 0 : sr[x]) + ((p[x] >> 16) & 0xFF);
      sg[x] = (kFirst ? 0 : sg[x]) + ((p[x] >> 8) & 0xFF);
      sb[x] = (kFirst ? 0 : sb[x]) + (p[x] & 0xFF);
    }
  }
};

// One row of blocks: source rows [top, bottom) into the same rows of `target`.
void PixelateBlockRow(Bitmap32& target, const Bitmap32& source, int top, int bottom, int block, ColumnSums& sums,
                      std::vector<Pixel>& averages) {
  const int width = source.width();
  const size_t w = static_cast<size_t>(width);
  sums.Take<true>(source.row(top), w);
  for (int y = top + 1; y < bottom; ++y) sums.Take<false>(source.row(y), w);
  const int rows = bottom - top;
  const BlockDivider full(static_cast<uint64_t>(block) * static_cast<uint64_t>(rows));
  for (int left = 0, i = 0; left < width; left += block, ++i) {
    const int right = std::min(width, left + block);
    const BlockDivider divide =
        right - left == block ? full : BlockDivider(static_cast<uint64_t>(right - left) * static_cast<uint64_t>(rows));
    uint64_t a = 0, r = 0, g = 0, b = 0;
    for (int x = left; x < right; ++x) {
      a += sums.a[static_cast<size_t>(x)];
      r += sums.r[static_cast<size_t>(x)];
      g += sums.g[static_cast<size_t>(x)];
      b += sums.b[static_cast<size_t>(x)];
    }
    const Pixel average = (divide(a) << 24) | (divide(r) << 16) | (divide(g) << 8) | divide(b);
    std::fill(averages.begin() + left, averages.begin() + right, average);
  }
  for (int y = top; y < bottom; ++y) std::memcpy(target.row(y), averages.data(), w * sizeof(Pixel));
}

}  // namespace

void Pixelate(Bitmap32& target, const Bitmap32& source, int radius, int threads) {
  const int width = source.width(), height = source.height();
  if (&target != &source && (target.width() != width || target.height() != height)) target = Bitmap32(width, height);
  if (source.empty()) return;
  // A block larger than the picture is the whole picture.
  const int block = static_cast<int>(std::min<int64_t>(2 * int64_t{std::max(radius, 0)} + 1, std::max(width, height)));
  if (block == 1) {
    if (&target != &source) std::memcpy(target.bits(), source.bits(), source.byteCount());
    return;
  }
  const int blockRows = (height + block - 1) / block;
  // Bands of whole rows of blocks.
  const std::vector<RowBand> bands = RowBands(0, blockRows, width * block);
  ParallelFor(bands.size(), WorkerCount(threads, bands.size()), [&](size_t i) {
    ColumnSums sums(static_cast<size_t>(width));
    std::vector<Pixel> averages(static_cast<size_t>(width));
    for (int row = bands[i].top; row < bands[i].bottom; ++row)
      PixelateBlockRow(target, source, row * block, std::min(height, (row + 1) * block), block, sums, averages);
  });
}

}  // namespace snapzel
