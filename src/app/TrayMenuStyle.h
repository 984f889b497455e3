#pragma once
// The tray menu's look: the editor's menu painter, plus two kinds of items drawn by their own
// rules: the banner at the top (the "TitleBar" picture, 22 pixels high, disabled) and the
// entries of the colour history (20 pixels high, the caption on the entry's colour).

#include <QMenu>
#include <cstdint>

#include "ui/MenuStyle.h"

namespace snapzel::ui {

enum class TrayItemKind { Normal, Banner, ColorEntry };

void MakeBannerItem(QAction* action);
// `colour` is 0x00BBGGRR.
void MakeColorEntry(QAction* action, uint32_t colour);
TrayItemKind ItemKind(const QAction* action);
uint32_t EntryColor(const QAction* action);

class TrayMenuStyle : public MenuStyle {
  Q_OBJECT
 public:
  // One for the application, living as long as it.
  static TrayMenuStyle* Instance();

  void drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                   const QWidget* widget = nullptr) const override;
  QSize sizeFromContents(ContentsType type, const QStyleOption* option, const QSize& size,
                         const QWidget* widget = nullptr) const override;
};

// A menu in that look that shows banners and colour entries.
class TrayPopupMenu : public QMenu {
  Q_OBJECT
 public:
  explicit TrayPopupMenu(QWidget* parent = nullptr);
  // A submenu in the same look, named (object and window) for tests and style sheets.
  TrayPopupMenu* AddSubmenu(const QString& objectName);

 protected:
  // Hands the painter the action of banners and colour entries.
  void initStyleOption(QStyleOptionMenuItem* option, const QAction* action) const override;
};

}  // namespace snapzel::ui
