#pragma once
// Colour values as the settings file and every colour control hold them: 0x00BBGGRR, red in the
// lowest byte. A top byte of 0xFF names a system colour by the index in the low byte; it is
// resolved to the desktop's current colour before any use.

#include <cstdint>

namespace snapzel {

using ColorValue = uint32_t;

inline constexpr ColorValue kColorWhite = 0x00FFFFFFu;
inline constexpr ColorValue kColorBlack = 0;

// System colour indexes the program stores or defaults to.
inline constexpr int kSystemColorAppWorkspace = 12;  // the editor's solid background (-16777204)
inline constexpr int kSystemColorButtonFace = 15;    // the colour panel's background

constexpr ColorValue MakeColorValue(int r, int g, int b) {
  return ColorValue(r & 0xFF) | ColorValue(g & 0xFF) << 8 | ColorValue(b & 0xFF) << 16;
}
constexpr int RedOf(ColorValue c) { return int(c & 0xFF); }
constexpr int GreenOf(ColorValue c) { return int((c >> 8) & 0xFF); }
constexpr int BlueOf(ColorValue c) { return int((c >> 16) & 0xFF); }
constexpr bool IsSystemColor(ColorValue c) { return (c >> 24) == 0xFF; }
constexpr ColorValue SystemColor(int index) { return 0xFF000000u | ColorValue(index & 0xFF); }

// The desktop's colour for a system colour index, as 0x00BBGGRR. The widget kit installs one
// that reads the desktop palette; without it the classic light grey of dialogs is used.
using SystemColorResolver = ColorValue (*)(int index);
void SetSystemColorResolver(SystemColorResolver resolver);

// A system colour resolved; any other value with its top byte cleared.
ColorValue ResolveColor(ColorValue c);

}  // namespace snapzel
