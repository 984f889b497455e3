#include <gtest/gtest.h>

#include <set>

#include "core/HotkeyTable.h"
#include "core/Settings.h"
#include "core/SettingsKeys.h"
#include "scratch_folder.h"

namespace snapzel {
namespace {

struct Keys {
  int shift, ctrl, alt;  // 1 when held
  int key;
};

constexpr int A = 1;  // the key list's letters: A = 1 ... Z = 26
constexpr int PrintScreen = 39;
constexpr Keys kNone{0, 0, 0, 0};

void ExpectRows(const HotkeyRowValues& rows, const std::array<Keys, kHotkeyRowCount>& expected,
                const std::array<int, kHotkeyRowCount>& values) {
  for (int i = 0; i < kHotkeyRowCount; ++i) {
    const HotkeyValue& h = rows[size_t(i)];
    const Keys& k = expected[size_t(i)];
    EXPECT_EQ(h, (HotkeyValue{k.shift == 1, k.ctrl == 1, k.alt == 1, k.key})) << HotkeyRows()[size_t(i)].key->name;
    EXPECT_EQ(EncodeHotkey(h), values[size_t(i)]) << HotkeyRows()[size_t(i)].key->name;
    EXPECT_EQ(DecodeHotkey(values[size_t(i)]), h) << values[size_t(i)];
  }
}

TEST(HotkeyTable, RowsInRegistrationOrderWithTheirIdentifiers) {
  std::vector<int> ids;
  std::set<std::string_view> keys;
  for (const HotkeyRow& row : HotkeyRows()) {
    ids.push_back(row.id);
    keys.insert(row.key->name);
    EXPECT_EQ(row.key->section, "HotKeys");
  }
  EXPECT_EQ(ids, (std::vector<int>{201, 207, 202, 203, 209, 208, 214, 215, 204, 216, 206, 210, 205, 211, 212}));
  EXPECT_EQ(keys.size(), 15u);
  EXPECT_EQ(HotkeyRowOfId(216), 9);
  EXPECT_EQ(HotkeyRowOfId(213), std::nullopt);
  EXPECT_EQ(HotkeyRows()[0].label.key, "LBL_CAPTURE_FULLSCREEN");
  EXPECT_EQ(HotkeyRows()[14].suffix, "Palette");
}

TEST(HotkeyTable, DefaultsAndPresetsAsValuesAndKeys) {
  const int F11 = 37;
  const auto letter = [](char c) { return A + (c - 'A'); };
  // Full screen, active window, control, region, fixed region, freehand, repeat, editor,
  // colour picker, magnifier, ruler, crosshair, whiteboard, protractor, palette.
  ExpectRows(DefaultHotkeys(),
             {{{0, 0, 0, PrintScreen}, {0, 0, 1, PrintScreen}, {0, 1, 0, PrintScreen}, {1, 0, 0, PrintScreen},
               {1, 1, 0, PrintScreen}, {0, 1, 1, PrintScreen}, {1, 1, 0, letter('Q')}, kNone, {1, 1, 0, letter('C')},
               {1, 1, 0, letter('M')}, {1, 1, 0, letter('R')}, {1, 1, 0, letter('E')}, {1, 1, 0, letter('P')},
               {1, 1, 0, letter('T')}, {1, 1, 0, letter('V')}}},
             {11139, 11239, 12139, 21139, 22139, 12239, 22117, 11100, 22103, 22113, 22118, 22105, 22116, 22120, 22122});
  EXPECT_EQ(HotkeyPresetValues(HotkeyPreset::SnapzelDefault), DefaultHotkeys());

  ExpectRows(*HotkeyPresetValues(HotkeyPreset::HyperSnap),
             {{{1, 1, 0, letter('F')}, {1, 1, 0, letter('A')}, {1, 1, 0, letter('W')}, {1, 1, 0, letter('R')},
               {1, 1, 0, letter('P')}, {1, 1, 0, letter('H')}, {1, 1, 0, F11}, kNone, kNone, kNone, kNone, kNone, kNone,
               kNone, kNone}},
             {22106, 22101, 22123, 22118, 22116, 22108, 22137, 11100, 11100, 11100, 11100, 11100, 11100, 11100, 11100});

  ExpectRows(*HotkeyPresetValues(HotkeyPreset::FastStone),
             {{{0, 0, 0, PrintScreen}, {0, 0, 1, PrintScreen}, {1, 0, 0, PrintScreen}, {0, 1, 0, PrintScreen}, kNone,
               {1, 1, 0, PrintScreen}, kNone, kNone, kNone, kNone, kNone, kNone, kNone, kNone, kNone}},
             {11139, 11239, 21139, 12139, 11100, 22139, 11100, 11100, 11100, 11100, 11100, 11100, 11100, 11100, 11100});

  // "Disabled": every row without key and modifiers, 11100, and nothing to register.
  const HotkeyRowValues disabled = *HotkeyPresetValues(HotkeyPreset::Disabled);
  for (const HotkeyValue& h : disabled) {
    EXPECT_EQ(EncodeHotkey(h), 11100);
    EXPECT_FALSE(HasHotkeyKey(h));
  }
  EXPECT_EQ(HotkeyPresetValues(HotkeyPreset::Custom), std::nullopt);
  EXPECT_EQ(HotkeyPresetText(HotkeyPreset::FastStone), "FastStone Capture");
  EXPECT_EQ(HotkeyPresetText(HotkeyPreset::Disabled), "Disabled");
}

TEST(HotkeyValue, KeyNoneWithShiftIsStoredAndNotRegistered) {
  const HotkeyValue h{true, false, false, 0};
  EXPECT_EQ(EncodeHotkey(h), 21100);
  EXPECT_EQ(DecodeHotkey(21100), h);
  EXPECT_FALSE(HasHotkeyKey(h));
  EXPECT_EQ(HotkeyText(h), "Shift + None");
}

TEST(HotkeyValue, ValuesThatAreNotFiveDigitsAreNone) {
  // A four-digit 1139 read digit by digit would be Alt + key 9, a key nobody chose.
  for (int value : {1139, 139, 9, 0, -11139, -1, 111139, 2147483647}) {
    EXPECT_EQ(DecodeHotkey(value), HotkeyValue{}) << value;
    EXPECT_EQ(HotkeyText(DecodeHotkey(value)), "None") << value;
  }
  // Five digits with a key index beyond the list: the modifiers as stored, no key.
  const HotkeyValue beyond = DecodeHotkey(21199);
  EXPECT_EQ(beyond, (HotkeyValue{true, false, false, 99}));
  EXPECT_FALSE(HasHotkeyKey(beyond));
  EXPECT_EQ(EncodeHotkey(beyond), 21199);
  // Digits other than 1 and 2 count as "not held".
  EXPECT_EQ(DecodeHotkey(39301), (HotkeyValue{false, false, false, 1}));
  EXPECT_TRUE(HasHotkeyKey(DecodeHotkey(11101)));
  EXPECT_TRUE(HasHotkeyKey(DecodeHotkey(11139)));
}

TEST(HotkeyTable, LoadHotkeysReadsTheStoredRowsWithDefaultsForMissingKeys) {
  ScratchFolder dir;
  SetSettingsFilePath(dir.path() + "/snapzel.ini");
  EXPECT_EQ(LoadHotkeys(), DefaultHotkeys());
  WriteSetting(key::SelectCapture, 12226);  // Ctrl + Alt + Z
  WriteSetting(key::LastCapture, 117);      // edited by hand: not five digits
  WriteSettingString("HotKeys", "PaletteTool", "abc");
  const HotkeyRowValues rows = LoadHotkeys();
  EXPECT_EQ(rows[3], (HotkeyValue{false, true, true, 26}));
  EXPECT_EQ(rows[6], HotkeyValue{});
  EXPECT_EQ(rows[14], DefaultHotkeys()[14]);  // not a number: the default
  EXPECT_EQ(rows[0], DefaultHotkeys()[0]);
}

}  // namespace
}  // namespace snapzel
