#pragma once
// The colour-map panel TSnapzelColorPanel: a 256 x 256 field spanned by two channels and a
// 20 x 256 slider setting the third, in twelve maps. Dragging either marker with the left or
// right button selects a colour.

#include <QImage>
#include <QWidget>

#include "core/ColorMaps.h"
#include "core/ColorValue.h"

namespace snapzel {

class ColorPanel : public QWidget {
  Q_OBJECT
 public:
  explicit ColorPanel(QWidget* parent = nullptr);

  // The colour of the three positions; writing spreads a colour over them.
  ColorValue Selected() const;
  void SetSelected(ColorValue colour);
  // Changing the map keeps the selected colour.
  ColorMap colorMap() const { return map_; }
  void SetColorMap(ColorMap map);
  const ColorPanelPositions& positions() const { return pos_; }
  // Background ("Color"), default the button-face system colour.
  void SetBackground(ColorValue colour);

  // The painted field and slider (opaque).
  const QImage& field() const { return field_; }
  const QImage& slider() const { return slider_; }

 signals:
  // A left (OnLBtnSelected) or right (OnRBtnSelected) drag moved a marker.
  void lBtnSelected();
  void rBtnSelected();

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;

 private:
  void PaintFieldImage();
  void PaintSliderImage();
  void DragAt(QPoint p);

  ColorMap map_ = ColorMap::cmSV_H;
  ColorPanelPositions pos_;
  ColorValue background_;
  PanelArea dragArea_ = PanelArea::None;
  bool dragRight_ = false;
  QImage field_;
  QImage slider_;
};

}  // namespace snapzel
