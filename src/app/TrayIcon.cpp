#include "app/TrayIcon.h"

#include <QApplication>
#include <QCursor>

#include "app/TrayMenu.h"
#include "core/ProgramState.h"
#include "platform/wayland/StatusNotifierHost.h"
#include "ui/ProgramPictures.h"
#include "ui/UiText.h"

namespace snapzel {

TrayIcon::TrayIcon(const CommandRegistry& commands, TrayMenu& menu, QObject* parent)
    : QObject(parent), commands_(commands), menu_(menu) {
  icon_.setIcon(ui::ProgramIcon());
  leftClick_.setSingleShot(true);
  leftClick_.setInterval(QApplication::doubleClickInterval());
  connect(&leftClick_, &QTimer::timeout, this, [this] { PopupMenu(leftClickAt_); });
  // The menu is opened here rather than as Qt's context menu, so both buttons and the busy
  // state take one path.
  connect(&icon_, &QSystemTrayIcon::activated, this, &TrayIcon::Activated);
  // A panel that shows StatusNotifierItems opens the item's menu itself from what we export;
  // an XEmbed tray only reports the clicks, and the menu is opened here.
  exportsMenu_ = StatusNotifierHostPresent();
  onWayland_ = QGuiApplication::platformName().startsWith(QLatin1String("wayland"));
  if (exportsMenu_) icon_.setContextMenu(&menu_);
  ApplyTexts();
  icon_.show();
}

TrayIcon::~TrayIcon() { icon_.hide(); }

void TrayIcon::ApplyTexts() { icon_.setToolTip(ui::Translate("Message", "MSG_TRAY_TITLE", "Snapzel")); }

bool TrayIcon::menuAttached() const { return !State().busy; }

void TrayIcon::SetBusy(bool busy) {
  if (busy) {
    leftClick_.stop();
    menu_.hide();
  }
}

void TrayIcon::Activated(QSystemTrayIcon::ActivationReason reason) {
  if (!menuAttached()) return;
  switch (reason) {
    case QSystemTrayIcon::Trigger:
      // A Wayland client cannot open a menu at the pointer outside its own windows (it would
      // come up as a window of its own): there the panel opens the exported menu, and the
      // left button shows the editor.
      if (exportsMenu_ && onWayland_) {
        commands_.Run(Command::ShowEditor);
        break;
      }
      leftClickAt_ = QCursor::pos();
      leftClick_.start();
      break;
    case QSystemTrayIcon::Context:
      // The panel opens the exported menu itself.
      if (!exportsMenu_) PopupMenu(QCursor::pos());
      break;
    case QSystemTrayIcon::DoubleClick:
      leftClick_.stop();
      commands_.Run(Command::ShowEditor);
      break;
    default: break;
  }
}

void TrayIcon::PopupMenu(QPoint at) {
  if (!menuAttached()) return;
  menu_.popup(at);
  menu_.activateWindow();
}

}  // namespace snapzel
