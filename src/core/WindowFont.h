#pragma once
// The font every window gets when it is created. A modern desktop has a UI font of its own,
// which wins; elsewhere the active language file names face and size (section "Common"),
// so that a language whose script the default face lacks can name one that has it.

#include <string>

namespace snapzel {

struct WindowFont {
  std::string face;
  double pointSize = 0;
};

// The desktop's font on a modern desktop; otherwise "SYSTEM_FONT_NAME" and "SYSTEM_FONT_SIZE"
// of the active language. A size that is not a positive whole number gives the default size.
WindowFont ChooseWindowFont(bool modernDesktop, const WindowFont& desktopFont);

// Whether the title bars of the tool windows are bold: never on a modern desktop, otherwise
// when the active language's "SYSTEM_TITLE_BOLD" is "1".
bool ToolWindowTitleBold(bool modernDesktop);

}  // namespace snapzel
