#pragma once
// ScrollInput on an X server: XTest for the wheel, QueryKeymap for Escape, the EWMH
// _NET_ACTIVE_WINDOW request for activation.

#include <xcb/xcb_keysyms.h>

#include "platform/ScrollInput.h"
#include "platform/x11/XcbConnection.h"
#include "platform/x11/XcbMonitors.h"

namespace snapzel::x11 {

class XcbScrollInput final : public ScrollInput {
 public:
  explicit XcbScrollInput(const char* displayName = nullptr);
  ~XcbScrollInput() override;

  bool Available() const override;
  bool WheelDown(Point point) override;
  bool EscapeHeld() override;
  void Activate(WindowId window) override;
  std::optional<Point> PointerPosition() override;
  void MovePointer(Point point) override;

 private:
  VirtualScreen Screen();

  XcbConnection connection_;
  XcbMonitors monitors_;
  xcb_key_symbols_t* symbols_ = nullptr;
  bool hasTest_ = false;
};

}  // namespace snapzel::x11
