#pragma once
// Tiling of the document windows.

#include <vector>

#include "core/Geometry.h"

namespace snapzel {

// The rectangle the documents are tiled in: from 0,0 to (client width - 4,
// client height - status bar height - ribbon height - 42), never negative.
Rect TileArea(int clientWidth, int clientHeight, int statusBarHeight, int ribbonHeight);

enum class TileDirection {
  Horizontal,  // windows one above the other, each as wide as the area
  Vertical     // windows side by side, each as high as the area
};

// Rectangles for `count` windows. Up to three windows share the area in one direction; more
// are laid out in columns (rows for Vertical) of nearly equal length, the longer ones last.
std::vector<Rect> TileRects(int count, const Rect& area, TileDirection direction);

}  // namespace snapzel
