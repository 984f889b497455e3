#include "ui/ColorButton.h"

#include <QGridLayout>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QStyleOption>
#include <QToolButton>
#include <QVBoxLayout>

#include "core/ColorText.h"
#include "core/PaletteCells.h"
#include "core/Settings.h"
#include "core/SettingsKeys.h"
#include "ui/ColorDialog.h"
#include "ui/SystemColors.h"
#include "ui/UiText.h"

namespace snapzel::ui {
namespace {

QIcon SwatchIcon(ColorValue colour) {
  QPixmap pixmap(16, 16);
  pixmap.fill(ToQColor(colour));
  QPainter p(&pixmap);
  p.setPen(QColor(156, 160, 163));
  p.drawRect(0, 0, 15, 15);
  return QIcon(pixmap);
}

}  // namespace

ColorButton::ColorButton(QWidget* parent) : QWidget(parent) {
  setFocusPolicy(Qt::StrongFocus);
  setAttribute(Qt::WA_Hover);
}

QSize ColorButton::sizeHint() const { return {48, 28}; }

void ColorButton::SetColor(ColorValue colour) {
  colour_ = colour;
  setToolTip(QString::fromStdString(FormatColorText(colour, int(ColorNotation::Html))));
  update();
}

void ColorButton::Pick(ColorValue colour) {
  SetColor(colour);
  emit colorPicked(colour);
}

void ColorButton::OpenDialog() {
  if (auto c = ChooseColor(this, colour_)) Pick(*c);
}

void ColorButton::DropDown() {
  auto* popup = new ColorGridPopup(colour_, this);
  popup->setAttribute(Qt::WA_DeleteOnClose);
  connect(popup, &ColorGridPopup::colorChosen, this, [this](ColorValue c) { Pick(c); });
  connect(popup, &ColorGridPopup::moreColorsWanted, this, &ColorButton::OpenDialog, Qt::QueuedConnection);
  popup->adjustSize();
  popup->move(mapToGlobal(QPoint(0, height())));
  popup->show();
}

void ColorButton::paintEvent(QPaintEvent*) {
  QPainter p(this);
  QStyleOptionButton option;
  option.initFrom(this);
  option.state |= QStyle::State_Raised;
  style()->drawControl(QStyle::CE_PushButtonBevel, &option, &p, this);
  const QRect swatch(4, 4, width() - kArrowWidth - 8, height() - 8);
  p.fillRect(swatch, ToQColor(colour_));
  p.setPen(palette().color(QPalette::Shadow));
  p.drawRect(swatch.adjusted(0, 0, -1, -1));
  QStyleOption arrow;
  arrow.initFrom(this);
  arrow.rect = QRect(width() - kArrowWidth - 2, 0, kArrowWidth, height());
  style()->drawPrimitive(QStyle::PE_IndicatorArrowDown, &arrow, &p, this);
  if (hasFocus()) {
    QStyleOptionFocusRect focus;
    focus.initFrom(this);
    focus.rect = rect().adjusted(2, 2, -2, -2);
    style()->drawPrimitive(QStyle::PE_FrameFocusRect, &focus, &p, this);
  }
}

void ColorButton::mousePressEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton) return QWidget::mousePressEvent(event);
  if (event->position().x() >= width() - kArrowWidth - 4)
    DropDown();
  else
    OpenDialog();
}

void ColorButton::keyPressEvent(QKeyEvent* event) {
  if ((event->key() == Qt::Key_Down && (event->modifiers() & Qt::AltModifier)) || event->key() == Qt::Key_F4) {
    DropDown();
    return;
  }
  if (event->key() == Qt::Key_Space || event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
    OpenDialog();
    return;
  }
  QWidget::keyPressEvent(event);
}

ColorGridPopup::ColorGridPopup(ColorValue current, QWidget* parent) : QFrame(parent, Qt::Popup) {
  setObjectName("ColorGridPopup");
  setFrameShape(QFrame::StyledPanel);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(4, 4, 4, 4);
  auto* grid = new QGridLayout;
  grid->setSpacing(2);
  const BasicColors& basic =
      ReadSetting(key::EditorColorPaletteType) == kPrimaryPaletteType ? PrimaryColors() : PastelColors();
  auto addCell = [this, grid, current](ColorValue colour, int row, int column) {
    auto* cell = new QToolButton(this);
    cell->setAutoRaise(true);
    cell->setCheckable(true);
    cell->setChecked(colour == ResolveColor(current));
    cell->setIcon(SwatchIcon(colour));
    cell->setToolTip(QString::fromStdString(FormatColorText(colour, int(ColorNotation::Html))));
    connect(cell, &QToolButton::clicked, this, [this, colour] {
      emit colorChosen(colour);
      close();
    });
    grid->addWidget(cell, row, column);
  };
  // Basic colours in the editor's order: down the two rows, then right.
  for (int n = 0; n < kBasicColorCells; ++n) addCell(basic[size_t(n)], n % 2, n / 2);
  for (int n = 0; n < kCustomColorSlots; ++n) addCell(ReadCustomColor(n), 2, n);
  layout->addLayout(grid);
  auto* more = new QPushButton(Translate("Palette", "BTN_MORECOLORS", "&More Colors..."), this);
  more->setObjectName("btnMoreColors");
  connect(more, &QPushButton::clicked, this, [this] {
    close();
    emit moreColorsWanted();
  });
  layout->addWidget(more);
}

}  // namespace snapzel::ui
