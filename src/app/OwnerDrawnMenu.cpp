#include "app/OwnerDrawnMenu.h"

#include <QApplication>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QStyleOptionMenuItem>

#include "app/ProgramPictures.h"

namespace snapzel::ui {
namespace {

constexpr const char* kKindProperty = "snapzelMenuItemKind";
constexpr const char* kColorProperty = "snapzelEntryColor";

const QColor kFrameGrey(197, 197, 197);
const QColor kGradientTop(255, 253, 240);
const QColor kGradientBottom(254, 217, 113);
const QColor kSeparatorFill(221, 231, 238);
const QColor kEntryHighlight(49, 106, 197);
const QColor kDisabledText(160, 160, 160);

constexpr int kSeparatorHeight = 4;
constexpr int kColorEntryHeight = 20;
constexpr int kCheckColumn = 22;   // the tick's column, in menus with checkable items
constexpr int kArrowColumn = 18;   // the submenu arrow's column
constexpr int kTextPadding = 8;    // beyond the widest caption
constexpr int kShortcutGap = 16;

QColor FromColorValue(uint32_t bgr) { return QColor(int(bgr & 0xFF), int((bgr >> 8) & 0xFF), int((bgr >> 16) & 0xFF)); }

const QAction* ActionOf(const QStyleOption* option) { return qobject_cast<const QAction*>(option->styleObject); }

QFont CaptionFont(const QStyleOptionMenuItem& item) {
  QFont font = item.font;
  font.setBold(true);
  return font;
}

QString Caption(const QStyleOptionMenuItem& item) {
  const QString text = item.text;
  const int tab = text.indexOf('\t');
  return " " + (tab < 0 ? text : text.left(tab));
}

QString ShortcutText(const QStyleOptionMenuItem& item) {
  const int tab = item.text.indexOf('\t');
  return tab < 0 ? QString() : item.text.mid(tab + 1);
}

void DrawHighlight(QPainter* p, const QRect& r) {
  p->save();
  p->setRenderHint(QPainter::Antialiasing);
  const QRectF box = QRectF(r).adjusted(1.5, 0.5, -1.5, -0.5);
  QPainterPath path;
  path.addRoundedRect(box, 3, 3);
  QLinearGradient gradient(box.topLeft(), box.bottomLeft());
  gradient.setColorAt(0, kGradientTop);
  gradient.setColorAt(1, kGradientBottom);
  p->fillPath(path, gradient);
  p->setPen(kFrameGrey);
  p->drawPath(path);
  p->restore();
}

void DrawSeparator(QPainter* p, const QRect& r) {
  p->fillRect(r, kSeparatorFill);
  const int y = r.top() + r.height() / 2 - 1;
  p->setPen(kFrameGrey);
  p->drawLine(r.left(), y, r.right(), y);
  p->setPen(Qt::white);
  p->drawLine(r.left(), y + 1, r.right(), y + 1);
}

void DrawColorEntry(QPainter* p, const QStyleOptionMenuItem& item, uint32_t colour) {
  const QRect r = item.rect;
  p->fillRect(r, FromColorValue(colour));
  p->setPen((item.state & QStyle::State_Selected) ? kEntryHighlight : QColor(Qt::white));
  p->drawRect(r.adjusted(0, 0, -1, -1));
  p->setFont(item.font);
  p->setPen(Qt::black);
  p->drawText(r.adjusted(2, 2, 0, 0), Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine, "      " + item.text);
}

}  // namespace

void MakeBannerItem(QAction* action) {
  action->setProperty(kKindProperty, int(MenuItemKind::Banner));
  action->setEnabled(false);
}

void MakeColorEntry(QAction* action, uint32_t colour) {
  action->setProperty(kKindProperty, int(MenuItemKind::ColorEntry));
  action->setProperty(kColorProperty, colour);
}

MenuItemKind ItemKind(const QAction* action) {
  const QVariant kind = action ? action->property(kKindProperty) : QVariant();
  return kind.isValid() ? static_cast<MenuItemKind>(kind.toInt()) : MenuItemKind::Normal;
}

uint32_t EntryColor(const QAction* action) { return action->property(kColorProperty).toUInt(); }

MenuPainter* MenuPainter::Instance() {
  static MenuPainter* painter = [] {
    auto* p = new MenuPainter;
    p->setParent(qApp);  // lives as long as the application
    return p;
  }();
  return painter;
}

MenuPainter::MenuPainter() : QProxyStyle() {}

int MenuPainter::pixelMetric(PixelMetric metric, const QStyleOption* option, const QWidget* widget) const {
  switch (metric) {
    case PM_MenuPanelWidth: return 1;
    case PM_MenuHMargin:
    case PM_MenuVMargin: return 1;
    case PM_MenuDesktopFrameWidth: return 0;
    default: return QProxyStyle::pixelMetric(metric, option, widget);
  }
}

int MenuPainter::styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                           QStyleHintReturn* returnData) const {
  // Disabled items are passed over by the keyboard and the pointer, as the banner must be.
  if (hint == SH_Menu_AllowActiveAndDisabled) return 0;
  return QProxyStyle::styleHint(hint, option, widget, returnData);
}

void MenuPainter::drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                                const QWidget* widget) const {
  if (element == PE_PanelMenu || element == PE_FrameMenu) {
    if (element == PE_PanelMenu) painter->fillRect(option->rect, Qt::white);
    painter->setPen(QColor(150, 150, 150));
    painter->drawRect(option->rect.adjusted(0, 0, -1, -1));
    return;
  }
  QProxyStyle::drawPrimitive(element, option, painter, widget);
}

QSize MenuPainter::sizeFromContents(ContentsType type, const QStyleOption* option, const QSize& size,
                                    const QWidget* widget) const {
  const auto* item = qstyleoption_cast<const QStyleOptionMenuItem*>(option);
  if (type != CT_MenuItem || !item) return QProxyStyle::sizeFromContents(type, option, size, widget);
  const QAction* action = ActionOf(option);
  switch (ItemKind(action)) {
    case MenuItemKind::Banner: return {1, kTitleBarPictureHeight};
    case MenuItemKind::ColorEntry: {
      const int text = item->fontMetrics.horizontalAdvance("      " + item->text);
      return {2 + text + kTextPadding, kColorEntryHeight};
    }
    case MenuItemKind::Normal: break;
  }
  if (item->menuItemType == QStyleOptionMenuItem::Separator) return {1, kSeparatorHeight};
  const QFontMetrics bold(CaptionFont(*item));
  int width = bold.horizontalAdvance(Caption(*item)) + kTextPadding;
  if (item->menuHasCheckableItems) width += kCheckColumn;
  const QString shortcut = ShortcutText(*item);
  if (!shortcut.isEmpty()) width += kShortcutGap + bold.horizontalAdvance(shortcut);
  width += kArrowColumn;
  return {width, bold.height() + 8};
}

void MenuPainter::drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                              const QWidget* widget) const {
  const auto* item = qstyleoption_cast<const QStyleOptionMenuItem*>(option);
  if (element != CE_MenuItem || !item) {
    QProxyStyle::drawControl(element, option, painter, widget);
    return;
  }
  painter->save();
  const QRect r = item->rect;
  const QAction* action = ActionOf(option);
  switch (ItemKind(action)) {
    case MenuItemKind::Banner:
      painter->fillRect(r, Qt::white);
      painter->setClipRect(r);
      painter->drawPixmap(r.topLeft(), TitleBarPicture());
      painter->restore();
      return;
    case MenuItemKind::ColorEntry:
      DrawColorEntry(painter, *item, EntryColor(action));
      painter->restore();
      return;
    case MenuItemKind::Normal: break;
  }
  painter->fillRect(r, Qt::white);
  if (item->menuItemType == QStyleOptionMenuItem::Separator) {
    DrawSeparator(painter, r);
    painter->restore();
    return;
  }
  const bool enabled = item->state & State_Enabled;
  if ((item->state & State_Selected) && enabled) DrawHighlight(painter, r);

  int left = r.left() + 2;
  if (item->menuHasCheckableItems) {
    if (item->checked) {
      const QPixmap& tick = PopupCheckPicture();
      painter->drawPixmap(left + (kCheckColumn - tick.width()) / 2, r.top() + (r.height() - tick.height()) / 2, tick);
    }
    left += kCheckColumn;
  }
  const QRect textRect(left, r.top(), r.right() - kArrowColumn - left, r.height());
  painter->setFont(CaptionFont(*item));
  painter->setPen(enabled ? QColor(Qt::black) : kDisabledText);
  int flags = Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine;
  flags |= styleHint(SH_UnderlineShortcut, option, widget) ? Qt::TextShowMnemonic : Qt::TextHideMnemonic;
  painter->drawText(textRect, flags, Caption(*item));
  const QString shortcut = ShortcutText(*item);
  if (!shortcut.isEmpty()) painter->drawText(textRect, Qt::AlignRight | Qt::AlignVCenter | Qt::TextSingleLine, shortcut);

  if (item->menuItemType == QStyleOptionMenuItem::SubMenu) {
    QStyleOption arrow = *option;
    arrow.rect = QRect(r.right() - kArrowColumn + 2, r.top() + (r.height() - 10) / 2, 10, 10);
    arrow.state = enabled ? State_Enabled : State_None;
    arrow.palette.setColor(QPalette::ButtonText, enabled ? QColor(Qt::black) : kDisabledText);
    arrow.palette.setColor(QPalette::WindowText, enabled ? QColor(Qt::black) : kDisabledText);
    QProxyStyle::drawPrimitive(PE_IndicatorArrowRight, &arrow, painter, widget);
  }
  painter->restore();
}

OwnerDrawnMenu::OwnerDrawnMenu(QWidget* parent) : QMenu(parent) { setStyle(MenuPainter::Instance()); }

OwnerDrawnMenu* OwnerDrawnMenu::AddSubmenu(const QString& objectName) {
  auto* menu = new OwnerDrawnMenu(this);
  menu->setObjectName(objectName);
  menu->setWindowTitle(objectName);
  menu->menuAction()->setObjectName(objectName);
  addMenu(menu);
  return menu;
}

void OwnerDrawnMenu::initStyleOption(QStyleOptionMenuItem* option, const QAction* action) const {
  QMenu::initStyleOption(option, action);
  // The painter needs the action itself for the kinds it draws by their own rules; it is read
  // there and nowhere else.
  if (ItemKind(action) != MenuItemKind::Normal) option->styleObject = const_cast<QAction*>(action);
}

}  // namespace snapzel::ui
