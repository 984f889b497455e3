#include "imaging/ResizeImage.h"

#include <algorithm>
#include <cmath>
#include <vector>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "imaging/ParallelFor.h"
#include "imaging/VectorClones.h"

namespace snapzel {
namespace {

// Weights are fixed point. The vertical pass weighs bytes with 8-bit weights, so its sums fit
// 16 bits and it runs on 16-bit lanes; it keeps 7 fraction bits (15-bit values, so the
// horizontal pass can multiply them as signed 16-bit numbers with its 14-bit weights); the
// horizontal pass rounds them to bytes.
constexpr int kVerticalWeightBits = 8;
constexpr int kWeightBits = 14;
constexpr int kColumnFractionBits = 7;
constexpr int kVerticalShift = kVerticalWeightBits - kColumnFractionBits;
constexpr int kHorizontalShift = kWeightBits + kColumnFractionBits;

// For every output position along one axis: `count` weights for the source positions
// first, first + 1, ... (the same count everywhere, padded with zeros).
struct Taps {
  int count = 0;
  std::vector<int> first;
  std::vector<int16_t> weights;
  const int16_t* of(size_t i) const { return weights.data() + i * static_cast<size_t>(count); }
};

Taps BuildTaps(int sourceSize, int targetSize, int weightBits) {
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
      out[k] = static_cast<int16_t>(std::lround(w[static_cast<size_t>(k)] / total * (1 << weightBits)));
      sum += out[k];
      if (out[k] > out[largest]) largest = k;
    }
    out[largest] = static_cast<int16_t>(out[largest] + (1 << weightBits) - sum);  // the weights add up to 1
    taps.first[static_cast<size_t>(i)] = first;
  }
  return taps;
}

enum class Pass { First, Middle, Last, Only };

// Two source rows of a vertical step, weighted, into the running sums or the output row.
template <Pass kPass>
inline void VerticalPair(uint16_t* __restrict sums, uint16_t* __restrict out, const uint8_t* __restrict a,
                         const uint8_t* __restrict b, uint16_t wa, uint16_t wb, size_t n) {
  constexpr uint16_t kRound = 1u << (kVerticalShift - 1);
  for (size_t i = 0; i < n; ++i) {
    const uint16_t s = static_cast<uint16_t>(wa * a[i] + wb * b[i]);
    if constexpr (kPass == Pass::First) sums[i] = s;
    if constexpr (kPass == Pass::Middle) sums[i] = static_cast<uint16_t>(sums[i] + s);
    if constexpr (kPass == Pass::Last) out[i] = static_cast<uint16_t>((sums[i] + s + kRound) >> kVerticalShift);
    if constexpr (kPass == Pass::Only) out[i] = static_cast<uint16_t>((s + kRound) >> kVerticalShift);
  }
}

SNAPZEL_VECTOR_CLONES void VerticalStep(uint16_t* sums, uint16_t* out, const uint8_t* a, const uint8_t* b,
                                        uint16_t wa, uint16_t wb, size_t n, int pass) {
  switch (static_cast<Pass>(pass)) {
    case Pass::First: return VerticalPair<Pass::First>(sums, out, a, b, wa, wb, n);
    case Pass::Middle: return VerticalPair<Pass::Middle>(sums, out, a, b, wa, wb, n);
    case Pass::Last: return VerticalPair<Pass::Last>(sums, out, a, b, wa, wb, n);
    case Pass::Only: return VerticalPair<Pass::Only>(sums, out, a, b, wa, wb, n);
  }
}

// One output row: the weighted source rows into `column` (16 bits a channel), then along the row.
void VerticalRow(const Bitmap32& source, const Taps& taps, size_t y, std::vector<uint16_t>& sums,
                 std::vector<uint16_t>& column) {
  const int16_t* w = taps.of(y);
  const int first = taps.first[y];
  const size_t n = static_cast<size_t>(source.width()) * 4;
  auto bytes = [&](int k) { return reinterpret_cast<const uint8_t*>(source.row(first + k)); };
  const int count = taps.count;
  auto weight = [&](int k) { return static_cast<uint16_t>(w[k]); };
  if (count == 1) return VerticalStep(nullptr, column.data(), bytes(0), bytes(0), weight(0), 0, n, int(Pass::Only));
  for (int k = 0; k < count; k += 2) {
    const bool single = k + 1 == count;
    const Pass pass = count <= 2 ? Pass::Only : k == 0 ? Pass::First : k + 2 >= count ? Pass::Last : Pass::Middle;
    VerticalStep(sums.data(), column.data(), bytes(k), bytes(single ? k : k + 1), weight(k),
                 single ? 0 : weight(k + 1), n, static_cast<int>(pass));
  }
}

void HorizontalRowPlain(Pixel* __restrict out, const uint16_t* __restrict column, const int* __restrict firsts,
                        const int16_t* __restrict weights, int count, int width) {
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

#if defined(__SSE2__)
// Two taps at a time with pmaddwd: a pixel pair's channels (b0 g0 r0 a0 b1 g1 r1 a1) are
// regrouped by channel (b0 b1 g0 g1 ...) and multiplied with the pair of weights, giving the
// four channel sums at once. `count` is even; the column has 8 values of slack at its end.
void HorizontalRowPairs(Pixel* __restrict out, const uint16_t* __restrict column, const int* __restrict firsts,
                        const int16_t* __restrict weights, int count, int width) {
  const __m128i round = _mm_set1_epi32(1 << (kHorizontalShift - 1));
  for (int x = 0; x < width; ++x) {
    const uint16_t* c = column + static_cast<size_t>(firsts[x]) * 4;
    const int16_t* w = weights + static_cast<size_t>(x) * static_cast<size_t>(count);
    __m128i sums = round;
    for (int k = 0; k < count; k += 2) {
      const __m128i pair = _mm_loadu_si128(reinterpret_cast<const __m128i*>(c + 4 * k));
      const __m128i byChannel = _mm_unpacklo_epi16(pair, _mm_srli_si128(pair, 8));
      const int32_t both = static_cast<int32_t>(static_cast<uint16_t>(w[k])) | (static_cast<int32_t>(w[k + 1]) << 16);
      sums = _mm_add_epi32(sums, _mm_madd_epi16(byChannel, _mm_set1_epi32(both)));
    }
    const __m128i values = _mm_srli_epi32(sums, kHorizontalShift);
    const __m128i words = _mm_packs_epi32(values, values);
    out[x] = static_cast<Pixel>(_mm_cvtsi128_si32(_mm_packus_epi16(words, words)));
  }
}
#endif

// The taps padded to an even count for the pair loop, when the source is wide enough.
Taps EvenTaps(Taps taps, int sourceSize) {
  if (taps.count % 2 == 0 || taps.count + 1 > sourceSize) return taps;
  Taps even;
  even.count = taps.count + 1;
  even.first = taps.first;
  even.weights.assign(taps.first.size() * static_cast<size_t>(even.count), 0);
  for (size_t i = 0; i < taps.first.size(); ++i) {
    std::copy(taps.of(i), taps.of(i) + taps.count, even.weights.data() + i * static_cast<size_t>(even.count));
    // The extra tap (weight 0) must still read inside the row.
    even.first[i] = std::min(even.first[i], sourceSize - even.count);
    if (even.first[i] != taps.first[i]) {
      int16_t* row = even.weights.data() + i * static_cast<size_t>(even.count);
      std::copy_backward(row, row + taps.count, row + even.count);
      row[0] = 0;
    }
  }
  return even;
}

void HorizontalRow(Pixel* out, const uint16_t* column, const Taps& taps, int width) {
#if defined(__SSE2__)
  if (taps.count % 2 == 0)
    return HorizontalRowPairs(out, column, taps.first.data(), taps.weights.data(), taps.count, width);
#endif
  HorizontalRowPlain(out, column, taps.first.data(), taps.weights.data(), taps.count, width);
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
  const Taps across = EvenTaps(BuildTaps(source.width(), newWidth, kWeightBits), source.width());
  const Taps down = BuildTaps(source.height(), newHeight, kVerticalWeightBits);
  const size_t channels = static_cast<size_t>(source.width()) * 4;
  ParallelRows(0, newHeight, std::max(newWidth, source.width()), threads, [&](int top, int bottom) {
    std::vector<uint16_t> sums(channels);
    std::vector<uint16_t> column(channels + 8);
    for (int y = top; y < bottom; ++y) {
      VerticalRow(source, down, static_cast<size_t>(y), sums, column);
      HorizontalRow(target.row(y), column.data(), across, newWidth);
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
