#pragma once
// The text tool's style: font and size as indexes into the text dialog's lists, the style
// toggles, fill, smoothing and the two colours, as the editor keeps them between uses; and
// which editor commands finish a pending text first.

#include "core/ColorValue.h"
#include "core/EditorToolState.h"
#include "editor/model/EditorCommand.h"

namespace snapzel {

// The size list: 2 to 128 points in steps of 1.
inline constexpr int kMinTextSize = 2;
inline constexpr int kMaxTextSize = 128;
inline constexpr int kTextSizeCount = kMaxTextSize - kMinTextSize + 1;

struct TextStyle {
  int fontIndex = 0;
  int sizeIndex = 8;  // 10 points
  bool bold = false;
  bool italic = false;
  bool underline = false;
  bool fill = false;
  bool smooth = false;
  ColorValue textColour = 0;
  ColorValue fillColour = 0xFFFF;  // yellow
  friend bool operator==(const TextStyle&, const TextStyle&) = default;
};

// Points of a size-list index (clamped to the list).
int TextSizeOfIndex(int sizeIndex);
// Pixels of a size in points at 96 pixels per inch, whatever the desktop's setting.
int TextPixelSize(int points);

// The style kept in the editor's tool state; indexes are clamped to the lists (`fontCount`
// fonts; an index beyond them becomes `fallbackFont`).
TextStyle TextStyleOf(const EditorToolState& state, int fontCount, int fallbackFont);
void StoreTextStyle(const TextStyle& style, EditorToolState& state);

// Commands that finish an open text (merge it) before they run: those that save, send, print,
// close, change the whole image or end the selection. Paste and Select All do so only when the
// keyboard is not in a text field (there they edit the text).
bool FinishesTextFirst(EditorCommand command, bool textFieldFocused);

}  // namespace snapzel
