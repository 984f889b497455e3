#pragma once
// The look of the editor's menus: white, bold captions with a leading space, shortcuts at the
// right, an icon column when the menu has pictures, a rounded gold gradient on the highlighted
// item, thin two-line separators.

#include <QProxyStyle>

class QMenu;

namespace snapzel {

class MenuStyle : public QProxyStyle {
  Q_OBJECT
 public:
  MenuStyle();

  // Gives the menu, and every submenu it holds now, this look; the style must outlive them.
  void Apply(QMenu* menu);

  void drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                     const QWidget* widget = nullptr) const override;
  void drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                   const QWidget* widget = nullptr) const override;
  QSize sizeFromContents(ContentsType type, const QStyleOption* option, const QSize& size,
                         const QWidget* widget = nullptr) const override;
  int pixelMetric(PixelMetric metric, const QStyleOption* option = nullptr,
                  const QWidget* widget = nullptr) const override;
};

}  // namespace snapzel
