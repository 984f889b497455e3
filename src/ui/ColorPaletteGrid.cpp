#include "ui/ColorPaletteGrid.h"

#include <QMouseEvent>
#include <QPainter>

#include "core/ColorText.h"
#include "core/SettingsKeys.h"
#include "ui/ColorDialog.h"
#include "ui/MessageBoxes.h"
#include "ui/SystemColors.h"

namespace snapzel::ui {

ColorPaletteGrid::ColorPaletteGrid(QWidget* parent) : QWidget(parent) {
  setAttribute(Qt::WA_OpaquePaintEvent);
  LoadColors(false);
}

void ColorPaletteGrid::LoadColors(bool isCustom) {
  isCustom_ = isCustom;
  if (!isCustom) basic_ = usePrimary_ ? PrimaryColors() : PastelColors();
  update();
}

int ColorPaletteGrid::cellCount() const { return isCustom_ ? kCustomColorSlots : kBasicColorCells; }

ColorValue ColorPaletteGrid::CellColor(int n) const { return isCustom_ ? ReadCustomColor(n) : basic_[size_t(n)]; }

int ColorPaletteGrid::CellAt(QPoint p) const { return PaletteCellAt({p.x(), p.y()}, cellCount(), isCustom_, singleRow_); }

void ColorPaletteGrid::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.fillRect(rect(), QColor(239, 245, 252));
  for (int n = 0; n < cellCount(); ++n) {
    const Rect r = PaletteCellRect(n, isCustom_, singleRow_);
    const QRect cell(r.left, r.top, r.Width(), r.Height());
    p.fillRect(cell, ToQColor(CellColor(n)));
    p.setPen(QColor(156, 160, 163));
    p.drawRect(cell.adjusted(0, 0, -1, -1));
    p.setPen(Qt::white);
    p.drawRect(cell.adjusted(1, 1, -2, -2));
  }
}

void ColorPaletteGrid::mousePressEvent(QMouseEvent* event) {
  const int n = CellAt(event->position().toPoint());
  if (n < 0) return;
  if (event->button() == Qt::LeftButton) emit leftPicked(CellColor(n));
  if (event->button() == Qt::RightButton) emit rightPicked(CellColor(n));
}

void ColorPaletteGrid::mouseDoubleClickEvent(QMouseEvent* event) {
  const int n = CellAt(event->position().toPoint());
  if (n < 0 || event->button() != Qt::LeftButton || !isCustom_) return;
  if (auto c = ChooseColor(this, CellColor(n))) {
    RunGuarded([&] { WriteCustomColor(n, *c); });
    update();
  }
}

}  // namespace snapzel::ui
