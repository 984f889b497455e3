// One decoder under libFuzzer: any input must give an image or a CodecError, never a crash, a
// hang or an allocation above the pixel limit.

#include <cstddef>
#include <cstdint>
#include <span>

#include "imaging/codecs/CodecError.h"
#include "imaging/codecs/ImageCodecs.h"

#if defined(SNAPZEL_FUZZ_WMF) || defined(SNAPZEL_FUZZ_EMF)
#include <QGuiApplication>

#include "imaging/codecs/MetafileSvg.h"
#include "output/ImageFileReader.h"

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  static QGuiApplication app(*argc, *argv);
  return 0;
}
#endif

namespace {

void Decode(std::span<const uint8_t> data) {
  using namespace snapzel;
#if defined(SNAPZEL_FUZZ_BMP)
  DecodeImage(data, ReadableFormat::Bmp);
#elif defined(SNAPZEL_FUZZ_ICO)
  DecodeImage(data, ReadableFormat::Ico);
#elif defined(SNAPZEL_FUZZ_PNG)
  DecodeImage(data, ReadableFormat::Png);
#elif defined(SNAPZEL_FUZZ_JPEG)
  DecodeImage(data, ReadableFormat::Jpeg);
#elif defined(SNAPZEL_FUZZ_GIF)
  DecodeImage(data, ReadableFormat::Gif);
#elif defined(SNAPZEL_FUZZ_WMF)
  RenderSvg(WmfToSvg(data), "WMF");
#elif defined(SNAPZEL_FUZZ_EMF)
  RenderSvg(EmfToSvg(data), "EMF");
#endif
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  try {
    Decode({data, size});
  } catch (const snapzel::CodecError&) {
  }
  return 0;
}
