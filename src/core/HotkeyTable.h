#pragma once
// The fifteen system-wide hotkeys: one row each, in the order they are registered, with the
// settings key that stores the value, the identifier the dispatcher acts on, the name of the
// options dialog's row and its label. Also the preset key sets of the options dialog's preset
// box, and the reading of all rows from the settings file.

#include <array>
#include <optional>
#include <span>
#include <string_view>

#include "core/HotkeyValue.h"
#include "core/Language.h"

namespace snapzel {

struct SettingKey;

// Identifiers of registration and dispatch (213 is not used).
namespace hotkey_id {
inline constexpr int FullScreen = 201;
inline constexpr int Control = 202;
inline constexpr int Region = 203;
inline constexpr int ColorPicker = 204;
inline constexpr int WhiteBoard = 205;
inline constexpr int Ruler = 206;
inline constexpr int ActiveWindow = 207;
inline constexpr int FreeHand = 208;
inline constexpr int FixedRect = 209;
inline constexpr int CrossHair = 210;
inline constexpr int Protractor = 211;
inline constexpr int Palette = 212;
inline constexpr int Repeat = 214;
inline constexpr int Editor = 215;
inline constexpr int Magnifier = 216;
}  // namespace hotkey_id

struct HotkeyRow {
  const SettingKey* key;  // section "HotKeys"
  int id;
  std::string_view suffix;  // the options dialog's controls: Shift<suffix>, Ctrl<suffix>, Alt<suffix>, Hot<suffix>
  LanguageText label;
};

inline constexpr int kHotkeyRowCount = 15;
using HotkeyRowValues = std::array<HotkeyValue, kHotkeyRowCount>;

// The rows in registration order.
std::span<const HotkeyRow, kHotkeyRowCount> HotkeyRows();
// The row of an identifier; nullopt for identifiers no row has.
std::optional<int> HotkeyRowOfId(int id);

// The rows as stored ("LoadHotkeys"); a missing key gives the row's default.
HotkeyRowValues LoadHotkeys();
// Every row at its default.
HotkeyRowValues DefaultHotkeys();

// The options dialog's preset box, in its order.
enum class HotkeyPreset { Custom = 0, SnapzelDefault = 1, HyperSnap = 2, FastStone = 3, Disabled = 4 };
inline constexpr int kHotkeyPresetCount = 5;

// The item text of the preset box.
std::string HotkeyPresetText(HotkeyPreset preset);
// What choosing the preset puts into the rows; nullopt for "Custom...", which leaves them.
std::optional<HotkeyRowValues> HotkeyPresetValues(HotkeyPreset preset);

}  // namespace snapzel
