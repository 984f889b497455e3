#pragma once
// The single-threaded reference for our PNG writer: libpng itself with the same settings (RGB,
// zlib level 7, Sub filter on every row, not interlaced, IDAT chunks of 65535 bytes).

#include <png.h>

#include <vector>

#include "core/ByteSink.h"
#include "imaging/Bitmap32.h"

namespace snapzel::bench {

inline void EncodePngWithLibpng(const Bitmap32& image, MemorySink& out) {
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png_create_info_struct(png);
  png_set_write_fn(
      png, &out, [](png_structp p, png_bytep data, size_t n) { static_cast<MemorySink*>(png_get_io_ptr(p))->Write(data, n); },
      [](png_structp) {});
  png_set_IHDR(png, info, png_uint_32(image.width()), png_uint_32(image.height()), 8, PNG_COLOR_TYPE_RGB,
               PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  png_set_compression_level(png, 7);
  png_set_filter(png, PNG_FILTER_TYPE_BASE, PNG_FILTER_SUB);
  png_set_compression_buffer_size(png, 65535);
  png_write_info(png, info);
  png_set_bgr(png);
  png_set_filler(png, 0, PNG_FILLER_AFTER);
  for (int y = 0; y < image.height(); ++y)
    png_write_row(png, reinterpret_cast<png_const_bytep>(image.row(y)));
  png_write_end(png, nullptr);
  png_destroy_write_struct(&png, &info);
}

}  // namespace snapzel::bench
