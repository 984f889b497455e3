#include "editor/model/StatusText.h"

#include "editor/model/ZoomScale.h"

namespace snapzel {

std::string ImageStatusText(int width, int height, double scale) {
  return DragSizeText(width, height) + "  (" + std::to_string(ScalePercent(scale)) + "%)";
}

std::string PointerText(int x, int y) { return std::to_string(x) + ", " + std::to_string(y); }

std::string DragSizeText(int width, int height) { return std::to_string(width) + " x " + std::to_string(height); }

}  // namespace snapzel
