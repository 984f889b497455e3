#include "imaging/codecs/JpegCodec.h"

// clang-format off
#include <cstdio>
#include <jpeglib.h>
#include <jerror.h>
// clang-format on

#include <algorithm>
#include <csetjmp>
#include <exception>
#include <memory>
#include <string>
#include <vector>

#include "imaging/codecs/CodecError.h"
#include "imaging/codecs/ImageLimits.h"

namespace snapzel {
namespace {

// libjpeg reports errors by calling error_exit, which must not return: we jump back to the
// setjmp of the operation. Only plain values live in the frames between.
struct ErrorManager {
  jpeg_error_mgr pub;
  std::jmp_buf jump;
  char message[JMSG_LENGTH_MAX];
};

void OnErrorExit(j_common_ptr cinfo) {
  auto* err = reinterpret_cast<ErrorManager*>(cinfo->err);
  (*cinfo->err->format_message)(cinfo, err->message);
  std::longjmp(err->jump, 1);
}

// A file that ends early, or whose image data breaks off before a marker, is damaged: libjpeg
// would go on with made-up grey blocks, so that a few bytes could stand for a gigabyte-sized
// grey image (and every further scan of a progressive file run over it again). The other
// warnings ("extraneous bytes before marker") come from files every viewer shows.
void OnMessage(j_common_ptr cinfo, int level) {
  if (level != -1) return;
  const int code = cinfo->err->msg_code;
  if (code == JWRN_JPEG_EOF || code == JWRN_HIT_MARKER) {
    cinfo->err->msg_code = JERR_INPUT_EOF;
    (*cinfo->err->error_exit)(cinfo);
  }
}

ErrorManager* InitErrors(ErrorManager& err) {
  jpeg_std_error(&err.pub);
  err.pub.error_exit = OnErrorExit;
  err.pub.emit_message = OnMessage;
  err.message[0] = '\0';
  return &err;
}

// ---- writing --------------------------------------------------------------------------------

constexpr size_t kOutBuffer = size_t{64} << 10;

struct SinkDestination {
  jpeg_destination_mgr pub;
  ByteSink* sink;
  std::exception_ptr error;
  JOCTET buffer[kOutBuffer];
};

void InitDestination(j_compress_ptr cinfo) {
  auto* d = reinterpret_cast<SinkDestination*>(cinfo->dest);
  d->pub.next_output_byte = d->buffer;
  d->pub.free_in_buffer = kOutBuffer;
}

void Deliver(j_compress_ptr cinfo, size_t n) {
  auto* d = reinterpret_cast<SinkDestination*>(cinfo->dest);
  try {
    d->sink->Write(d->buffer, n);
  } catch (...) {
    d->error = std::current_exception();
    ERREXIT(cinfo, JERR_FILE_WRITE);
  }
}

boolean EmptyOutputBuffer(j_compress_ptr cinfo) {
  Deliver(cinfo, kOutBuffer);
  InitDestination(cinfo);
  return TRUE;
}

void TermDestination(j_compress_ptr cinfo) {
  auto* d = reinterpret_cast<SinkDestination*>(cinfo->dest);
  Deliver(cinfo, kOutBuffer - d->pub.free_in_buffer);
}

struct EncodeJob {
  const Bitmap32* image;
  SinkDestination dest;
  ErrorManager err;
};

bool CompressWithLibjpeg(EncodeJob* job) {
  jpeg_compress_struct cinfo;
  cinfo.err = &InitErrors(job->err)->pub;
  if (setjmp(job->err.jump)) {
    jpeg_destroy_compress(&cinfo);
    return false;
  }
  jpeg_create_compress(&cinfo);
  job->dest.pub.init_destination = InitDestination;
  job->dest.pub.empty_output_buffer = EmptyOutputBuffer;
  job->dest.pub.term_destination = TermDestination;
  cinfo.dest = &job->dest.pub;

  const Bitmap32& image = *job->image;
  cinfo.image_width = static_cast<JDIMENSION>(image.width());
  cinfo.image_height = static_cast<JDIMENSION>(image.height());
  cinfo.input_components = 4;
  cinfo.in_color_space = JCS_EXT_BGRX;  // 0xAARRGGBB in memory is B, G, R, A
  jpeg_set_defaults(&cinfo);
  jpeg_set_quality(&cinfo, kJpegQuality, TRUE);
  jpeg_start_compress(&cinfo, TRUE);
  while (cinfo.next_scanline < cinfo.image_height) {
    JSAMPROW row = reinterpret_cast<JSAMPROW>(const_cast<Pixel*>(image.row(static_cast<int>(cinfo.next_scanline))));
    jpeg_write_scanlines(&cinfo, &row, 1);
  }
  jpeg_finish_compress(&cinfo);
  jpeg_destroy_compress(&cinfo);
  return true;
}

// ---- reading --------------------------------------------------------------------------------

// Every scan of a progressive file runs over the whole image, and a few bytes can describe a
// scan. Real files have a dozen scans; the limit keeps scans x image blocks below 2^28 (at
// most 1000 scans, at least 16), so a hostile file cannot keep us busy for minutes.
constexpr int kMaxScans = 1000;
constexpr int kMinScans = 16;
constexpr uint64_t kScanBlockBudget = uint64_t{1} << 28;
constexpr long kMaxDecoderMemory = 1L << 30;

int ScanLimitFor(const jpeg_decompress_struct& cinfo) {
  const uint64_t blocks = (uint64_t(cinfo.image_width) + 7) / 8 * ((uint64_t(cinfo.image_height) + 7) / 8) *
                          uint64_t(std::max(1, cinfo.num_components));
  return static_cast<int>(std::clamp<uint64_t>(kScanBlockBudget / std::max<uint64_t>(blocks, 1), kMinScans, kMaxScans));
}

struct ScanLimit {
  jpeg_progress_mgr pub;
  int maxScans = kMaxScans;
  bool exceeded = false;
};

void LimitScans(j_common_ptr cinfo) {
  auto* d = reinterpret_cast<j_decompress_ptr>(cinfo);
  auto* limit = reinterpret_cast<ScanLimit*>(cinfo->progress);
  if (d->is_decompressor && d->input_scan_number > limit->maxScans) {
    limit->exceeded = true;
    ERREXIT(cinfo, JERR_BAD_PROGRESSION);
  }
}

struct DecodeJob {
  std::span<const uint8_t> data;
  ErrorManager err;
  ScanLimit progress;
  Bitmap32 image;
  std::vector<uint8_t> cmykRow;
  int64_t width = 0, height = 0;
  bool tooLarge = false;
};

void CmykRowToPixels(const uint8_t* s, Pixel* d, int width, bool inverted) {
  for (int x = 0; x < width; ++x) {
    unsigned c = s[4 * x], m = s[4 * x + 1], y = s[4 * x + 2], k = s[4 * x + 3];
    if (!inverted) {
      c = 255 - c;
      m = 255 - m;
      y = 255 - y;
      k = 255 - k;
    }
    // Adobe files store inverted CMYK: the values are already 255 - ink.
    d[x] = MakePixel(static_cast<uint8_t>(c * k / 255), static_cast<uint8_t>(m * k / 255),
                     static_cast<uint8_t>(y * k / 255));
  }
}

bool DecompressWithLibjpeg(DecodeJob* job) {
  jpeg_decompress_struct cinfo;
  cinfo.err = &InitErrors(job->err)->pub;
  if (setjmp(job->err.jump)) {
    jpeg_destroy_decompress(&cinfo);
    return false;
  }
  jpeg_create_decompress(&cinfo);
  cinfo.mem->max_memory_to_use = kMaxDecoderMemory;
  job->progress.pub.progress_monitor = LimitScans;
  cinfo.progress = &job->progress.pub;
  jpeg_mem_src(&cinfo, job->data.data(), static_cast<unsigned long>(job->data.size()));
  jpeg_read_header(&cinfo, TRUE);
  job->width = cinfo.image_width;
  job->height = cinfo.image_height;
  const int64_t pixels = job->width * job->height;
  if (cinfo.image_width == 0 || cinfo.image_height == 0 || cinfo.image_width > kMaxImageSide ||
      cinfo.image_height > kMaxImageSide || uint64_t(pixels) > kMaxImagePixels) {
    job->tooLarge = true;
    jpeg_destroy_decompress(&cinfo);
    return false;
  }
  job->progress.maxScans = ScanLimitFor(cinfo);
  const bool cmyk = cinfo.jpeg_color_space == JCS_CMYK || cinfo.jpeg_color_space == JCS_YCCK;
  cinfo.out_color_space = cmyk ? JCS_CMYK : JCS_EXT_BGRA;
  jpeg_start_decompress(&cinfo);
  const int width = static_cast<int>(cinfo.output_width);
  job->image = Bitmap32(width, static_cast<int>(cinfo.output_height));
  if (cmyk) job->cmykRow.resize(size_t(width) * 4);
  while (cinfo.output_scanline < cinfo.output_height) {
    Pixel* dest = job->image.row(static_cast<int>(cinfo.output_scanline));
    JSAMPROW row = cmyk ? job->cmykRow.data() : reinterpret_cast<JSAMPROW>(dest);
    if (jpeg_read_scanlines(&cinfo, &row, 1) != 1) ERREXIT(&cinfo, JERR_INPUT_EOF);
    if (cmyk) CmykRowToPixels(job->cmykRow.data(), dest, width, cinfo.saw_Adobe_marker);
  }
  jpeg_finish_decompress(&cinfo);
  jpeg_destroy_decompress(&cinfo);
  return true;
}

}  // namespace

void EncodeJpeg(const Bitmap32& image, ByteSink& out) {
  if (image.empty()) throw CodecError("There is no image to save.");
  if (image.width() > JPEG_MAX_DIMENSION || image.height() > JPEG_MAX_DIMENSION)
    throw CodecError("The image is too large for a JPEG file (at most 65500 pixels per side).");
  auto job = std::make_unique<EncodeJob>();
  job->image = &image;
  job->dest.sink = &out;
  if (!CompressWithLibjpeg(job.get())) {
    if (job->dest.error) std::rethrow_exception(job->dest.error);
    throw CodecError(std::string("The JPEG image could not be written: ") + job->err.message);
  }
}

Bitmap32 DecodeJpeg(std::span<const uint8_t> file) {
  if (file.size() < 3 || file[0] != 0xFF || file[1] != 0xD8) throw CodecError("The file is not a JPEG image.");
  auto job = std::make_unique<DecodeJob>();
  job->data = file;
  if (!DecompressWithLibjpeg(job.get())) {
    if (job->tooLarge) CheckImageSize("JPEG", job->width, job->height);
    if (job->progress.exceeded) throw CodecError("The JPEG file is damaged: it has too many scans.");
    throw CodecError(std::string("The JPEG file is damaged: ") + job->err.message);
  }
  return std::move(job->image);
}

}  // namespace snapzel
