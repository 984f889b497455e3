#pragma once
// The editor's colour grids: 20 basic cells in two rows (index runs down, then right) from one
// of two built-in sets, and 10 custom cells in one row, on a 21-pixel pitch.

#include <array>

#include "core/ColorValue.h"
#include "core/Geometry.h"

namespace snapzel {

inline constexpr int kBasicColorCells = 20;
using BasicColors = std::array<ColorValue, kBasicColorCells>;

const BasicColors& PastelColors();
const BasicColors& PrimaryColors();

// "EditorColorPaletteType": 1 pastel (the default), 2 primary.
inline constexpr int kPastelPaletteType = 1;
inline constexpr int kPrimaryPaletteType = 2;

// 19 x 19 cell rectangle of cell n (right and bottom exclusive).
Rect PaletteCellRect(int n, bool isCustom, bool singleRow);
// The first cell of `count` whose rectangle shrunk by 2 on every side holds p, or -1.
int PaletteCellAt(Point p, int count, bool isCustom, bool singleRow);

}  // namespace snapzel
