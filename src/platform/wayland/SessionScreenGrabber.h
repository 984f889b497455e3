#pragma once
// The screen grabber of the session the program shows in: the Wayland one when Qt runs on a
// Wayland compositor, the X11 one otherwise (XWayland included when Qt is forced onto xcb).
// Needs the Qt application to exist.

#include <memory>

#include "platform/ScreenGrabber.h"

namespace snapzel {

std::unique_ptr<ScreenGrabber> CreateSessionScreenGrabber();

}  // namespace snapzel
