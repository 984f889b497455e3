#pragma once
// Helpers of the codec tests: encoding into memory and small pictures.

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "core/ByteSink.h"
#include "imaging/Bitmap32.h"
#include "imaging/codecs/ImageCodecs.h"

namespace snapzel::testing {

inline std::vector<uint8_t> Encoded(const Bitmap32& image, ImageFormat format, BmpDepth depth = BmpDepth::Rgb24) {
  MemorySink sink;
  EncodeImage(image, format, sink, depth);
  return std::move(sink.bytes);
}

// Offset of the first 0xFF `marker` pair in a JPEG file, or the file size.
inline size_t FindMarker(const std::vector<uint8_t>& jpeg, uint8_t marker) {
  for (size_t i = 0; i + 1 < jpeg.size(); ++i)
    if (jpeg[i] == 0xFF && jpeg[i + 1] == marker) return i;
  return jpeg.size();
}

inline uint32_t BigEndian32(const uint8_t* p) {
  return (uint32_t{p[0]} << 24) | (uint32_t{p[1]} << 16) | (uint32_t{p[2]} << 8) | p[3];
}

// Every pixel of `a` and `b` differs by at most `tolerance` per channel; returns the mean
// absolute difference per channel.
inline double MeanDifference(const Bitmap32& a, const Bitmap32& b, int* maxDiff = nullptr) {
  double sum = 0;
  int worst = 0;
  for (size_t i = 0; i < a.pixelCount(); ++i) {
    Pixel p = a.bits()[i], q = b.bits()[i];
    int d[3] = {std::abs(PixelRed(p) - PixelRed(q)), std::abs(PixelGreen(p) - PixelGreen(q)),
                std::abs(PixelBlue(p) - PixelBlue(q))};
    for (int v : d) {
      sum += v;
      worst = std::max(worst, v);
    }
  }
  if (maxDiff) *maxDiff = worst;
  return sum / (3.0 * double(a.pixelCount()));
}

}  // namespace snapzel::testing
