#pragma once
// A bitmap kept compressed: LZ4 in bands of rows, compressed and expanded on all cores.
// Screenshots shrink to a small fraction of their 4 bytes per pixel, so undo history can keep
// whole-image copies cheaply. Expanding gives back exactly the pixels that were stored.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "imaging/Bitmap32.h"

namespace snapzel {

class CompressedBitmap {
 public:
  CompressedBitmap() = default;
  CompressedBitmap(CompressedBitmap&&) noexcept = default;
  CompressedBitmap& operator=(CompressedBitmap&&) noexcept = default;

  // `threads` 0 = one per core.
  static CompressedBitmap Compress(const Bitmap32& image, int threads = 0);
  // The stored pixels; throws std::runtime_error when the data is damaged (never for data made
  // by Compress).
  Bitmap32 Decompress(int threads = 0) const;

  int width() const { return width_; }
  int height() const { return height_; }
  bool empty() const { return width_ <= 0 || height_ <= 0; }
  // Bytes held for the pixels / bytes the pixels take expanded.
  size_t storedBytes() const { return storedBytes_; }
  size_t rawBytes() const { return static_cast<size_t>(width_) * static_cast<size_t>(height_) * sizeof(Pixel); }

 private:
  struct Band {
    int top = 0;
    int rows = 0;
    size_t offset = 0;  // into data_
    size_t size = 0;
  };
  int width_ = 0;
  int height_ = 0;
  std::vector<Band> bands_;
  std::unique_ptr<char[]> data_;
  size_t storedBytes_ = 0;
};

}  // namespace snapzel
