#include "imaging/ResizeCanvas.h"

#include <algorithm>

#include "imaging/LayerDraw.h"

namespace snapzel {

Point CanvasImageOffset(CanvasAnchor anchor, int oldWidth, int oldHeight, int newWidth, int newHeight) {
  const int right = newWidth - oldWidth;
  const int bottom = newHeight - oldHeight;
  switch (anchor) {
    case CanvasAnchor::Left:
    case CanvasAnchor::BottomLeft: return {right, 0};
    case CanvasAnchor::Top:
    case CanvasAnchor::TopRight: return {0, bottom};
    case CanvasAnchor::TopLeft: return {right, bottom};
    case CanvasAnchor::Right:
    case CanvasAnchor::Bottom:
    case CanvasAnchor::BottomRight: break;
  }
  return {0, 0};
}

void ResizeCanvas(Bitmap32& bitmap, Pixel fill, int newWidth, CanvasAnchor anchor, int newHeight) {
  newWidth = std::max(newWidth, 1);
  newHeight = std::max(newHeight, 1);
  Bitmap32 canvas(newWidth, newHeight, fill);
  DrawBitmap(canvas, bitmap, CanvasImageOffset(anchor, bitmap.width(), bitmap.height(), newWidth, newHeight),
             DrawMode::Opaque, 255);
  bitmap = std::move(canvas);
}

}  // namespace snapzel
