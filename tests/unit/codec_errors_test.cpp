#include <gtest/gtest.h>
#include <zlib.h>

#include <chrono>
#include <string>

#include "bytes_builder.h"
#include "codec_test_util.h"
#include "imaging/codecs/CodecError.h"
#include "imaging/codecs/MetafileSvg.h"
#include "metafile_builders.h"
#include "support/synthetic_images.h"

namespace snapzel {
namespace {

using testing::Bytes;

std::vector<uint8_t> Truncated(std::vector<uint8_t> v, size_t keep) {
  v.resize(std::min(keep, v.size()));
  return v;
}

std::vector<uint8_t> Ended(std::vector<uint8_t> jpeg) {
  jpeg.push_back(0xFF);
  jpeg.push_back(0xD9);
  return jpeg;
}

std::vector<uint8_t> Patched(std::vector<uint8_t> v, size_t at, std::initializer_list<unsigned> bytes) {
  for (unsigned b : bytes) v[at++] = static_cast<uint8_t>(b);
  return v;
}

// A PNG whose header claims `w` x `h`, with a valid header checksum and no image data.
std::vector<uint8_t> PngHeaderOnly(uint32_t w, uint32_t h) {
  std::vector<uint8_t> png = testing::Encoded(Bitmap32(1, 1, kOpaqueWhite), ImageFormat::Png);
  png.resize(33);
  png = Patched(png, 16, {w >> 24, (w >> 16) & 255, (w >> 8) & 255, w & 255, h >> 24, (h >> 16) & 255, (h >> 8) & 255, h & 255});
  uint32_t crc = static_cast<uint32_t>(crc32(0, &png[12], 17));
  return Patched(png, 29, {crc >> 24, (crc >> 16) & 255, (crc >> 8) & 255, crc & 255});
}

TEST(Decoders, BrokenFilesGiveAClearErrorQuickly) {
  const Bitmap32 photo = testing::PhotoImage(64, 48);
  const std::vector<uint8_t> png = testing::Encoded(photo, ImageFormat::Png);
  const std::vector<uint8_t> jpeg = testing::Encoded(photo, ImageFormat::Jpeg);
  const std::vector<uint8_t> gif = testing::Encoded(photo, ImageFormat::Gif);
  const std::vector<uint8_t> bmp = testing::Encoded(photo, ImageFormat::Bmp);
  // SOF0 height and width are at offsets 5 and 7 of the frame header.
  const size_t sof = testing::FindMarker(jpeg, 0xC0);

  struct Case {
    const char* name;
    ReadableFormat format;
    std::vector<uint8_t> file;
    const char* message;  // part of the error text
  } cases[] = {
      {"empty PNG", ReadableFormat::Png, {}, "not a PNG"},
      {"PNG cut in the image data", ReadableFormat::Png, Truncated(png, png.size() / 2), "damaged"},
      {"PNG with a bad image data checksum", ReadableFormat::Png, Patched(png, png.size() - 20, {0xAB, 0xCD}), "damaged"},
      {"PNG of 100000 x 100000", ReadableFormat::Png, PngHeaderOnly(100000, 100000), "too large"},
      {"PNG of 20000 x 20000", ReadableFormat::Png, PngHeaderOnly(20000, 20000), "too large"},
      {"PNG of 0 x 5", ReadableFormat::Png, PngHeaderOnly(0, 5), "no pixels"},
      {"JPEG named PNG", ReadableFormat::Png, jpeg, "not a PNG"},
      {"empty JPEG", ReadableFormat::Jpeg, {}, "not a JPEG"},
      {"JPEG cut in half", ReadableFormat::Jpeg, Truncated(jpeg, jpeg.size() / 2), "damaged"},
      {"JPEG header only", ReadableFormat::Jpeg, Truncated(jpeg, sof + 20), "damaged"},
      {"JPEG data breaking off before the end marker", ReadableFormat::Jpeg, Ended(Truncated(jpeg, jpeg.size() / 2)),
       "damaged"},
      {"JPEG of 60000 x 60000", ReadableFormat::Jpeg, Patched(jpeg, sof + 5, {0xEA, 0x60, 0xEA, 0x60}), "too large"},
      {"empty GIF", ReadableFormat::Gif, {}, "not a GIF"},
      {"GIF cut in the image data", ReadableFormat::Gif, Truncated(gif, gif.size() / 2), "damaged"},
      {"GIF without an image", ReadableFormat::Gif, Patched(Truncated(gif, 13 + 768 + 1), 13 + 768, {0x3B}), "no image"},
      {"GIF screen of 65535 x 65535", ReadableFormat::Gif, Patched(gif, 6, {0xFF, 0xFF, 0xFF, 0xFF}), "too large"},
      {"empty BMP", ReadableFormat::Bmp, {}, "not a BMP"},
      {"BMP cut in the pixels", ReadableFormat::Bmp, Truncated(bmp, bmp.size() - 100), "damaged"},
      {"BMP pixels beyond the end", ReadableFormat::Bmp, Patched(bmp, 10, {0xFF, 0xFF, 0xFF, 0x0F}), "damaged"},
      {"BMP of 70000 pixels width", ReadableFormat::Bmp, Patched(bmp, 18, {0x70, 0x11, 0x01, 0}), "too large"},
      {"BMP of height -2^31", ReadableFormat::Bmp, Patched(bmp, 22, {0, 0, 0, 0x80}), "too large"},
      {"BMP of 7 bits per pixel", ReadableFormat::Bmp, Patched(bmp, 28, {7}), "colour depth"},
      {"BMP with an unknown header", ReadableFormat::Bmp, Patched(bmp, 14, {41}), "not supported"},
      {"BMP RLE8 without end", ReadableFormat::Bmp,
       testing::BmpFile(testing::InfoHeader(4, 4, 8, 1, 2).zeros(8), {4, 1, 0, 0, 2, 1}), "damaged"},
      {"empty icon", ReadableFormat::Ico, {}, "not an icon"},
      {"icon without images", ReadableFormat::Ico, Bytes().u16(0).u16(1).u16(0).v, "no images"},
      {"icon entry beyond the end", ReadableFormat::Ico, Bytes().u16(0).u16(1).u16(1).raw({16, 16, 0, 0}).u16(1).u16(32).u32(1000).u32(22).v,
       "damaged"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto start = std::chrono::steady_clock::now();
    try {
      DecodeImage(c.file, c.format);
      ADD_FAILURE() << "decoded";
    } catch (const CodecError& e) {
      EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << e.what();
    }
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(2));
  }
}

TEST(MetafileConverters, DrawTheRecordsAsSvg) {
  std::string wmf = WmfToSvg(testing::RectangleWmf(0x000000FF));
  EXPECT_NE(wmf.find("<svg"), std::string::npos);
  EXPECT_NE(wmf.find("<rect"), std::string::npos);
  EXPECT_NE(wmf.find("fill:red"), std::string::npos);
  std::string emf = EmfToSvg(testing::RectangleEmf(0x0000FF00));
  EXPECT_NE(emf.find("<rect x=\"50"), std::string::npos);
  EXPECT_NE(emf.find("#00FF00"), std::string::npos);
}

TEST(Decoders, MetafileConvertersRefuseWhatIsNotAMetafile) {
  const std::vector<uint8_t> png = testing::Encoded(Bitmap32(2, 2, kOpaqueWhite), ImageFormat::Png);
  EXPECT_THROW(WmfToSvg({}), CodecError);
  EXPECT_THROW(WmfToSvg(png), CodecError);
  EXPECT_THROW(EmfToSvg({}), CodecError);
  EXPECT_THROW(EmfToSvg(png), CodecError);
  // A placeable header followed by nothing, and metafiles cut short.
  EXPECT_THROW(WmfToSvg(Bytes().u32(0x9AC6CDD7u).zeros(18).v), CodecError);
  std::vector<uint8_t> wmf = testing::RectangleWmf(0xFF), emf = testing::RectangleEmf(0xFF);
  EXPECT_THROW(WmfToSvg(Truncated(wmf, 40)), CodecError);
  EXPECT_THROW(EmfToSvg(Truncated(emf, 100)), CodecError);
}

}  // namespace
}  // namespace snapzel
