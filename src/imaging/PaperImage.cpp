#include "imaging/PaperImage.h"

#include <algorithm>

#include "imaging/ParallelFor.h"

namespace snapzel {
namespace {

inline Pixel OverWhite(Pixel p) {
  uint32_t a = PixelAlpha(p);
  if (a == 255) return p;
  uint32_t white = 255 * (255 - a);
  return MakePixel(static_cast<uint8_t>(Div255(PixelRed(p) * a + white)),
                   static_cast<uint8_t>(Div255(PixelGreen(p) * a + white)),
                   static_cast<uint8_t>(Div255(PixelBlue(p) * a + white)));
}

constexpr int kBandRows = 64;

// Runs rows(begin, end) for bands of rows on all cores.
template <typename Rows>
void ForBands(int height, Rows rows) {
  size_t bands = static_cast<size_t>((height + kBandRows - 1) / kBandRows);
  ParallelFor(bands, WorkerCount(0, bands), [&](size_t band) {
    int begin = static_cast<int>(band) * kBandRows;
    rows(begin, std::min(height, begin + kBandRows));
  });
}

}  // namespace

void FlattenOnWhite(const Bitmap32& source, uint8_t* rows, std::ptrdiff_t stride) {
  const int w = source.width();
  ForBands(source.height(), [&](int begin, int end) {
    for (int y = begin; y < end; ++y) {
      const Pixel* in = source.row(y);
      auto* out = reinterpret_cast<Pixel*>(rows + stride * y);
      for (int x = 0; x < w; ++x) out[x] = OverWhite(in[x]);
    }
  });
}

void GrayOnWhite(const Pixel* source, std::ptrdiff_t sourceStride, int width, int height, uint8_t* rows,
                 std::ptrdiff_t stride) {
  const int w = width;
  const auto* base = reinterpret_cast<const uint8_t*>(source);
  ForBands(height, [&](int begin, int end) {
    for (int y = begin; y < end; ++y) {
      const auto* in = reinterpret_cast<const Pixel*>(base + sourceStride * y);
      uint8_t* out = rows + stride * y;
      for (int x = 0; x < w; ++x) out[x] = GrayLevel(OverWhite(in[x]));
    }
  });
}

}  // namespace snapzel
