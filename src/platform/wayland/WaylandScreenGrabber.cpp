#include "platform/wayland/WaylandScreenGrabber.h"

#include <QGuiApplication>
#include <QImage>
#include <QScreen>
#include <cstdio>
#include <cstring>

#include "platform/wayland/PortalScreenshot.h"

namespace snapzel::wayland {

WaylandScreenGrabber::WaylandScreenGrabber() : portal_(std::make_unique<PortalScreenshot>()) {}

WaylandScreenGrabber::~WaylandScreenGrabber() = default;

bool WaylandScreenGrabber::Available() const { return portal_->Available(); }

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
  const QImage shot = portal_->Take();
  if (shot.isNull()) {
    std::fprintf(stderr, "snapzel: cannot read the screen through the desktop portal: %s\n",
                 portal_->lastError().toLocal8Bit().constData());
    return {};
  }
  return CutFromDesktopShot(shot, screen, area);
}

}  // namespace snapzel::wayland
