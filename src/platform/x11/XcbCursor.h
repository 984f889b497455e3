#pragma once
// The pointer position and the cursor image shown there (XFixes).

#include "platform/ScreenGrabber.h"
#include "platform/x11/XcbConnection.h"

namespace snapzel::x11 {

class XcbCursor {
 public:
  explicit XcbCursor(XcbConnection& connection);
  // Position in root coordinates; no image when XFixes is missing.
  CursorSnapshot Take() const;

 private:
  XcbConnection& connection_;
  bool hasXfixes_ = false;
};

}  // namespace snapzel::x11
