#pragma once
// Colour texts: the four notations the colour picker copies and the palette window shows and
// reads back, and the stored form of the ten custom colours.

#include <optional>
#include <string>
#include <string_view>

#include "core/ColorValue.h"

namespace snapzel {

// Values of "ColorPickerMode".
enum class ColorNotation { Html = 0, Rgb = 1, Cpp = 2, Delphi = 3 };
inline constexpr int kColorNotationCount = 4;

// "FF0000", "RGB(255,0,0)", "0x0000FF", "$000000FF" for red; any other notation gives "".
std::string FormatColorText(ColorValue colour, int notation);

// The notation's name in the magnifier's colour panel: "HTML", "RGB", "C++", "Delphi"; else "".
std::string_view ColorNotationName(int notation);

// A text of the notation read back, strictly: the lengths and prefixes the notation writes
// ("#" before HTML, "0x" in any case before C++, "$" or "$00" before Delphi, or the bare six
// digits), each channel exactly two hexadecimal digits, nothing else. "RGB()" reads nothing.
std::optional<ColorValue> ParseColorText(std::string_view text, int notation);

// Custom colour slot 0..9 as stored: "Color" + 'A'..'J' + "=" + six upper-case hex digits of
// the value (blue, green, red).
std::string CustomColorText(int slot, ColorValue colour);
// A stored custom colour: after the first seven characters, six or eight hex digits, masked to
// the colour; anything else is white (a stored top byte would otherwise name a system colour).
ColorValue ParseCustomColorText(std::string_view text);

// The settings file's custom colours (section "CustomColors").
ColorValue ReadCustomColor(int slot);
void WriteCustomColor(int slot, ColorValue colour);

}  // namespace snapzel
