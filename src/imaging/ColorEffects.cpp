#include "imaging/ColorEffects.h"

#include <algorithm>
#include <cmath>

#if defined(__x86_64__)
#include <immintrin.h>
#endif

#include "imaging/ParallelFor.h"
#include "imaging/VectorClones.h"

namespace snapzel {
namespace {

// Runs work(first pixel, count) over the whole bitmap in bands of rows.
template <typename Work>
void ForEachBand(Bitmap32& bitmap, int threads, Work work) {
  const int width = bitmap.width();
  ParallelRows(0, bitmap.height(), width, threads, [&](int top, int bottom) {
    work(bitmap.row(top), static_cast<size_t>(bottom - top) * static_cast<size_t>(width));
  });
}

void InvertPixels(Pixel* __restrict p, size_t n) {
  for (size_t i = 0; i < n; ++i) p[i] = ~p[i] | 0xFF000000u;
}

// The weights add up to 256, so every sum fits 16 bits and the loop runs on 16-bit lanes.
SNAPZEL_VECTOR_CLONES void GrayPixels(Pixel* __restrict p, size_t n) {
  for (size_t i = 0; i < n; ++i) {
    const Pixel v = p[i];
    const uint16_t sum = static_cast<uint16_t>(static_cast<uint16_t>(61 * ((v >> 16) & 0xFF)) +
                                               static_cast<uint16_t>(174 * ((v >> 8) & 0xFF)) +
                                               static_cast<uint16_t>(21 * (v & 0xFF)));
    const uint32_t g = sum >> 8;
    p[i] = 0xFF000000u | (g << 16) | (g << 8) | g;
  }
}

void TablePixelsPlain(Pixel* __restrict p, size_t n, const uint8_t* __restrict table) {
  for (size_t i = 0; i < n; ++i) {
    const Pixel v = p[i];
    p[i] = (v & 0xFF000000u) | (uint32_t{table[(v >> 16) & 0xFF]} << 16) | (uint32_t{table[(v >> 8) & 0xFF]} << 8) |
           uint32_t{table[v & 0xFF]};
  }
}

#if defined(__x86_64__) && defined(__GNUC__)
// A table lookup per byte does not vectorise by itself; with AVX-512 VBMI one instruction looks
// up 64 bytes in 128 entries, so two and a blend do the whole table, 16 pixels at a time, and
// the loop runs at the speed of memory.
#define SNAPZEL_VBMI __attribute__((target("avx512f,avx512bw,avx512vbmi")))

// 16 pixels through the table held in four registers; alpha kept.
SNAPZEL_VBMI inline __m512i LookUp16(__m512i v, __m512i low0, __m512i low1, __m512i high0, __m512i high1) {
  const __m512i low = _mm512_permutex2var_epi8(low0, v, low1);     // entries 0..127 by bits 0..6
  const __m512i high = _mm512_permutex2var_epi8(high0, v, high1);  // entries 128..255
  const __m512i looked = _mm512_mask_blend_epi8(_mm512_movepi8_mask(v), low, high);
  return _mm512_mask_blend_epi8(0x8888888888888888ull, looked, v);
}

SNAPZEL_VBMI void TablePixelsVbmi(Pixel* p, size_t n, const uint8_t* table) {
  const __m512i low0 = _mm512_loadu_si512(table), low1 = _mm512_loadu_si512(table + 64);
  const __m512i high0 = _mm512_loadu_si512(table + 128), high1 = _mm512_loadu_si512(table + 192);
  size_t i = 0;
  for (; i + 16 <= n; i += 16)
    _mm512_storeu_si512(p + i, LookUp16(_mm512_loadu_si512(p + i), low0, low1, high0, high1));
  if (i < n) {
    const __mmask16 rest = static_cast<__mmask16>((1u << (n - i)) - 1);
    _mm512_mask_storeu_epi32(p + i, rest, LookUp16(_mm512_maskz_loadu_epi32(rest, p + i), low0, low1, high0, high1));
  }
}

void TablePixels(Pixel* p, size_t n, const uint8_t* table) {
  static const bool vbmi = __builtin_cpu_supports("avx512vbmi") && __builtin_cpu_supports("avx512bw");
  if (vbmi)
    TablePixelsVbmi(p, n, table);
  else
    TablePixelsPlain(p, n, table);
}
#else
void TablePixels(Pixel* p, size_t n, const uint8_t* table) { TablePixelsPlain(p, n, table); }
#endif

// n / d rounded to the nearest integer, halves to even (d > 0).
int64_t DivideRoundHalfEven(int64_t n, int64_t d) {
  int64_t q = n / d, r = n % d;
  if (r < 0) {
    q -= 1;
    r += d;
  }
  if (2 * r > d || (2 * r == d && (q & 1))) ++q;
  return q;
}

// x rounded to the nearest integer, halves to even, for 0 <= x < 2^22: adding and taking away
// 1.5 x 2^23 leaves no fraction bits, and the processor's rounding mode is to nearest even.
inline float RoundHalfEven(float x) {
  constexpr float kShift = 12582912.0f;
  return (x + kShift) - kShift;
}

// A channel value in 0..255 units to a byte, and whether it lies so close to a half that the
// float arithmetic cannot tell which way it rounds (its error stays far below 0.002). Values
// never leave 0..255 by more than that error, which rounds them back inside.
inline uint32_t ToChannel(float v, uint32_t& nearHalf) {
  const float rounded = RoundHalfEven(v);
  nearHalf |= std::abs(v - rounded) > 0.498f ? 1u : 0u;
  return static_cast<uint32_t>(static_cast<int>(rounded));
}

// Branch-free below (both sides of every choice computed), so the loop runs on vector lanes.

// How far a channel lies from p towards q, for its hue t in sixths of the circle (0..6):
// rising over the first sixth, full for two, falling over the fourth, nothing after. The same
// formula serves -2 <= t < 0 (those hues wrap into the part that gives nothing).
inline float HslRamp(float t) { return std::clamp(std::min(t, 4 - t), 0.0f, 1.0f); }

// The HSL round trip is done in channel units (lightness x 255) and the hue in sixths of the
// circle, which is the same arithmetic as in 0..1 units with fewer roundings on the way.
inline Pixel AdjustHsl(Pixel v, float hueScale, float saturationScale, uint32_t& nearHalf) {
  const int r = static_cast<int>((v >> 16) & 0xFF), g = static_cast<int>((v >> 8) & 0xFF), b = static_cast<int>(v & 0xFF);
  const int mx = std::max(r, std::max(g, b)), mn = std::min(r, std::min(g, b));
  const int sum = mx + mn, d = mx - mn;
  const bool dark = sum < 255;  // lightness below 0.5
  const int denominator = std::max(dark ? sum : 510 - sum, 1);  // grey (d = 0) gives 0 either way
  const float s = std::min(1.0f, static_cast<float>(d) / static_cast<float>(denominator) * saturationScale);
  const int num = mx == r ? g - b : (mx == g ? b - r : r - g);
  const int offset = mx == r ? 0 : (mx == g ? 2 : 4);
  const float sixths = static_cast<float>(offset) + static_cast<float>(num) / static_cast<float>(std::max(d, 1));
  const float wrapped = sixths + 6;
  const float h = std::min(6.0f, (sixths < 0 ? wrapped : sixths) * hueScale);
  const float l = static_cast<float>(sum) * 0.5f;
  const float darkQ = l * (1 + s), lightQ = l + s * (255 - l);
  const float q = dark ? darkQ : lightQ;
  const float p = static_cast<float>(sum) - q;
  // Red's hue h + 2 reaches 8; past 6 it wraps to the rising part.
  const float redRamp = HslRamp(h + 2) + std::clamp(h - 4, 0.0f, 1.0f);
  const uint32_t ro = ToChannel(p + (q - p) * redRamp, nearHalf), go = ToChannel(p + (q - p) * HslRamp(h), nearHalf),
                 bo = ToChannel(p + (q - p) * HslRamp(h - 2), nearHalf);
  return (v & 0xFF000000u) | (ro << 16) | (go << 8) | bo;
}

// The same in exact integer arithmetic, for the pixels whose channels lie near a half: every
// quantity is a fraction of small integers, so numerators and denominators fit 64 bits and
// halves round to even as they should. `hueFactor` and `saturationFactor` are setting + 100.
Pixel AdjustHslExact(Pixel v, int64_t hueFactor, int64_t saturationFactor) {
  const int64_t r = (v >> 16) & 0xFF, g = (v >> 8) & 0xFF, b = v & 0xFF;
  const int64_t mx = std::max({r, g, b}), mn = std::min({r, g, b});
  const int64_t sum = mx + mn, d = mx - mn;
  auto pack = [&](int64_t ro, int64_t go, int64_t bo) {
    return (v & 0xFF000000u) | static_cast<uint32_t>((ro << 16) | (go << 8) | bo);
  };
  if (d == 0) {
    const int64_t grey = DivideRoundHalfEven(sum, 2);
    return pack(grey, grey, grey);
  }
  const bool dark = sum < 255;
  // saturation = sn / sd, capped at 1
  const int64_t sd = (dark ? sum : 510 - sum) * 100;
  const int64_t sn = std::min(d * saturationFactor, sd);
  // hue in sixths = hn / hd, capped at 6
  const int64_t hd = d * 100;
  int64_t hn = mx == r ? g - b : (mx == g ? 2 * d + b - r : 4 * d + r - g);
  if (hn < 0) hn += 6 * d;
  hn = std::min(hn * hueFactor, 6 * hd);
  // q = qn / qd and p = pn / qd
  const int64_t qd = 2 * sd;
  const int64_t qn = dark ? sum * (sd + sn) : sum * sd + sn * (510 - sum);
  const int64_t pn = sum * qd - qn;
  auto channel = [&](int64_t tn) {
    if (tn < 0) tn += 6 * hd;
    if (tn >= 6 * hd) tn -= 6 * hd;
    int64_t n, den = qd * hd;
    if (tn < hd)
      n = pn * hd + (qn - pn) * tn;
    else if (tn < 3 * hd)
      n = qn * hd;
    else if (tn < 4 * hd)
      n = pn * hd + (qn - pn) * (4 * hd - tn);
    else
      n = pn * hd;
    return std::clamp<int64_t>(DivideRoundHalfEven(n, den), 0, 255);
  };
  return pack(channel(hn + 2 * hd), channel(hn), channel(hn - 2 * hd));
}

// Pixels through the float path on vector lanes, marking those near a half.
// The marks are 32-bit like the pixels: a narrower type keeps the compiler off vector lanes.
SNAPZEL_VECTOR_CLONES void HslPixels(Pixel* __restrict out, const Pixel* __restrict in, uint32_t* __restrict nearHalf,
                                     size_t n, float hueScale, float saturationScale) {
  for (size_t i = 0; i < n; ++i) {
    uint32_t near = 0;
    out[i] = AdjustHsl(in[i], hueScale, saturationScale, near);
    nearHalf[i] = near;
  }
}

// `out` may be `in`.
// Whether the n pixels are all one colour.
bool OneColour(const Pixel* p, size_t n) {
  uint32_t differ = 0;
  for (size_t i = 1; i < n; ++i) differ |= p[i] ^ p[0];
  return differ == 0;
}

// `out` may be `in`. Screenshots are mostly flat: a span of one colour is worked out once.
void HueSaturationRun(Pixel* out, const Pixel* in, size_t n, int hue, int saturation) {
  // Below -100 the scales would turn negative.
  hue = std::max(hue, -100);
  saturation = std::max(saturation, -100);
  const float hueScale = static_cast<float>((hue + 100) / 100.0);
  const float saturationScale = static_cast<float>((saturation + 100) / 100.0);
  auto exact = [&](Pixel p) { return AdjustHslExact(p, hue + 100, saturation + 100); };
  constexpr size_t kSpan = 64;
  Pixel source[kSpan];
  uint32_t nearHalf[kSpan];
  for (size_t start = 0; start < n; start += kSpan) {
    const size_t m = std::min(kSpan, n - start);
    std::copy(in + start, in + start + m, source);
    if (m == kSpan && OneColour(source, m)) {
      HslPixels(out + start, source, nearHalf, 1, hueScale, saturationScale);
      const Pixel result = nearHalf[0] ? exact(source[0]) : out[start];
      std::fill(out + start, out + start + m, result);
      continue;
    }
    HslPixels(out + start, source, nearHalf, m, hueScale, saturationScale);
    for (size_t i = 0; i < m; ++i)
      if (nearHalf[i]) out[start + i] = exact(source[i]);
  }
}

}  // namespace

void InvertColors(Bitmap32& bitmap, int threads) { ForEachBand(bitmap, threads, InvertPixels); }

void Grayscale(Bitmap32& bitmap, int threads) { ForEachBand(bitmap, threads, GrayPixels); }

ChannelTable BrightnessContrastTable(int brightness, int contrast) {
  ChannelTable table{};
  for (int i = 0; i < 256; ++i) {
    const int64_t v = DivideRoundHalfEven(int64_t{i} * (contrast + 100) + int64_t{100} * brightness, 100);
    table[static_cast<size_t>(i)] = static_cast<uint8_t>(std::clamp<int64_t>(v, 0, 255));
  }
  return table;
}

void ApplyChannelTable(Bitmap32& bitmap, const ChannelTable& table, int threads) {
  ForEachBand(bitmap, threads, [&](Pixel* p, size_t n) { TablePixels(p, n, table.data()); });
}

void AdjustBrightnessContrast(Bitmap32& bitmap, int brightness, int contrast, int threads) {
  ApplyChannelTable(bitmap, BrightnessContrastTable(brightness, contrast), threads);
}

Pixel HueSaturationPixel(Pixel p, int hue, int saturation) {
  Pixel out;
  HueSaturationRun(&out, &p, 1, hue, saturation);
  return out;
}

void AdjustHueSaturation(Bitmap32& target, const Bitmap32& source, int hue, int saturation, int threads) {
  if (&target != &source && (target.width() != source.width() || target.height() != source.height()))
    target = Bitmap32(source.width(), source.height());
  const int width = source.width();
  ParallelRows(0, source.height(), width, threads, [&](int top, int bottom) {
    HueSaturationRun(target.row(top), source.row(top), static_cast<size_t>(bottom - top) * static_cast<size_t>(width),
                     hue, saturation);
  });
}

}  // namespace snapzel
