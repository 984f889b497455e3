#include "platform/x11/XcbGlobalKeys.h"

#include <algorithm>
#include <cstdlib>

namespace snapzel {

std::unique_ptr<GlobalKeys> CreateGlobalKeys() { return std::make_unique<x11::XcbGlobalKeys>(); }

namespace x11 {

XcbGlobalKeys::XcbGlobalKeys(const char* displayName) : connection_(displayName) {
  if (!connection_.ok()) return;
  symbols_ = xcb_key_symbols_alloc(connection_.get());
  numLockMask_ = FindNumLockMask();
}

XcbGlobalKeys::~XcbGlobalKeys() {
  if (connection_.ok()) {
    for (const Grabbed& g : grabbed_) UngrabCodes(g);
    xcb_flush(connection_.get());
  }
  if (symbols_) xcb_key_symbols_free(symbols_);
}

int XcbGlobalKeys::EventFd() const { return connection_.ok() ? xcb_get_file_descriptor(connection_.get()) : -1; }

std::vector<xcb_keycode_t> XcbGlobalKeys::KeyCodes(uint32_t keysym) const {
  std::vector<xcb_keycode_t> codes;
  if (!symbols_) return codes;
  xcb_keycode_t* list = xcb_key_symbols_get_keycode(symbols_, keysym);
  if (!list) return codes;
  for (xcb_keycode_t* c = list; *c != XCB_NO_SYMBOL; ++c)
    if (std::find(codes.begin(), codes.end(), *c) == codes.end()) codes.push_back(*c);
  std::free(list);
  return codes;
}

uint16_t XcbGlobalKeys::FindNumLockMask() const {
  const std::vector<xcb_keycode_t> numLock = KeyCodes(0xff7f);  // Num_Lock
  if (numLock.empty()) return 0;
  auto reply = connection_.Ask(xcb_get_modifier_mapping_reply, xcb_get_modifier_mapping(connection_.get()));
  if (!reply) return 0;
  const xcb_keycode_t* map = xcb_get_modifier_mapping_keycodes(reply.get());
  const int perModifier = reply->keycodes_per_modifier;
  for (int mod = 0; mod < 8; ++mod)
    for (int i = 0; i < perModifier; ++i)
      if (std::find(numLock.begin(), numLock.end(), map[mod * perModifier + i]) != numLock.end())
        return static_cast<uint16_t>(1u << mod);
  return 0;
}

uint16_t XcbGlobalKeys::ServerModifiers(uint8_t modifiers) const {
  uint16_t mask = 0;
  if (modifiers & ModShift) mask |= XCB_MOD_MASK_SHIFT;
  if (modifiers & ModCtrl) mask |= XCB_MOD_MASK_CONTROL;
  if (modifiers & ModAlt) mask |= XCB_MOD_MASK_1;
  return mask;
}

std::vector<uint16_t> XcbGlobalKeys::LockVariants() const {
  std::vector<uint16_t> v{0, XCB_MOD_MASK_LOCK};
  if (numLockMask_) {
    v.push_back(numLockMask_);
    v.push_back(static_cast<uint16_t>(numLockMask_ | XCB_MOD_MASK_LOCK));
  }
  return v;
}

bool XcbGlobalKeys::Grab(const KeyCombination& key) {
  if (!connection_.ok()) return false;
  Ungrab(key);
  Grabbed g{key, KeyCodes(key.keysym)};
  if (g.codes.empty()) return false;
  const uint16_t base = ServerModifiers(key.modifiers);
  std::vector<xcb_void_cookie_t> cookies;
  for (xcb_keycode_t code : g.codes)
    for (uint16_t lock : LockVariants())
      cookies.push_back(xcb_grab_key_checked(connection_.get(), 1, connection_.root(),
                                             static_cast<uint16_t>(base | lock), code, XCB_GRAB_MODE_ASYNC,
                                             XCB_GRAB_MODE_ASYNC));
  bool ok = true;
  for (xcb_void_cookie_t c : cookies) ok = connection_.Check(c) && ok;
  if (!ok) {
    // Another program holds the combination: release whatever part of it we did get.
    UngrabCodes(g);
    xcb_flush(connection_.get());
    return false;
  }
  grabbed_.push_back(std::move(g));
  return true;
}

void XcbGlobalKeys::UngrabCodes(const Grabbed& g) {
  const uint16_t base = ServerModifiers(g.key.modifiers);
  for (xcb_keycode_t code : g.codes)
    for (uint16_t lock : LockVariants())
      xcb_ungrab_key(connection_.get(), code, connection_.root(), static_cast<uint16_t>(base | lock));
}

void XcbGlobalKeys::Ungrab(const KeyCombination& key) {
  auto it = std::find_if(grabbed_.begin(), grabbed_.end(), [&](const Grabbed& g) { return g.key == key; });
  if (it == grabbed_.end()) return;
  UngrabCodes(*it);
  grabbed_.erase(it);
  // Wait until the server has processed the release: another program may grab the
  // combination right after us, and requests of different clients are not ordered.
  free(xcb_get_input_focus_reply(connection_.get(), xcb_get_input_focus(connection_.get()), nullptr));
}

std::vector<KeyCombination> XcbGlobalKeys::TakePresses() {
  std::vector<KeyCombination> presses;
  if (!connection_.ok()) return presses;
  const uint16_t relevant = XCB_MOD_MASK_SHIFT | XCB_MOD_MASK_CONTROL | XCB_MOD_MASK_1;
  while (xcb_generic_event_t* event = xcb_poll_for_event(connection_.get())) {
    if ((event->response_type & 0x7f) == XCB_KEY_PRESS) {
      const auto* press = reinterpret_cast<const xcb_key_press_event_t*>(event);
      const uint16_t state = press->state & relevant;
      for (const Grabbed& g : grabbed_) {
        if (ServerModifiers(g.key.modifiers) != state) continue;
        if (std::find(g.codes.begin(), g.codes.end(), press->detail) != g.codes.end()) {
          presses.push_back(g.key);
          break;
        }
      }
    }
    std::free(event);
  }
  return presses;
}

}  // namespace x11
}  // namespace snapzel
