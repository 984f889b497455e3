#pragma once
// One entry to the codecs: encoding by format, writing a file whole or not at all, and
// decoding the raster formats by the format a file name selects.

#include <cstdint>
#include <span>
#include <string>

#include "core/ByteSink.h"
#include "imaging/Bitmap32.h"
#include "imaging/codecs/BmpCodec.h"
#include "imaging/codecs/ImageFormat.h"

namespace snapzel {

// Throws CodecError and what the sink throws.
void EncodeImage(const Bitmap32& image, ImageFormat format, ByteSink& out, BmpDepth bmpDepth = BmpDepth::Rgb24);

// Encodes into a temporary file beside `path` and renames it into place; on any failure no
// file is left behind and an existing file is unchanged. Throws FileWriteError, CodecError.
void WriteImageFile(const std::string& path, const Bitmap32& image, ImageFormat format,
                    BmpDepth bmpDepth = BmpDepth::Rgb24);

// What CheckImageSignature needs from the start of a file.
inline constexpr size_t kImageSignatureBytes = 64;
// No file larger than this holds an image within the pixel limit (2^28 pixels of 8 bytes, as
// 16-bit RGBA stored without compression, and room for headers and metadata).
inline constexpr uint64_t kMaxImageFileBytes = (uint64_t{1} << 31) + (uint64_t{64} << 20);

// Throws the decoder's CodecError ("The file is not a PNG image.") when the first bytes of a
// file are not the signature of `format`, so a file is refused before it is read whole.
void CheckImageSignature(std::span<const uint8_t> head, ReadableFormat format);

// BMP, JPEG, GIF, PNG and ICO. Metafiles need the SVG renderer of the user interface and
// throw here. Throws CodecError.
Bitmap32 DecodeImage(std::span<const uint8_t> file, ReadableFormat format);

}  // namespace snapzel
