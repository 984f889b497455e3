#include <gif_lib.h>
// clang-format off
#include <cstdio>
#include <jpeglib.h>
// clang-format on
#include <gtest/gtest.h>

#include <cstring>
#include <set>

#include "codec_test_util.h"
#include "imaging/codecs/CodecError.h"
#include "imaging/codecs/GifCodec.h"
#include "imaging/codecs/JpegCodec.h"
#include "support/synthetic_images.h"

namespace snapzel {
namespace {

// The frame markers of a JPEG file, up to the first scan.
std::vector<int> FrameMarkers(const std::vector<uint8_t>& jpeg) {
  std::vector<int> markers;
  size_t at = 2;
  while (at + 4 <= jpeg.size() && jpeg[at] == 0xFF) {
    int marker = jpeg[at + 1];
    if (marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC) markers.push_back(marker);
    if (marker == 0xDA) break;
    at += 2 + ((jpeg[at + 2] << 8) | jpeg[at + 3]);
  }
  return markers;
}

TEST(JpegEncoder, BaselineColourQuality90DecodesCloseToTheOriginal) {
  Bitmap32 image = testing::PhotoImage(640, 480);
  std::vector<uint8_t> jpeg = testing::Encoded(image, ImageFormat::Jpeg);
  EXPECT_EQ(FrameMarkers(jpeg), std::vector<int>{0xC0});  // SOF0 only: baseline, not progressive
  // The frame header: 8-bit samples, three components (colour).
  const size_t sof = testing::FindMarker(jpeg, 0xC0);
  ASSERT_LT(sof + 9, jpeg.size());
  EXPECT_EQ(jpeg[sof + 4], 8);
  EXPECT_EQ(jpeg[sof + 9], 3);
  Bitmap32 back = DecodeJpeg(jpeg);
  ASSERT_EQ(back.width(), 640);
  ASSERT_EQ(back.height(), 480);
  int worst = 0;
  EXPECT_LT(testing::MeanDifference(image, back, &worst), 2.5);
  EXPECT_LT(worst, 40);
  EXPECT_EQ(PixelAlpha(back.at(5, 5)), 0xFF);
}

TEST(JpegEncoder, QuantisationTablesOfQualityNinety) {
  // The quantisation tables of quality 90: the first luminance entry is 3 (16 * 0.2, rounded).
  std::vector<uint8_t> jpeg = testing::Encoded(testing::ScreenshotImage(320, 240), ImageFormat::Jpeg);
  const size_t dqt = testing::FindMarker(jpeg, 0xDB);
  ASSERT_LT(dqt + 5, jpeg.size());
  EXPECT_EQ(jpeg[dqt + 4], 0);  // table 0, 8-bit entries (baseline)
  EXPECT_EQ(jpeg[dqt + 5], 3);
}

// A JPEG as other programs write them, through libjpeg directly: progressive or grey.
std::vector<uint8_t> OtherJpeg(const Bitmap32& image, bool progressive, bool grey) {
  jpeg_compress_struct cinfo;
  jpeg_error_mgr err;
  cinfo.err = jpeg_std_error(&err);
  jpeg_create_compress(&cinfo);
  unsigned char* buffer = nullptr;
  unsigned long size = 0;
  jpeg_mem_dest(&cinfo, &buffer, &size);
  cinfo.image_width = JDIMENSION(image.width());
  cinfo.image_height = JDIMENSION(image.height());
  cinfo.input_components = grey ? 1 : 4;
  cinfo.in_color_space = grey ? JCS_GRAYSCALE : JCS_EXT_BGRX;
  jpeg_set_defaults(&cinfo);
  jpeg_set_quality(&cinfo, 95, TRUE);
  if (progressive) jpeg_simple_progression(&cinfo);
  jpeg_start_compress(&cinfo, TRUE);
  std::vector<uint8_t> row(size_t(image.width()));
  while (cinfo.next_scanline < cinfo.image_height) {
    const Pixel* src = image.row(int(cinfo.next_scanline));
    for (int x = 0; x < image.width(); ++x) row[size_t(x)] = PixelGreen(src[x]);
    JSAMPROW r = grey ? row.data() : reinterpret_cast<JSAMPROW>(const_cast<Pixel*>(src));
    jpeg_write_scanlines(&cinfo, &r, 1);
  }
  jpeg_finish_compress(&cinfo);
  jpeg_destroy_compress(&cinfo);
  std::vector<uint8_t> out(buffer, buffer + size);
  std::free(buffer);
  return out;
}

TEST(JpegDecoder, ReadsProgressiveAndGreyFilesAndRefusesThemCut) {
  const Bitmap32 photo = testing::PhotoImage(120, 80);
  std::vector<uint8_t> progressive = OtherJpeg(photo, true, false);
  EXPECT_EQ(FrameMarkers(progressive), std::vector<int>{0xC2});
  EXPECT_LT(testing::MeanDifference(DecodeJpeg(progressive), photo), 2.0);

  Bitmap32 greyPhoto = photo.Clone();
  for (size_t i = 0; i < greyPhoto.pixelCount(); ++i) {
    uint8_t g = PixelGreen(greyPhoto.bits()[i]);
    greyPhoto.bits()[i] = MakePixel(g, g, g);
  }
  EXPECT_LT(testing::MeanDifference(DecodeJpeg(OtherJpeg(photo, false, true)), greyPhoto), 2.0);

  for (size_t keep : {progressive.size() / 3, progressive.size() - 10}) {
    std::vector<uint8_t> cut(progressive.begin(), progressive.begin() + long(keep));
    EXPECT_THROW(DecodeJpeg(cut), CodecError) << keep;
  }
}

std::vector<Pixel> GlobalPalette(const std::vector<uint8_t>& gif) {
  EXPECT_EQ(gif[10] & 0x87, 0x87);  // a global table of 256 entries
  std::vector<Pixel> palette;
  for (int i = 0; i < 256; ++i) palette.push_back(MakePixel(gif[size_t(13 + 3 * i)], gif[size_t(14 + 3 * i)], gif[size_t(15 + 3 * i)]));
  return palette;
}

TEST(GifEncoder, PaletteHoldsTheStaticColoursAroundTheImageColours) {
  std::vector<uint8_t> gif = testing::Encoded(testing::PhotoImage(200, 150), ImageFormat::Gif);
  ASSERT_EQ(std::memcmp(gif.data(), "GIF8", 4), 0);
  std::vector<Pixel> palette = GlobalPalette(gif);
  const Pixel first[10] = {MakePixel(0, 0, 0),     MakePixel(128, 0, 0),   MakePixel(0, 128, 0),
                           MakePixel(128, 128, 0), MakePixel(0, 0, 128),   MakePixel(128, 0, 128),
                           MakePixel(0, 128, 128), MakePixel(192, 192, 192), MakePixel(192, 220, 192),
                           MakePixel(166, 202, 240)};
  const Pixel last[10] = {MakePixel(255, 251, 240), MakePixel(160, 160, 164), MakePixel(128, 128, 128),
                          MakePixel(255, 0, 0),     MakePixel(0, 255, 0),     MakePixel(255, 255, 0),
                          MakePixel(0, 0, 255),     MakePixel(255, 0, 255),   MakePixel(0, 255, 255),
                          MakePixel(255, 255, 255)};
  for (int i = 0; i < 10; ++i) {
    EXPECT_EQ(palette[size_t(i)], first[i]) << i;
    EXPECT_EQ(palette[size_t(246 + i)], last[i]) << 246 + i;
  }
  // A photograph has thousands of colours: all 236 middle entries are taken.
  std::set<Pixel> middle(palette.begin() + 10, palette.begin() + 246);
  EXPECT_GT(middle.size(), 200u);
}

TEST(GifEncoder, ImageOf236ColoursRoundTripsExactly) {
  testing::Dice dice(11);
  std::vector<Pixel> colors;
  std::set<Pixel> seen;
  while (colors.size() < 236) {
    Pixel c = MakePixel(uint8_t(dice.Below(256)), uint8_t(dice.Below(256)), uint8_t(dice.Below(256)));
    if (seen.insert(c).second) colors.push_back(c);
  }
  Bitmap32 image(97, 61);
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x) image.at(x, y) = colors[size_t((x * 7 + y * 13) % 236)];
  std::vector<uint8_t> gif = testing::Encoded(image, ImageFormat::Gif);
  EXPECT_TRUE(DecodeGif(gif).SameAs(image));
}

TEST(GifEncoder, EveryPixelTakesTheNearestPaletteColour) {
  Bitmap32 image = testing::PhotoImage(120, 90, 5);
  std::vector<uint8_t> gif = testing::Encoded(image, ImageFormat::Gif);
  std::vector<Pixel> palette = GlobalPalette(gif);
  Bitmap32 back = DecodeGif(gif);
  for (size_t i = 0; i < image.pixelCount(); ++i) {
    Pixel p = image.bits()[i];
    int best = 1 << 30;
    for (Pixel q : palette) {
      int dr = PixelRed(p) - PixelRed(q), dg = PixelGreen(p) - PixelGreen(q), db = PixelBlue(p) - PixelBlue(q);
      best = std::min(best, dr * dr + dg * dg + db * db);
    }
    Pixel got = back.bits()[i];
    int dr = PixelRed(p) - PixelRed(got), dg = PixelGreen(p) - PixelGreen(got), db = PixelBlue(p) - PixelBlue(got);
    ASSERT_EQ(dr * dr + dg * dg + db * db, best) << "pixel " << i;
  }
}

// A GIF89a as animation tools write it: a 4x2 screen, a graphic control extension with
// transparent index 1, a 2x2 first frame at (1,0) holding indices 0 1 / 1 0, then a second
// frame covering the screen that must be ignored.
std::vector<uint8_t> TwoFrameGif() {
  struct Out {
    static int Write(GifFileType* gif, const GifByteType* data, int n) {
      auto* v = static_cast<std::vector<uint8_t>*>(gif->UserData);
      v->insert(v->end(), data, data + n);
      return n;
    }
  };
  std::vector<uint8_t> file;
  int err = 0;
  GifFileType* gif = EGifOpen(&file, Out::Write, &err);
  GifColorType colors[2] = {{255, 0, 0}, {0, 0, 255}};
  ColorMapObject* map = GifMakeMapObject(2, colors);
  EGifSetGifVersion(gif, true);
  EGifPutScreenDesc(gif, 4, 2, 1, 0, map);
  const GifByteType control[4] = {0x01, 0, 0, 1};
  EGifPutExtension(gif, GRAPHICS_EXT_FUNC_CODE, 4, control);
  EGifPutImageDesc(gif, 1, 0, 2, 2, false, nullptr);
  GifPixelType row0[2] = {0, 1}, row1[2] = {1, 0};
  EGifPutLine(gif, row0, 2);
  EGifPutLine(gif, row1, 2);
  EGifPutImageDesc(gif, 0, 0, 4, 2, false, nullptr);
  GifPixelType zeros[4] = {0, 0, 0, 0};
  EGifPutLine(gif, zeros, 4);
  EGifPutLine(gif, zeros, 4);
  EGifCloseFile(gif, &err);
  GifFreeMapObject(map);
  return file;
}

TEST(GifDecoder, FirstFrameOnTheScreenWithTransparency) {
  Bitmap32 image = DecodeGif(TwoFrameGif());
  ASSERT_EQ(image.width(), 4);
  ASSERT_EQ(image.height(), 2);
  const Pixel red = MakePixel(255, 0, 0);
  EXPECT_EQ(image.at(0, 0), 0u);  // outside the frame
  EXPECT_EQ(image.at(1, 0), red);
  EXPECT_EQ(image.at(2, 0), 0u);  // transparent index
  EXPECT_EQ(image.at(1, 1), 0u);
  EXPECT_EQ(image.at(2, 1), red);
  EXPECT_EQ(image.at(3, 1), 0u);
}

}  // namespace
}  // namespace snapzel
