#include <gtest/gtest.h>

#include "bytes_builder.h"
#include "codec_test_util.h"
#include "imaging/codecs/BmpCodec.h"
#include "imaging/codecs/IcoReader.h"
#include "imaging/codecs/PngCodec.h"
#include "support/synthetic_images.h"

namespace snapzel {
namespace {

using testing::BmpFile;
using testing::Bytes;
using testing::InfoHeader;

TEST(BmpEncoder, DepthFollowsTheSaveRoute) {
  Bitmap32 opaque = testing::ScreenshotImage(37, 23);
  Bitmap32 transparent = opaque.Clone();
  transparent.at(3, 4) = 0x40102030u;
  struct Case {
    const char* name;
    const Bitmap32& image;
    BmpDepth depth;
    int bitCount;
    bool keepsAlpha;
  } cases[] = {
      {"dialog, opaque", opaque, BmpDepth::Rgb24, 24, false},
      {"dialog, transparent: 24 bits", transparent, BmpDepth::Rgb24, 24, false},
      {"auto-save, capture", opaque, BmpDepth::Own, 24, false},
      {"auto-save, transparent: own 32 bits", transparent, BmpDepth::Own, 32, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<uint8_t> bmp = testing::Encoded(c.image, ImageFormat::Bmp, c.depth);
    EXPECT_EQ(bmp[28], c.bitCount);
    const size_t rowBytes = (size_t(c.image.width()) * size_t(c.bitCount) / 8 + 3) & ~size_t{3};
    EXPECT_EQ(bmp.size(), (c.bitCount == 32 ? 14 + 124 : 14 + 40) + rowBytes * size_t(c.image.height()));
    Bitmap32 back = DecodeBmp(bmp);
    if (c.keepsAlpha) {
      EXPECT_TRUE(back.SameAs(c.image));
    } else {
      Bitmap32 expected = c.image.Clone();
      for (size_t i = 0; i < expected.pixelCount(); ++i) expected.bits()[i] |= 0xFF000000u;
      EXPECT_TRUE(back.SameAs(expected));
    }
  }
}

Bitmap32 Pixels(int w, int h, std::initializer_list<Pixel> values) {
  Bitmap32 b(w, h);
  std::copy(values.begin(), values.end(), b.bits());
  return b;
}

TEST(BmpDecoder, ReadsTheVariantsOtherProgramsWrite) {
  const Pixel W = kOpaqueWhite, K = kOpaqueBlack;
  auto red16 = [](unsigned i) { return MakePixel(uint8_t(i * 16), 0, 0); };
  auto green = [](unsigned i) { return MakePixel(0, uint8_t(i), 0); };

  Bytes mono = InfoHeader(3, 2, 1);
  mono.raw({0, 0, 0, 0, 255, 255, 255, 0});
  Bytes rle4 = InfoHeader(4, 2, 4, 2);
  for (unsigned i = 0; i < 16; ++i) rle4.u8(0).u8(0).u8(i * 16).u8(0);
  Bytes rle8 = InfoHeader(3, 3, 8, 1, 10);
  for (unsigned i = 0; i < 10; ++i) rle8.u8(0).u8(i).u8(0).u8(0);
  Bytes rgb565 = InfoHeader(2, -1, 16, 3);
  rgb565.u32(0xF800).u32(0x07E0).u32(0x001F);
  Bytes v5;
  v5.u32(124).i32(2).i32(-1).u16(1).u16(32).u32(3).u32(8).zeros(16).u32(0x00FF0000).u32(0x0000FF00).u32(0x000000FF)
      .u32(0xFF000000).zeros(124 - 56);
  Bytes core;
  core.u32(12).u16(1).u16(1).u16(1).u16(24);
  Bytes rgbx = InfoHeader(1, 1, 32);

  struct Case {
    const char* name;
    std::vector<uint8_t> file;
    Bitmap32 expected;
  } cases[] = {
      {"1 bit, bottom-up", BmpFile(mono, {0x40, 0, 0, 0, 0xA0, 0, 0, 0}), Pixels(3, 2, {W, K, W, K, W, K})},
      {"RLE4", BmpFile(rle4, {4, 0x12, 0, 0, 0, 4, 0x34, 0x56, 0, 0, 0, 1}),
       Pixels(4, 2, {red16(3), red16(4), red16(5), red16(6), red16(1), red16(2), red16(1), red16(2)})},
      {"RLE8 with a delta; skipped pixels black", BmpFile(rle8, {3, 7, 0, 0, 0, 2, 1, 1, 1, 9, 0, 1}),
       Pixels(3, 3, {K, green(9), K, K, K, K, green(7), green(7), green(7)})},
      {"16 bits 5-6-5, top-down", BmpFile(rgb565, {0x00, 0xF8, 0x1F, 0x00}),
       Pixels(2, 1, {MakePixel(255, 0, 0), MakePixel(0, 0, 255)})},
      {"32 bits with alpha (V5)", BmpFile(v5, {1, 2, 3, 0x80, 4, 5, 6, 0xFF}),
       Pixels(2, 1, {MakePixel(3, 2, 1, 0x80), MakePixel(6, 5, 4)})},
      {"core header", BmpFile(core, {10, 20, 30, 0}), Pixels(1, 1, {MakePixel(30, 20, 10)})},
      {"32 bits without masks: the fourth byte is not alpha", BmpFile(rgbx, {1, 2, 3, 0}),
       Pixels(1, 1, {MakePixel(3, 2, 1)})},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Bitmap32 image = DecodeBmp(c.file);
    ASSERT_EQ(image.width(), c.expected.width());
    ASSERT_EQ(image.height(), c.expected.height());
    for (int y = 0; y < image.height(); ++y)
      for (int x = 0; x < image.width(); ++x) EXPECT_EQ(image.at(x, y), c.expected.at(x, y)) << x << "," << y;
  }
}

// An icon entry: info header with doubled height, palette or pixels, then the AND mask.
std::vector<uint8_t> IconDib(int size, unsigned bitCount, const std::vector<uint8_t>& colourRows, uint8_t maskFirstByte) {
  Bytes b = InfoHeader(size, size * 2, bitCount);
  if (bitCount == 8)
    for (unsigned i = 0; i < 256; ++i) b.u8(i).u8(i).u8(i).u8(0);
  b.append(colourRows);
  const size_t maskStride = (size_t(size) + 31) / 32 * 4;
  std::vector<uint8_t> mask(maskStride * size_t(size), 0);
  mask[(size_t(size) - 1) * maskStride] = maskFirstByte;  // the top-left pixel is in the last file row
  return b.append(mask).v;
}

std::vector<uint8_t> IconFile(const std::vector<std::pair<int, std::vector<uint8_t>>>& entries) {
  Bytes f;
  f.u16(0).u16(1).u16(uint32_t(entries.size()));
  uint32_t offset = uint32_t(6 + 16 * entries.size());
  for (const auto& [size, data] : entries) {
    f.u8(size >= 256 ? 0 : unsigned(size)).u8(size >= 256 ? 0 : unsigned(size)).u8(0).u8(0).u16(1).u16(32);
    f.u32(uint32_t(data.size())).u32(offset);
    offset += uint32_t(data.size());
  }
  for (const auto& e : entries) f.append(e.second);
  return f.v;
}

TEST(IcoDecoder, PicksTheLargestEntryAndAppliesTransparency) {
  std::vector<uint8_t> grey8(16 * 16, 0x77);
  std::vector<uint8_t> argb(32 * 32 * 4);
  for (size_t i = 0; i < argb.size(); i += 4) argb[i] = 200, argb[i + 1] = 100, argb[i + 2] = 50, argb[i + 3] = 0x60;
  std::vector<uint8_t> noAlpha(32 * 32 * 4, 0x10);
  for (size_t i = 3; i < noAlpha.size(); i += 4) noAlpha[i] = 0;
  MemorySink png;
  EncodePng(testing::PhotoImage(48, 48), png);

  Bitmap32 largest = DecodeIco(IconFile({{16, IconDib(16, 8, grey8, 0)}, {48, png.bytes}, {32, IconDib(32, 32, argb, 0)}}));
  EXPECT_TRUE(largest.SameAs(testing::PhotoImage(48, 48)));

  Bitmap32 alpha = DecodeIco(IconFile({{16, IconDib(16, 8, grey8, 0)}, {32, IconDib(32, 32, argb, 0x80)}}));
  ASSERT_EQ(alpha.width(), 32);
  EXPECT_EQ(alpha.at(0, 0), MakePixel(50, 100, 200, 0x60));  // alpha channel wins over the mask

  Bitmap32 masked = DecodeIco(IconFile({{16, IconDib(16, 8, grey8, 0x80)}}));
  ASSERT_EQ(masked.width(), 16);
  EXPECT_EQ(PixelAlpha(masked.at(0, 0)), 0);
  EXPECT_EQ(masked.at(1, 0), MakePixel(0x77, 0x77, 0x77));

  Bitmap32 unusedAlpha = DecodeIco(IconFile({{32, IconDib(32, 32, noAlpha, 0x80)}}));
  EXPECT_EQ(PixelAlpha(unusedAlpha.at(0, 0)), 0);  // the mask decides when alpha is all zero
  EXPECT_EQ(unusedAlpha.at(1, 0), MakePixel(0x10, 0x10, 0x10));
}

}  // namespace
}  // namespace snapzel
