#include "imaging/ResizeImage.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "imaging/ParallelFor.h"
#include "imaging/VectorClones.h"

namespace snapzel {
namespace {

// Weights are fixed point with 14 fraction bits. The vertical pass keeps 8 fraction bits of its
// sums (16-bit values); the horizontal pass rounds them to bytes.
constexpr int kWeightBits = 14;
constexpr int kVerticalShift = kWeightBits - 8;
constexpr int kHorizontalShift = kWeightBits + 8;

// For every output position along one axis: `count` weights for the source positions
// first, first + 1, ... (the same count everywhere, padded with zeros).
struct Taps {
  int count = 0;
  std::vector<int> first;
  std::vector<int16_t> weights;
  const int16_t* of(size_t i) const { return weights.data() + i * static_cast<size_t>(count); }
};

Taps BuildTaps(int sourceSize, int targetSize) {
  const double scale = static_cast<double>(targetSize) / sourceSize;
  // Reducing widens the tent to cover the source pixels the target pixel stands for.
  const double filterScale = std::min(1.0, scale);
  const double support = 1.0 / filterScale;
  Taps taps;
  taps.count = std::min(sourceSize, static_cast<int>(std::ceil(2 * support)) + 1);
  taps.first.resize(static_cast<size_t>(targetSize));
  taps.weights.assign(static_cast<size_t>(targetSize) * static_cast<size_t>(taps.count), 0);
  std::vector<double> w;
  for (int i = 0; i < targetSize; ++i) {
    const double centre = (i + 0.5) / scale - 0.5;
    const int lo = static_cast<int>(std::floor(centre - support)) + 1;
    const int hi = static_cast<int>(std::ceil(centre + support)) - 1;
    // Positions beyond the edges take the edge pixel.
    const int clampedLo = std::clamp(lo, 0, sourceSize - 1), clampedHi = std::clamp(hi, 0, sourceSize - 1);
    const int first = std::min(clampedLo, sourceSize - taps.count);
    w.assign(static_cast<size_t>(taps.count), 0.0);
    double total = 0;
    for (int j = lo; j <= hi; ++j) {
      const double weight = std::max(0.0, 1.0 - std::abs(centre - j) * filterScale);
      w[static_cast<size_t>(std::clamp(j, clampedLo, clampedHi) - first)] += weight;
      total += weight;
    }
    int16_t* out = taps.weights.data() + static_cast<size_t>(i) * static_cast<size_t>(taps.count);
    int sum = 0, largest = 0;
    for (int k = 0; k < taps.count; ++k) {
      out[k] = static_cast<int16_t>(std::lround(w[static_cast<size_t>(k)] / total * (1 << kWeightBits)));
      sum += out[k];
      if (out[k] > out[largest]) largest = k;
    }
    out[largest] = static_cast<int16_t>(out[largest] + (1 << kWeightBits) - sum);  // the weights add up to 1
    taps.first[static_cast<size_t>(i)] = first;
  }
  return taps;
}

enum class Pass { First, Middle, Last, Only };

// Two source rows of a vertical step, weighted, into the running sums or the output row.
template <Pass kPass>
inline void VerticalPair(uint32_t* __restrict sums, uint16_t* __restrict out, const uint8_t* __restrict a,
                         const uint8_t* __restrict b, int wa, int wb, size_t n) {
  constexpr uint32_t kRound = 1u << (kVerticalShift - 1);
  for (size_t i = 0; i < n; ++i) {
    const uint32_t s = static_cast<uint32_t>(wa * a[i] + wb * b[i]);
    if constexpr (kPass == Pass::First) sums[i] = s;
    if constexpr (kPass == Pass::Middle) sums[i] += s;
    if constexpr (kPass == Pass::Last) out[i] = static_cast<uint16_t>((sums[i] + s + kRound) >> kVerticalShift);
    if constexpr (kPass == Pass::Only) out[i] = static_cast<uint16_t>((s + kRound) >> kVerticalShift);
  }
}

SNAPZEL_VECTOR_CLONES void VerticalStep(uint32_t* sums, uint16_t* out, const uint8_t* a, const uint8_t* b, int wa,
                                        int wb, size_t n, int pass) {
  switch (static_cast<Pass>(pass)) {
    case Pass::First: return VerticalPair<Pass::First>(sums, out, a, b, wa, wb, n);
    case Pass::Middle: return VerticalPair<Pass::Middle>(sums, out, a, b, wa, wb, n);
    case Pass::Last: return VerticalPair<Pass::Last>(sums, out, a, b, wa, wb, n);
    case Pass::Only: return VerticalPair<Pass::Only>(sums, out, a, b, wa, wb, n);
  }
}

// One output row: the weighted source rows into `column` (16 bits a channel), then along the row.
void VerticalRow(const Bitmap32& source, const Taps& taps, size_t y, std::vector<uint32_t>& sums,
                 std::vector<uint16_t>& column) {
  const int16_t* w = taps.of(y);
  const int first = taps.first[y];
  const size_t n = static_cast<size_t>(source.width()) * 4;
  auto bytes = [&](int k) { return reinterpret_cast<const uint8_t*>(source.row(first + k)); };
  const int count = taps.count;
  if (count == 1) return VerticalStep(nullptr, column.data(), bytes(0), bytes(0), w[0], 0, n, int(Pass::Only));
  for (int k = 0; k < count; k += 2) {
    const bool single = k + 1 == count;
    const Pass pass = count <= 2 ? Pass::Only : k == 0 ? Pass::First : k + 2 >= count ? Pass::Last : Pass::Middle;
    VerticalStep(sums.data(), column.data(), bytes(k), bytes(single ? k : k + 1), w[k], single ? 0 : w[k + 1], n,
                 static_cast<int>(pass));
  }
}

SNAPZEL_VECTOR_CLONES void HorizontalRow(Pixel* __restrict out, const uint16_t* __restrict column,
                                         const int* __restrict firsts, const int16_t* __restrict weights, int count,
                                         int width) {
  constexpr uint32_t kRound = 1u << (kHorizontalShift - 1);
  for (int x = 0; x < width; ++x) {
    const uint16_t* c = column + static_cast<size_t>(firsts[x]) * 4;
    const int16_t* w = weights + static_cast<size_t>(x) * static_cast<size_t>(count);
    uint32_t s0 = kRound, s1 = kRound, s2 = kRound, s3 = kRound;
    for (int k = 0; k < count; ++k) {
      const uint32_t wk = static_cast<uint32_t>(w[k]);
      s0 += wk * c[4 * k];
      s1 += wk * c[4 * k + 1];
      s2 += wk * c[4 * k + 2];
      s3 += wk * c[4 * k + 3];
    }
    // Memory order of a pixel is blue, green, red, alpha.
    out[x] = (s0 >> kHorizontalShift) | ((s1 >> kHorizontalShift) << 8) | ((s2 >> kHorizontalShift) << 16) |
             ((s3 >> kHorizontalShift) << 24);
  }
}

}  // namespace

int ScaledSide(int side, int percent) {
  const int64_t n = int64_t{side} * percent;
  int64_t q = n / 100;
  const int64_t r = n % 100;
  if (r > 50 || (r == 50 && (q & 1))) ++q;
  return static_cast<int>(std::max<int64_t>(q, 1));
}

void ResampleInto(Bitmap32& target, const Bitmap32& source, int newWidth, int newHeight, int threads) {
  newWidth = std::max(newWidth, 1);
  newHeight = std::max(newHeight, 1);
  if (target.width() != newWidth || target.height() != newHeight) target = Bitmap32(newWidth, newHeight);
  if (source.empty()) return target.Fill(0);
  const Taps across = BuildTaps(source.width(), newWidth);
  const Taps down = BuildTaps(source.height(), newHeight);
  const size_t channels = static_cast<size_t>(source.width()) * 4;
  ParallelRows(0, newHeight, std::max(newWidth, source.width()), threads, [&](int top, int bottom) {
    std::vector<uint32_t> sums(channels);
    std::vector<uint16_t> column(channels);
    for (int y = top; y < bottom; ++y) {
      VerticalRow(source, down, static_cast<size_t>(y), sums, column);
      HorizontalRow(target.row(y), column.data(), across.first.data(), across.weights.data(), across.count, newWidth);
    }
  });
}

void ResizeImage(Bitmap32& bitmap, int newWidth, int newHeight, int threads) {
  newWidth = std::max(newWidth, 1);
  newHeight = std::max(newHeight, 1);
  if (newWidth == bitmap.width() && newHeight == bitmap.height()) return;
  Bitmap32 resized;
  ResampleInto(resized, bitmap, newWidth, newHeight, threads);
  bitmap = std::move(resized);
}

}  // namespace snapzel
