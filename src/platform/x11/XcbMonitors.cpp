#include "platform/x11/XcbMonitors.h"

#include <xcb/randr.h>

namespace snapzel::x11 {

XcbMonitors::XcbMonitors(XcbConnection& connection) : connection_(connection) {
  if (!connection_.HasExtension(&xcb_randr_id)) return;
  auto version = connection_.Ask(xcb_randr_query_version_reply, xcb_randr_query_version(connection_.get(), 1, 5));
  hasMonitors_ = version && (version->major_version > 1 || version->minor_version >= 5);
}

std::vector<Monitor> XcbMonitors::Read() const {
  if (!hasMonitors_ || !connection_.ok()) return {};
  auto reply = connection_.Ask(xcb_randr_get_monitors_reply,
                               xcb_randr_get_monitors(connection_.get(), connection_.root(), 1));
  if (!reply) return {};
  std::vector<Monitor> monitors;
  for (auto it = xcb_randr_get_monitors_monitors_iterator(reply.get()); it.rem; xcb_randr_monitor_info_next(&it))
    monitors.push_back({Rect::FromSize(it.data->x, it.data->y, it.data->width, it.data->height),
                        it.data->primary != 0});
  return monitors;
}

Rect XcbMonitors::RootBounds() const {
  if (!connection_.ok()) return {};
  return Rect::FromSize(0, 0, connection_.screen()->width_in_pixels, connection_.screen()->height_in_pixels);
}

}  // namespace snapzel::x11
