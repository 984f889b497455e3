#include "platform/wayland/SessionScreenGrabber.h"

#include <QGuiApplication>
#include <cstdlib>

#include "platform/DisplayBackend.h"
#include "platform/wayland/WaylandScreenGrabber.h"

namespace snapzel {

std::unique_ptr<ScreenGrabber> CreateSessionScreenGrabber() {
  const char* wayland = std::getenv("WAYLAND_DISPLAY");
  const QByteArray platform = QGuiApplication::platformName().toUtf8();
  if (ChooseDisplayBackend(wayland ? wayland : "", platform.toStdString()) == DisplayBackend::Wayland)
    return std::make_unique<wayland::WaylandScreenGrabber>();
  return CreateScreenGrabber();
}

}  // namespace snapzel
