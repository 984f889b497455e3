#pragma once
// Whiteboard mode (1) of the overlay: drawing over the frozen desktop for a presentation. Pen
// strokes go into the picture; a rectangle, ellipse, rounded rectangle or arrow is dragged on a
// layer the size of its box and blended into the picture on release. The view zooms 1 to 10
// times and pans; only the visible part of the picture is ever painted. The tool bar chooses
// the tool, pen and opacity, clears and captures the annotated desktop.

#include <QPointer>
#include <functional>

#include "capture/OverlayTool.h"
#include "core/ColorValue.h"
#include "core/WhiteboardView.h"
#include "imaging/Bitmap32.h"
#include "tools/WhiteBoardToolBar.h"

class QScrollBar;

namespace snapzel {

// The widest pen the whiteboard draws; a stored width beyond it is kept but drawn this wide.
inline constexpr int kWhiteboardMaxPenWidth = 64;

class WhiteBoardTool final : public OverlayTool {
 public:
  // `openArrowSettings`: the arrow settings window, opened over the tool bar at a point.
  explicit WhiteBoardTool(std::function<void(QWidget* parent, QPoint at, Pixel pen)> openArrowSettings = {});
  ~WhiteBoardTool() override;

  OverlayMode Mode() const override { return OverlayMode::WhiteBoard; }
  bool PaintsPicture() const override { return true; }
  bool UsesWindowManager() const override { return true; }
  void Setup(CaptureOverlay& overlay) override;
  void Shown() override;
  void MouseDown(Qt::MouseButton button, Qt::KeyboardModifiers modifiers, Point p) override;
  void MouseMove(Qt::MouseButtons buttons, Qt::KeyboardModifiers modifiers, Point p) override;
  void MouseUp(Qt::MouseButton button, Qt::KeyboardModifiers modifiers, Point p) override;
  void Wheel(int delta) override;
  void Paint(QPainter& painter) override;
  void Closing() override;

  // Clear: the frozen picture again, every stroke and shape gone.
  void Clear();
  // Capture: the annotated desktop as shown, from the live screen, to the output routing.
  void Capture();

  WhiteBoardToolBar* toolBar() const { return toolBar_; }
  const Bitmap32& picture() const { return picture_; }
  const WhiteboardView& view() const { return view_; }
  int penWidth() const { return penWidth_; }
  ColorValue penColor() const { return penColor_; }
  QScrollBar* horizontalBar() const { return hbar_; }
  QScrollBar* verticalBar() const { return vbar_; }

 private:
  void ChooseTool(WhiteboardTool tool);
  void PointerShape();
  void DrawShapeTo(Point to);
  void MergeLayer();
  void InvalidatePicture(const Rect& picture);
  void ViewChanged();
  int DrawnPenWidth() const;

  std::function<void(QWidget*, QPoint, Pixel)> openArrowSettings_;
  CaptureOverlay* overlay_ = nullptr;
  QPointer<WhiteBoardToolBar> toolBar_;
  QScrollBar* hbar_ = nullptr;
  QScrollBar* vbar_ = nullptr;
  Bitmap32 picture_;
  WhiteboardView view_;
  WhiteboardTool tool_ = WhiteboardTool::Pen;
  ColorValue penColor_ = 255;
  int penWidth_ = 2;
  // A stroke or shape drag in progress, in picture pixels.
  bool drawing_ = false;
  Point start_;
  Point last_;
  Point lastView_;
  // The dragged shape: a layer the size of its box, blended with its opacity.
  Bitmap32 layer_;
  Rect layerBox_;
  int layerOpacity_ = 255;
};

}  // namespace snapzel
