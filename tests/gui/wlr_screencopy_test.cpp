// Placing the frames the compositor copies through the wlroots screencopy protocol into the
// picture of the desktop: pixel formats, y-inverted frames, positions and clipping.

#include <gtest/gtest.h>
#include <wayland-client-protocol.h>

#include <vector>

#include "platform/wayland/WlrScreencopy.h"

namespace snapzel::wayland {
namespace {

// A 3 x 2 frame whose stride has 4 pixels (one of padding): pixel (x, y) is 0xAA0000 | y << 8 | x
// in ARGB order, with a junk alpha the copy must make opaque.
std::vector<uint32_t> FramePixels() {
  std::vector<uint32_t> rows(8, 0xDEADBEEF);
  for (uint32_t y = 0; y < 2; ++y)
    for (uint32_t x = 0; x < 3; ++x) rows[y * 4 + x] = 0x11AA0000u | (y << 8) | x;
  return rows;
}

TEST(WlrScreencopyTest, FramesArePlacedOpaqueInTheirFormatAndOrientation) {
  const std::vector<uint32_t> pixels = FramePixels();
  const auto* data = reinterpret_cast<const uint8_t*>(pixels.data());
  struct Case {
    uint32_t format;
    bool yInvert;
    Point at;
    // Expected desktop rows (desktop 5 x 3 at (10, 20), black where no frame lies).
    std::vector<std::vector<uint32_t>> rows;
  };
  const uint32_t k = 0xFF000000u;
  const std::vector<Case> cases = {
      {WL_SHM_FORMAT_XRGB8888, false, {10, 20},
       {{k | 0xAA0000, k | 0xAA0001, k | 0xAA0002, k, k}, {k | 0xAA0100, k | 0xAA0101, k | 0xAA0102, k, k}, {k, k, k, k, k}}},
      // Red and blue swapped.
      {WL_SHM_FORMAT_XBGR8888, false, {10, 20},
       {{k | 0x0000AA, k | 0x0100AA, k | 0x0200AA, k, k}, {k | 0x0001AA, k | 0x0101AA, k | 0x0201AA, k, k}, {k, k, k, k, k}}},
      // Bottom row first.
      {WL_SHM_FORMAT_ARGB8888, true, {10, 20},
       {{k | 0xAA0100, k | 0xAA0101, k | 0xAA0102, k, k}, {k | 0xAA0000, k | 0xAA0001, k | 0xAA0002, k, k}, {k, k, k, k, k}}},
      // Partly beyond the desktop's right and bottom edges, and partly before its left edge.
      {WL_SHM_FORMAT_XRGB8888, false, {13, 21},
       {{k, k, k, k, k}, {k, k, k, k | 0xAA0000, k | 0xAA0001}, {k, k, k, k | 0xAA0100, k | 0xAA0101}}},
      {WL_SHM_FORMAT_XRGB8888, false, {8, 20},
       {{k | 0xAA0002, k, k, k, k}, {k | 0xAA0102, k, k, k, k}, {k, k, k, k, k}}},
  };
  for (const Case& c : cases) {
    Bitmap32 image(5, 3, kOpaqueBlack);
    PlaceScreencopyFrame({data, c.format, 3, 2, 16, c.yInvert}, c.at, Rect{10, 20, 15, 23}, image);
    for (int y = 0; y < 3; ++y)
      for (int x = 0; x < 5; ++x)
        EXPECT_EQ(image.row(y)[x], c.rows[static_cast<size_t>(y)][static_cast<size_t>(x)])
            << "format " << c.format << " inverted " << c.yInvert << " at " << c.at.x << "," << c.at.y << " pixel " << x
            << "," << y;
  }
}

}  // namespace
}  // namespace snapzel::wayland
