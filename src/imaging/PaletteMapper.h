#pragma once
// Maps colours to the nearest entry of a palette (squared distance in RGB, the lowest index
// among equals), without dithering. Candidates are narrowed per cell of colour space and
// recent answers are cached, so images with few colours (screenshots) map at memory speed.

#include <array>
#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "imaging/Bitmap32.h"

namespace snapzel {

class PaletteMapper {
 public:
  // At most 256 entries; alpha is ignored.
  explicit PaletteMapper(std::span<const Pixel> palette);
  ~PaletteMapper();
  PaletteMapper(const PaletteMapper&) = delete;
  PaletteMapper& operator=(const PaletteMapper&) = delete;

  uint8_t Nearest(Pixel color);
  // One index per pixel of a row.
  void MapRow(const Pixel* row, int width, uint8_t* out);

 private:
  static constexpr int kCellBits = 4;  // 16 x 16 x 16 cells
  static constexpr size_t kCacheSize = size_t{1} << 14;

  uint8_t Search(Pixel color);
  const std::vector<uint8_t>& Candidates(unsigned cell);

  std::vector<std::array<int, 3>> palette_;
  std::vector<std::vector<uint8_t>> cells_;
  std::vector<bool> cellReady_;
  struct CacheEntry {
    uint32_t color = 0xFFFFFFFFu;  // never an RGB key
    uint8_t index = 0;
  };
  std::unique_ptr<CacheEntry[]> cache_;
};

}  // namespace snapzel
