#pragma once
// GIF files through giflib. Written with one 256-entry palette: the 20 static colours of the
// classic system palette (the first ten at entries 0-9, the last ten at 246-255) and, between
// them, 236 colours chosen from the image by the octree quantiser; every pixel takes the
// nearest palette colour, without dithering. Read: the first image of the file.

#include <array>
#include <cstdint>
#include <span>

#include "core/ByteSink.h"
#include "imaging/Bitmap32.h"

namespace snapzel {

inline constexpr std::array<Pixel, 20> kStaticSystemColors = {
    MakePixel(0, 0, 0),       MakePixel(128, 0, 0),     MakePixel(0, 128, 0),     MakePixel(128, 128, 0),
    MakePixel(0, 0, 128),     MakePixel(128, 0, 128),   MakePixel(0, 128, 128),   MakePixel(192, 192, 192),
    MakePixel(192, 220, 192), MakePixel(166, 202, 240), MakePixel(255, 251, 240), MakePixel(160, 160, 164),
    MakePixel(128, 128, 128), MakePixel(255, 0, 0),     MakePixel(0, 255, 0),     MakePixel(255, 255, 0),
    MakePixel(0, 0, 255),     MakePixel(255, 0, 255),   MakePixel(0, 255, 255),   MakePixel(255, 255, 255)};
inline constexpr int kQuantizedGifColors = 236;

// The palette for an image: static colours around its 236 octree colours (unused entries black).
std::array<Pixel, 256> BuildGifPalette(const Bitmap32& image);

// Throws CodecError (an image wider or taller than 65535) and what the sink throws.
void EncodeGif(const Bitmap32& image, ByteSink& out);

// The first image, on the file's logical screen (uncovered parts transparent); its
// transparent colour becomes alpha 0. Throws CodecError.
Bitmap32 DecodeGif(std::span<const uint8_t> file);

}  // namespace snapzel
