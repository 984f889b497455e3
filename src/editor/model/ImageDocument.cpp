#include "editor/model/ImageDocument.h"

#include <algorithm>

#include "editor/model/StatusText.h"

namespace snapzel {

ImageDocument::ImageDocument(Bitmap32 image, DocumentHost& host)
    : host_(host),
      image_(std::move(image)),
      undo_(kUndoCapacity, [&host] { host.Beep(); }),
      redo_(kUndoCapacity, [&host] { host.Beep(); }) {
  selectionFrame_.handles = {.centre = true, .sides = true, .corners = true, .wholeEdges = true};
  selectionFrame_.handleSize = 3;
  canvasHandles_.handles = {.centre = false, .sides = true, .corners = true, .wholeEdges = false};
  canvasHandles_.tag = kCanvasHandleTag;
  SetViewScale(1);
}

void ImageDocument::ReplaceImage(Bitmap32 image) {
  image_ = std::move(image);
  SetupCanvasHandles();
  host_.ImageReplaced();
}

Layer* ImageDocument::AddLayer(std::unique_ptr<Layer> layer) {
  layers_.push_back(std::move(layer));
  host_.LayersChanged();
  return layers_.back().get();
}

Layer* ImageDocument::AddBitmapLayer(Bitmap32 bitmap, const FloatRect& location) {
  auto layer = std::make_unique<Layer>();
  layer->bitmap = std::move(bitmap);
  layer->location = location;
  return AddLayer(std::move(layer));
}

// ------------------------------------------------------------------------------ selection

void ImageDocument::CommitSelection() {
  selectionFrame_.visible = false;
  canvasHandles_.visible = false;
  // Drawing the layers straight into the image gives the same pixels as rendering the image
  // and its layers into a new bitmap, without copying the whole image.
  std::vector<FloatRect> drawn;
  for (const auto& layer : layers_) {
    if (layer->kind != LayerKind::Bitmap || !layer->visible || layer->bitmap.empty()) continue;
    DrawBitmapStretched(image_, layer->bitmap, RoundRect(layer->location), layer->drawMode, layer->masterAlpha);
    drawn.push_back(layer->location);
  }
  RemoveLayersButCanvasHandles();
  floatingSelection_ = nullptr;
  shapeLayer_ = nullptr;
  SetupCanvasHandles();
  host_.UpdateCommandStates();
  for (const FloatRect& area : drawn) host_.AreaChanged(area);
  host_.LayersChanged();
}

void ImageDocument::RemoveLayersButCanvasHandles() {
  std::erase_if(layers_, [](const std::unique_ptr<Layer>& l) { return l->tag != kCanvasHandleTag; });
}

void ImageDocument::SetSelection(Layer* layer) {
  if (layer == floatingSelection_) return;
  selectionFrame_.visible = false;
  floatingSelection_ = layer;
  if (!layer) {
    host_.LayersChanged();
    return;
  }
  selectionFrame_.location = layer->location;
  selectionFrame_.visible = true;
  if (layer->kind == LayerKind::Bitmap) {
    layer->drawMode = DrawMode::Blend;
    // A text box stays transparent around its text.
    if (!layer->textBox) MakeOpaque(layer->bitmap);
    layer->masterAlpha = 255;
    host_.ResetOpacity();
  }
  if (host_.CurrentTool() != EditorTool::Text) host_.ChooseTool(EditorTool::Select);
  host_.UpdateCommandStates();
  SetupCanvasHandles();
  host_.LayersChanged();
}

void ImageDocument::SetupCanvasHandles() {
  if (!canvasLayer_) {
    auto layer = std::make_unique<Layer>();
    layer->kind = LayerKind::Positioned;
    layer->visible = false;
    layer->tag = kCanvasHandleTag;
    layers_.insert(layers_.begin(), std::move(layer));
    canvasLayer_ = layers_.front().get();
  }
  canvasLayer_->location = {0, 0, double(width()), double(height())};
  canvasHandles_.location = canvasLayer_->location;
  canvasHandles_.visible = floatingSelection_ == nullptr;
  host_.LayersChanged();
}

void ImageDocument::SetViewScale(double scale) {
  viewScale_ = scale;
  canvasHandles_.handleSize = std::max(1, RoundEven(2 * scale));
}

double ImageDocument::SelectionTolerance(double scale) {
  if (scale == 1) return 3;
  if (scale == 2) return 1;
  return 0;
}

bool ImageDocument::SelectionHitTest(Point p) const {
  if (!floatingSelection_) return false;
  const FloatRect r = floatingSelection_->location.Inflated(SelectionTolerance(viewScale_));
  return p.x >= r.left && p.x < r.right && p.y >= r.top && p.y < r.bottom;
}

void ImageDocument::LiftSelection() {
  Layer* layer = floatingSelection_;
  if (!layer || lifted_) return;
  lifted_ = true;
  TakeSnapshot();
  FillRect(image_, RoundRect(layer->location), host_.SecondaryColour());
  host_.AreaChanged(layer->location);
}

void ImageDocument::MoveSelection(const FloatRect& location) {
  Layer* layer = floatingSelection_;
  if (!layer || location == layer->location) return;
  if (host_.CurrentTool() != EditorTool::Text) LiftSelection();
  const FloatRect old = layer->location;
  layer->location = location;
  selectionFrame_.location = location;
  LayerChanged(*layer);
  if (layer->textBox) host_.TextBoxChanged();
  host_.AreaChanged(old);
  host_.AreaChanged(location);
}

void ImageDocument::LayerChanged(Layer& layer) {
  if (!layer.marksModifiedOnChange) return;
  layer.marksModifiedOnChange = false;
  host_.MarkModified();
}

void ImageDocument::ResizeCanvasTo(int newWidth, int newHeight, CanvasAnchor anchor) {
  CommitSelection();
  TakeSnapshot();
  ResizeCanvas(image_, host_.SecondaryColour(), newWidth, anchor, newHeight);
  host_.MarkModified();
  SetupCanvasHandles();
  host_.ImageReplaced();
  host_.SetStatusText(2, ImageStatusText(width(), height(), viewScale_));
}

// ------------------------------------------------------------------------------ undo

void ImageDocument::TakeSnapshot() {
  BitmapOverlay overlay;
  if (const Layer* s = floatingSelection_; s && s->kind == LayerKind::Bitmap && !s->bitmap.empty())
    overlay = {&s->bitmap, {RoundEven(s->location.left), RoundEven(s->location.top)}, s->drawMode, s->masterAlpha};
  undo_.Push(image_, overlay);
  // Cleared before the commands are updated, so Redo goes grey at once.
  redo_.Clear();
  host_.UpdateCommandStates();
}

void ImageDocument::Undo() {
  if (!undo_.IsEmpty()) {
    if (Layer* s = floatingSelection_) {
      // The floating pixels are discarded; the snapshot holds them merged where they were.
      s->bitmap = Bitmap32();
      CommitSelection();
    }
    redo_.Push(image_);
    undo_.Pop(image_);
    host_.MarkModified();
    SetupCanvasHandles();
    host_.ImageReplaced();
  }
  host_.UpdateCommandStates();
}

void ImageDocument::Redo() {
  if (!redo_.IsEmpty()) {
    undo_.Push(image_);
    redo_.Pop(image_);
    host_.MarkModified();
    SetupCanvasHandles();
    host_.ImageReplaced();
  }
  host_.UpdateCommandStates();
}

}  // namespace snapzel
