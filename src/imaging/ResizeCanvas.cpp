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
  ResizeCanvasAt(bitmap, fill, newWidth, newHeight,
                 CanvasImageOffset(anchor, bitmap.width(), bitmap.height(), newWidth, newHeight));
}

void ResizeCanvasAt(Bitmap32& bitmap, Pixel fill, int newWidth, int newHeight, Point offset) {
  Bitmap32 canvas(std::max(newWidth, 1), std::max(newHeight, 1), fill);
  DrawBitmap(canvas, bitmap, offset, DrawMode::Opaque, 255);
  bitmap = std::move(canvas);
}

Point CanvasGridOffset(int place, int oldWidth, int oldHeight, int newWidth, int newHeight) {
  place = std::clamp(place, 0, 8);
  auto along = [](int step, int oldSize, int newSize) {
    const int room = newSize - oldSize;
    return step == 0 ? 0 : step == 1 ? (room >= 0 ? room / 2 : -((-room + 1) / 2)) : room;
  };
  return {along(place % 3, oldWidth, newWidth), along(place / 3, oldHeight, newHeight)};
}

}  // namespace snapzel
