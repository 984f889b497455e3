#pragma once
// Hotkey values as the settings store them: five decimal digits, shift, ctrl and alt (2 when
// held, 1 when not), then the two-digit index into the key list.

#include <string>

namespace snapzel {

// The key list of every key box: 0 "None", 1-26 A-Z, 27-38 F1-F12, 39 PrintScreen.
inline constexpr int kHotkeyKeyCount = 40;
inline constexpr int kHotkeyKeyF1 = 27;
inline constexpr int kHotkeyKeyPrintScreen = 39;

struct HotkeyValue {
  bool shift = false;
  bool ctrl = false;
  bool alt = false;
  int keyIndex = 0;  // beyond the list (40-99) when the settings file says so: no key

  friend bool operator==(const HotkeyValue&, const HotkeyValue&) = default;
};

// Digits 1 to 3 compared with '2', digits 4 and 5 the key index. A value that is not five
// digits (an edited settings file) is no hotkey at all: a shorter number read digit by digit
// would pick a key the user never chose.
HotkeyValue DecodeHotkey(int value);
// (Shift ? 20000 : 10000) + (Ctrl ? 2000 : 1000) + (Alt ? 200 : 100) + key index.
int EncodeHotkey(const HotkeyValue& hotkey);
// Whether the hotkey names a key of the list, and so is registered.
bool HasHotkeyKey(const HotkeyValue& hotkey);

// The key list entry: "A" ... "Z", "F1" ... "F12", "PrintScreen"; the translated "None" for
// index 0; empty beyond the list.
std::string HotkeyKeyName(int keyIndex);

// "Shift + Ctrl + PrintScreen"; a hotkey without key and modifiers reads "None".
std::string HotkeyText(const HotkeyValue& hotkey);

}  // namespace snapzel
