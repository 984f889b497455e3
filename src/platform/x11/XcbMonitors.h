#pragma once
// The monitors of the X screen as RandR reports them.

#include <vector>

#include "core/VirtualScreen.h"
#include "platform/x11/XcbConnection.h"

namespace snapzel::x11 {

class XcbMonitors {
 public:
  explicit XcbMonitors(XcbConnection& connection);
  // Active RandR monitors in root coordinates; empty without RandR 1.5 (callers then use the
  // root window as the one monitor).
  std::vector<Monitor> Read() const;
  Rect RootBounds() const;

 private:
  XcbConnection& connection_;
  bool hasMonitors_ = false;
};

}  // namespace snapzel::x11
