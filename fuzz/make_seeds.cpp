// Writes the fuzzers' seed files into <folder>/<format>/: small valid images of every kind
// the decoders read.

#include <filesystem>
#include <fstream>
#include <string>

#include "imaging/codecs/ImageCodecs.h"
#include "imaging/codecs/PngCodec.h"
#include "support/synthetic_images.h"
#include "unit/metafile_builders.h"

namespace {

using namespace snapzel;

void Write(const std::string& folder, const std::string& name, const std::vector<uint8_t>& bytes) {
  std::filesystem::create_directories(folder);
  std::ofstream(folder + "/" + name, std::ios::binary)
      .write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
}

std::vector<uint8_t> Encoded(const Bitmap32& image, ImageFormat format, BmpDepth depth = BmpDepth::Rgb24) {
  MemorySink sink;
  EncodeImage(image, format, sink, depth);
  return std::move(sink.bytes);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) return 2;
  const std::string root = argv[1];
  Bitmap32 shot = testing::ScreenshotImage(24, 16);
  Bitmap32 photo = testing::PhotoImage(9, 7);
  Bitmap32 alpha = photo.Clone();
  alpha.at(1, 1) = 0x40112233u;
  for (ImageFormat f : {ImageFormat::Bmp, ImageFormat::Jpeg, ImageFormat::Png, ImageFormat::Gif}) {
    const char* name = f == ImageFormat::Bmp ? "bmp" : f == ImageFormat::Jpeg ? "jpeg" : f == ImageFormat::Png ? "png" : "gif";
    Write(root + "/" + name, "shot", Encoded(shot, f));
    Write(root + "/" + name, "photo", Encoded(photo, f));
    Write(root + "/" + name, "alpha", Encoded(alpha, f, BmpDepth::Own));
  }
  // An icon holding a 32-bit bitmap with its mask and a PNG.
  testing::Bytes dib = testing::InfoHeader(4, 8, 32);
  dib.zeros(4 * 4 * 4).zeros(4 * 4);
  std::vector<uint8_t> png = Encoded(photo, ImageFormat::Png);
  testing::Bytes ico;
  ico.u16(0).u16(1).u16(2);
  ico.u8(4).u8(4).u8(0).u8(0).u16(1).u16(32).u32(uint32_t(dib.v.size())).u32(38);
  ico.u8(9).u8(7).u8(0).u8(0).u16(1).u16(32).u32(uint32_t(png.size())).u32(uint32_t(38 + dib.v.size()));
  ico.append(dib.v).append(png);
  Write(root + "/ico", "two", ico.v);
  Write(root + "/wmf", "rect", testing::RectangleWmf(0x000000FF));
  Write(root + "/emf", "rect", testing::RectangleEmf(0x0000FF00));
  return 0;
}
