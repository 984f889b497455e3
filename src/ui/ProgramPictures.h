#pragma once
// The program's own pictures, drawn in code: the program icon (tray, windows), the banner at
// the top of the tray menu ("TitleBar") and the menus' check mark ("POPUPCHECK").

#include <QIcon>
#include <QPixmap>

namespace snapzel::ui {

// A camera on blue, at the sizes trays and window managers ask for.
QIcon ProgramIcon();

inline constexpr int kTitleBarPictureHeight = 22;
// The tray menu's banner: wider than any menu, drawn from its top-left corner and cut off by
// the menu's right edge.
const QPixmap& TitleBarPicture();

}  // namespace snapzel::ui
