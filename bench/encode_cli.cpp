// A command-line encoder for comparisons with other tools in one run:
//   snapzel_encode --screenshot OUT.bmp          writes the 3840 x 2160 test screenshot
//   snapzel_encode IN.bmp OUT.{png,jpg,gif,bmp}  reads, encodes by extension, writes
// and prints the encoding time in milliseconds.

#include <chrono>
#include <cstdio>
#include <string>

#include "core/AtomicFile.h"
#include "core/TextFile.h"
#include "imaging/codecs/CodecError.h"
#include "imaging/codecs/ImageCodecs.h"
#include "support/synthetic_images.h"

int main(int argc, char** argv) {
  using namespace snapzel;
  if (argc != 3) {
    std::fprintf(stderr, "usage: %s --screenshot OUT.bmp | IN.bmp OUT.ext\n", argv[0]);
    return 2;
  }
  try {
    const std::string first = argv[1], out = argv[2];
    if (first == "--screenshot") {
      WriteImageFile(out, testing::ScreenshotImage(3840, 2160), ImageFormat::Bmp);
      return 0;
    }
    std::string bytes = ReadWholeFile(first).value();
    Bitmap32 image = DecodeImage({reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size()}, ReadableFormat::Bmp);
    const auto start = std::chrono::steady_clock::now();
    MemorySink sink;
    EncodeImage(image, WritableFormatOfPath(out).value(), sink);
    const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    AtomicFileWriter file(out);
    file.Write(sink.bytes.data(), sink.bytes.size());
    file.Commit();
    std::printf("%.1f\n", ms);
  } catch (const std::exception& e) {
    std::fprintf(stderr, "%s\n", e.what());
    return 1;
  }
  return 0;
}
