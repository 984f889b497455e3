#pragma once
// The program's menus, drawn by its own menu painter: white, bold captions, a gradient
// highlight in a rounded frame, flat separators, a drawn check mark. Two kinds of items are
// drawn by their own rules: a picture banner and colour entries (a caption on its colour).

#include <QMenu>
#include <QProxyStyle>
#include <cstdint>

namespace snapzel::ui {

enum class MenuItemKind { Normal, Banner, ColorEntry };

// Marks an action as a banner (disabled, 22 pixels high, the "TitleBar" picture) or as a colour
// entry (20 pixels high, filled with `colour`, 0x00BBGGRR).
void MakeBannerItem(QAction* action);
void MakeColorEntry(QAction* action, uint32_t colour);
MenuItemKind ItemKind(const QAction* action);
// A colour entry's colour.
uint32_t EntryColor(const QAction* action);

// The menu painter: one for every owner-drawn menu.
class MenuPainter : public QProxyStyle {
  Q_OBJECT
 public:
  static MenuPainter* Instance();

  void drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                   const QWidget* widget = nullptr) const override;
  void drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                     const QWidget* widget = nullptr) const override;
  QSize sizeFromContents(ContentsType type, const QStyleOption* option, const QSize& size,
                         const QWidget* widget = nullptr) const override;
  int pixelMetric(PixelMetric metric, const QStyleOption* option = nullptr,
                  const QWidget* widget = nullptr) const override;
  int styleHint(StyleHint hint, const QStyleOption* option = nullptr, const QWidget* widget = nullptr,
                QStyleHintReturn* returnData = nullptr) const override;

 private:
  MenuPainter();
};

class OwnerDrawnMenu : public QMenu {
  Q_OBJECT
 public:
  explicit OwnerDrawnMenu(QWidget* parent = nullptr);
  // A submenu drawn the same way, named for tests and style sheets.
  OwnerDrawnMenu* AddSubmenu(const QString& objectName);

 protected:
  // Hands the painter the action of banners and colour entries.
  void initStyleOption(QStyleOptionMenuItem* option, const QAction* action) const override;
};

}  // namespace snapzel::ui
