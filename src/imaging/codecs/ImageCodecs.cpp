#include "imaging/codecs/ImageCodecs.h"

#include "core/AtomicFile.h"
#include "imaging/codecs/CodecError.h"
#include "imaging/codecs/GifCodec.h"
#include "imaging/codecs/IcoReader.h"
#include "imaging/codecs/JpegCodec.h"
#include "imaging/codecs/PngCodec.h"

namespace snapzel {

void EncodeImage(const Bitmap32& image, ImageFormat format, ByteSink& out, BmpDepth bmpDepth) {
  switch (format) {
    case ImageFormat::Bmp: return EncodeBmp(image, out, bmpDepth);
    case ImageFormat::Jpeg: return EncodeJpeg(image, out);
    case ImageFormat::Png: return EncodePng(image, out);
    case ImageFormat::Gif: return EncodeGif(image, out);
  }
}

void WriteImageFile(const std::string& path, const Bitmap32& image, ImageFormat format, BmpDepth bmpDepth) {
  AtomicFileWriter file(path);
  EncodeImage(image, format, file, bmpDepth);
  file.Commit();
}

Bitmap32 DecodeImage(std::span<const uint8_t> file, ReadableFormat format) {
  switch (format) {
    case ReadableFormat::Bmp: return DecodeBmp(file);
    case ReadableFormat::Jpeg: return DecodeJpeg(file);
    case ReadableFormat::Gif: return DecodeGif(file);
    case ReadableFormat::Png: return DecodePng(file);
    case ReadableFormat::Ico: return DecodeIco(file);
    case ReadableFormat::Emf:
    case ReadableFormat::Wmf: break;
  }
  throw CodecError("Metafiles are drawn by the user interface.");
}

}  // namespace snapzel
