#pragma once
// The editor's colour effects on a 32-bit bitmap: invert, grayscale, brightness/contrast
// through a table, hue/saturation through the HSL model. Whole images are shared out over the
// cores in bands of rows; `threads` 0 means one per core.

#include <array>
#include <cstdint>

#include "imaging/Bitmap32.h"

namespace snapzel {

// Red, green and blue become 255 minus their value; every pixel becomes opaque.
void InvertColors(Bitmap32& bitmap, int threads = 0);

// g = (61 R + 174 G + 21 B) >> 8 into red, green and blue; every pixel becomes opaque.
void Grayscale(Bitmap32& bitmap, int threads = 0);

using ChannelTable = std::array<uint8_t, 256>;

// Entry i = clamp(round(i x (contrast + 100) / 100 + brightness), 0, 255), halves rounded to
// even. Brightness and contrast run from -100 to 100.
ChannelTable BrightnessContrastTable(int brightness, int contrast);

// Red, green and blue replaced through the table; alpha unchanged.
void ApplyChannelTable(Bitmap32& bitmap, const ChannelTable& table, int threads = 0);

void AdjustBrightnessContrast(Bitmap32& bitmap, int brightness, int contrast, int threads = 0);

// Every pixel of `source` converted to hue, saturation and lightness (0..1 each), hue and
// saturation scaled by (setting + 100) / 100 and capped at 1, lightness kept, converted back
// (each channel rounded to 0..255, halves to even) into `target`; alpha is copied. Settings run
// from -100 to 100: hue -100 turns every colour red, saturation -100 turns it grey. `target`
// takes the size of `source` and may be `source` itself.
void AdjustHueSaturation(Bitmap32& target, const Bitmap32& source, int hue, int saturation, int threads = 0);

// One pixel through AdjustHueSaturation's arithmetic.
Pixel HueSaturationPixel(Pixel p, int hue, int saturation);

}  // namespace snapzel
