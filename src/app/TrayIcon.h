#pragma once
// The icon in the notification area: tool tip "MSG_TRAY_TITLE", the tray menu on the left and
// the right button, the editor on a double-click. While the program is busy (a capture or a
// screen tool runs) the menu is detached: no button opens it and a double-click does nothing.
// Without a tray host the program runs on; the icon appears when a host starts (Qt watches
// for one). Where the panel shows StatusNotifierItems, the menu is exported to it (dbusmenu)
// and the panel opens it; its items do nothing while busy. On Wayland the left button then
// shows the editor, as no menu can be opened at the pointer there.

#include <QObject>
#include <QPoint>
#include <QSystemTrayIcon>
#include <QTimer>

#include "ui/Commands.h"

namespace snapzel {

class TrayMenu;

class TrayIcon : public QObject {
  Q_OBJECT
 public:
  TrayIcon(const CommandRegistry& commands, TrayMenu& menu, QObject* parent = nullptr);
  ~TrayIcon() override;

  void ApplyTexts();
  // The program became busy or idle: an open menu closes. The menu is attached exactly while
  // the program-wide busy flag is clear.
  void SetBusy(bool busy);
  bool menuAttached() const;
  QSystemTrayIcon& icon() { return icon_; }

 private:
  void Activated(QSystemTrayIcon::ActivationReason reason);
  void PopupMenu(QPoint at);

  const CommandRegistry& commands_;
  TrayMenu& menu_;
  QSystemTrayIcon icon_;
  bool exportsMenu_ = false;
  bool onWayland_ = false;
  // A left click opens the menu once it is clear that no double-click follows.
  QTimer leftClick_;
  QPoint leftClickAt_;
};

}  // namespace snapzel
