#include "core/ColorText.h"

#include <array>

#include "core/Settings.h"
#include "core/SettingsKeys.h"

namespace snapzel {
namespace {

constexpr char kHexDigits[] = "0123456789ABCDEF";

void AppendHex(std::string& out, int byte) {
  out += kHexDigits[(byte >> 4) & 0xF];
  out += kHexDigits[byte & 0xF];
}

int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  return -1;
}

// Two hex digits at `at`, or -1.
int HexByte(std::string_view text, size_t at) {
  const int hi = HexDigit(text[at]), lo = HexDigit(text[at + 1]);
  return hi < 0 || lo < 0 ? -1 : hi * 16 + lo;
}

// Three bytes from six hex digits starting at `at`; `bgr` when the first pair is blue.
std::optional<ColorValue> SixDigits(std::string_view text, size_t at, bool bgr) {
  const int first = HexByte(text, at), second = HexByte(text, at + 2), third = HexByte(text, at + 4);
  if (first < 0 || second < 0 || third < 0) return std::nullopt;
  return bgr ? MakeColorValue(third, second, first) : MakeColorValue(first, second, third);
}

bool IsHexText(std::string_view text) {
  for (char c : text)
    if (HexDigit(c) < 0) return false;
  return !text.empty();
}

}  // namespace

std::string FormatColorText(ColorValue colour, int notation) {
  const ColorValue c = ResolveColor(colour);
  const int r = RedOf(c), g = GreenOf(c), b = BlueOf(c);
  std::string out;
  switch (notation) {
    case int(ColorNotation::Html):
      AppendHex(out, r), AppendHex(out, g), AppendHex(out, b);
      break;
    case int(ColorNotation::Rgb):
      out = "RGB(" + std::to_string(r) + "," + std::to_string(g) + "," + std::to_string(b) + ")";
      break;
    case int(ColorNotation::Cpp):
      out = "0x";
      AppendHex(out, b), AppendHex(out, g), AppendHex(out, r);
      break;
    case int(ColorNotation::Delphi):
      out = "$00";
      AppendHex(out, b), AppendHex(out, g), AppendHex(out, r);
      break;
    default:
      break;
  }
  return out;
}

std::string_view ColorNotationName(int notation) {
  static constexpr std::array<std::string_view, kColorNotationCount> kNames{"HTML", "RGB", "C++", "Delphi"};
  return notation >= 0 && notation < kColorNotationCount ? kNames[size_t(notation)] : std::string_view{};
}

std::optional<ColorValue> ParseColorText(std::string_view t, int notation) {
  switch (notation) {
    case int(ColorNotation::Html):
      if (t.size() == 6) return SixDigits(t, 0, false);
      if (t.size() == 7 && t[0] == '#') return SixDigits(t, 1, false);
      return std::nullopt;
    case int(ColorNotation::Cpp):
      if (t.size() == 6) return SixDigits(t, 0, true);
      if (t.size() == 8 && t[0] == '0' && (t[1] == 'x' || t[1] == 'X')) return SixDigits(t, 2, true);
      return std::nullopt;
    case int(ColorNotation::Delphi):
      if (t.size() == 6) return SixDigits(t, 0, true);
      if (t.size() == 7 && t[0] == '$') return SixDigits(t, 1, true);
      if (t.size() == 9 && t.substr(0, 3) == "$00") return SixDigits(t, 3, true);
      return std::nullopt;
    default:
      return std::nullopt;
  }
}

std::string CustomColorText(int slot, ColorValue colour) {
  const ColorValue c = ResolveColor(colour);
  std::string out = "Color";
  out += char('A' + slot);
  out += '=';
  AppendHex(out, BlueOf(c)), AppendHex(out, GreenOf(c)), AppendHex(out, RedOf(c));
  return out;
}

ColorValue ParseCustomColorText(std::string_view text) {
  if (text.size() < 7) return kColorWhite;
  const std::string_view digits = text.substr(7);
  if ((digits.size() != 6 && digits.size() != 8) || !IsHexText(digits)) return kColorWhite;
  ColorValue v = 0;
  for (char c : digits) v = v << 4 | ColorValue(HexDigit(c));
  return v & 0x00FFFFFFu;
}

ColorValue ReadCustomColor(int slot) { return ParseCustomColorText(ReadSettingText(CustomColorKey(slot))); }

void WriteCustomColor(int slot, ColorValue colour) { WriteSetting(CustomColorKey(slot), CustomColorText(slot, colour)); }

}  // namespace snapzel
