#include "core/HotkeyTable.h"

#include "core/Settings.h"
#include "core/SettingsKeys.h"

namespace snapzel {
namespace {

using namespace hotkey_id;

constexpr std::array<HotkeyRow, kHotkeyRowCount> kRows{{
    {&key::FullScreenCapture, FullScreen, "FullScreen", LanguageText{"ShortCut", "LBL_CAPTURE_FULLSCREEN", "Capture Full-screen"}},
    {&key::ActiveWindowCapture, ActiveWindow, "ActiveCapture",
     LanguageText{"ShortCut", "LBL_CAPTURE_ACTIVEWINDOW", "Capture Active Window"}},
    {&key::ControlCapture, Control, "ControlCapture", LanguageText{"ShortCut", "LBL_CAPTURE_CONTROL", "Capture Window Control"}},
    {&key::SelectCapture, Region, "SelectCapture", LanguageText{"ShortCut", "LBL_CAPTURE_REGION", "Capture Region"}},
    {&key::FixedRectCapture, FixedRect, "FixedRect", LanguageText{"ShortCut", "LBL_CAPTURE_FIXEDREGION", "Capture Fixed Region"}},
    {&key::FreeHandCapture, FreeHand, "FreeHand", LanguageText{"ShortCut", "LBL_CAPTURE_FREEHAND", "FreeHand Capture"}},
    {&key::LastCapture, Repeat, "LastCapture", LanguageText{"ShortCut", "LBL_CAPTURE_REPEAT", "Repeat Last Capture"}},
    {&key::Editor, hotkey_id::Editor, "Editor", LanguageText{"ShortCut", "LBL_TOOLS_EDITOR", "Image Editor"}},
    {&key::ColorPickerTool, ColorPicker, "ColorPick", LanguageText{"ShortCut", "LBL_TOOLS_COLORPICKER", "Color Picker"}},
    {&key::MagnifierTool, Magnifier, "Magnifier", LanguageText{"ShortCut", "LBL_TOOLS_MAGNIFIER", "Magnifier"}},
    {&key::RulerTool, Ruler, "Ruler", LanguageText{"ShortCut", "LBL_TOOLS_PIXELRULER", "Pixel Ruler"}},
    {&key::CrossHairTool, CrossHair, "CrossHair", LanguageText{"ShortCut", "LBL_TOOLS_CROSSHAIR", "CrossHair"}},
    {&key::DrawPenTool, WhiteBoard, "DrawPen", LanguageText{"ShortCut", "LBL_TOOLS_WHITEBOARD", "WhiteBoard"}},
    {&key::ProtractorTool, Protractor, "Protractor", LanguageText{"ShortCut", "LBL_TOOLS_PROTRACTOR", "Protractor"}},
    {&key::PaletteTool, Palette, "Palette", LanguageText{"ShortCut", "LBL_TOOLS_COLORPALETTE", "Color Palette"}},
}};

// Row positions in kRows, for the preset tables.
enum Row { RFull, RActive, RControl, RRegion, RFixed, RFree, RRepeat };

constexpr int kLetterA = 1;
constexpr int Letter(char c) { return kLetterA + (c - 'A'); }
constexpr HotkeyValue ShiftCtrl(int key) { return {true, true, false, key}; }

HotkeyRowValues HyperSnapKeys() {
  HotkeyRowValues rows{};
  rows[RFull] = ShiftCtrl(Letter('F'));
  rows[RActive] = ShiftCtrl(Letter('A'));
  rows[RControl] = ShiftCtrl(Letter('W'));
  rows[RRegion] = ShiftCtrl(Letter('R'));
  rows[RFixed] = ShiftCtrl(Letter('P'));
  rows[RFree] = ShiftCtrl(Letter('H'));
  rows[RRepeat] = ShiftCtrl(kHotkeyKeyF1 + 10);  // F11
  return rows;
}

HotkeyRowValues FastStoneKeys() {
  HotkeyRowValues rows{};
  rows[RFull] = {false, false, false, kHotkeyKeyPrintScreen};
  rows[RActive] = {false, false, true, kHotkeyKeyPrintScreen};
  rows[RControl] = {true, false, false, kHotkeyKeyPrintScreen};
  rows[RRegion] = {false, true, false, kHotkeyKeyPrintScreen};
  rows[RFree] = {true, true, false, kHotkeyKeyPrintScreen};
  return rows;
}

}  // namespace

std::span<const HotkeyRow, kHotkeyRowCount> HotkeyRows() { return kRows; }

std::optional<int> HotkeyRowOfId(int id) {
  for (int i = 0; i < kHotkeyRowCount; ++i)
    if (kRows[size_t(i)].id == id) return i;
  return std::nullopt;
}

HotkeyRowValues LoadHotkeys() {
  HotkeyRowValues rows{};
  for (int i = 0; i < kHotkeyRowCount; ++i) rows[size_t(i)] = DecodeHotkey(ReadSetting(*kRows[size_t(i)].key));
  return rows;
}

HotkeyRowValues DefaultHotkeys() {
  HotkeyRowValues rows{};
  for (int i = 0; i < kHotkeyRowCount; ++i) rows[size_t(i)] = DecodeHotkey(kRows[size_t(i)].key->intDefault);
  return rows;
}

std::string HotkeyPresetText(HotkeyPreset preset) {
  switch (preset) {
    case HotkeyPreset::Custom: return Translate("ShortCut", "CBO_HOTKEY_CUSTOM", "Custom...");
    case HotkeyPreset::SnapzelDefault: return Translate("ShortCut", "CBO_HOTKEY_DEFAULT", "Snapzel Default");
    case HotkeyPreset::HyperSnap: return Translate("ShortCut", "CBO_HOTKEY_HYPERSNAP", "HyperSnap");
    case HotkeyPreset::FastStone: return "FastStone Capture";  // the same in every language
    case HotkeyPreset::Disabled: return Translate("ShortCut", "CBO_HOTKEY_NONE", "Disabled");
  }
  return {};
}

std::optional<HotkeyRowValues> HotkeyPresetValues(HotkeyPreset preset) {
  switch (preset) {
    case HotkeyPreset::Custom: return std::nullopt;
    case HotkeyPreset::SnapzelDefault: return DefaultHotkeys();
    case HotkeyPreset::HyperSnap: return HyperSnapKeys();
    case HotkeyPreset::FastStone: return FastStoneKeys();
    case HotkeyPreset::Disabled: return HotkeyRowValues{};
  }
  return std::nullopt;
}

}  // namespace snapzel
