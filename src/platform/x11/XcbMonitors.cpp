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
  xcb_connection_t* c = connection_.get();
  auto monitorsCookie = xcb_randr_get_monitors(c, connection_.root(), 1);
  auto primaryCookie = xcb_randr_get_output_primary(c, connection_.root());
  auto reply = connection_.Ask(xcb_randr_get_monitors_reply, monitorsCookie);
  auto primaryOutput = connection_.Ask(xcb_randr_get_output_primary_reply, primaryCookie);
  if (!reply) return {};
  const xcb_randr_output_t primary = primaryOutput ? primaryOutput->output : xcb_randr_output_t{XCB_NONE};
  std::vector<Monitor> monitors;
  for (auto it = xcb_randr_get_monitors_monitors_iterator(reply.get()); it.rem; xcb_randr_monitor_info_next(&it)) {
    const xcb_randr_monitor_info_t* m = it.data;
    Monitor monitor{Rect::FromSize(m->x, m->y, m->width, m->height), m->primary != 0, false,
                    xcb_randr_monitor_info_outputs_length(m) > 0};
    const xcb_randr_output_t* outputs = xcb_randr_monitor_info_outputs(m);
    for (int i = 0; i < xcb_randr_monitor_info_outputs_length(m); ++i)
      monitor.showsPrimaryOutput = monitor.showsPrimaryOutput || (primary != XCB_NONE && outputs[i] == primary);
    monitors.push_back(monitor);
  }
  return monitors;
}

Rect XcbMonitors::RootBounds() const {
  if (!connection_.ok()) return {};
  return Rect::FromSize(0, 0, connection_.screen()->width_in_pixels, connection_.screen()->height_in_pixels);
}

}  // namespace snapzel::x11
