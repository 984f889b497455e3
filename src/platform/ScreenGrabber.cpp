#include "platform/ScreenGrabber.h"

#include "core/ProgramState.h"
#include "imaging/Paint.h"

namespace snapzel {

void DrawCursor(Bitmap32& image, const CursorSnapshot& cursor, Point imageOrigin) {
  if (!cursor.hasPosition || !cursor.HasCursor()) return;
  BlendPremultipliedOver(image, cursor.image,
                         {cursor.position.x - cursor.hotSpot.x - imageOrigin.x,
                          cursor.position.y - cursor.hotSpot.y - imageOrigin.y});
}

Bitmap32 ScreenGrabber::GrabScreen(bool primaryOnly, bool includeCursor) {
  const VirtualScreen screen = Screen();
  if (screen.empty()) return {};
  const Rect area = primaryOnly ? screen.Primary() : screen.desktop;
  Bitmap32 image = GrabArea(area);
  if (image.empty()) return image;
  State().lastCaptureRect = screen.desktop;
  if (includeCursor) DrawCursor(image, TakeCursorSnapshot(), {area.left, area.top});
  return image;
}

Region ScreenGrabber::MonitorUnionRegion() { return Region::FromRects(Screen().monitors); }

WindowShape ScreenGrabber::WindowShapeRegion(WindowId window) {
  std::optional<WindowShape> shape = OwnShape(window);
  if (!shape) return {};
  shape->region = Intersect(shape->region, MonitorUnionRegion());
  return *std::move(shape);
}

Region ScreenGrabber::OverlapRegion(WindowId outer, WindowId inner) {
  std::optional<WindowShape> a = OwnShape(outer);
  std::optional<WindowShape> b = OwnShape(inner);
  if (!a || !b) return {};
  return Intersect(Intersect(a->region, b->region), MonitorUnionRegion());
}

Bitmap32 ScreenGrabber::GrabWindow(WindowId window, bool includeCursor) {
  // A grab that gives nothing leaves LastCaptureRect as it was, so the last real capture can
  // still be repeated.
  if (IsMinimized(window)) return {};
  const WindowShape shape = WindowShapeRegion(window);
  const Rect box = shape.region.Bounds();
  if (box.IsEmpty()) return {};
  // Only the box is copied from the screen: the same pixels as cutting it out of a grab of
  // the whole desktop, at a fraction of the cost.
  Bitmap32 image = GrabArea(box);
  if (image.empty()) return image;
  if (includeCursor) DrawCursor(image, TakeCursorSnapshot(), {box.left, box.top});
  // Outside the shape but inside the box (curved corners, parts on no monitor) is white.
  FillRegion(image, Subtract(Region(box), shape.region).Translated(-box.left, -box.top), kOpaqueWhite);
  State().lastCaptureRect = box;
  return image;
}

Bitmap32 ScreenGrabber::GrabWindowDirect(WindowId window) {
  Rect rect;
  Bitmap32 image = WindowPixels(window, rect);
  if (!image.empty()) State().lastCaptureRect = rect;
  return image;
}

}  // namespace snapzel
