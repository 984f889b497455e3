#include "imaging/CompressedBitmap.h"

#include <lz4.h>

#include <algorithm>
#include <atomic>
#include <cstring>
#include <stdexcept>

#include "imaging/ParallelFor.h"

namespace snapzel {
namespace {

// About 1 MiB of pixels per band: large enough for LZ4's 64 KiB window to find the repeats of
// a screenshot, small enough to spread over the cores.
constexpr size_t kBandBytes = size_t{1} << 20;

int RowsPerBand(int width) {
  const size_t rowBytes = static_cast<size_t>(width) * sizeof(Pixel);
  return static_cast<int>(std::max<size_t>(1, kBandBytes / rowBytes));
}

}  // namespace

CompressedBitmap CompressedBitmap::Compress(const Bitmap32& image, int threads) {
  CompressedBitmap result;
  result.width_ = image.width();
  result.height_ = image.height();
  if (image.empty()) return result;

  const int rowsPerBand = RowsPerBand(image.width());
  for (int top = 0; top < image.height(); top += rowsPerBand)
    result.bands_.push_back({top, std::min(rowsPerBand, image.height() - top), 0, 0});

  // Each band compresses into its own slot of a scratch area sized for the worst case; only the
  // pages written are ever touched. The results are then packed into one exact allocation.
  const size_t bandBytes = static_cast<size_t>(rowsPerBand) * static_cast<size_t>(image.width()) * sizeof(Pixel);
  const int bound = LZ4_compressBound(static_cast<int>(bandBytes));
  std::unique_ptr<char[]> scratch(new char[static_cast<size_t>(bound) * result.bands_.size()]);
  const int threadCount = WorkerCount(threads, result.bands_.size());
  std::atomic<bool> failed{false};
  ParallelFor(result.bands_.size(), threadCount, [&](size_t i) {
    Band& band = result.bands_[i];
    const char* source = reinterpret_cast<const char*>(image.row(band.top));
    const int bytes = band.rows * image.width() * static_cast<int>(sizeof(Pixel));
    const int size = LZ4_compress_default(source, scratch.get() + static_cast<size_t>(bound) * i, bytes, bound);
    if (size <= 0) failed = true;
    band.size = static_cast<size_t>(std::max(size, 0));
  });
  // Cannot happen with a buffer of LZ4's bound; checked outside the threads all the same.
  if (failed) throw std::runtime_error("LZ4 compression failed");

  size_t total = 0;
  for (Band& band : result.bands_) {
    band.offset = total;
    total += band.size;
  }
  result.data_.reset(new char[total]);
  for (size_t i = 0; i < result.bands_.size(); ++i)
    std::memcpy(result.data_.get() + result.bands_[i].offset, scratch.get() + static_cast<size_t>(bound) * i,
                result.bands_[i].size);
  result.storedBytes_ = total;
  return result;
}

Bitmap32 CompressedBitmap::Decompress(int threads) const {
  Bitmap32 image(width_, height_);
  if (image.empty()) return image;
  std::atomic<bool> damaged{false};
  ParallelFor(bands_.size(), WorkerCount(threads, bands_.size()), [&](size_t i) {
    const Band& band = bands_[i];
    const int bytes = band.rows * width_ * static_cast<int>(sizeof(Pixel));
    const int got = LZ4_decompress_safe(data_.get() + band.offset, reinterpret_cast<char*>(image.row(band.top)),
                                        static_cast<int>(band.size), bytes);
    if (got != bytes) damaged = true;
  });
  if (damaged) throw std::runtime_error("damaged compressed bitmap");
  return image;
}

}  // namespace snapzel
