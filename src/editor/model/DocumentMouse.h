#pragma once
// The mouse on a document: presses, moves and releases turned into edits by the current tool,
// the selection frame and the canvas-resize handles. Points arrive in view pixels with the
// view's transform; everything the view must do in return (pointer shape, scrolling, automatic
// scrolling) comes back as a MouseResponse.

#include <memory>
#include <optional>

#include "editor/model/ImageDocument.h"
#include "editor/model/RubberBand.h"
#include "editor/model/ToolSettings.h"
#include "editor/model/ViewGeometry.h"
#include "imaging/ShapePainter.h"

namespace snapzel {

enum MouseButton : unsigned { kLeftButton = 1, kRightButton = 2, kMiddleButton = 4 };

struct MouseInput {
  PointF view;           // the pointer in view pixels
  unsigned buttons = 0;  // buttons held
  bool shift = false;
  bool ctrl = false;
  bool alt = false;

  bool NoModifiers() const { return !shift && !ctrl && !alt; }
  // The left button alone, no other button or modifier key.
  bool LeftOnly() const { return buttons == kLeftButton && NoModifiers(); }
  bool RightOnly() const { return buttons == kRightButton && NoModifiers(); }
};

enum class PointerShape {
  Arrow,
  Move,        // "MoveCursor": the Move tool hovering
  Moving,      // "Move2Cursor": the Move tool dragging
  SelectRect,  // "SelectRectCursor"
  SizeAll,     // over a floating selection
  SizeHorizontal,
  SizeVertical,
  SizeFallingDiagonal,  // top-left / bottom-right
  SizeRisingDiagonal,   // top-right / bottom-left
  Brush,                // "BrushCursor"
  Eraser,               // "EraserCursor"
  PaintBucket,          // "PaintBucketCursor"
  Cross,                // "CrossCursor": shapes and lines
};

struct MouseResponse {
  std::optional<PointerShape> cursor;
  // The view scrolls by this many view pixels (the Move tool drags the image).
  PointF scrollBy;
};

// The pointer shape over a rubber band's handle.
PointerShape ShapeForDrag(DragKind kind);

// The selection a Select drag from `start` to `end` (image pixels) makes in an image of the
// given size: both corner pixels included, clamped to the image; none for a click, a drag
// wholly beside the image or a result smaller than 2 x 2.
std::optional<Rect> SelectionFromDrag(Point start, Point end, int width, int height);

class DocumentMouse {
 public:
  explicit DocumentMouse(ImageDocument& document) : doc_(document) {}

  MouseResponse Down(const MouseInput& in, const ViewTransform& view);
  MouseResponse Move(const MouseInput& in, const ViewTransform& view);
  MouseResponse Up(const MouseInput& in, const ViewTransform& view);
  // The pointer shape when nothing is pressed.
  PointerShape HoverShape(const MouseInput& in, const ViewTransform& view) const;

  // A Select, shape or line drag is running: the view scrolls automatically when the pointer
  // leaves it.
  bool WantsAutoScroll() const { return buttonHeld_ || shape_.has_value(); }
  // The rubber rectangle of a running Select drag, image pixels.
  std::optional<Rect> rubberRect() const { return rubberRect_; }
  // The canvas size being dragged by the canvas-resize handles, image pixels.
  std::optional<FloatRect> canvasDragRect() const;
  bool canvasDragging() const { return canvasDrag_.has_value(); }
  bool frameDragging() const { return frameDrag_.has_value(); }

 private:
  struct BandDrag {
    DragKind kind = DragKind::None;
    PointF startImage;    // the press, image pixels (fractional)
    FloatRect startRect;  // the band's rectangle at the press
    FloatRect rect;       // its rectangle now
  };

  DragKind CanvasHandleAt(PointF point, const ViewTransform& view) const;
  DragKind SelectionFrameAt(PointF point, const ViewTransform& view) const;
  MouseResponse SelectDown(const MouseInput& in, const ViewTransform& view);
  MouseResponse SelectMove(const MouseInput& in, const ViewTransform& view);
  void SelectUp(const MouseInput& in, const ViewTransform& view);
  void TextUp(const MouseInput& in, const ViewTransform& view);
  // Ends a Select or Text rubber drag: the rectangle it makes, if any.
  std::optional<Rect> EndRubberDrag(const MouseInput& in, const ViewTransform& view);
  MouseResponse PenDown(const MouseInput& in, const ViewTransform& view, bool eraser);
  void PenMove(const MouseInput& in, const ViewTransform& view);
  MouseResponse FillDown(const MouseInput& in, const ViewTransform& view);
  MouseResponse ShapeDown(const MouseInput& in, const ViewTransform& view, EditorTool tool);
  void ShapeMove(const MouseInput& in, const ViewTransform& view);
  void EndDrawing();

  // A pen stroke (Brush, Eraser) running: its colour and width copied at the press.
  struct PenStroke {
    Pixel colour = 0;
    int width = 1;
    bool eraser = false;
    Point last;
  };
  // A shape or line being dragged on the shape layer.
  struct ShapeDrag {
    EditorTool tool = EditorTool::Rectangle;
    ToolSettings settings;  // copied at the press
    Point start;
    std::optional<Rect> drawn;  // what the last move drew on the layer
  };

  ImageDocument& doc_;
  std::optional<BandDrag> canvasDrag_;
  std::optional<BandDrag> frameDrag_;
  // Select drag state.
  bool buttonHeld_ = false;
  bool firstMove_ = false;
  bool moved_ = false;
  Point start_;
  std::optional<Rect> rubberRect_;
  // Move tool: the pointer at the last event.
  PointF lastPointer_;
  // Drawing tools.
  std::optional<PenStroke> pen_;
  std::optional<ShapeDrag> shape_;
  std::unique_ptr<ShapePainter> painter_;
};

}  // namespace snapzel
