#include "editor/LayeredImageView.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QScrollBar>
#include <QWheelEvent>
#include <algorithm>
#include <cmath>

#include "editor/CanvasRuler.h"
#include "editor/model/RulerMarks.h"
#include "imaging/ReduceByHalf.h"
#include "ui/BitmapImage.h"
#include "ui/Cursors.h"

namespace snapzel {
namespace {

constexpr int kWheelNotch = 120;
constexpr int kWheelScroll = 50;  // view pixels per notch
constexpr int kAutoScrollInterval = 30;

// Draws `bitmap` stretched to `target` (view pixels), converting and scaling only the part of
// it that falls into `clip`.
void DrawScaled(QPainter& p, const Bitmap32& bitmap, const QRectF& target, const QRect& clip, bool ignoreAlpha,
                bool smooth) {
  const QRectF visible = target.intersected(QRectF(clip));
  if (visible.isEmpty() || bitmap.empty()) return;
  const double sx = bitmap.width() / target.width();
  const double sy = bitmap.height() / target.height();
  const int margin = smooth ? 1 : 0;  // neighbours the filter reads
  const int left = std::max(0, static_cast<int>(std::floor((visible.left() - target.left()) * sx)) - margin);
  const int top = std::max(0, static_cast<int>(std::floor((visible.top() - target.top()) * sy)) - margin);
  const int right = std::min(bitmap.width(), static_cast<int>(std::ceil((visible.right() - target.left()) * sx)) + margin);
  const int bottom = std::min(bitmap.height(), static_cast<int>(std::ceil((visible.bottom() - target.top()) * sy)) + margin);
  if (right <= left || bottom <= top) return;
  const QRect part(left, top, right - left, bottom - top);
  const QRectF partTarget(target.left() + left / sx, target.top() + top / sy, part.width() / sx, part.height() / sy);
  p.setRenderHint(QPainter::SmoothPixmapTransform, smooth);
  // RGB32 ignores the pixels' alpha (opaque drawing).
  p.drawImage(partTarget, ui::ImageView(bitmap, part, ignoreAlpha ? QImage::Format_RGB32 : QImage::Format_ARGB32));
}

QRectF ToQRectF(const FloatRect& r) { return QRectF(r.left, r.top, r.Width(), r.Height()); }

QCursor CursorFor(PointerShape shape) {
  switch (shape) {
    case PointerShape::Move: return ui::ProgramCursor(ui::CursorId::Move);
    case PointerShape::Moving: return ui::ProgramCursor(ui::CursorId::Move2);
    case PointerShape::SelectRect: return ui::ProgramCursor(ui::CursorId::SelectRect);
    case PointerShape::SizeAll: return Qt::SizeAllCursor;
    case PointerShape::SizeHorizontal: return Qt::SizeHorCursor;
    case PointerShape::SizeVertical: return Qt::SizeVerCursor;
    case PointerShape::SizeFallingDiagonal: return Qt::SizeFDiagCursor;
    case PointerShape::SizeRisingDiagonal: return Qt::SizeBDiagCursor;
    case PointerShape::Brush: return ui::ProgramCursor(ui::CursorId::Brush);
    case PointerShape::Eraser: return ui::ProgramCursor(ui::CursorId::Eraser);
    case PointerShape::PaintBucket: return ui::ProgramCursor(ui::CursorId::PaintBucket);
    case PointerShape::Cross: return ui::ProgramCursor(ui::CursorId::Cross);
    case PointerShape::Arrow: break;
  }
  return Qt::ArrowCursor;
}

// The eight handle points of a rectangle (corners and side middles), and its centre.
std::vector<QPointF> HandlePoints(const QRectF& r, bool centre) {
  const double cx = (r.left() + r.right()) / 2, cy = (r.top() + r.bottom()) / 2;
  std::vector<QPointF> points = {{r.left(), r.top()},  {cx, r.top()},    {r.right(), r.top()}, {r.right(), cy},
                                 {r.right(), r.bottom()}, {cx, r.bottom()}, {r.left(), r.bottom()}, {r.left(), cy}};
  if (centre) points.emplace_back(cx, cy);
  return points;
}

// A frame of two white and two black pixels along the rectangle.
void DashedFrame(QPainter& p, const QRectF& r) {
  const QRectF line(std::round(r.left()), std::round(r.top()), std::round(r.width()) - 1, std::round(r.height()) - 1);
  p.setBrush(Qt::NoBrush);
  p.setPen(QPen(Qt::white, 0));
  p.drawRect(line);
  QPen dashes(Qt::black, 0);
  dashes.setDashPattern({2, 2});
  p.setPen(dashes);
  p.drawRect(line);
}

QRect HandleRect(const QPointF& at, int size) {
  return QRect(static_cast<int>(std::round(at.x())) - size, static_cast<int>(std::round(at.y())) - size, 2 * size, 2 * size);
}

}  // namespace

LayeredImageView::LayeredImageView(ImageDocument& document, DocumentMouse& mouse, QWidget* parent)
    : QAbstractScrollArea(parent), doc_(document), mouse_(mouse) {
  setObjectName("imgImage");
  setFrameShape(QFrame::NoFrame);
  setFocusPolicy(Qt::StrongFocus);
  viewport()->setMouseTracking(true);
  viewport()->setAttribute(Qt::WA_OpaquePaintEvent);
  viewport()->setAutoFillBackground(false);
  horizontalScrollBar()->setSingleStep(20);
  verticalScrollBar()->setSingleStep(20);
  autoScroll_.setInterval(kAutoScrollInterval);
  connect(&autoScroll_, &QTimer::timeout, this, &LayeredImageView::AutoScrollTick);
  UpdateScrollBars();
}

void LayeredImageView::SetRulers(CanvasRuler* horizontal, CanvasRuler* vertical) {
  hRuler_ = horizontal;
  vRuler_ = vertical;
  UpdateRulers();
}

void LayeredImageView::SetCentred(bool centred) {
  centred_ = centred;
  UpdateRulers();
  viewport()->update();
}

void LayeredImageView::SetBackground(const EditorBackground& background) {
  background_ = background;
  viewport()->update();
}

ViewTransform LayeredImageView::transform() const {
  ViewTransform t;
  t.scale = scale_;
  t.origin.x = ImageOriginAlong(viewport()->width(), doc_.width() * scale_, horizontalScrollBar()->value(), centred_);
  t.origin.y = ImageOriginAlong(viewport()->height(), doc_.height() * scale_, verticalScrollBar()->value(), centred_);
  return t;
}

void LayeredImageView::SetScale(double scale) {
  if (scale <= 0) return;
  const QPoint centre = viewport()->rect().center();
  const PointF keep = transform().ToImage({double(centre.x()), double(centre.y())});
  scale_ = scale;
  doc_.SetViewScale(scale);
  UpdateScrollBars();
  horizontalScrollBar()->setValue(static_cast<int>(std::lround(keep.x * scale_ + kOversizedMargin - centre.x())));
  verticalScrollBar()->setValue(static_cast<int>(std::lround(keep.y * scale_ + kOversizedMargin - centre.y())));
  UpdateRulers();
  viewport()->update();
}

void LayeredImageView::UpdateScrollBars() {
  const QSize vp = viewport()->size();
  horizontalScrollBar()->setRange(0, ScrollRangeAlong(vp.width(), doc_.width() * scale_));
  verticalScrollBar()->setRange(0, ScrollRangeAlong(vp.height(), doc_.height() * scale_));
  horizontalScrollBar()->setPageStep(vp.width());
  verticalScrollBar()->setPageStep(vp.height());
}

void LayeredImageView::UpdateRulers() {
  const ViewTransform t = transform();
  // The rulers start where the view starts, so a view pixel is a ruler pixel.
  if (hRuler_) {
    hRuler_->SetScale(scale_);
    hRuler_->SetOffset(RulerOffsetFor(scale_, t.origin.x));
  }
  if (vRuler_) {
    vRuler_->SetScale(scale_);
    vRuler_->SetOffset(RulerOffsetFor(scale_, t.origin.y));
  }
}

void LayeredImageView::UpdateRulerMarkers(PointF viewPoint) {
  const Point p = transform().ImagePixel(viewPoint);
  if (hRuler_) hRuler_->SetMousePos(p.x);
  if (vRuler_) vRuler_->SetMousePos(p.y);
}

// ------------------------------------------------------------------------------ document

void LayeredImageView::ImageReplaced() {
  reduced_.clear();
  reducedDirty_ = {};
  UpdateScrollBars();
  UpdateRulers();
  viewport()->update();
}

void LayeredImageView::AreaChanged(const FloatRect& area) {
  const Rect pixels{static_cast<int>(std::floor(area.left)), static_cast<int>(std::floor(area.top)),
                    static_cast<int>(std::ceil(area.right)), static_cast<int>(std::ceil(area.bottom))};
  reducedDirty_ = Unite(reducedDirty_, Intersect(pixels, Rect::FromSize(0, 0, doc_.width(), doc_.height())));
  const FloatRect v = transform().ToView(area);
  // Frames and handles reach a few pixels beyond what they stand for.
  const int reach = std::max(doc_.canvasHandles().handleSize, doc_.selectionFrame().handleSize) + 2;
  viewport()->update(ToQRectF(v).toAlignedRect().adjusted(-reach, -reach, reach, reach));
}

void LayeredImageView::LayersChanged() { viewport()->update(); }

const Bitmap32& LayeredImageView::ReducedImage(int level) {
  const Bitmap32& image = doc_.image();
  if (!reduced_.empty() &&
      (reduced_[0].width() != HalfSize(image.width()) || reduced_[0].height() != HalfSize(image.height()))) {
    reduced_.clear();
    reducedDirty_ = {};
  }
  if (!reducedDirty_.IsEmpty()) {
    Rect area = reducedDirty_;
    const Bitmap32* source = &image;
    for (Bitmap32& half : reduced_) {
      area = {area.left / 2, area.top / 2, HalfSize(area.right), HalfSize(area.bottom)};
      ReduceByHalf(*source, half, area);
      source = &half;
    }
    reducedDirty_ = {};
  }
  while (static_cast<int>(reduced_.size()) < level) {
    const Bitmap32& source = reduced_.empty() ? image : reduced_.back();
    Bitmap32 half(HalfSize(source.width()), HalfSize(source.height()));
    ReduceByHalf(source, half, Rect::FromSize(0, 0, half.width(), half.height()));
    reduced_.push_back(std::move(half));
  }
  return reduced_[static_cast<size_t>(level - 1)];
}

// ------------------------------------------------------------------------------ painting

void LayeredImageView::paintEvent(QPaintEvent* event) {
  QPainter p(viewport());
  const QRect clip = event->rect();
  PaintBackground(p, clip);
  if (doc_.image().empty()) return;
  PaintImage(p, clip);
  PaintLayers(p, clip);
  PaintRubber(p, clip);
  PaintSelectionFrame(p);
  PaintCanvasHandles(p);
  if (!painted_) {
    painted_ = true;
    emit imagePainted();
  }
}

void LayeredImageView::PaintBackground(QPainter& p, const QRect& clip) {
  // The chequer starts at the view's top-left corner and stays there while the image scrolls.
  PaintEditorBackground(p, clip, background_);
}

void LayeredImageView::PaintImage(QPainter& p, const QRect& clip) {
  const ViewTransform t = transform();
  const Bitmap32& image = doc_.image();
  // Below 50% the view draws from a half-size copy (or a quarter ...), so that every image pixel
  // counts towards what is shown.
  int level = 0;
  double levelScale = scale_;
  int levelWidth = image.width(), levelHeight = image.height();
  while (levelScale <= 0.5 && levelWidth > 1 && levelHeight > 1) {
    ++level;
    levelScale *= 2;
    levelWidth = HalfSize(levelWidth);
    levelHeight = HalfSize(levelHeight);
  }
  const Bitmap32& source = level > 0 ? ReducedImage(level) : image;
  const QRectF imageRect(t.origin.x, t.origin.y, image.width() * scale_, image.height() * scale_);
  const QRect area = imageRect.toAlignedRect() & clip;
  if (area.isEmpty()) return;
  p.save();
  p.setClipRect(area);
  const QRectF target(t.origin.x, t.origin.y, source.width() * levelScale, source.height() * levelScale);
  DrawScaled(p, source, target, area, false, levelScale < 1);
  p.restore();
}

void LayeredImageView::PaintLayers(QPainter& p, const QRect& clip) {
  const ViewTransform t = transform();
  for (const auto& layer : doc_.layers()) {
    if (layer->kind != LayerKind::Bitmap || !layer->visible || layer->bitmap.empty()) continue;
    const FloatRect v = t.ToView(layer->location);
    const bool opaque = layer->drawMode == DrawMode::Opaque;
    p.setOpacity(opaque ? 1.0 : layer->masterAlpha / 255.0);
    DrawScaled(p, layer->bitmap, ToQRectF(v), clip, opaque, scale_ < 1);
  }
  p.setOpacity(1);
}

void LayeredImageView::PaintRubber(QPainter& p, const QRect& clip) {
  const std::optional<Rect> rubber = mouse_.rubberRect();
  if (!rubber) return;
  const ViewTransform t = transform();
  // A dotted outline that inverts what is under it. At 100% and above its dots are image
  // pixels; below, view pixels.
  Rect cells = *rubber;
  double cell = scale_;
  PointF origin = t.origin;
  if (scale_ < 1) {
    const FloatRect v = t.ToView(FloatRect::FromRect(*rubber));
    cells = Rect{static_cast<int>(std::floor(v.left)), static_cast<int>(std::floor(v.top)),
                 std::max(static_cast<int>(std::ceil(v.right)), static_cast<int>(std::floor(v.left)) + 1),
                 std::max(static_cast<int>(std::ceil(v.bottom)), static_cast<int>(std::floor(v.top)) + 1)};
    cell = 1;
    origin = {0, 0};
  }
  p.save();
  p.setCompositionMode(QPainter::RasterOp_NotDestination);
  const int w = cells.Width(), h = cells.Height();
  // Visible cells only: a long edge of a big selection at 1600% has many thousand dots.
  const int firstX = std::max(cells.left, static_cast<int>(std::floor((clip.left() - origin.x) / cell)) - 1);
  const int lastX = std::min(cells.right - 1, static_cast<int>(std::ceil((clip.right() + 1 - origin.x) / cell)));
  const int firstY = std::max(cells.top, static_cast<int>(std::floor((clip.top() - origin.y) / cell)) - 1);
  const int lastY = std::min(cells.bottom - 1, static_cast<int>(std::ceil((clip.bottom() + 1 - origin.y) / cell)));
  auto dot = [&](int x, int y, int along) {
    if (along % 2 == 0) p.fillRect(QRectF(origin.x + x * cell, origin.y + y * cell, cell, cell), Qt::black);
  };
  // Dots counted along the outline clockwise from the top-left corner, each pixel once.
  for (int x = firstX; x <= lastX; ++x) dot(x, cells.top, x - cells.left);
  if (h > 1)
    for (int x = firstX; x <= lastX; ++x) dot(x, cells.bottom - 1, (w - 1) + (h - 1) + (cells.right - 1 - x));
  if (w > 1)
    for (int y = std::max(firstY, cells.top + 1); y <= std::min(lastY, cells.bottom - 2); ++y)
      dot(cells.right - 1, y, (w - 1) + (y - cells.top));
  for (int y = std::max(firstY, cells.top + 1); y <= std::min(lastY, cells.bottom - 2); ++y)
    dot(cells.left, y, 2 * (w - 1) + (h - 1) + (cells.bottom - 1 - y));
  p.restore();
}

void LayeredImageView::PaintSelectionFrame(QPainter& p) {
  const RubberBand& frame = doc_.selectionFrame();
  if (!frame.visible) return;
  const FloatRect v = transform().ToView(frame.location);
  const QRectF r = ToQRectF(v);
  DashedFrame(p, r);
  p.setPen(QPen(Qt::black, 0));
  p.setBrush(Qt::white);
  for (const QPointF& at : HandlePoints(r, frame.handles.centre)) p.drawRect(HandleRect(at, frame.handleSize));
  p.setBrush(Qt::NoBrush);
}

void LayeredImageView::PaintCanvasHandles(QPainter& p) {
  const ViewTransform t = transform();
  if (const std::optional<FloatRect> dragged = mouse_.canvasDragRect()) {
    const FloatRect v = t.ToView(*dragged);
    DashedFrame(p, ToQRectF(v));
    return;
  }
  const RubberBand& handles = doc_.canvasHandles();
  if (!handles.visible) return;
  const FloatRect v = t.ToView(handles.location);
  for (const QPointF& at : HandlePoints(ToQRectF(v), false))
    p.fillRect(HandleRect(at, handles.handleSize), Qt::black);
}

// ------------------------------------------------------------------------------ input

MouseInput LayeredImageView::Input(const QMouseEvent* event) const {
  MouseInput in;
  in.view = {event->position().x(), event->position().y()};
  const Qt::MouseButtons b = event->buttons();
  in.buttons = (b & Qt::LeftButton ? kLeftButton : 0u) | (b & Qt::RightButton ? kRightButton : 0u) |
               (b & Qt::MiddleButton ? kMiddleButton : 0u);
  const Qt::KeyboardModifiers m = event->modifiers();
  in.shift = m & Qt::ShiftModifier;
  in.ctrl = m & Qt::ControlModifier;
  in.alt = m & Qt::AltModifier;
  return in;
}

void LayeredImageView::Apply(const MouseResponse& response) {
  if (response.cursor) viewport()->setCursor(CursorFor(*response.cursor));
  if (response.scrollBy.x != 0)
    horizontalScrollBar()->setValue(horizontalScrollBar()->value() + static_cast<int>(std::lround(response.scrollBy.x)));
  if (response.scrollBy.y != 0)
    verticalScrollBar()->setValue(verticalScrollBar()->value() + static_cast<int>(std::lround(response.scrollBy.y)));
}

void LayeredImageView::RepaintRubber(const std::optional<Rect>& before) {
  const std::optional<Rect> now = mouse_.rubberRect();
  if (before == now) return;
  const ViewTransform t = transform();
  const int reach = static_cast<int>(std::ceil(std::max(1.0, scale_))) + 1;
  for (const std::optional<Rect>& r : {before, now}) {
    if (!r) continue;
    const FloatRect v = t.ToView(FloatRect::FromRect(*r));
    const QRect outline = ToQRectF(v).toAlignedRect();
    // The four edges only: the inside did not change.
    QRegion edges(outline.adjusted(-reach, -reach, reach, reach));
    edges -= QRegion(outline.adjusted(reach, reach, -reach, -reach));
    viewport()->update(edges);
  }
}

void LayeredImageView::mousePressEvent(QMouseEvent* event) {
  setFocus(Qt::MouseFocusReason);
  lastPointer_ = event->position().toPoint();
  lastButtons_ = event->buttons();
  lastModifiers_ = event->modifiers();
  const std::optional<Rect> before = mouse_.rubberRect();
  Apply(mouse_.Down(Input(event), transform()));
  RepaintRubber(before);
}

void LayeredImageView::mouseMoveEvent(QMouseEvent* event) {
  lastPointer_ = event->position().toPoint();
  lastButtons_ = event->buttons();
  lastModifiers_ = event->modifiers();
  const std::optional<Rect> before = mouse_.rubberRect();
  const MouseInput in = Input(event);
  Apply(mouse_.Move(in, transform()));
  UpdateRulerMarkers(in.view);
  if (mouse_.WantsAutoScroll() && (event->buttons() & Qt::LeftButton)) AutoScrollTest(lastPointer_);
  RepaintRubber(before);
}

void LayeredImageView::mouseReleaseEvent(QMouseEvent* event) {
  const std::optional<Rect> before = mouse_.rubberRect();
  Apply(mouse_.Up(Input(event), transform()));
  StopAutoScroll();
  RepaintRubber(before);
}

void LayeredImageView::AutoScrollTest(QPoint pointer) {
  const QRect r = viewport()->rect();
  // Distances beyond the edge, per axis: the farther out, the faster.
  scrollX_ = pointer.x() <= r.left() ? pointer.x() - r.left() : pointer.x() >= r.right() ? pointer.x() - r.right() : 0;
  scrollY_ = pointer.y() <= r.top() ? pointer.y() - r.top() : pointer.y() >= r.bottom() ? pointer.y() - r.bottom() : 0;
  if (!autoScroll_.isActive()) autoScroll_.start();
}

void LayeredImageView::AutoScrollTick() {
  if (scrollX_ == 0 && scrollY_ == 0) return;
  horizontalScrollBar()->setValue(horizontalScrollBar()->value() + scrollX_);
  verticalScrollBar()->setValue(verticalScrollBar()->value() + scrollY_);
  // The drag goes on under the unmoved pointer, over the image that moved.
  if (!mouse_.WantsAutoScroll()) return;
  const std::optional<Rect> before = mouse_.rubberRect();
  QMouseEvent move(QEvent::MouseMove, QPointF(lastPointer_), mapToGlobal(QPointF(lastPointer_)), Qt::NoButton,
                   lastButtons_, lastModifiers_);
  Apply(mouse_.Move(Input(&move), transform()));
  RepaintRubber(before);
}

void LayeredImageView::StopAutoScroll() {
  autoScroll_.stop();
  scrollX_ = scrollY_ = 0;
}

void LayeredImageView::wheelEvent(QWheelEvent* event) {
  event->accept();
  const QPoint angle = event->angleDelta();
  if (event->modifiers() == Qt::ControlModifier) {
    wheelZoom_ += angle.y();
    for (; wheelZoom_ >= kWheelNotch; wheelZoom_ -= kWheelNotch) emit zoomStep(+1);
    for (; wheelZoom_ <= -kWheelNotch; wheelZoom_ += kWheelNotch) emit zoomStep(-1);
    return;
  }
  if (event->modifiers() != Qt::NoModifier) return;
  wheelZoom_ = 0;
  verticalScrollBar()->setValue(verticalScrollBar()->value() - angle.y() * kWheelScroll / kWheelNotch);
  horizontalScrollBar()->setValue(horizontalScrollBar()->value() - angle.x() * kWheelScroll / kWheelNotch);
}

void LayeredImageView::keyPressEvent(QKeyEvent* event) {
  if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
    // An open text is finished (merged, the document marked modified when it drew something).
    if (const Layer* s = doc_.floatingSelection(); s && s->textBox) doc_.host().FinishTextInsertion();
    doc_.CommitSelection();
    event->accept();
    return;
  }
  QAbstractScrollArea::keyPressEvent(event);
}

void LayeredImageView::resizeEvent(QResizeEvent* event) {
  QAbstractScrollArea::resizeEvent(event);
  UpdateScrollBars();
  UpdateRulers();
}

void LayeredImageView::scrollContentsBy(int, int) {
  // The chequer stays put while the image moves: everything is drawn again.
  viewport()->update();
  UpdateRulers();
}

}  // namespace snapzel
