#pragma once
// Deterministic test pictures: a screenshot-like desktop (flat panels, title bars, text-like
// strokes, icons, a photo) and a smooth photo-like image. Shared by tests and benchmarks.

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <random>

#include "imaging/Bitmap32.h"

namespace snapzel::testing {

// Raw engine output only: the distributions differ between library versions.
class Dice {
 public:
  explicit Dice(uint32_t seed) : rng_(seed) {}
  int Below(int n) { return static_cast<int>(rng_() % static_cast<uint32_t>(n)); }

 private:
  std::mt19937 rng_;
};

inline void FillRect(Bitmap32& b, int x0, int y0, int w, int h, Pixel c) {
  for (int y = std::max(0, y0); y < std::min(b.height(), y0 + h); ++y)
    for (int x = std::max(0, x0); x < std::min(b.width(), x0 + w); ++x) b.at(x, y) = c;
}

inline uint8_t Clamp8(double v) { return static_cast<uint8_t>(v < 0 ? 0 : (v > 255 ? 255 : v)); }

// Smooth colour fields with a little grain, like a photograph.
inline void PaintPhoto(Bitmap32& b, int x0, int y0, int w, int h, uint32_t seed) {
  Dice dice(seed);
  for (int y = y0; y < std::min(b.height(), y0 + h); ++y)
    for (int x = x0; x < std::min(b.width(), x0 + w); ++x) {
      double u = (x - x0) / 97.0, v = (y - y0) / 71.0;
      int grain = dice.Below(9) - 4;
      b.at(x, y) = MakePixel(Clamp8(128 + 90 * std::sin(u) * std::cos(v * 0.7) + grain),
                             Clamp8(120 + 80 * std::sin(u * 0.5 + v) + grain),
                             Clamp8(110 + 100 * std::cos(u * 0.3 - v * 0.9) + grain));
    }
}

inline Bitmap32 PhotoImage(int width, int height, uint32_t seed = 3) {
  Bitmap32 b(width, height);
  PaintPhoto(b, 0, 0, width, height, seed);
  return b;
}

inline Bitmap32 ScreenshotImage(int width, int height, uint32_t seed = 1) {
  Dice dice(seed);
  Bitmap32 b(width, height, MakePixel(236, 236, 236));
  // Windows: a title bar gradient, a white client area with lines of "text" and icons.
  const int windows = std::max(1, width * height / 300000);
  for (int i = 0; i < windows; ++i) {
    int ww = 200 + dice.Below(std::max(1, width / 2)), wh = 150 + dice.Below(std::max(1, height / 2));
    int wx = dice.Below(std::max(1, width - 100)), wy = dice.Below(std::max(1, height - 100));
    FillRect(b, wx - 1, wy - 1, ww + 2, wh + 2, MakePixel(160, 160, 170));
    for (int y = wy; y < wy + 24 && y < height; ++y)
      for (int x = std::max(0, wx); x < std::min(width, wx + ww); ++x)
        b.at(x, y) = MakePixel(static_cast<uint8_t>(40 + (x - wx) * 60 / ww), static_cast<uint8_t>(90 + (x - wx) * 60 / ww), 200);
    FillRect(b, wx, wy + 24, ww, wh - 24, kOpaqueWhite);
    for (int line = wy + 32; line + 10 < wy + wh && line + 10 < height; line += 15) {
      for (int x = wx + 8; x < wx + ww - 8 && x < width;) {
        int word = 3 + dice.Below(9);
        for (int c = 0; c < word && x < wx + ww - 8 && x < width; ++c, x += 7)
          for (int s = 0; s < 3; ++s) {
            int sx = x + dice.Below(6), sy = line + dice.Below(10);
            uint8_t ink = static_cast<uint8_t>(dice.Below(3) == 0 ? 128 : 20);
            const bool vertical = dice.Below(2) != 0;
            const int length = 1 + dice.Below(6);
            for (int k = 0; k < length; ++k) {
              int px = vertical ? sx : sx + k, py = vertical ? sy + k : sy;
              if (px < width && py < height) b.at(px, py) = MakePixel(ink, ink, ink);
            }
          }
        x += 7;
      }
    }
    for (int k = 0; k < 6; ++k) {
      int ix = wx + 10 + dice.Below(std::max(1, ww - 30)), iy = wy + 30 + dice.Below(std::max(1, wh - 50));
      Pixel c = MakePixel(static_cast<uint8_t>(dice.Below(256)), static_cast<uint8_t>(dice.Below(256)),
                          static_cast<uint8_t>(dice.Below(256)));
      FillRect(b, ix, iy, 16, 16, c);
    }
  }
  // A photograph on part of the desktop.
  PaintPhoto(b, width / 8, height / 2, width / 3, height / 3, seed + 7);
  // A task bar.
  FillRect(b, 0, height - 30, width, 30, MakePixel(32, 36, 48));
  return b;
}

// Every pixel different (red = x, green = y, both modulo 256), so moved or lost pixels show.
inline Bitmap32 NumberedImage(int width, int height) {
  Bitmap32 b(width, height);
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) b.at(x, y) = MakePixel(static_cast<uint8_t>(x), static_cast<uint8_t>(y), 0x55);
  return b;
}

}  // namespace snapzel::testing
