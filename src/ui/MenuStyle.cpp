#include "ui/MenuStyle.h"

#include <QAction>
#include <QMenu>
#include <QPainter>
#include <QPainterPath>
#include <QStyleFactory>
#include <QStyleOptionMenuItem>
#include <algorithm>

namespace snapzel {
namespace {

constexpr int kIconColumn = 26;
constexpr int kSeparatorHeight = 4;
constexpr int kWideItemMinimum = 170;
const QColor kIconColumnColour(233, 238, 238);
const QColor kLineColour(197, 197, 197);
const QColor kSeparatorColour(221, 231, 238);
const QColor kHighlightTop(255, 253, 240);
const QColor kHighlightBottom(254, 217, 113);

QFont BoldFont(const QFont& f) {
  QFont bold = f;
  bold.setBold(true);
  return bold;
}

// The caption with its leading space, and the shortcut after the tab.
std::pair<QString, QString> SplitText(const QString& text) {
  const qsizetype tab = text.indexOf('\t');
  return {" " + (tab < 0 ? text : text.left(tab)), tab < 0 ? QString() : text.mid(tab + 1)};
}

void DrawCheckMark(QPainter* p, const QRect& box, const QColor& colour) {
  p->save();
  p->setRenderHint(QPainter::Antialiasing);
  p->setPen(QPen(colour, 2));
  const QPointF c = box.center();
  QPainterPath path;
  path.moveTo(c.x() - 4, c.y());
  path.lineTo(c.x() - 1, c.y() + 3);
  path.lineTo(c.x() + 4, c.y() - 3);
  p->drawPath(path);
  p->restore();
}

}  // namespace

MenuStyle::MenuStyle() : QProxyStyle(QStyleFactory::create("Fusion")) {}

void MenuStyle::Apply(QMenu* menu) {
  menu->setStyle(this);
  for (QAction* a : menu->actions())
    if (a->menu()) Apply(a->menu());
}

int MenuStyle::pixelMetric(PixelMetric metric, const QStyleOption* option, const QWidget* widget) const {
  switch (metric) {
    case PM_MenuPanelWidth: return 1;
    case PM_MenuHMargin:
    case PM_MenuVMargin: return 1;
    default: return QProxyStyle::pixelMetric(metric, option, widget);
  }
}

void MenuStyle::drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                                    const QWidget* widget) const {
  if (element == PE_PanelMenu) {
    painter->fillRect(option->rect, Qt::white);
    painter->setPen(kLineColour);
    painter->drawRect(option->rect.adjusted(0, 0, -1, -1));
    return;
  }
  if (element == PE_FrameMenu) {
    painter->setPen(kLineColour);
    painter->drawRect(option->rect.adjusted(0, 0, -1, -1));
    return;
  }
  QProxyStyle::drawPrimitive(element, option, painter, widget);
}

QSize MenuStyle::sizeFromContents(ContentsType type, const QStyleOption* option, const QSize& size,
                                        const QWidget* widget) const {
  const auto* item = qstyleoption_cast<const QStyleOptionMenuItem*>(option);
  if (type != CT_MenuItem || !item) return QProxyStyle::sizeFromContents(type, option, size, widget);
  if (item->menuItemType == QStyleOptionMenuItem::Separator) return {size.width(), kSeparatorHeight};
  const QFontMetrics fm(BoldFont(item->font));
  const auto [caption, shortcut] = SplitText(item->text);
  int width = fm.horizontalAdvance(caption) + 8;
  if (!shortcut.isEmpty()) width += fm.horizontalAdvance(shortcut) + 24;
  if (item->maxIconWidth > 0 || item->checkType != QStyleOptionMenuItem::NotCheckable) width += kIconColumn;
  if (item->menuItemType == QStyleOptionMenuItem::SubMenu) width += 16;
  // Menus of commands are never narrower than 170 pixels.
  width = std::max(width, kWideItemMinimum);
  return {width, fm.height() + 8};
}

void MenuStyle::drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                                  const QWidget* widget) const {
  const auto* item = qstyleoption_cast<const QStyleOptionMenuItem*>(option);
  if (element != CE_MenuItem || !item) {
    QProxyStyle::drawControl(element, option, painter, widget);
    return;
  }
  const QRect r = item->rect;
  const bool withIcons = item->maxIconWidth > 0;
  painter->save();
  painter->fillRect(r, Qt::white);
  if (withIcons) {
    painter->fillRect(QRect(r.left(), r.top(), kIconColumn, r.height()), kIconColumnColour);
    painter->setPen(kLineColour);
    painter->drawLine(r.left() + kIconColumn, r.top(), r.left() + kIconColumn, r.bottom());
  }

  if (item->menuItemType == QStyleOptionMenuItem::Separator) {
    painter->fillRect(r, kSeparatorColour);
    const int y = r.top() + r.height() / 2 - 1;
    painter->setPen(QColor(160, 160, 160));
    painter->drawLine(r.left() + 2, y, r.right() - 2, y);
    painter->setPen(Qt::white);
    painter->drawLine(r.left() + 2, y + 1, r.right() - 2, y + 1);
    painter->restore();
    return;
  }

  const bool enabled = item->state & State_Enabled;
  if ((item->state & State_Selected) && enabled) {
    QLinearGradient g(r.topLeft(), r.bottomLeft());
    g.setColorAt(0, kHighlightTop);
    g.setColorAt(1, kHighlightBottom);
    painter->setRenderHint(QPainter::Antialiasing);
    painter->setPen(kLineColour);
    painter->setBrush(g);
    painter->drawRoundedRect(QRectF(r).adjusted(0.5, 0.5, -0.5, -0.5), 3, 3);
    painter->setRenderHint(QPainter::Antialiasing, false);
  }

  const QRect iconBox(r.left(), r.top(), kIconColumn, r.height());
  if (!item->icon.isNull()) {
    const QIcon::Mode mode = enabled ? QIcon::Normal : QIcon::Disabled;
    const QPixmap pm = item->icon.pixmap(QSize(16, 16), painter->device()->devicePixelRatio(), mode);
    painter->drawPixmap(iconBox.center() - QPoint(7, 7), pm);
  } else if (item->checked) {
    DrawCheckMark(painter, iconBox, enabled ? QColor(40, 40, 40) : QColor(160, 160, 160));
  }

  const bool column = withIcons || item->checkType != QStyleOptionMenuItem::NotCheckable;
  const QRect textRect = r.adjusted((column ? kIconColumn : 0) + 2, 0, -(item->menuItemType == QStyleOptionMenuItem::SubMenu ? 18 : 6), 0);
  const auto [caption, shortcut] = SplitText(item->text);
  painter->setFont(BoldFont(item->font));
  painter->setPen(enabled ? QColor(0, 0, 0) : QColor(150, 150, 150));
  const int flags = Qt::AlignVCenter | Qt::TextShowMnemonic | Qt::TextSingleLine;
  painter->drawText(textRect, flags | Qt::AlignLeft, caption);
  if (!shortcut.isEmpty()) painter->drawText(textRect, flags | Qt::AlignRight, shortcut);

  if (item->menuItemType == QStyleOptionMenuItem::SubMenu) {
    QStyleOption arrow = *option;
    arrow.rect = QRect(r.right() - 14, r.top() + (r.height() - 9) / 2, 9, 9);
    QProxyStyle::drawPrimitive(PE_IndicatorArrowRight, &arrow, painter, widget);
  }
  painter->restore();
}

}  // namespace snapzel
