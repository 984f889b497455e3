#pragma once
// A short notice on the desktop: through the freedesktop notification service when one runs,
// else through `fallback` (the tray icon's message), else nowhere.

#include <QString>
#include <functional>

namespace snapzel::ui {

void ShowDesktopNotice(const QString& title, const QString& text,
                       const std::function<void(const QString& title, const QString& text)>& fallback);

}  // namespace snapzel::ui
