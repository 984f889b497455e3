#include <gtest/gtest.h>
#include <png.h>
#include <zlib.h>

#include <cstring>
#include <string>

#include "codec_test_util.h"
#include "imaging/codecs/PngCodec.h"
#include "support/synthetic_images.h"

namespace snapzel {
namespace {

using testing::BigEndian32;

struct Chunk {
  std::string type;
  std::vector<uint8_t> data;
};

// Splits a PNG into its chunks, checking signature and every CRC on the way.
std::vector<Chunk> Chunks(const std::vector<uint8_t>& png) {
  static const uint8_t kSignature[8] = {0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A};
  EXPECT_EQ(std::memcmp(png.data(), kSignature, 8), 0);
  std::vector<Chunk> chunks;
  size_t at = 8;
  while (at + 12 <= png.size()) {
    uint32_t length = BigEndian32(&png[at]);
    Chunk c{std::string(reinterpret_cast<const char*>(&png[at + 4]), 4),
            std::vector<uint8_t>(png.begin() + long(at) + 8, png.begin() + long(at + 8 + length))};
    uint32_t crc = static_cast<uint32_t>(crc32(0, &png[at + 4], 4 + length));
    EXPECT_EQ(BigEndian32(&png[at + 8 + length]), crc) << c.type;
    chunks.push_back(std::move(c));
    at += 12 + length;
  }
  EXPECT_EQ(at, png.size());
  return chunks;
}

struct Inflated {
  std::vector<uint8_t> ihdr;
  std::vector<uint8_t> raw;
  std::vector<size_t> idatSizes;
};

// The image data as the file stores it: IDAT payloads joined and inflated by zlib.
Inflated Inflate(const std::vector<uint8_t>& png) {
  Inflated out;
  std::vector<uint8_t> stream;
  for (const Chunk& c : Chunks(png)) {
    if (c.type == "IHDR") out.ihdr = c.data;
    if (c.type == "IDAT") {
      out.idatSizes.push_back(c.data.size());
      stream.insert(stream.end(), c.data.begin(), c.data.end());
    }
  }
  uint32_t w = BigEndian32(&out.ihdr[0]), h = BigEndian32(&out.ihdr[4]);
  int channels = out.ihdr[9] == 6 ? 4 : 3;
  uLongf size = uLongf(w) * channels * h + h;
  out.raw.resize(size);
  EXPECT_EQ(uncompress(out.raw.data(), &size, stream.data(), uLong(stream.size())), Z_OK);
  EXPECT_EQ(size, out.raw.size());
  return out;
}

TEST(PngEncoder, WritesTheFixedSettingsAndExactPixels) {
  struct Case {
    const char* name;
    Bitmap32 image;
    int colorType;
  };
  Bitmap32 transparent = testing::ScreenshotImage(300, 200);
  transparent.at(10, 10) = 0x80FF0000u;
  Case cases[] = {
      {"screenshot", testing::ScreenshotImage(1200, 900), 2},
      {"photo", testing::PhotoImage(700, 500), 2},
      {"one pixel", Bitmap32(1, 1, MakePixel(1, 2, 3)), 2},
      {"one column", testing::PhotoImage(1, 300), 2},
      {"transparency keeps alpha", std::move(transparent), 6},
  };
  for (Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<uint8_t> png = testing::Encoded(c.image, ImageFormat::Png);
    Inflated f = Inflate(png);
    ASSERT_EQ(f.ihdr.size(), 13u);
    EXPECT_EQ(BigEndian32(&f.ihdr[0]), uint32_t(c.image.width()));
    EXPECT_EQ(BigEndian32(&f.ihdr[4]), uint32_t(c.image.height()));
    EXPECT_EQ(f.ihdr[8], 8);             // 8 bits per channel
    EXPECT_EQ(f.ihdr[9], c.colorType);   // true colour, alpha only when needed
    EXPECT_EQ(f.ihdr[12], 0);            // not interlaced
    for (size_t s : f.idatSizes) EXPECT_LE(s, 65535u);
    const size_t rowBytes = f.raw.size() / size_t(c.image.height());
    for (int y = 0; y < c.image.height(); ++y) ASSERT_EQ(f.raw[size_t(y) * rowBytes], 1) << "row " << y;  // Sub
    Bitmap32 back = DecodePng(png);  // libpng, independent of the writer
    EXPECT_TRUE(back.SameAs(c.image));
  }
}

TEST(PngEncoder, LargeImagesUseBigIdatChunksAndLevelSevenHeader) {
  Bitmap32 image = testing::PhotoImage(1600, 1000);
  std::vector<uint8_t> png = testing::Encoded(image, ImageFormat::Png);
  Inflated f = Inflate(png);
  ASSERT_GT(f.idatSizes.size(), 2u);
  EXPECT_EQ(f.idatSizes.front(), 65535u);
  // The zlib header: deflate, 32 KiB window, compression level class of level 7.
  for (const Chunk& c : Chunks(png))
    if (c.type == "IDAT") {
      EXPECT_EQ(c.data[0], 0x78);
      EXPECT_EQ(c.data[1] >> 6, 3);
      break;
    }
}

TEST(PngEncoder, BandsOnSeveralCoresMatchOneStream) {
  Bitmap32 image = testing::ScreenshotImage(1920, 1080);
  MemorySink one, four;
  EncodePng(image, one, 1);
  EncodePng(image, four, 4);
  EXPECT_TRUE(DecodePng(four.bytes).SameAs(image));
  double ratio = double(four.bytes.size()) / double(one.bytes.size());
  EXPECT_LT(ratio, 1.01);
  EXPECT_GT(ratio, 0.99);
}

TEST(PngDecoder, ReadsOtherWritersFormats) {
  // Grey, palette and 16-bit files as other programs write them, built here with libpng's
  // own writer through a tiny palette image: palette index i is colour (i, 2i, 3i).
  struct Out {
    static void Write(png_structp png, png_bytep data, size_t n) {
      auto* v = static_cast<std::vector<uint8_t>*>(png_get_io_ptr(png));
      v->insert(v->end(), data, data + n);
    }
    static void Flush(png_structp) {}
  };
  for (int colorType : {PNG_COLOR_TYPE_GRAY, PNG_COLOR_TYPE_PALETTE, PNG_COLOR_TYPE_RGB}) {
    for (int interlace : {PNG_INTERLACE_NONE, PNG_INTERLACE_ADAM7}) {
      SCOPED_TRACE(colorType * 10 + interlace);
      std::vector<uint8_t> file;
      png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
      png_infop info = png_create_info_struct(png);
      png_set_write_fn(png, &file, Out::Write, Out::Flush);
      const int depth = colorType == PNG_COLOR_TYPE_RGB ? 16 : 8;
      png_set_IHDR(png, info, 9, 7, depth, colorType, interlace, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
      png_color palette[64];
      for (int i = 0; i < 64; ++i) palette[i] = {png_byte(i), png_byte(2 * i), png_byte(3 * i)};
      if (colorType == PNG_COLOR_TYPE_PALETTE) png_set_PLTE(png, info, palette, 64);
      png_write_info(png, info);
      png_set_interlace_handling(png);
      std::vector<uint8_t> rows(7 * 9 * 6);
      for (int y = 0; y < 7; ++y)
        for (int x = 0; x < 9; ++x) {
          uint8_t v = uint8_t(y * 9 + x);
          if (colorType != PNG_COLOR_TYPE_RGB) {
            rows[size_t(y * 9 + x)] = v;
            continue;
          }
          for (int k = 0; k < 3; ++k) {  // 16-bit samples v * 257: exactly v in 8 bits
            rows[size_t(y * 54 + x * 6 + 2 * k)] = uint8_t(v * (k + 1));
            rows[size_t(y * 54 + x * 6 + 2 * k + 1)] = uint8_t(v * (k + 1));
          }
        }
      std::vector<png_bytep> pointers;
      const size_t rowBytes = colorType == PNG_COLOR_TYPE_RGB ? 54 : 9;
      for (int y = 0; y < 7; ++y) pointers.push_back(&rows[size_t(y) * rowBytes]);
      png_write_image(png, pointers.data());
      png_write_end(png, nullptr);
      png_destroy_write_struct(&png, &info);

      Bitmap32 image = DecodePng(file);
      ASSERT_EQ(image.width(), 9);
      ASSERT_EQ(image.height(), 7);
      for (int y = 0; y < 7; ++y)
        for (int x = 0; x < 9; ++x) {
          uint8_t v = uint8_t(y * 9 + x);
          Pixel expected = colorType == PNG_COLOR_TYPE_GRAY ? MakePixel(v, v, v) : MakePixel(v, uint8_t(2 * v), uint8_t(3 * v));
          ASSERT_EQ(image.at(x, y), expected) << x << "," << y;
        }
    }
  }
}

}  // namespace
}  // namespace snapzel
