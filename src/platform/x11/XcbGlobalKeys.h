#pragma once
// System-wide keys on X: passive grabs of the root window on a connection of our own, also
// with the Lock and Num Lock modifiers, since the server matches modifier states exactly.

#include <xcb/xcb_keysyms.h>

#include <vector>

#include "platform/GlobalKeys.h"
#include "platform/x11/XcbConnection.h"

namespace snapzel::x11 {

class XcbGlobalKeys final : public GlobalKeys {
 public:
  explicit XcbGlobalKeys(const char* displayName = nullptr);
  ~XcbGlobalKeys() override;

  bool Available() const override { return connection_.ok(); }
  int EventFd() const override;
  bool Grab(const KeyCombination& key) override;
  void Ungrab(const KeyCombination& key) override;
  std::vector<KeyCombination> TakePresses() override;

 private:
  struct Grabbed {
    KeyCombination key;
    std::vector<xcb_keycode_t> codes;
  };
  std::vector<xcb_keycode_t> KeyCodes(uint32_t keysym) const;
  uint16_t ServerModifiers(uint8_t modifiers) const;
  std::vector<uint16_t> LockVariants() const;
  void UngrabCodes(const Grabbed& g);
  uint16_t FindNumLockMask() const;

  XcbConnection connection_;
  xcb_key_symbols_t* symbols_ = nullptr;
  uint16_t numLockMask_ = 0;
  std::vector<Grabbed> grabbed_;
};

}  // namespace snapzel::x11
