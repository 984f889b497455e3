#include "platform/x11/XcbCursor.h"

#include <xcb/xfixes.h>

#include <cstring>

namespace snapzel::x11 {

XcbCursor::XcbCursor(XcbConnection& connection) : connection_(connection) {
  if (!connection_.HasExtension(&xcb_xfixes_id)) return;
  // XFixes answers nothing before the client has told its version.
  hasXfixes_ = static_cast<bool>(
      connection_.Ask(xcb_xfixes_query_version_reply, xcb_xfixes_query_version(connection_.get(), 4, 0)));
}

CursorSnapshot XcbCursor::Take() const {
  CursorSnapshot snapshot;
  if (!connection_.ok()) return snapshot;
  xcb_connection_t* c = connection_.get();
  if (hasXfixes_) {
    auto reply = connection_.Ask(xcb_xfixes_get_cursor_image_reply, xcb_xfixes_get_cursor_image(c));
    if (reply) {
      snapshot.hasPosition = true;
      snapshot.position = {reply->x, reply->y};
      const int width = reply->width, height = reply->height;
      if (width > 0 && height > 0 &&
          xcb_xfixes_get_cursor_image_cursor_image_length(reply.get()) >= width * height) {
        snapshot.image = Bitmap32(width, height);
        std::memcpy(snapshot.image.bits(), xcb_xfixes_get_cursor_image_cursor_image(reply.get()),
                    snapshot.image.byteCount());
        snapshot.hotSpot = {reply->xhot, reply->yhot};
      }
      return snapshot;
    }
  }
  auto pointer = connection_.Ask(xcb_query_pointer_reply, xcb_query_pointer(c, connection_.root()));
  if (pointer && pointer->same_screen) {
    snapshot.hasPosition = true;
    snapshot.position = {pointer->root_x, pointer->root_y};
  }
  return snapshot;
}

}  // namespace snapzel::x11
