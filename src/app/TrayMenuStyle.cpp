#include "app/TrayMenuStyle.h"

#include <QApplication>
#include <QPainter>
#include <QStyleOptionMenuItem>

#include "ui/ProgramPictures.h"

namespace snapzel::ui {
namespace {

constexpr const char* kKindProperty = "snapzelTrayItemKind";
constexpr const char* kColorProperty = "snapzelEntryColor";
constexpr int kColorEntryHeight = 20;
constexpr const char* kEntryIndent = "      ";
const QColor kEntryHighlight(49, 106, 197);

QColor FromColorValue(uint32_t bgr) { return QColor(int(bgr & 0xFF), int((bgr >> 8) & 0xFF), int((bgr >> 16) & 0xFF)); }

const QAction* ActionOf(const QStyleOption* option) { return qobject_cast<const QAction*>(option->styleObject); }

void DrawColorEntry(QPainter* p, const QStyleOptionMenuItem& item, uint32_t colour) {
  const QRect r = item.rect;
  p->fillRect(r, FromColorValue(colour));
  p->setPen((item.state & QStyle::State_Selected) ? kEntryHighlight : QColor(Qt::white));
  p->drawRect(r.adjusted(0, 0, -1, -1));
  p->setFont(item.font);
  p->setPen(Qt::black);
  p->drawText(r.adjusted(2, 2, 0, 0), Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine, kEntryIndent + item.text);
}

}  // namespace

void MakeBannerItem(QAction* action) {
  action->setProperty(kKindProperty, int(TrayItemKind::Banner));
  action->setEnabled(false);
}

void MakeColorEntry(QAction* action, uint32_t colour) {
  action->setProperty(kKindProperty, int(TrayItemKind::ColorEntry));
  action->setProperty(kColorProperty, colour);
}

TrayItemKind ItemKind(const QAction* action) {
  const QVariant kind = action ? action->property(kKindProperty) : QVariant();
  return kind.isValid() ? static_cast<TrayItemKind>(kind.toInt()) : TrayItemKind::Normal;
}

uint32_t EntryColor(const QAction* action) { return action->property(kColorProperty).toUInt(); }

TrayMenuStyle* TrayMenuStyle::Instance() {
  static TrayMenuStyle* style = [] {
    auto* s = new TrayMenuStyle;
    s->setParent(qApp);
    return s;
  }();
  return style;
}

QSize TrayMenuStyle::sizeFromContents(ContentsType type, const QStyleOption* option, const QSize& size,
                                      const QWidget* widget) const {
  const auto* item = qstyleoption_cast<const QStyleOptionMenuItem*>(option);
  if (type == CT_MenuItem && item) {
    switch (ItemKind(ActionOf(option))) {
      case TrayItemKind::Banner: return {1, kTitleBarPictureHeight};
      case TrayItemKind::ColorEntry:
        return {2 + item->fontMetrics.horizontalAdvance(kEntryIndent + item->text) + 8, kColorEntryHeight};
      case TrayItemKind::Normal: break;
    }
  }
  return MenuStyle::sizeFromContents(type, option, size, widget);
}

void TrayMenuStyle::drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                                const QWidget* widget) const {
  const auto* item = qstyleoption_cast<const QStyleOptionMenuItem*>(option);
  const TrayItemKind kind = element == CE_MenuItem && item ? ItemKind(ActionOf(option)) : TrayItemKind::Normal;
  if (kind == TrayItemKind::Normal) {
    MenuStyle::drawControl(element, option, painter, widget);
    return;
  }
  painter->save();
  if (kind == TrayItemKind::Banner) {
    // The picture is wider than any menu: drawn from the top-left corner, cut at the right.
    painter->setClipRect(item->rect);
    painter->drawPixmap(item->rect.topLeft(), TitleBarPicture());
  } else {
    DrawColorEntry(painter, *item, EntryColor(ActionOf(option)));
  }
  painter->restore();
}

TrayPopupMenu::TrayPopupMenu(QWidget* parent) : QMenu(parent) { setStyle(TrayMenuStyle::Instance()); }

TrayPopupMenu* TrayPopupMenu::AddSubmenu(const QString& objectName) {
  auto* menu = new TrayPopupMenu(this);
  menu->setObjectName(objectName);
  menu->setWindowTitle(objectName);
  menu->menuAction()->setObjectName(objectName);
  addMenu(menu);
  return menu;
}

void TrayPopupMenu::initStyleOption(QStyleOptionMenuItem* option, const QAction* action) const {
  QMenu::initStyleOption(option, action);
  // Only the painter reads this, and only for the kinds it draws by their own rules.
  if (ItemKind(action) != TrayItemKind::Normal) option->styleObject = const_cast<QAction*>(action);
}

}  // namespace snapzel::ui
