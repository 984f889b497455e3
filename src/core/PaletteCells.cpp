#include "core/PaletteCells.h"

namespace snapzel {
namespace {

constexpr ColorValue Hex(uint32_t rgb) { return MakeColorValue(int(rgb >> 16), int(rgb >> 8), int(rgb)); }

}  // namespace

const BasicColors& PastelColors() {
  static constexpr BasicColors kColors{
      Hex(0x000000), Hex(0xFFFFFF), Hex(0x7F7F7F), Hex(0xC3C3C3), Hex(0x880015), Hex(0xB97A57), Hex(0xED1C24),
      Hex(0xFFAEC9), Hex(0xFF7F27), Hex(0xFFC90E), Hex(0xFFF200), Hex(0xEFE4B0), Hex(0x22B14C), Hex(0xB5E61D),
      Hex(0x00A2E8), Hex(0x99D9EA), Hex(0x3F48CC), Hex(0x7092BE), Hex(0xA349A4), Hex(0xC8BFE7)};
  return kColors;
}

const BasicColors& PrimaryColors() {
  static constexpr BasicColors kColors{
      Hex(0x000000), Hex(0xFFFFFF), Hex(0x808080), Hex(0xC0C0C0), Hex(0x800000), Hex(0x804000), Hex(0xFF0000),
      Hex(0xFF0080), Hex(0xFF8040), Hex(0xFFC90E), Hex(0xFFFF00), Hex(0xFFFF80), Hex(0x00FF00), Hex(0x008000),
      Hex(0x00FFFF), Hex(0x99D9EA), Hex(0x0000FF), Hex(0x000080), Hex(0xFF00FF), Hex(0x8080FF)};
  return kColors;
}

Rect PaletteCellRect(int n, bool isCustom, bool singleRow) {
  const bool oneRow = isCustom && singleRow;
  const int col = oneRow ? n % 10 : n / 2;
  const int row = oneRow ? n / 10 : n % 2;
  const int left = col * 21 + 2, top = row * 21 + 2;
  return {left, top, left + 19, top + 19};
}

int PaletteCellAt(Point p, int count, bool isCustom, bool singleRow) {
  for (int n = 0; n < count; ++n) {
    const Rect r = PaletteCellRect(n, isCustom, singleRow);
    if (Rect{r.left + 2, r.top + 2, r.right - 2, r.bottom - 2}.Contains(p)) return n;
  }
  return -1;
}

}  // namespace snapzel
