#pragma once
// The whiteboard's floating tool bar TfrmPresentationTool: the tools (move, zoom, pen, arrow,
// the shapes), shape opacity, pen width and colour, Clear and Capture. It belongs to the
// whiteboard's overlay, so the window manager keeps it (and the dialogs it opens) above it.

#include <QPoint>
#include <QWidget>

#include "core/ColorValue.h"

class QButtonGroup;
class QMenu;
class QSlider;
class QToolButton;

namespace snapzel {

namespace ui {
class ColorButton;
class TitleBar;
}  // namespace ui

// The whiteboard's tools, numbered as the tool bar's tags.
enum class WhiteboardTool { Move = 0, Zoom = 2, Pen = 3, Rectangle = 9, Arrow = 10, Ellipse = 11, RoundRect = 12 };

class WhiteBoardToolBar : public QWidget {
  Q_OBJECT
 public:
  static constexpr int kClientWidth = 384;
  static constexpr int kClientHeight = 48;

  explicit WhiteBoardToolBar(QWidget* overlay);

  // Shows the pen; a width of 1 ... 8 ticks its menu item and captions the width button,
  // any other leaves "1 Px".
  void ShowPen(ColorValue colour, int width);
  void ApplyTexts();

  WhiteboardTool tool() const { return tool_; }
  int opacity() const;
  QToolButton* button(const char* name) const;
  QSlider* barTransparent() const { return barTransparent_; }
  QMenu* popShape() const { return popShape_; }
  QMenu* popWidth() const { return popWidth_; }
  ui::ColorButton* clrColor() const { return clrColor_; }
  ui::TitleBar* titleBar() const { return titleBar_; }

 signals:
  void toolChosen(WhiteboardTool tool);
  void widthChosen(int width);
  void colorChosen(ColorValue colour);
  void clearWanted();
  void captureWanted();
  void closeWanted();
  void arrowSettingsWanted(QPoint at);

 protected:
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;

 private:
  QToolButton* AddButton(const char* name, int glyph, bool checkable);
  void Choose(WhiteboardTool tool);

  WhiteboardTool tool_ = WhiteboardTool::Pen;
  ui::TitleBar* titleBar_;
  QButtonGroup* tools_;
  QToolButton* tbnMove_;
  QToolButton* tbnZoom_;
  QToolButton* tbnPen_;
  QToolButton* tbnArrow_;
  QToolButton* tbnShape_;
  QToolButton* tbnNew_;
  QToolButton* tbnSave_;
  QToolButton* tbnWidth_;
  QSlider* barTransparent_;
  ui::ColorButton* clrColor_;
  QMenu* popShape_;
  QMenu* popWidth_;
  QPoint dragOffset_;
  bool dragging_ = false;
};

}  // namespace snapzel
