#include "editor/model/DocumentMouse.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "editor/model/StatusText.h"
#include "imaging/FloodFill.h"
#include "imaging/ShapeDrawing.h"

namespace snapzel {
namespace {

// A press within this many view pixels of the selection frame's edge grabs it; the same as the
// frame's handle size, and as the hit-test tolerance at 100%.
constexpr double kFrameGrab = 3;

bool LeftButtonAlone(const MouseInput& in) { return in.buttons == kLeftButton; }

// Colours are drawn opaque whatever their stored top byte.
Pixel Opaque(Pixel p) { return p | 0xFF000000u; }

FloatRect AroundPoints(Point a, Point b, double margin) {
  return {std::min(a.x, b.x) - margin, std::min(a.y, b.y) - margin, std::max(a.x, b.x) + 1 + margin,
          std::max(a.y, b.y) + 1 + margin};
}

}  // namespace

PointerShape ShapeForDrag(DragKind kind) {
  switch (kind) {
    case DragKind::Move: return PointerShape::SizeAll;
    case DragKind::Left:
    case DragKind::Right: return PointerShape::SizeHorizontal;
    case DragKind::Top:
    case DragKind::Bottom: return PointerShape::SizeVertical;
    case DragKind::TopLeft:
    case DragKind::BottomRight: return PointerShape::SizeFallingDiagonal;
    case DragKind::TopRight:
    case DragKind::BottomLeft: return PointerShape::SizeRisingDiagonal;
    case DragKind::None: break;
  }
  return PointerShape::Arrow;
}

std::optional<Rect> SelectionFromDrag(Point start, Point end, int width, int height) {
  int x1 = start.x, y1 = start.y, x2 = end.x, y2 = end.y;
  if (x1 == x2 || y1 == y2) return std::nullopt;
  if ((x1 < 0 && x2 < 0) || (y1 < 0 && y2 < 0)) return std::nullopt;
  if ((x1 > width - 1 && x2 > width - 1) || (y1 > height - 1 && y2 > height - 1)) return std::nullopt;
  if (x1 > x2) std::swap(x1, x2);
  if (y1 > y2) std::swap(y1, y2);
  ++x2;  // the pixels under both corners are included
  ++y2;
  Rect r{std::clamp(x1, 0, width), std::clamp(y1, 0, height), std::clamp(x2, 0, width), std::clamp(y2, 0, height)};
  if (r.Width() < 2 && r.Height() < 2) return std::nullopt;
  if (r.IsEmpty()) return std::nullopt;
  return r;
}

std::optional<FloatRect> DocumentMouse::canvasDragRect() const {
  if (!canvasDrag_) return std::nullopt;
  return canvasDrag_->rect;
}

DragKind DocumentMouse::CanvasHandleAt(PointF point, const ViewTransform& view) const {
  const RubberBand& band = doc_.canvasHandles();
  if (!band.visible) return DragKind::None;
  // Handles reach `handleSize` around their points, and one pixel more takes them.
  const double grab = band.handleSize + 1;
  return RubberBandHitTest(view.ToView(band.location), point, band.handles, grab);
}

DragKind DocumentMouse::SelectionFrameAt(PointF point, const ViewTransform& view) const {
  const RubberBand& frame = doc_.selectionFrame();
  if (!frame.visible || !doc_.floatingSelection()) return DragKind::None;
  if (!doc_.SelectionHitTest(view.ImagePixel(point))) return DragKind::None;
  const DragKind kind = RubberBandHitTest(view.ToView(frame.location), point, frame.handles, kFrameGrab);
  // Within the hit-test tolerance but between handles: the frame is still grabbed, as a move.
  return kind == DragKind::None ? DragKind::Move : kind;
}

PointerShape DocumentMouse::HoverShape(const MouseInput& in, const ViewTransform& view) const {
  if (DragKind k = CanvasHandleAt(in.view, view); k != DragKind::None) return ShapeForDrag(k);
  if (DragKind k = SelectionFrameAt(in.view, view); k != DragKind::None) return ShapeForDrag(k);
  switch (doc_.host().CurrentTool()) {
    case EditorTool::Move: return PointerShape::Move;
    case EditorTool::Select:
    case EditorTool::Text: return PointerShape::SelectRect;
    case EditorTool::Brush: return PointerShape::Brush;
    case EditorTool::Eraser: return PointerShape::Eraser;
    case EditorTool::Fill: return PointerShape::PaintBucket;
    case EditorTool::Rectangle:
    case EditorTool::Ellipse:
    case EditorTool::RoundRect:
    case EditorTool::Line: return PointerShape::Cross;
  }
  return PointerShape::Arrow;
}

// ------------------------------------------------------------------------------ press

MouseResponse DocumentMouse::Down(const MouseInput& in, const ViewTransform& view) {
  if (canvasDrag_) return {};
  const PointF image = view.ToImage(in.view);

  if (LeftButtonAlone(in)) {
    if (DragKind k = CanvasHandleAt(in.view, view); k != DragKind::None) {
      canvasDrag_ = BandDrag{k, image, doc_.canvasHandles().location, doc_.canvasHandles().location};
      doc_.host().LayersChanged();
      return {ShapeForDrag(k), {}};
    }
    if (DragKind k = SelectionFrameAt(in.view, view); k != DragKind::None) {
      frameDrag_ = BandDrag{k, image, doc_.floatingSelection()->location, doc_.floatingSelection()->location};
      return {ShapeForDrag(k), {}};
    }
  }

  const EditorTool tool = doc_.host().CurrentTool();
  switch (tool) {
    case EditorTool::Move:
      lastPointer_ = in.view;
      return {PointerShape::Moving, {}};
    case EditorTool::Select:
    case EditorTool::Text: return SelectDown(in, view);
    case EditorTool::Brush: return PenDown(in, view, false);
    case EditorTool::Eraser: return PenDown(in, view, true);
    case EditorTool::Fill: return FillDown(in, view);
    case EditorTool::Rectangle:
    case EditorTool::Ellipse:
    case EditorTool::RoundRect:
    case EditorTool::Line: return ShapeDown(in, view, tool);
  }
  return {};
}

MouseResponse DocumentMouse::PenDown(const MouseInput& in, const ViewTransform& view, bool eraser) {
  // Only the buttons that draw take an undo step.
  const bool left = in.LeftOnly(), right = in.RightOnly();
  if (eraser ? !left : !(left || right)) return {};
  const ToolSettings settings = doc_.host().CurrentToolSettings();
  const Point p = view.ImagePixel(in.view);
  doc_.TakeSnapshot();
  PenStroke stroke;
  stroke.eraser = eraser;
  stroke.colour = Opaque(eraser || right ? settings.secondary : settings.primary);
  stroke.width = eraser ? EraserWidth(settings.eraseType) : ClampPenWidth(settings.penWidth);
  stroke.last = p;
  pen_ = stroke;
  painter_ = doc_.host().MakePainter(doc_.image());
  if (painter_) DrawPenLine(*painter_, p, p, stroke.width, stroke.colour);
  doc_.host().MarkModified();
  doc_.host().AreaChanged(AroundPoints(p, p, stroke.width));
  return {eraser ? PointerShape::Eraser : PointerShape::Brush, {}};
}

void DocumentMouse::PenMove(const MouseInput& in, const ViewTransform& view) {
  PenStroke& stroke = *pen_;
  const bool held = stroke.eraser ? in.buttons == kLeftButton : (in.buttons & (kLeftButton | kRightButton)) != 0;
  if (!held) return;
  const Point p = view.ImagePixel(in.view);
  if (p == stroke.last) return;
  if (painter_) DrawPenLine(*painter_, stroke.last, p, stroke.width, stroke.colour);
  doc_.host().AreaChanged(AroundPoints(stroke.last, p, stroke.width));
  stroke.last = p;
}

MouseResponse DocumentMouse::FillDown(const MouseInput& in, const ViewTransform& view) {
  const bool left = in.LeftOnly(), right = in.RightOnly();
  if (!left && !right) return {};
  const ToolSettings settings = doc_.host().CurrentToolSettings();
  const Pixel colour = Opaque(left ? settings.primary : settings.secondary);
  const Point p = view.ImagePixel(in.view);
  // A press outside the image or on the colour itself changes nothing and takes no undo step.
  if (!FillWouldChange(doc_.image(), p, colour)) return {PointerShape::PaintBucket, {}};
  doc_.TakeSnapshot();
  Rect changed;
  FloodFill(doc_.image(), p, colour, &changed);
  doc_.host().MarkModified();
  doc_.host().AreaChanged(FloatRect::FromRect(changed));
  return {PointerShape::PaintBucket, {}};
}

MouseResponse DocumentMouse::ShapeDown(const MouseInput& in, const ViewTransform& view, EditorTool tool) {
  // The left button; Shift and Ctrl may shape the drag.
  if (in.buttons != kLeftButton || in.alt) return {};
  ShapeDrag drag;
  drag.tool = tool;
  drag.settings = doc_.host().CurrentToolSettings();
  drag.start = view.ImagePixel(in.view);
  doc_.TakeSnapshot();
  // One transparent layer over the whole image for the whole drag: each move clears only what
  // the previous one drew.
  Layer* layer = doc_.AddBitmapLayer(Bitmap32(doc_.width(), doc_.height(), 0),
                                     {0, 0, double(doc_.width()), double(doc_.height())});
  layer->drawMode = DrawMode::Blend;
  layer->masterAlpha = static_cast<uint8_t>(std::clamp(drag.settings.opacity, 0, 255));
  doc_.SetShapeLayer(layer);
  painter_ = doc_.host().MakePainter(layer->bitmap);
  shape_ = drag;
  return {PointerShape::Cross, {}};
}

void DocumentMouse::ShapeMove(const MouseInput& in, const ViewTransform& view) {
  if (in.buttons != kLeftButton) return;
  Layer* layer = doc_.shapeLayer();
  if (!layer) return;
  ShapeDrag& d = *shape_;
  if (d.drawn) {
    FillRect(layer->bitmap, *d.drawn, 0);
    doc_.host().AreaChanged(FloatRect::FromRect(*d.drawn));
    d.drawn.reset();
  }
  const ToolSettings& s = d.settings;
  const Rect whole{0, 0, layer->bitmap.width(), layer->bitmap.height()};
  Point current = view.ImagePixel(in.view);
  if (d.tool == EditorTool::Line) {
    if (in.shift) current = ConstrainLine45(d.start, current);
    const int width = ClampPenWidth(s.penWidth);
    if (painter_)
      DrawArrowLine(*painter_, {d.start.x + 0.5, d.start.y + 0.5}, {current.x + 0.5, current.y + 0.5}, s.arrows, width,
                    Opaque(s.primary), Opaque(s.secondary));
    const int margin = static_cast<int>(std::ceil(ArrowHeadSize(ArrowHead::Arrow1, width))) + width + 4;
    d.drawn = Intersect(RoundRect(AroundPoints(d.start, current, margin)), whole);
  } else {
    if (in.shift) current = ConstrainSquare(d.start, current);
    const Rect box = DragBox(d.start, current, in.ctrl);
    if (box.Width() > 0 && box.Height() > 0) {
      ShapeStyle style = ShapeStyleOf(s);
      style.primary = Opaque(style.primary);
      style.secondary = Opaque(style.secondary);
      const Point a{box.left, box.top}, b{box.right, box.bottom};
      if (painter_) {
        if (d.tool == EditorTool::Rectangle) DrawRectangleShape(*painter_, a, b, style);
        if (d.tool == EditorTool::Ellipse) DrawEllipseShape(*painter_, a, b, style);
        if (d.tool == EditorTool::RoundRect) DrawRoundRectShape(*painter_, a, b, style);
      }
      d.drawn = Intersect(box, whole);
    }
  }
  if (d.drawn) {
    if (d.drawn->IsEmpty()) d.drawn.reset();
    else doc_.host().AreaChanged(FloatRect::FromRect(*d.drawn));
  }
  doc_.host().MarkModified();
}

void DocumentMouse::EndDrawing() {
  // The painter lets go of the pixels before the layer they belong to goes.
  painter_.reset();
  pen_.reset();
  if (shape_) {
    shape_.reset();
    doc_.CommitSelection();
  }
}

MouseResponse DocumentMouse::SelectDown(const MouseInput& in, const ViewTransform& view) {
  const Point p = view.ImagePixel(in.view);
  if (doc_.floatingSelection() && !doc_.SelectionHitTest(p)) {
    // A press beside an open text box finishes the text (merged) before anything else.
    if (doc_.floatingSelection()->textBox) doc_.host().FinishTextInsertion();
    if (doc_.floatingSelection()) doc_.CommitSelection();
  }
  if (doc_.floatingSelection()) return {};  // the selection frame takes the drag
  if (!in.LeftOnly()) return {};
  start_ = p;
  buttonHeld_ = true;
  firstMove_ = true;
  moved_ = false;
  rubberRect_.reset();
  return {PointerShape::SelectRect, {}};
}

// ------------------------------------------------------------------------------ move

MouseResponse DocumentMouse::Move(const MouseInput& in, const ViewTransform& view) {
  const PointF image = view.ToImage(in.view);
  if (canvasDrag_) {
    BandDrag& d = *canvasDrag_;
    const FloatRect dragged = DraggedRect(d.kind, d.startRect, image.x - d.startImage.x, image.y - d.startImage.y);
    d.rect = RoundDraggedRect(d.kind, d.rect, dragged);
    doc_.host().SetStatusText(2, ImageStatusText(RoundEven(d.rect.Width()), RoundEven(d.rect.Height()), view.scale));
    doc_.host().LayersChanged();
    return {ShapeForDrag(d.kind), {}};
  }

  const Point pixel = view.ImagePixel(in.view);
  doc_.host().SetStatusText(1, PointerText(pixel.x, pixel.y));

  if (frameDrag_) {
    BandDrag& d = *frameDrag_;
    if (!doc_.floatingSelection()) {
      frameDrag_.reset();
      return {};
    }
    const FloatRect dragged = DraggedRect(d.kind, d.startRect, image.x - d.startImage.x, image.y - d.startImage.y);
    doc_.MoveSelection(RoundDraggedRect(d.kind, doc_.floatingSelection()->location, dragged));
    return {ShapeForDrag(d.kind), {}};
  }

  switch (doc_.host().CurrentTool()) {
    case EditorTool::Move: {
      if (!in.LeftOnly()) return {in.buttons ? std::nullopt : std::optional(HoverShape(in, view)), {}};
      // The image follows the pointer.
      MouseResponse r{PointerShape::Moving, {lastPointer_.x - in.view.x, lastPointer_.y - in.view.y}};
      lastPointer_ = in.view;
      return r;
    }
    case EditorTool::Select:
    case EditorTool::Text: return SelectMove(in, view);
    default:
      if (pen_) PenMove(in, view);
      if (shape_) ShapeMove(in, view);
      return {HoverShape(in, view), {}};
  }
}

MouseResponse DocumentMouse::SelectMove(const MouseInput& in, const ViewTransform& view) {
  if (in.buttons == 0) return {HoverShape(in, view), {}};
  if (!in.LeftOnly() || !buttonHeld_) return {};
  moved_ = true;
  const Point p = view.ImagePixel(in.view);
  const Point current{std::clamp(p.x, 0, std::max(0, doc_.width() - 1)), std::clamp(p.y, 0, std::max(0, doc_.height() - 1))};
  rubberRect_ = Rect{std::min(start_.x, current.x), std::min(start_.y, current.y), std::max(start_.x, current.x) + 1,
                     std::max(start_.y, current.y) + 1};
  firstMove_ = false;
  doc_.host().SetStatusText(0, DragSizeText(std::abs(current.x - start_.x) + 1, std::abs(current.y - start_.y) + 1));
  return {PointerShape::SelectRect, {}};
}

// ------------------------------------------------------------------------------ release

MouseResponse DocumentMouse::Up(const MouseInput& in, const ViewTransform& view) {
  if (canvasDrag_) {
    const BandDrag d = *canvasDrag_;
    canvasDrag_.reset();
    const int width = RoundEven(d.rect.Width());
    const int height = RoundEven(d.rect.Height());
    // A click on a handle changes nothing and leaves no undo step.
    if (width != doc_.width() || height != doc_.height())
      doc_.ResizeCanvasTo(width, height, AnchorOf(d.kind));
    else
      doc_.host().SetStatusText(2, ImageStatusText(doc_.width(), doc_.height(), view.scale));
    doc_.host().LayersChanged();
    return {HoverShape(in, view), {}};
  }
  if (frameDrag_) {
    frameDrag_.reset();
    return {HoverShape(in, view), {}};
  }
  switch (doc_.host().CurrentTool()) {
    case EditorTool::Select: SelectUp(in, view); break;
    case EditorTool::Text: TextUp(in, view); break;
    default: break;
  }
  EndDrawing();
  return {HoverShape(in, view), {}};
}

std::optional<Rect> DocumentMouse::EndRubberDrag(const MouseInput& in, const ViewTransform& view) {
  if (!buttonHeld_) return std::nullopt;
  buttonHeld_ = false;
  doc_.host().SetStatusText(0, "");
  const bool hadRubber = rubberRect_.has_value();
  rubberRect_.reset();
  if (hadRubber) doc_.host().LayersChanged();
  const bool moved = std::exchange(moved_, false);
  if (doc_.floatingSelection() || !moved) return std::nullopt;
  return SelectionFromDrag(start_, view.ImagePixel(in.view), doc_.width(), doc_.height());
}

void DocumentMouse::SelectUp(const MouseInput& in, const ViewTransform& view) {
  const std::optional<Rect> r = EndRubberDrag(in, view);
  if (!r) return;
  Layer* layer = doc_.AddBitmapLayer(CopyRect(doc_.image(), *r), FloatRect::FromRect(*r));
  layer->marksModifiedOnChange = true;
  doc_.SetLifted(false);
  doc_.SetSelection(layer);
}

void DocumentMouse::TextUp(const MouseInput& in, const ViewTransform& view) {
  const std::optional<Rect> r = EndRubberDrag(in, view);
  if (!r) return;
  // The text box: transparent until the text tool renders its text into it.
  doc_.TakeSnapshot();
  Layer* layer = doc_.AddBitmapLayer(Bitmap32(r->Width(), r->Height(), 0), FloatRect::FromRect(*r));
  layer->textBox = true;
  layer->drawMode = DrawMode::Blend;
  doc_.SetSelection(layer);
  doc_.host().TextBoxCreated();
}

}  // namespace snapzel
