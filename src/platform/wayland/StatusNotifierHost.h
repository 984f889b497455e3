#pragma once
// Whether the desktop shows tray icons as StatusNotifierItems over D-Bus (a panel that runs
// org.kde.StatusNotifierWatcher with a host registered: KDE Plasma, GNOME's AppIndicator
// extension, Wayland panels). Qt then makes its tray icon such an item instead of an XEmbed
// icon, and the item's menu reaches the panel only when it is exported over
// com.canonical.dbusmenu. The same question Qt asks, so both agree; asked once at start.

namespace snapzel {

bool StatusNotifierHostPresent();

}  // namespace snapzel
