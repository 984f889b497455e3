#include "platform/wayland/WaylandScreenGrabber.h"

#include <QGuiApplication>
#include <QImage>
#include <QScreen>
#include <cstdio>
#include <cstring>
#include <map>
#include <string>

#include "platform/wayland/PortalScreenshot.h"
#include "platform/wayland/WlrScreencopy.h"

namespace snapzel::wayland {

WaylandScreenGrabber::WaylandScreenGrabber() : portal_(std::make_unique<PortalScreenshot>()) {}

WaylandScreenGrabber::~WaylandScreenGrabber() = default;

bool WaylandScreenGrabber::Available() const { return portal_->Available() || WlrScreencopy::Available(); }

VirtualScreen WaylandScreenGrabber::Screen() {
  std::vector<Monitor> monitors;
  const QScreen* primary = QGuiApplication::primaryScreen();
  Rect bounds;
  for (const QScreen* s : QGuiApplication::screens()) {
    const QRect g = s->geometry();
    Monitor m;
    m.rect = Rect{g.left(), g.top(), g.left() + g.width(), g.top() + g.height()};
    m.primary = s == primary;
    m.showsPrimaryOutput = m.primary;
    monitors.push_back(m);
    bounds = Unite(bounds, m.rect);
  }
  return MapVirtualScreen(monitors, bounds);
}

Bitmap32 CutFromDesktopShot(const QImage& shot, const VirtualScreen& screen, const Rect& area) {
  if (shot.isNull() || area.IsEmpty() || screen.empty()) return {};
  const Rect desktop = screen.desktop;
  QImage source = shot.convertToFormat(QImage::Format_RGB32);
  if (source.width() != desktop.Width() || source.height() != desktop.Height())
    source = source.scaled(desktop.Width(), desktop.Height(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
  Bitmap32 image(area.Width(), area.Height(), kOpaqueBlack);
  if (image.empty()) return image;
  const Rect part = Intersect(area, desktop);
  for (int y = part.top; y < part.bottom; ++y) {
    const auto* from = reinterpret_cast<const Pixel*>(source.constScanLine(y - desktop.top)) + (part.left - desktop.left);
    std::memcpy(image.row(y - area.top) + (part.left - area.left), from, static_cast<size_t>(part.Width()) * sizeof(Pixel));
  }
  return image;
}

Bitmap32 WaylandScreenGrabber::GrabAreaOf(const VirtualScreen& screen, const Rect& area) {
  if (portal_->Available()) {
    const QImage shot = portal_->Take();
    if (!shot.isNull()) return CutFromDesktopShot(shot, screen, area);
    std::fprintf(stderr, "snapzel: cannot read the screen through the desktop portal: %s\n",
                 portal_->lastError().toLocal8Bit().constData());
    // A refusal is the user's answer; only a portal without an answer is gone around.
    if (portal_->refused()) return {};
  }
  // No portal backend answers: the compositor's own screencopy, where it offers it.
  std::map<std::string, Point> positions;
  for (const QScreen* s : QGuiApplication::screens())
    positions[s->name().toStdString()] = Point{s->geometry().left(), s->geometry().top()};
  std::string error;
  Bitmap32 desktop = WlrScreencopy::CaptureDesktop(screen.ToRoot(screen.desktop), positions, error);
  if (desktop.empty()) {
    std::fprintf(stderr, "snapzel: cannot read the screen through the compositor: %s\n", error.c_str());
    return {};
  }
  if (area.left == screen.desktop.left && area.top == screen.desktop.top && area.Width() == desktop.width() &&
      area.Height() == desktop.height())
    return desktop;
  Bitmap32 image(area.Width(), area.Height(), kOpaqueBlack);
  if (image.empty()) return image;
  const Rect part = Intersect(area, screen.desktop);
  for (int y = part.top; y < part.bottom; ++y)
    std::memcpy(image.row(y - area.top) + (part.left - area.left),
                desktop.row(y - screen.desktop.top) + (part.left - screen.desktop.left),
                static_cast<size_t>(part.Width()) * sizeof(Pixel));
  return image;
}

}  // namespace snapzel::wayland
