#include "tools/ColorPanel.h"

#include <QMouseEvent>
#include <QPainter>
#include <qdrawutil.h>

#include "core/ColorModels.h"
#include "ui/SystemColors.h"

namespace snapzel {

ColorPanel::ColorPanel(QWidget* parent)
    : QWidget(parent),
      background_(SystemColor(kSystemColorButtonFace)),
      field_(kFieldSize, kFieldSize, QImage::Format_RGB32),
      slider_(kSliderWidth, kFieldSize, QImage::Format_RGB32) {
  setObjectName("ColorPanel");
  setFixedSize(kColorPanelWidth, kColorPanelHeight);
  setAttribute(Qt::WA_OpaquePaintEvent);
  PaintFieldImage();
  PaintSliderImage();
}

ColorValue ColorPanel::Selected() const { return SelectedColor(map_, pos_); }

void ColorPanel::SetSelected(ColorValue colour) {
  pos_ = PositionsForColor(map_, colour);
  PaintSliderImage();
  PaintFieldImage();
  update();
}

void ColorPanel::SetColorMap(ColorMap map) {
  const ColorValue kept = Selected();
  map_ = map;
  SetSelected(kept);
}

void ColorPanel::SetBackground(ColorValue colour) {
  background_ = colour;
  update();
}

// Rows of 256 and 20 pixels are contiguous in both images (no padding at 4 bytes a pixel).
void ColorPanel::PaintFieldImage() {
  PaintField(map_, RoundHalfEven(pos_.sliderPos), reinterpret_cast<uint32_t*>(field_.bits()));
}

void ColorPanel::PaintSliderImage() {
  PaintSlider(map_, RoundHalfEven(pos_.fieldX), RoundHalfEven(pos_.fieldY),
              reinterpret_cast<uint32_t*>(slider_.bits()));
}

void ColorPanel::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.fillRect(rect(), ui::ToQColor(background_));
  p.drawImage(kFieldOrigin.x, kFieldOrigin.y, field_);
  p.drawImage(kSliderOrigin.x, kSliderOrigin.y, slider_);
  qDrawShadePanel(&p, QRect(4, 4, 258, 258), palette(), true, 1);
  qDrawShadePanel(&p, QRect(270, 4, 22, 258), palette(), true, 1);
  const int fx = RoundHalfEven(pos_.fieldX), fy = RoundHalfEven(pos_.fieldY), sp = RoundHalfEven(pos_.sliderPos);
  // Both markers black, then again one pixel further in, white.
  const QRect ellipse(fx, fy, 11, 11), bar(269, sp, 24, 10);
  p.setBrush(Qt::NoBrush);
  p.setRenderHint(QPainter::Antialiasing, false);
  p.setPen(Qt::black);
  p.drawEllipse(ellipse);
  p.drawRect(bar.adjusted(0, 0, -1, -1));
  p.setPen(Qt::white);
  p.drawEllipse(ellipse.adjusted(1, 1, -1, -1));
  p.drawRect(bar.adjusted(1, 1, -2, -2));
}

void ColorPanel::mousePressEvent(QMouseEvent* event) {
  const QPoint at = event->position().toPoint();
  dragArea_ = PanelAreaAt(at.x());
  // Buttons other than the left count as the right.
  dragRight_ = event->button() != Qt::LeftButton;
  DragAt(at);
}

void ColorPanel::mouseMoveEvent(QMouseEvent* event) {
  if (dragArea_ != PanelArea::None) DragAt(event->position().toPoint());
}

void ColorPanel::mouseReleaseEvent(QMouseEvent*) { dragArea_ = PanelArea::None; }

void ColorPanel::DragAt(QPoint p) {
  DragTo(dragArea_, p.x(), p.y(), pos_);
  if (dragRight_)
    emit rBtnSelected();
  else
    emit lBtnSelected();
  if (dragArea_ == PanelArea::Slider)
    PaintFieldImage();
  else
    PaintSliderImage();
  update();
}

}  // namespace snapzel
