#include "imaging/codecs/ImageFormat.h"

#include <string>

#include "core/AsciiCase.h"

namespace snapzel {

std::optional<ImageFormat> ImageFormatFromSetting(int saveFormat) {
  if (saveFormat < 1 || saveFormat > 4) return std::nullopt;
  return static_cast<ImageFormat>(saveFormat);
}

std::string_view ExtensionOf(ImageFormat format) {
  switch (format) {
    case ImageFormat::Bmp: return ".bmp";
    case ImageFormat::Jpeg: return ".jpg";
    case ImageFormat::Png: return ".png";
    case ImageFormat::Gif: return ".gif";
  }
  return "";
}

std::string LowerExtension(std::string_view path) {
  size_t slash = path.rfind('/');
  size_t dot = path.rfind('.');
  if (dot == std::string_view::npos || (slash != std::string_view::npos && dot < slash)) return "";
  return ToLowerAscii(path.substr(dot));
}

std::optional<ImageFormat> WritableFormatOfPath(std::string_view path) {
  std::string ext = LowerExtension(path);
  if (ext == ".bmp") return ImageFormat::Bmp;
  if (ext == ".jpg" || ext == ".jpeg") return ImageFormat::Jpeg;
  if (ext == ".png") return ImageFormat::Png;
  if (ext == ".gif") return ImageFormat::Gif;
  return std::nullopt;
}

std::optional<ReadableFormat> ReadableFormatOfPath(std::string_view path) {
  std::string ext = LowerExtension(path);
  if (ext == ".bmp") return ReadableFormat::Bmp;
  if (ext == ".jpg" || ext == ".jpeg") return ReadableFormat::Jpeg;
  if (ext == ".gif") return ReadableFormat::Gif;
  if (ext == ".png") return ReadableFormat::Png;
  if (ext == ".ico") return ReadableFormat::Ico;
  if (ext == ".emf") return ReadableFormat::Emf;
  if (ext == ".wmf") return ReadableFormat::Wmf;
  return std::nullopt;
}

}  // namespace snapzel
