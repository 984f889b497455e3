#include "imaging/Convolve3x3.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "imaging/ParallelFor.h"
#include "imaging/VectorClones.h"

namespace snapzel {
namespace {

enum class Division { None, Float, Integer };

// The inner pixels of one row. `above`, `own` and `below` hold the rows as they were before the
// call; `out` is the row in the bitmap.
template <Division kDivision>
inline void ConvolveRowBody(Pixel* __restrict out, const Pixel* __restrict above, const Pixel* __restrict own,
                            const Pixel* __restrict below, int width, const int* __restrict k, int divisor, int bias) {
  const float fdivisor = static_cast<float>(divisor);
  for (int x = 1; x < width - 1; ++x) {
    uint32_t result = own[x] & 0xFF000000u;
    for (int shift = 0; shift <= 16; shift += 8) {
      auto c = [shift](Pixel p) { return static_cast<int>((p >> shift) & 0xFF); };
      const int s = k[0] * c(above[x - 1]) + k[1] * c(above[x]) + k[2] * c(above[x + 1]) + k[3] * c(own[x - 1]) +
                    k[4] * c(own[x]) + k[5] * c(own[x + 1]) + k[6] * c(below[x - 1]) + k[7] * c(below[x]) +
                    k[8] * c(below[x + 1]);
      int v;
      if constexpr (kDivision == Division::None)
        v = s + bias;
      else if constexpr (kDivision == Division::Float)
        // Exact: |s| < 2^23, so the quotient rounded to float never crosses an integer, and
        // the conversion truncates towards zero as integer division does.
        v = static_cast<int>(static_cast<float>(s) / fdivisor) + bias;
      else
        v = s / divisor + bias;
      result |= static_cast<uint32_t>(std::clamp(v, 0, 255)) << shift;
    }
    out[x] = result;
  }
}

SNAPZEL_VECTOR_CLONES void ConvolveRowNoDivision(Pixel* __restrict out, const Pixel* __restrict above,
                                                 const Pixel* __restrict own, const Pixel* __restrict below, int width,
                                                 const int* __restrict k, int divisor, int bias) {
  ConvolveRowBody<Division::None>(out, above, own, below, width, k, divisor, bias);
}

SNAPZEL_VECTOR_CLONES void ConvolveRowFloatDivision(Pixel* __restrict out, const Pixel* __restrict above,
                                                    const Pixel* __restrict own, const Pixel* __restrict below,
                                                    int width, const int* __restrict k, int divisor, int bias) {
  ConvolveRowBody<Division::Float>(out, above, own, below, width, k, divisor, bias);
}

void ConvolveRowIntegerDivision(Pixel* __restrict out, const Pixel* __restrict above, const Pixel* __restrict own,
                                const Pixel* __restrict below, int width, const int* __restrict k, int divisor,
                                int bias) {
  ConvolveRowBody<Division::Integer>(out, above, own, below, width, k, divisor, bias);
}

using RowFunction = void (*)(Pixel*, const Pixel*, const Pixel*, const Pixel*, int, const int*, int, int);

// Whether the n pixels of the three rows from `at` on are all one colour.
bool OneColour(const Pixel* above, const Pixel* own, const Pixel* below, int n) {
  const Pixel c = own[0];
  uint32_t differ = 0;
  for (int i = 0; i < n; ++i) differ |= (above[i] ^ c) | (own[i] ^ c) | (below[i] ^ c);
  return differ == 0;
}

// One row in spans of 64 pixels. Screenshots are mostly flat: where the neighbourhoods of a
// whole span are one colour, one pixel is worked out and copied along.
void ConvolveSpans(RowFunction row, Pixel* out, const Pixel* above, const Pixel* own, const Pixel* below, int width,
                   const int* k, int divisor, int bias) {
  constexpr int kSpan = 64;
  for (int x0 = 1; x0 < width - 1; x0 += kSpan) {
    const int x1 = std::min(width - 1, x0 + kSpan);
    // The row function works out the inner pixels of the window [x0 - 1, x1 + 1).
    if (x1 - x0 == kSpan && OneColour(above + x0 - 1, own + x0 - 1, below + x0 - 1, kSpan + 2)) {
      row(out + x0 - 1, above + x0 - 1, own + x0 - 1, below + x0 - 1, 3, k, divisor, bias);
      std::fill(out + x0 + 1, out + x1, out[x0]);
    } else {
      row(out + x0 - 1, above + x0 - 1, own + x0 - 1, below + x0 - 1, x1 - x0 + 2, k, divisor, bias);
    }
  }
}

}  // namespace

void Convolve3x3(const Kernel3x3& kernel, int divisor, int bias, Bitmap32& bitmap, int threads) {
  const int width = bitmap.width(), height = bitmap.height();
  if (width < 3 || height < 3) return;
  if (divisor == 0) divisor = 1;
  int64_t reach = 0;
  for (int w : kernel) reach += std::llabs(w) * 255;
  // Large kernels and biases could overflow the 32-bit sums of the fast paths.
  const bool small = reach < (int64_t{1} << 23) && std::abs(bias) < (1 << 23);
  RowFunction row = !small ? ConvolveRowIntegerDivision : divisor == 1 ? ConvolveRowNoDivision : ConvolveRowFloatDivision;
  const size_t rowBytes = static_cast<size_t>(width) * sizeof(Pixel);

  // The bitmap is changed in place, row by row, each row first copied aside. A band also needs
  // the rows just outside it as they were, and its neighbours change those: they are copied
  // aside before any band starts.
  const std::vector<RowBand> bands = RowBands(1, height - 1, width);
  const size_t w = static_cast<size_t>(width);
  std::vector<Pixel> edges(bands.size() * 2 * w);
  for (size_t i = 0; i < bands.size(); ++i) {
    std::memcpy(&edges[2 * i * w], bitmap.row(bands[i].top - 1), rowBytes);
    std::memcpy(&edges[(2 * i + 1) * w], bitmap.row(bands[i].bottom), rowBytes);
  }
  ParallelFor(bands.size(), WorkerCount(threads, bands.size()), [&](size_t i) {
    const auto [top, bottom] = bands[i];
    std::vector<Pixel> buffers(2 * w);
    Pixel* own = buffers.data();
    Pixel* previous = buffers.data() + w;
    const Pixel* above = &edges[2 * i * w];
    const Pixel* lastBelow = &edges[(2 * i + 1) * w];
    for (int y = top; y < bottom; ++y) {
      std::memcpy(own, bitmap.row(y), rowBytes);
      const Pixel* below = y + 1 == bottom ? lastBelow : bitmap.row(y + 1);
      ConvolveSpans(row, bitmap.row(y), above, own, below, width, kernel.data(), divisor, bias);
      std::swap(own, previous);
      above = previous;
    }
  });
}

}  // namespace snapzel
