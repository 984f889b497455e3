#include "imaging/PaletteMapper.h"

#include <algorithm>
#include <limits>

namespace snapzel {
namespace {

int Distance2(const std::array<int, 3>& a, int r, int g, int b) {
  int dr = a[0] - r, dg = a[1] - g, db = a[2] - b;
  return dr * dr + dg * dg + db * db;
}

// Nearest and farthest squared distance from `v` to the range [lo, hi] on one axis.
void AxisRange(int v, int lo, int hi, int& nearest, int& farthest) {
  int dn = v < lo ? lo - v : (v > hi ? v - hi : 0);
  int df = std::max(std::abs(v - lo), std::abs(v - hi));
  nearest = dn * dn;
  farthest = df * df;
}

}  // namespace

PaletteMapper::PaletteMapper(std::span<const Pixel> palette)
    : cells_(size_t{1} << (3 * kCellBits)),
      cellReady_(size_t{1} << (3 * kCellBits), false),
      cache_(std::make_unique<CacheEntry[]>(kCacheSize)) {
  for (Pixel p : palette.first(std::min<size_t>(palette.size(), 256)))
    palette_.push_back({PixelRed(p), PixelGreen(p), PixelBlue(p)});
}

PaletteMapper::~PaletteMapper() = default;

// Only entries whose nearest possible distance to the cell does not exceed the smallest
// farthest distance of any entry can be the nearest for a colour in the cell.
const std::vector<uint8_t>& PaletteMapper::Candidates(unsigned cell) {
  if (cellReady_[cell]) return cells_[cell];
  constexpr int kSpan = 256 >> kCellBits;
  const int lo[3] = {int(cell >> (2 * kCellBits)) * kSpan, int((cell >> kCellBits) & ((1 << kCellBits) - 1)) * kSpan,
                     int(cell & ((1 << kCellBits) - 1)) * kSpan};
  std::vector<int> nearest(palette_.size());
  int bound = std::numeric_limits<int>::max();
  for (size_t i = 0; i < palette_.size(); ++i) {
    int n = 0, f = 0;
    for (int axis = 0; axis < 3; ++axis) {
      int an, af;
      AxisRange(palette_[i][size_t(axis)], lo[axis], lo[axis] + kSpan - 1, an, af);
      n += an;
      f += af;
    }
    nearest[i] = n;
    bound = std::min(bound, f);
  }
  std::vector<uint8_t>& list = cells_[cell];
  for (size_t i = 0; i < palette_.size(); ++i)
    if (nearest[i] <= bound) list.push_back(static_cast<uint8_t>(i));
  cellReady_[cell] = true;
  return list;
}

uint8_t PaletteMapper::Search(Pixel color) {
  const int r = PixelRed(color), g = PixelGreen(color), b = PixelBlue(color);
  const unsigned cell = (unsigned(r >> (8 - kCellBits)) << (2 * kCellBits)) |
                        (unsigned(g >> (8 - kCellBits)) << kCellBits) | unsigned(b >> (8 - kCellBits));
  int best = std::numeric_limits<int>::max();
  uint8_t bestIndex = 0;
  for (uint8_t i : Candidates(cell)) {
    int d = Distance2(palette_[i], r, g, b);
    if (d < best) {
      best = d;
      bestIndex = i;
    }
  }
  return bestIndex;
}

uint8_t PaletteMapper::Nearest(Pixel color) {
  const uint32_t key = color & 0x00FFFFFFu;
  CacheEntry& e = cache_[(key * 2654435761u) >> (32 - 14)];
  if (e.color != key) {
    e.color = key;
    e.index = Search(key);
  }
  return e.index;
}

void PaletteMapper::MapRow(const Pixel* row, int width, uint8_t* out) {
  uint32_t last = 0xFFFFFFFFu;
  uint8_t lastIndex = 0;
  for (int x = 0; x < width; ++x) {
    const uint32_t key = row[x] & 0x00FFFFFFu;
    if (key != last) {
      last = key;
      lastIndex = Nearest(key);
    }
    out[x] = lastIndex;
  }
}

}  // namespace snapzel
