#include "imaging/codecs/PngCodec.h"

#include <png.h>
#include <zlib.h>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "imaging/ParallelFor.h"
#include "imaging/Transparency.h"
#include "imaging/codecs/CodecError.h"
#include "imaging/codecs/ImageLimits.h"

namespace snapzel {
namespace {

// ---- writing --------------------------------------------------------------------------------

constexpr int kPngFilterSub = 1;
constexpr size_t kWindow = 32768;
// Below this much filtered data another band costs more than it saves.
constexpr size_t kMinBandBytes = size_t{512} << 10;
// Bands per thread: screenshots compress unevenly (a photo beside flat panels), so threads
// take bands from a queue until none are left.
constexpr int kBandsPerThread = 4;
// Rows are filtered into a scratch area of about this size before each deflate call.
constexpr size_t kChunkBytes = size_t{128} << 10;

struct FreeDeleter {
  void operator()(void* p) const { std::free(p); }
};

struct RowFormat {
  int width = 0;
  int channels = 3;  // 3 RGB, 4 RGBA
  size_t Bytes() const { return size_t(width) * size_t(channels) + 1; }
};

// One row as stored in the stream: the filter byte, then each byte minus the byte of the same
// channel one pixel to the left.
void FilterRowSub(const Pixel* src, const RowFormat& f, uint8_t* out, uint8_t* scratch) {
  const int w = f.width;
  if (f.channels == 3) {
    for (int x = 0; x < w; ++x) {
      Pixel p = src[x];
      scratch[3 * x] = PixelRed(p);
      scratch[3 * x + 1] = PixelGreen(p);
      scratch[3 * x + 2] = PixelBlue(p);
    }
  } else {
    for (int x = 0; x < w; ++x) {
      Pixel p = src[x];
      scratch[4 * x] = PixelRed(p);
      scratch[4 * x + 1] = PixelGreen(p);
      scratch[4 * x + 2] = PixelBlue(p);
      scratch[4 * x + 3] = PixelAlpha(p);
    }
  }
  const size_t n = size_t(w) * size_t(f.channels);
  const size_t c = size_t(f.channels);
  out[0] = kPngFilterSub;
  uint8_t* o = out + 1;
  for (size_t i = 0; i < c && i < n; ++i) o[i] = scratch[i];
  for (size_t i = c; i < n; ++i) o[i] = static_cast<uint8_t>(scratch[i] - scratch[i - c]);
}

struct Band {
  int firstRow = 0, endRow = 0;
  bool last = false;
  std::unique_ptr<uint8_t, FreeDeleter> out;
  size_t outSize = 0;
  uLong adler = 1;
  size_t rawBytes = 0;
  std::exception_ptr error;
};

class DeflateStream {
 public:
  DeflateStream() {
    if (deflateInit2(&z_, kPngCompressionLevel, Z_DEFLATED, -15, 8, Z_FILTERED) != Z_OK) throw std::bad_alloc();
  }
  ~DeflateStream() { deflateEnd(&z_); }
  DeflateStream(const DeflateStream&) = delete;
  DeflateStream& operator=(const DeflateStream&) = delete;
  z_stream* get() { return &z_; }

 private:
  z_stream z_{};
};

void CompressBand(const Bitmap32& image, const RowFormat& f, Band& band) {
  const size_t rowBytes = f.Bytes();
  const size_t rowsPerChunk = std::max<size_t>(1, kChunkBytes / rowBytes);
  std::vector<uint8_t> scratch(rowBytes);
  std::vector<uint8_t> chunk(rowsPerChunk * rowBytes);

  DeflateStream stream;
  z_stream* z = stream.get();

  // Prime the window with the data just before the band, as one stream would have it.
  if (band.firstRow > 0) {
    const int primeRows = static_cast<int>(std::min<size_t>((kWindow + rowBytes - 1) / rowBytes, size_t(band.firstRow)));
    std::vector<uint8_t> dict(size_t(primeRows) * rowBytes);
    for (int i = 0; i < primeRows; ++i)
      FilterRowSub(image.row(band.firstRow - primeRows + i), f, dict.data() + size_t(i) * rowBytes, scratch.data());
    size_t take = std::min(dict.size(), kWindow);
    deflateSetDictionary(z, dict.data() + dict.size() - take, static_cast<uInt>(take));
  }

  band.rawBytes = size_t(band.endRow - band.firstRow) * rowBytes;
  const size_t capacity = deflateBound(z, static_cast<uLong>(band.rawBytes)) + 1024;
  band.out.reset(static_cast<uint8_t*>(std::malloc(capacity)));
  if (!band.out) throw std::bad_alloc();

  z->next_out = band.out.get();
  z->avail_out = static_cast<uInt>(std::min<size_t>(capacity, 0x7FFFFFFF));
  uLong adler = adler32(0, nullptr, 0);
  for (int y = band.firstRow; y < band.endRow;) {
    int rows = static_cast<int>(std::min<size_t>(rowsPerChunk, size_t(band.endRow - y)));
    for (int i = 0; i < rows; ++i) FilterRowSub(image.row(y + i), f, chunk.data() + size_t(i) * rowBytes, scratch.data());
    const size_t n = size_t(rows) * rowBytes;
    adler = adler32(adler, chunk.data(), static_cast<uInt>(n));
    y += rows;
    z->next_in = chunk.data();
    z->avail_in = static_cast<uInt>(n);
    const int flush = y < band.endRow ? Z_NO_FLUSH : (band.last ? Z_FINISH : Z_SYNC_FLUSH);
    int rc = deflate(z, flush);
    if (rc == Z_STREAM_ERROR || z->avail_in != 0 || (flush == Z_FINISH && rc != Z_STREAM_END))
      throw CodecError("The PNG image could not be compressed.");
  }
  band.adler = adler;
  band.outSize = size_t(z->next_out - band.out.get());
}

// Gathers bytes into IDAT chunks of at most kPngMaxIdatBytes.
class IdatWriter {
 public:
  explicit IdatWriter(ByteSink& out) : out_(out) {}
  void Add(const uint8_t* p, size_t n) {
    while (n) {
      size_t take = std::min(n, kPngMaxIdatBytes - used_);
      std::memcpy(buf_.data() + used_, p, take);
      used_ += take;
      p += take;
      n -= take;
      if (used_ == kPngMaxIdatBytes) Emit();
    }
  }
  void Finish() {
    if (used_) Emit();
  }

 private:
  void Emit();
  ByteSink& out_;
  std::array<uint8_t, kPngMaxIdatBytes> buf_;
  size_t used_ = 0;
};

void PutBE32(uint8_t* p, uint32_t v) {
  p[0] = static_cast<uint8_t>(v >> 24);
  p[1] = static_cast<uint8_t>(v >> 16);
  p[2] = static_cast<uint8_t>(v >> 8);
  p[3] = static_cast<uint8_t>(v);
}

void WriteChunk(ByteSink& out, const char type[4], const uint8_t* data, size_t size) {
  uint8_t head[8];
  PutBE32(head, static_cast<uint32_t>(size));
  std::memcpy(head + 4, type, 4);
  uLong crc = crc32(0, head + 4, 4);
  if (size) crc = crc32(crc, data, static_cast<uInt>(size));
  uint8_t tail[4];
  PutBE32(tail, static_cast<uint32_t>(crc));
  out.Write(head, 8);
  if (size) out.Write(data, size);
  out.Write(tail, 4);
}

void IdatWriter::Emit() {
  WriteChunk(out_, "IDAT", buf_.data(), used_);
  used_ = 0;
}

int ThreadCount(int threads) {
  if (threads <= 0) threads = static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
  return std::min(threads, 16);
}

int BandCount(int threads, size_t totalBytes, int rows) {
  if (threads == 1) return 1;
  size_t bySize = std::max<size_t>(1, totalBytes / kMinBandBytes);
  return static_cast<int>(std::min<size_t>({size_t(threads) * kBandsPerThread, bySize, size_t(rows)}));
}

}  // namespace

void EncodePng(const Bitmap32& image, ByteSink& out, int threads) {
  if (image.empty()) throw CodecError("There is no image to save.");
  RowFormat f{image.width(), HasTransparency(image) ? 4 : 3};
  const int h = image.height();
  const int threadCount = ThreadCount(threads);
  const int count = BandCount(threadCount, f.Bytes() * size_t(h), h);

  std::vector<Band> bands(static_cast<size_t>(count));
  for (int b = 0; b < count; ++b) {
    bands[b].firstRow = static_cast<int>(int64_t(h) * b / count);
    bands[b].endRow = static_cast<int>(int64_t(h) * (b + 1) / count);
    bands[b].last = b == count - 1;
  }
  ParallelFor(bands.size(), std::min(threadCount, count), [&](size_t b) {
    try {
      CompressBand(image, f, bands[b]);
    } catch (...) {
      bands[b].error = std::current_exception();
    }
  });
  for (const Band& band : bands)
    if (band.error) std::rethrow_exception(band.error);

  static constexpr uint8_t kSignature[8] = {0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A};
  out.Write(kSignature, sizeof kSignature);
  uint8_t ihdr[13];
  PutBE32(ihdr, static_cast<uint32_t>(image.width()));
  PutBE32(ihdr + 4, static_cast<uint32_t>(h));
  ihdr[8] = 8;                         // bits per channel
  ihdr[9] = f.channels == 4 ? 6 : 2;   // RGBA or RGB
  ihdr[10] = ihdr[11] = ihdr[12] = 0;  // deflate, adaptive filtering, not interlaced
  WriteChunk(out, "IHDR", ihdr, sizeof ihdr);

  auto idat = std::make_unique<IdatWriter>(out);
  // zlib header for a 32 KiB window at a level above 6 (FLEVEL 3).
  const uint8_t zlibHeader[2] = {0x78, 0xDA};
  idat->Add(zlibHeader, 2);
  uLong adler = adler32(0, nullptr, 0);
  for (const Band& band : bands) {
    idat->Add(band.out.get(), band.outSize);
    adler = adler32_combine(adler, band.adler, static_cast<z_off_t>(band.rawBytes));
  }
  uint8_t trailer[4];
  PutBE32(trailer, static_cast<uint32_t>(adler));
  idat->Add(trailer, 4);
  idat->Finish();
  WriteChunk(out, "IEND", nullptr, 0);
}

// ---- reading --------------------------------------------------------------------------------

namespace {

struct ReadContext {
  std::span<const uint8_t> data;
  size_t pos = 0;
  std::string error;
  Bitmap32 image;
  std::vector<png_bytep> rows;
};

void ReadBytes(png_structp png, png_bytep out, size_t n) {
  auto* ctx = static_cast<ReadContext*>(png_get_io_ptr(png));
  if (n > ctx->data.size() - ctx->pos) png_error(png, "the file ends too early");
  std::memcpy(out, ctx->data.data() + ctx->pos, n);
  ctx->pos += n;
}

void OnError(png_structp png, png_const_charp message) {
  auto* ctx = static_cast<ReadContext*>(png_get_error_ptr(png));
  ctx->error = message ? message : "unknown error";
  png_longjmp(png, 1);
}

void OnWarning(png_structp, png_const_charp) {}

// libpng reports errors by longjmp: only plain values live in this frame; everything with a
// destructor is in the caller's ReadContext.
bool ReadWithLibpng(ReadContext* ctx) {
  png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, ctx, OnError, OnWarning);
  if (!png) return false;
  png_infop info = png_create_info_struct(png);
  if (!info) {
    png_destroy_read_struct(&png, nullptr, nullptr);
    return false;
  }
  if (setjmp(png_jmpbuf(png))) {
    png_destroy_read_struct(&png, &info, nullptr);
    return false;
  }
  png_set_read_fn(png, ctx, ReadBytes);
  png_set_user_limits(png, kMaxImageSide, kMaxImageSide);
  png_set_chunk_cache_max(png, 256);
  png_set_chunk_malloc_max(png, 8u << 20);
  png_read_info(png, info);

  png_uint_32 width = png_get_image_width(png, info), height = png_get_image_height(png, info);
  if (uint64_t(width) * height > kMaxImagePixels) png_error(png, "too large");
  const int colorType = png_get_color_type(png, info);
  png_set_expand(png);
  png_set_scale_16(png);
  if (colorType == PNG_COLOR_TYPE_GRAY || colorType == PNG_COLOR_TYPE_GRAY_ALPHA) png_set_gray_to_rgb(png);
  png_set_bgr(png);
  png_set_filler(png, 0xFF, PNG_FILLER_AFTER);
  png_set_interlace_handling(png);
  png_read_update_info(png, info);
  if (png_get_rowbytes(png, info) != size_t(width) * 4) png_error(png, "unexpected row format");

  ctx->image = Bitmap32(static_cast<int>(width), static_cast<int>(height));
  ctx->rows.resize(height);
  for (png_uint_32 y = 0; y < height; ++y) ctx->rows[y] = reinterpret_cast<png_bytep>(ctx->image.row(static_cast<int>(y)));
  // The last IDAT's checksum is verified once the last row is in; what follows the image
  // data (IEND, trailing chunks) is not needed.
  png_read_image(png, ctx->rows.data());
  png_destroy_read_struct(&png, &info, nullptr);
  return true;
}

}  // namespace

Bitmap32 DecodePng(std::span<const uint8_t> file) {
  if (file.size() < 8 || png_sig_cmp(file.data(), 0, 8) != 0) throw CodecError("The file is not a PNG image.");
  ReadContext ctx;
  ctx.data = file;
  // The size check needs the header before libpng allocates anything for the rows.
  if (file.size() >= 24 && std::memcmp(file.data() + 12, "IHDR", 4) == 0)
    CheckImageSize("PNG", int64_t(file[16]) << 24 | file[17] << 16 | file[18] << 8 | file[19],
                   int64_t(file[20]) << 24 | file[21] << 16 | file[22] << 8 | file[23]);
  if (!ReadWithLibpng(&ctx)) throw CodecError("The PNG file is damaged: " + ctx.error + ".");
  return std::move(ctx.image);
}

}  // namespace snapzel
