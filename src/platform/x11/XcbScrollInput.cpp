#include "platform/x11/XcbScrollInput.h"

#include <xcb/xtest.h>

#include <cstring>

namespace snapzel {

std::unique_ptr<ScrollInput> CreateScrollInput(const char* displayName) {
  return std::make_unique<x11::XcbScrollInput>(displayName);
}

namespace x11 {
namespace {
constexpr uint8_t kWheelDownButton = 5;
constexpr xcb_keysym_t kEscape = 0xff1b;
}  // namespace

XcbScrollInput::XcbScrollInput(const char* displayName) : connection_(displayName), monitors_(connection_) {
  if (!connection_.ok()) return;
  hasTest_ = connection_.HasExtension(&xcb_test_id);
  symbols_ = xcb_key_symbols_alloc(connection_.get());
}

XcbScrollInput::~XcbScrollInput() {
  if (symbols_) xcb_key_symbols_free(symbols_);
}

bool XcbScrollInput::Available() const { return connection_.ok() && hasTest_; }

VirtualScreen XcbScrollInput::Screen() { return MapVirtualScreen(monitors_.Read(), monitors_.RootBounds()); }

bool XcbScrollInput::WheelDown(Point point) {
  if (!Available()) return false;
  xcb_connection_t* c = connection_.get();
  const Point p = Screen().ToRoot(point);
  const xcb_window_t root = connection_.root();
  xcb_test_fake_input(c, XCB_MOTION_NOTIFY, 0, XCB_CURRENT_TIME, root, static_cast<int16_t>(p.x),
                      static_cast<int16_t>(p.y), 0);
  xcb_test_fake_input(c, XCB_BUTTON_PRESS, kWheelDownButton, XCB_CURRENT_TIME, XCB_NONE, 0, 0, 0);
  xcb_test_fake_input(c, XCB_BUTTON_RELEASE, kWheelDownButton, XCB_CURRENT_TIME, XCB_NONE, 0, 0, 0);
  // A round trip: the server has taken the events when this returns.
  return connection_.Ask(xcb_get_input_focus_reply, xcb_get_input_focus(c)) != nullptr;
}

bool XcbScrollInput::EscapeHeld() {
  if (!connection_.ok() || !symbols_) return false;
  auto keymap = connection_.Ask(xcb_query_keymap_reply, xcb_query_keymap(connection_.get()));
  if (!keymap) return false;
  xcb_keycode_t* codes = xcb_key_symbols_get_keycode(symbols_, kEscape);
  if (!codes) return false;
  bool held = false;
  for (xcb_keycode_t* k = codes; *k != XCB_NO_SYMBOL; ++k)
    if (keymap->keys[*k / 8] & (1u << (*k % 8))) held = true;
  std::free(codes);
  return held;
}

void XcbScrollInput::Activate(WindowId window) {
  if (!connection_.ok() || window == 0) return;
  xcb_client_message_event_t event;
  std::memset(&event, 0, sizeof event);
  event.response_type = XCB_CLIENT_MESSAGE;
  event.format = 32;
  event.window = window;
  event.type = connection_.Atom("_NET_ACTIVE_WINDOW");
  event.data.data32[0] = 2;  // source: a pager-like tool acting for the user
  event.data.data32[1] = XCB_CURRENT_TIME;
  xcb_send_event(connection_.get(), 0, connection_.root(),
                 XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY,
                 reinterpret_cast<const char*>(&event));
  xcb_flush(connection_.get());
}

std::optional<Point> XcbScrollInput::PointerPosition() {
  if (!connection_.ok()) return std::nullopt;
  auto reply = connection_.Ask(xcb_query_pointer_reply, xcb_query_pointer(connection_.get(), connection_.root()));
  if (!reply) return std::nullopt;
  return Screen().FromRoot(Point{reply->root_x, reply->root_y});
}

void XcbScrollInput::MovePointer(Point point) {
  if (!connection_.ok()) return;
  const Point p = Screen().ToRoot(point);
  xcb_warp_pointer(connection_.get(), XCB_NONE, connection_.root(), 0, 0, 0, 0, static_cast<int16_t>(p.x),
                   static_cast<int16_t>(p.y));
  xcb_flush(connection_.get());
}

}  // namespace x11
}  // namespace snapzel
