#include "imaging/codecs/ImageCodecs.h"

#include <algorithm>
#include <initializer_list>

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

void CheckImageSignature(std::span<const uint8_t> head, ReadableFormat format) {
  auto starts = [&](std::initializer_list<uint8_t> bytes, size_t at = 0) {
    return head.size() >= at + bytes.size() && std::equal(bytes.begin(), bytes.end(), head.begin() + at);
  };
  auto u16 = [&](size_t at) { return head.size() >= at + 2 ? unsigned(head[at] | head[at + 1] << 8) : 0xFFFFFu; };
  switch (format) {
    case ReadableFormat::Bmp:
      if (!starts({'B', 'M'})) throw CodecError("The file is not a BMP image.");
      return;
    case ReadableFormat::Jpeg:
      if (!starts({0xFF, 0xD8})) throw CodecError("The file is not a JPEG image.");
      return;
    case ReadableFormat::Gif:
      if (!starts({'G', 'I', 'F', '8', '7', 'a'}) && !starts({'G', 'I', 'F', '8', '9', 'a'}))
        throw CodecError("The file is not a GIF image.");
      return;
    case ReadableFormat::Png:
      if (!starts({0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'})) throw CodecError("The file is not a PNG image.");
      return;
    case ReadableFormat::Ico:
      if (u16(0) != 0 || (u16(2) != 1 && u16(2) != 2)) throw CodecError("The file is not an icon.");
      return;
    case ReadableFormat::Wmf: {
      const size_t at = starts({0xD7, 0xCD, 0xC6, 0x9A}) ? 22 : 0;  // placeable header first
      if ((u16(at) != 1 && u16(at) != 2) || u16(at + 2) != 9) throw CodecError("The file is not a WMF image.");
      return;
    }
    case ReadableFormat::Emf:
      if (!starts({1, 0, 0, 0}) || !starts({' ', 'E', 'M', 'F'}, 40)) throw CodecError("The file is not an EMF image.");
      return;
  }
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
