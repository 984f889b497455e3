#include "core/ColorModels.h"

#include <array>
#include <cmath>
#if defined(__SSE__)
#include <xmmintrin.h>
#endif

namespace snapzel {

int RoundHalfEven(float x) {
#if defined(__SSE__)
  // cvtss2si rounds by the current mode, which is to-nearest-even; std::lrint would be a call.
  return _mm_cvt_ss2si(_mm_set_ss(x));
#else
  return static_cast<int>(std::nearbyint(x));
#endif
}

namespace {

// A rounded result put into a channel keeps its low 8 bits.
int Channel(float x) { return RoundHalfEven(x) & 0xFF; }

float HueToChannel(float m1, float m2, float h) {
  const float f = h - std::floor(h);
  if (f < 1.0f / 6) return m1 + (m2 - m1) * f * 6;
  if (f < 0.5f) return m2;
  if (f < 2.0f / 3) return m1 + (m2 - m1) * (2.0f / 3 - f) * 6;
  return m1;
}

ColorValue BySector(int i, int w, int p, int q, int t) {
  switch (i) {
    case 0: return MakeColorValue(w, t, p);
    case 1: return MakeColorValue(q, w, p);
    case 2: return MakeColorValue(p, w, t);
    case 3: return MakeColorValue(p, q, w);
    case 4: return MakeColorValue(t, p, w);
    default: return MakeColorValue(w, p, q);
  }
}

}  // namespace

void RGBToHSL(ColorValue colour, ColorTriple& hls) {
  const ColorValue c = ResolveColor(colour);
  const float r = float(RedOf(c)) / 255, g = float(GreenOf(c)) / 255, b = float(BlueOf(c)) / 255;
  const float mx = std::fmax(r, std::fmax(g, b));
  const float mn = std::fmin(r, std::fmin(g, b));
  const float l = (mx + mn) / 2;
  hls.b = l;
  if (mx == mn) {
    hls.c = 0;
    if (!(hls.a >= 0 && hls.a <= 1)) hls.a = 0;
    return;
  }
  const float d = mx - mn;
  hls.c = l < 0.5f ? d / (mx + mn) : d / (2 - mx - mn);
  float h;
  if (r == mx)
    h = (g - b) / d;
  else if (g == mx)
    h = (b - r) / d + 2;
  else
    h = (r - g) / d + 4;
  h /= 6;
  if (h < 0) h += 1;
  hls.a = h;
}

ColorValue HSLToRGB(const ColorTriple& hls) {
  const float h = hls.a, l = hls.b, s = hls.c;
  const float m2 = l <= 0.5f ? l * (1 + s) : l + s - l * s;
  if (s == 0) {
    const int v = Channel(l * 255);
    return MakeColorValue(v, v, v);
  }
  const float m1 = 2 * l - m2;
  return MakeColorValue(Channel(255 * HueToChannel(m1, m2, h + 1.0f / 3)), Channel(255 * HueToChannel(m1, m2, h)),
                        Channel(255 * HueToChannel(m1, m2, h - 1.0f / 3)));
}

void RGBToHSV(ColorValue colour, ColorTriple& hsv) {
  const ColorValue c = ResolveColor(colour);
  const int ch[3] = {RedOf(c), GreenOf(c), BlueOf(c)};
  // Ties keep red before green before blue.
  int lo = ch[1] < ch[0] ? 1 : 0;
  if (ch[2] < ch[lo]) lo = 2;
  int hi = ch[1] > ch[0] ? 1 : 0;
  if (ch[2] > ch[hi]) hi = 2;
  const int d = ch[hi] - ch[lo];
  if (d == 0) {
    hsv.b = 0;
    hsv.c = float(ch[0]) / 255;
    return;
  }
  // Float division throughout: integer quotients would snap hue to sixths and saturation to 0 or 1.
  const float fd = float(d);
  float h;
  if (hi == 0)
    h = float(ch[1] - ch[2]) / fd;
  else if (hi == 1)
    h = float(ch[2] - ch[0]) / fd + 2;
  else
    h = float(ch[0] - ch[1]) / fd + 4;
  hsv.b = fd / float(ch[hi]);
  hsv.c = float(ch[hi]) / 255;
  h *= 1.0f / 6;
  if (h < 0) h += 1;
  hsv.a = h;
}

ColorValue HSVToRGB(const ColorTriple& hsv) {
  const float h = hsv.a, s = hsv.b;
  const float v = hsv.c * 255;
  if (s <= 0) {
    const int w = Channel(v);
    return MakeColorValue(w, w, w);
  }
  const float h6 = h == 1 ? 0 : h * 6;
  const float i = std::floor(h6);
  const float f = h6 - i;
  return BySector(int(i), Channel(v), Channel(v * (1 - s)), Channel(v * (1 - s * f)), Channel(v * (1 - s * (1 - f))));
}

CmyBytes RGBToCMY(ColorValue colour) {
  const ColorValue c = ResolveColor(colour);
  return {255 - RedOf(c), 255 - GreenOf(c), 255 - BlueOf(c)};
}

ColorValue CMYBytesToRGB(int c, int m, int y) { return MakeColorValue(255 - c, 255 - m, 255 - y); }

ColorValue HSLBytesToRGB(int h, int l, int s) {
  const int m2 = l <= 127 ? (l * (s + 256)) >> 8 : s + l - (l * s) / 255;
  if (m2 <= 0) return kColorBlack;
  const int m1 = 2 * l - m2;
  const int sextant = (6 * h) >> 8;
  const int frac = (6 * h) & 255;
  const int delta = ((m2 - m1) * frac) >> 8;
  const int up = m1 + delta, down = m2 - delta;
  switch (sextant) {
    case 0: return MakeColorValue(m2, up, m1);
    case 1: return MakeColorValue(down, m2, m1);
    case 2: return MakeColorValue(m1, m2, up);
    case 3: return MakeColorValue(m1, down, m2);
    case 4: return MakeColorValue(up, m1, m2);
    case 5: return MakeColorValue(m2, m1, down);
    default: return kColorBlack;
  }
}

namespace {

// Sector and fraction of each byte hue, computed once: the colour maps convert 65536 pixels at
// a time, and the division and floor are the dearer half of each.
struct HueSector {
  int i;
  float f;
};

const std::array<HueSector, 256>& HueSectors() {
  static const std::array<HueSector, 256> table = [] {
    std::array<HueSector, 256> t{};
    for (int h = 0; h < 256; ++h) {
      const float h6 = h == 255 ? 0.0f : float(h) / 42.5f;
      const float i = std::floor(h6);
      t[size_t(h)] = {int(i), h6 - i};
    }
    return t;
  }();
  return table;
}

}  // namespace

ColorValue HSVBytesToRGB(int h, int s, int v) {
  if (s == 0) return MakeColorValue(v, v, v);
  const HueSector sector = HueSectors()[size_t(h & 0xFF)];
  const float f = sector.f;
  const int p = v - ((v * s) >> 8);
  const int q = v - RoundHalfEven(float(v * s) * f / 255);
  const int t = v - RoundHalfEven((1 - f) * float(v) * float(s) / 255);
  return BySector(sector.i, v, p, q, t);
}

}  // namespace snapzel
