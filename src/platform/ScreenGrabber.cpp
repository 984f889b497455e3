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

Bitmap32 ScreenGrabber::GrabArea(const Rect& area) {
  if (area.IsEmpty()) return {};
  const VirtualScreen screen = Screen();
  if (screen.empty()) return {};
  return GrabAreaOf(screen, area);
}

Bitmap32 ScreenGrabber::GrabScreen(bool primaryOnly, bool includeCursor) {
  const VirtualScreen screen = Screen();
  if (screen.empty()) return {};
  const Rect area = primaryOnly ? screen.Primary() : screen.desktop;
  Bitmap32 image = GrabAreaOf(screen, area);
  if (image.empty()) return image;
  State().lastCaptureRect = screen.desktop;
  if (includeCursor) DrawCursor(image, TakeCursorSnapshot(), {area.left, area.top});
  return image;
}

namespace {

Region MonitorUnion(const VirtualScreen& screen) { return Region::FromRects(screen.monitors); }

}  // namespace

Region ScreenGrabber::MonitorUnionRegion() { return MonitorUnion(Screen()); }

WindowShape ScreenGrabber::WindowShapeRegion(WindowId window) { return ShapeOnMonitors(Screen(), window); }

WindowShape ScreenGrabber::ShapeOnMonitors(const VirtualScreen& screen, WindowId window) {
  if (screen.empty()) return {};
  std::optional<WindowShape> shape = OwnShape(screen, window);
  if (!shape) return {};
  shape->region = Intersect(shape->region, MonitorUnion(screen));
  return *std::move(shape);
}

Region ScreenGrabber::OverlapRegion(WindowId outer, WindowId inner) {
  const VirtualScreen screen = Screen();
  if (screen.empty()) return {};
  std::optional<WindowShape> a = OwnShape(screen, outer);
  std::optional<WindowShape> b = OwnShape(screen, inner);
  if (!a || !b) return {};
  return Intersect(Intersect(a->region, b->region), MonitorUnion(screen));
}

Bitmap32 ScreenGrabber::GrabWindow(WindowId window, bool includeCursor) {
  // A grab that gives nothing leaves LastCaptureRect as it was, so the last real capture can
  // still be repeated.
  if (IsMinimized(window)) return {};
  const VirtualScreen screen = Screen();
  const WindowShape shape = ShapeOnMonitors(screen, window);
  const Rect box = shape.region.Bounds();
  if (box.IsEmpty()) return {};
  // Only the box is copied from the screen: the same pixels as cutting it out of a grab of
  // the whole desktop, at a fraction of the cost.
  Bitmap32 image = GrabAreaOf(screen, box);
  if (image.empty()) return image;
  if (includeCursor) DrawCursor(image, TakeCursorSnapshot(), {box.left, box.top});
  // Outside the shape but inside the box (curved corners, parts on no monitor) is white.
  FillRegion(image, Subtract(Region(box), shape.region).Translated(-box.left, -box.top), kOpaqueWhite);
  State().lastCaptureRect = box;
  return image;
}

Bitmap32 ScreenGrabber::GrabWindowDirect(WindowId window) {
  const VirtualScreen screen = Screen();
  if (screen.empty()) return {};
  Rect rect;
  Bitmap32 image = WindowPixels(screen, window, rect);
  if (!image.empty()) State().lastCaptureRect = rect;
  return image;
}

}  // namespace snapzel
