#include "platform/x11/XcbConnection.h"

namespace snapzel::x11 {

XcbConnection::XcbConnection(const char* displayName) {
  int screenNumber = 0;
  connection_ = xcb_connect(displayName, &screenNumber);
  if (xcb_connection_has_error(connection_)) return;
  xcb_screen_iterator_t it = xcb_setup_roots_iterator(xcb_get_setup(connection_));
  for (int i = 0; it.rem; ++i, xcb_screen_next(&it)) {
    if (i == screenNumber) {
      screen_ = it.data;
      break;
    }
  }
}

XcbConnection::~XcbConnection() {
  if (connection_) xcb_disconnect(connection_);
}

bool XcbConnection::ok() const {
  return connection_ && screen_ && xcb_connection_has_error(connection_) == 0;
}

const xcb_setup_t* XcbConnection::setup() const { return xcb_get_setup(connection_); }

const xcb_visualtype_t* XcbConnection::Visual(xcb_visualid_t id) const {
  if (!screen_) return nullptr;
  for (auto depths = xcb_screen_allowed_depths_iterator(screen_); depths.rem; xcb_depth_next(&depths))
    for (auto v = xcb_depth_visuals_iterator(depths.data); v.rem; xcb_visualtype_next(&v))
      if (v.data->visual_id == id) return v.data;
  return nullptr;
}

bool XcbConnection::Check(xcb_void_cookie_t cookie) const {
  xcb_generic_error_t* error = xcb_request_check(connection_, cookie);
  const bool succeeded = error == nullptr;
  std::free(error);
  return succeeded;
}

xcb_atom_t XcbConnection::Atom(const std::string& name) {
  if (auto it = atoms_.find(name); it != atoms_.end()) return it->second;
  auto reply = Ask(xcb_intern_atom_reply,
                   xcb_intern_atom(connection_, 0, static_cast<uint16_t>(name.size()), name.c_str()));
  xcb_atom_t atom = reply ? reply->atom : xcb_atom_t{XCB_ATOM_NONE};
  if (atom != XCB_ATOM_NONE) atoms_[name] = atom;
  return atom;
}

bool XcbConnection::HasExtension(xcb_extension_t* extension) const {
  if (!ok()) return false;
  const xcb_query_extension_reply_t* data = xcb_get_extension_data(connection_, extension);
  return data && data->present;
}

}  // namespace snapzel::x11
