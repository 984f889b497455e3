#include "core/HotkeyValue.h"

#include "core/Language.h"

namespace snapzel {

HotkeyValue DecodeHotkey(int value) {
  if (value < 10000 || value > 99999) return {};
  const std::string digits = std::to_string(value);
  HotkeyValue h;
  h.shift = digits[0] == '2';
  h.ctrl = digits[1] == '2';
  h.alt = digits[2] == '2';
  h.keyIndex = (digits[3] - '0') * 10 + (digits[4] - '0');
  return h;
}

int EncodeHotkey(const HotkeyValue& hotkey) {
  return (hotkey.shift ? 20000 : 10000) + (hotkey.ctrl ? 2000 : 1000) + (hotkey.alt ? 200 : 100) + hotkey.keyIndex;
}

bool HasHotkeyKey(const HotkeyValue& hotkey) { return hotkey.keyIndex >= 1 && hotkey.keyIndex < kHotkeyKeyCount; }

std::string HotkeyKeyName(int keyIndex) {
  if (keyIndex == 0) return Translate("ShortCut", "LBL_KEYNONE", "None");
  if (keyIndex >= 1 && keyIndex < kHotkeyKeyF1) return std::string(1, static_cast<char>('A' + keyIndex - 1));
  if (keyIndex >= kHotkeyKeyF1 && keyIndex < kHotkeyKeyPrintScreen) {
    std::string name = "F";
    name += std::to_string(keyIndex - kHotkeyKeyF1 + 1);
    return name;
  }
  if (keyIndex == kHotkeyKeyPrintScreen) return "PrintScreen";
  return {};
}

std::string HotkeyText(const HotkeyValue& hotkey) {
  std::string text;
  if (hotkey.shift) text += "Shift + ";
  if (hotkey.ctrl) text += "Ctrl + ";
  if (hotkey.alt) text += "Alt + ";
  return text + HotkeyKeyName(hotkey.keyIndex);
}

}  // namespace snapzel
