#include "capture/ControlTool.h"

#include "capture/CaptureCommands.h"
#include "capture/CaptureOverlay.h"
#include "capture/MagnifierWindow.h"
#include "capture/OverlayPainting.h"
#include "core/CaptureGeometry.h"
#include "core/Settings.h"
#include "core/SettingsKeys.h"
#include "ui/UiText.h"

namespace snapzel {

void ControlTool::Setup(CaptureOverlay& overlay) {
  overlay_ = &overlay;
  ScreenGrabber& grabber = overlay.commands().grabber();
  // Built once, before the overlay and the magnifier show, so neither is in it.
  for (WindowId w : grabber.TopLevelWindows())
    if (!grabber.IsMinimized(w) && grabber.IsVisible(w)) windows_.push_back(w);
  scrollCapture_ = ReadSettingBool(key::ScrollCapture);
  overlay.setCursor(Qt::PointingHandCursor);
  MagnifierWindow& magnifier = overlay.magnifier();
  magnifier.ClearControlProperties();
  magnifier.SetScrollLabelVisible(false);
  magnifier.SetTitle(ui::Translate("Dialogs", "DLG_CONTROLCAPTURE_TITLE", "Snapzel - Window Control"));
  magnifier.SetTickHook([this](Point p) { MagnifierTick(p); });
  magnifier.SetMagnifierMode(MagnifierMode::Control);
}

void ControlTool::MagnifierTick(Point pointer) {
  if (!overlay_ || overlay_->closing()) return;
  ScreenGrabber& grabber = overlay_->commands().grabber();
  WindowId top = 0;
  for (WindowId w : windows_) {
    if (grabber.WindowRect(w).Contains(pointer)) {
      top = w;
      break;
    }
  }
  if (!top) {
    selected_ = 0;
    overlay_->magnifier().SetScrollLabelVisible(false);
    SetHighlight({});
    return;
  }
  Region region = grabber.WindowShapeRegion(top).region;
  selected_ = top;
  if (const WindowId child = grabber.ChildWindowAt(top, pointer)) {
    region = grabber.OverlapRegion(top, child);
    selected_ = child;
  }
  overlay_->magnifier().ShowControlProperties(QString::fromStdString(grabber.WindowClassName(selected_)), selected_,
                                              region.Bounds());
  if (selected_ != scrollTargetFor_) {
    scrollTargetFor_ = selected_;
    scrollTargetTop_ = top;
    scrollTarget_ = scrollCapture_
                        ? FindScrollTarget(grabber, overlay_->commands().accessibleScroll(), top, selected_, pointer)
                        : ScrollTarget{};
  }
  overlay_->magnifier().SetScrollLabelVisible(scrollTarget_.Qualifies());
  SetHighlight(std::move(region));
}

void ControlTool::SetHighlight(Region region) {
  if (region == highlight_) return;
  overlay_->Invalidate(frame_);
  highlight_ = std::move(region);
  const Point origin = overlay_->DesktopTopLeft();
  frame_ = RegionFrame(highlight_, kHighlightWidth, kHighlightWidth).Translated(-origin.x, -origin.y);
  overlay_->Invalidate(frame_);
}

void ControlTool::Paint(QPainter& painter) { NotXorRegion(painter, frame_, kHighlightRgb); }

void ControlTool::MouseUp(Qt::MouseButton button, Qt::KeyboardModifiers, Point p) {
  CaptureOverlay& overlay = *overlay_;
  if (button != Qt::LeftButton) {
    overlay.CloseOverlay();
    return;
  }
  CaptureCommands& commands = overlay.commands();
  const WindowId window = selected_;
  overlay.HideForHandOver(commands.waits().window);
  // The window is read from the live screen once the overlay has left it, and before closing
  // the overlay can show the editor again over it.
  Bitmap32 image;
  QString note;
  if (window) {
    if (scrollTarget_.Qualifies() && scrollTargetFor_ == window) {
      // One window may hold several panes (a GTK window is one X window): the one released on.
      if (scrollTarget_.route == ScrollTarget::Route::Accessible) {
        const Point origin = overlay.DesktopTopLeft();
        scrollTarget_ = FindScrollTarget(commands.grabber(), commands.accessibleScroll(), scrollTargetTop_, window,
                                         {p.x + origin.x, p.y + origin.y});
      }
    }
    if (scrollTarget_.Qualifies() && scrollTargetFor_ == window) {
      ScrollCapture scroll(commands.grabber(), commands.scrollInput(), commands.accessibleScroll(),
                           ReadSetting(key::ScrollDelay));
      ScrollCaptureResult result = scroll.Run(scrollTarget_);
      note = ScrollCaptureNote(result);
      image = std::move(result.image);
    }
    if (image.empty()) image = TakeSelected(commands);
    overlay.SetCaptured();
  }
  overlay.CloseOverlay();
  if (window) {
    commands.HandOver(std::move(image));
    commands.ShowNote(note);
  }
}

Bitmap32 ControlTool::TakeSelected(CaptureCommands& commands) {
  ScreenGrabber& grabber = commands.grabber();
  return (!grabber.IsVisible(selected_) || grabber.HasParentOrOwner(selected_))
             ? grabber.GrabWindowDirect(selected_)
             : grabber.GrabWindow(selected_, ReadSettingBool(key::ShowCursor));
}

void ControlTool::Closing() {
  overlay_->magnifier().SetTickHook({});
  windows_.clear();
  scrollTarget_ = {};
  scrollTargetFor_ = 0;
  highlight_ = {};
  frame_ = {};
}

}  // namespace snapzel
