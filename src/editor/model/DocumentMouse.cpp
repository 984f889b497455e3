#include "editor/model/DocumentMouse.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "editor/model/StatusText.h"

namespace snapzel {
namespace {

// A press within this many view pixels of the selection frame's edge grabs it; the same as the
// frame's handle size, and as the hit-test tolerance at 100%.
constexpr double kFrameGrab = 3;

bool LeftButtonAlone(const MouseInput& in) { return in.buttons == kLeftButton; }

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
    default: return PointerShape::Arrow;
  }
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

  switch (doc_.host().CurrentTool()) {
    case EditorTool::Move:
      lastPointer_ = in.view;
      return {PointerShape::Moving, {}};
    case EditorTool::Select: return SelectDown(in, view);
    default: return {};
  }
}

MouseResponse DocumentMouse::SelectDown(const MouseInput& in, const ViewTransform& view) {
  const Point p = view.ImagePixel(in.view);
  if (doc_.floatingSelection() && !doc_.SelectionHitTest(p)) doc_.CommitSelection();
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
    case EditorTool::Select: return SelectMove(in, view);
    default: return {in.buttons ? std::nullopt : std::optional(HoverShape(in, view)), {}};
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
    default: break;
  }
  return {HoverShape(in, view), {}};
}

void DocumentMouse::SelectUp(const MouseInput& in, const ViewTransform& view) {
  if (!buttonHeld_) return;
  buttonHeld_ = false;
  doc_.host().SetStatusText(0, "");
  const bool hadRubber = rubberRect_.has_value();
  rubberRect_.reset();
  if (hadRubber) doc_.host().LayersChanged();
  const bool moved = std::exchange(moved_, false);
  if (doc_.floatingSelection()) return;
  const std::optional<Rect> r = SelectionFromDrag(start_, view.ImagePixel(in.view), doc_.width(), doc_.height());
  if (!r || !moved) return;
  Layer* layer = doc_.AddBitmapLayer(CopyRect(doc_.image(), *r), FloatRect::FromRect(*r));
  layer->marksModifiedOnChange = true;
  doc_.SetLifted(false);
  doc_.SetSelection(layer);
}

}  // namespace snapzel
