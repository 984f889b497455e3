#pragma once
// 3 x 3 convolution of the blue, green and red bytes (blur and sharpen).

#include <array>

#include "imaging/Bitmap32.h"

namespace snapzel {

// Weights in reading order: the row above left to right, the pixel's own row, the row below.
using Kernel3x3 = std::array<int, 9>;

inline constexpr Kernel3x3 kBlurKernel{1, 1, 1, 1, 4, 1, 1, 1, 1};
inline constexpr int kBlurDivisor = 12;
inline constexpr Kernel3x3 kSharpenKernel{0, -1, 0, -1, 12, -1, 0, -1, 0};
inline constexpr int kSharpenDivisor = 8;

// Each pixel not on the outermost rows and columns gets, per channel, s = the kernel-weighted
// sum of its neighbourhood as it was before the call; the channel becomes s + bias when the
// divisor is 1, else s / divisor (truncated towards zero) + bias, clamped to 0..255. Alpha and
// the outermost pixels are kept. A divisor of 0 counts as 1.
void Convolve3x3(const Kernel3x3& kernel, int divisor, int bias, Bitmap32& bitmap, int threads = 0);

}  // namespace snapzel
