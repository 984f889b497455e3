#pragma once
// One private connection to the X server, with owned replies and cached atoms. Errors never
// reach the event queue of this connection: replies are fetched with an error slot, void
// requests that can fail are checked.

#include <xcb/xcb.h>

#include <cstdlib>
#include <map>
#include <memory>
#include <string>

namespace snapzel::x11 {

struct FreeDeleter {
  void operator()(void* p) const { std::free(p); }
};
template <class T>
using XcbReply = std::unique_ptr<T, FreeDeleter>;

class XcbConnection {
 public:
  // nullptr: the display named by $DISPLAY.
  explicit XcbConnection(const char* displayName = nullptr);
  ~XcbConnection();
  XcbConnection(const XcbConnection&) = delete;
  XcbConnection& operator=(const XcbConnection&) = delete;

  // Connected and no fatal error since.
  bool ok() const;
  xcb_connection_t* get() const { return connection_; }
  const xcb_setup_t* setup() const;
  xcb_screen_t* screen() const { return screen_; }
  xcb_window_t root() const { return screen_ ? screen_->root : XCB_NONE; }
  // The screen's visual of that id, or null.
  const xcb_visualtype_t* Visual(xcb_visualid_t id) const;

  // The reply of a request, or null when it failed (the error is dropped).
  // Usage: Ask(xcb_get_geometry_reply, xcb_get_geometry(c, w)).
  template <class R, class Cookie>
  XcbReply<R> Ask(R* (*replyFn)(xcb_connection_t*, Cookie, xcb_generic_error_t**), Cookie cookie) const {
    xcb_generic_error_t* error = nullptr;
    R* reply = replyFn(connection_, cookie, &error);
    std::free(error);
    return XcbReply<R>(reply);
  }
  // True when a checked void request succeeded.
  bool Check(xcb_void_cookie_t cookie) const;

  // The atom of that name (created when missing), 0 on failure.
  xcb_atom_t Atom(const std::string& name);
  // The extension answers on this server.
  bool HasExtension(xcb_extension_t* extension) const;

 private:
  xcb_connection_t* connection_ = nullptr;
  xcb_screen_t* screen_ = nullptr;
  std::map<std::string, xcb_atom_t> atoms_;
};

}  // namespace snapzel::x11
