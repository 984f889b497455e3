#pragma once
// The palette grid TColorPalette of the editor's colour bar: 20 basic cells in two rows, or
// the 10 custom colours of the settings file. A left press picks the primary colour, a right
// press the secondary; a double-click on a custom cell redefines it through the colour dialog.

#include <QWidget>

#include "core/PaletteCells.h"

namespace snapzel::ui {

class ColorPaletteGrid : public QWidget {
  Q_OBJECT
 public:
  explicit ColorPaletteGrid(QWidget* parent = nullptr);

  // Basic cells from the pastel or primary set (UsePrimary, read here), or the custom cells.
  void LoadColors(bool isCustom);
  void SetSingleRow(bool singleRow) { singleRow_ = singleRow; }
  void SetUsePrimary(bool usePrimary) { usePrimary_ = usePrimary; }
  bool isCustom() const { return isCustom_; }
  int cellCount() const;
  // The colour of cell n: basic from the set, custom read from the settings (unreadable: white).
  ColorValue CellColor(int n) const;
  // The cell at a point (inside its rectangle shrunk by 2), or -1.
  int CellAt(QPoint p) const;

 signals:
  void leftPicked(ColorValue colour);
  void rightPicked(ColorValue colour);

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;

 private:
  bool isCustom_ = false;
  bool singleRow_ = false;
  bool usePrimary_ = false;
  BasicColors basic_{};
};

}  // namespace snapzel::ui
