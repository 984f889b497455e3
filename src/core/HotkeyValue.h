#pragma once
// Hotkey values as the settings store them: five decimal digits, shift, ctrl and alt (2 when
// held, 1 when not), then the two-digit index into the key list.

#include <string>

namespace snapzel {

struct HotkeyValue {
  bool shift = false;
  bool ctrl = false;
  bool alt = false;
  int keyIndex = 0;  // 0 "None", 1-26 A-Z, 27-38 F1-F12, 39 PrintScreen
};

// Reads the digits as they stand, also from values that are not five digits long.
HotkeyValue DecodeHotkey(int value);

// The key list entry: "A" ... "Z", "F1" ... "F12", "PrintScreen"; the translated "None" for
// index 0; empty beyond the list.
std::string HotkeyKeyName(int keyIndex);

// "Shift + Ctrl + PrintScreen"; a hotkey without key and modifiers reads "None".
std::string HotkeyText(const HotkeyValue& hotkey);

}  // namespace snapzel
