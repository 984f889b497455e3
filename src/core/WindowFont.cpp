#include "core/WindowFont.h"

#include "core/IniText.h"
#include "core/Language.h"

namespace snapzel {

WindowFont ChooseWindowFont(bool modernDesktop, const WindowFont& desktopFont) {
  if (modernDesktop) return desktopFont;
  constexpr int kDefaultSize = 8;
  int size = ParseWholeNumber(Translate("Common", "SYSTEM_FONT_SIZE", "8")).value_or(kDefaultSize);
  if (size <= 0) size = kDefaultSize;
  return {Translate("Common", "SYSTEM_FONT_NAME", "Tahoma"), static_cast<double>(size)};
}

bool ToolWindowTitleBold(bool modernDesktop) {
  return !modernDesktop && Translate("Common", "SYSTEM_TITLE_BOLD", "1") == "1";
}

}  // namespace snapzel
