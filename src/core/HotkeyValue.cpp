#include "core/HotkeyValue.h"

#include "core/Language.h"

namespace snapzel {

HotkeyValue DecodeHotkey(int value) {
  const std::string digits = std::to_string(value);
  HotkeyValue h;
  h.shift = digits.size() > 0 && digits[0] == '2';
  h.ctrl = digits.size() > 1 && digits[1] == '2';
  h.alt = digits.size() > 2 && digits[2] == '2';
  if (digits.size() > 3) {
    const std::string index = digits.substr(3, 2);
    h.keyIndex = 0;
    for (char c : index)
      if (c >= '0' && c <= '9') h.keyIndex = h.keyIndex * 10 + (c - '0');
  }
  return h;
}

std::string HotkeyKeyName(int keyIndex) {
  if (keyIndex == 0) return Translate("ShortCut", "LBL_KEYNONE", "None");
  if (keyIndex >= 1 && keyIndex <= 26) return std::string(1, static_cast<char>('A' + keyIndex - 1));
  if (keyIndex >= 27 && keyIndex <= 38) {
    std::string name = "F";
    name += std::to_string(keyIndex - 26);
    return name;
  }
  if (keyIndex == 39) return "PrintScreen";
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
