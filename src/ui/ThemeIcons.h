#pragma once
// Icons by their freedesktop names: the desktop's icon theme first, so the program looks at
// home on GNOME and KDE, then the program's own symbolic copies (src/ui/icons).

#include <QIcon>

namespace snapzel::ui {

// Null when neither the theme nor the program has the name.
QIcon ThemeIcon(const char* name);

}  // namespace snapzel::ui
