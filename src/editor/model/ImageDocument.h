#pragma once
// A document of the editor without its window: the image, the layers over it (floating
// selection, shape being dragged, text box), the selection frame and the canvas-resize
// handles, and the undo and redo history. Qt-free, so the editing rules are tested without a
// display.

#include <memory>
#include <vector>

#include "editor/model/DocumentHost.h"
#include "editor/model/Layer.h"
#include "editor/model/RubberBand.h"
#include "imaging/Bitmap32.h"
#include "imaging/Bitmap32Undo.h"

namespace snapzel {

class ImageDocument {
 public:
  static constexpr int kUndoCapacity = 10;

  ImageDocument(Bitmap32 image, DocumentHost& host);
  ImageDocument(const ImageDocument&) = delete;
  ImageDocument& operator=(const ImageDocument&) = delete;

  DocumentHost& host() const { return host_; }
  const Bitmap32& image() const { return image_; }
  // For tools that change pixels in place; they report the area through the host.
  Bitmap32& image() { return image_; }
  int width() const { return image_.width(); }
  int height() const { return image_.height(); }
  // A new image (an effect, a crop); the canvas-resize handles follow its size.
  void ReplaceImage(Bitmap32 image);

  // --- layers, drawn over the image in this order
  const std::vector<std::unique_ptr<Layer>>& layers() const { return layers_; }
  Layer* AddLayer(std::unique_ptr<Layer> layer);
  // A bitmap layer placed at `location`.
  Layer* AddBitmapLayer(Bitmap32 bitmap, const FloatRect& location);
  Layer* floatingSelection() const { return floatingSelection_; }
  // The layer holding a shape or line while it is dragged.
  Layer* shapeLayer() const { return shapeLayer_; }
  void SetShapeLayer(Layer* layer) { shapeLayer_ = layer; }
  // The pixels under the floating selection were already replaced by the secondary colour.
  bool lifted() const { return lifted_; }
  void SetLifted(bool lifted) { lifted_ = lifted; }
  const RubberBand& selectionFrame() const { return selectionFrame_; }
  const RubberBand& canvasHandles() const { return canvasHandles_; }

  // Draws every layer into the image at scale 1 (position, stretch, draw mode, master alpha)
  // and removes all layers but the canvas-resize handles'.
  void CommitSelection();
  // Makes a layer the floating selection, with the selection frame over it.
  void SetSelection(Layer* layer);
  // Canvas-resize handles over the whole image when there is no floating selection.
  void SetupCanvasHandles();
  void SetViewScale(double scale);
  double viewScale() const { return viewScale_; }
  // Whether an image point lies on the floating selection, within a tolerance that shrinks as
  // the view zooms in.
  bool SelectionHitTest(Point imagePoint) const;
  static double SelectionTolerance(double scale);

  // The selection frame was dragged to `location` (whole pixels): the first change of a
  // selection taken from the image lifts it.
  void MoveSelection(const FloatRect& location);
  // Replaces the pixels under the floating selection by the secondary colour, once, after an
  // undo snapshot.
  void LiftSelection();
  // The canvas-resize handles were dragged to a new size.
  void ResizeCanvasTo(int width, int height, CanvasAnchor anchor);

  // --- undo history
  // Run before every change of the image's pixels. A floating selection is merged into the
  // snapshot, so undoing returns a flat image.
  void TakeSnapshot();
  void Undo();
  void Redo();
  bool CanUndo() const { return !undo_.IsEmpty(); }
  bool CanRedo() const { return !redo_.IsEmpty(); }
  const Bitmap32Undo& undoList() const { return undo_; }
  const Bitmap32Undo& redoList() const { return redo_; }

 private:
  void RemoveLayersButCanvasHandles();
  void LayerChanged(Layer& layer);

  DocumentHost& host_;
  Bitmap32 image_;
  std::vector<std::unique_ptr<Layer>> layers_;
  Layer* floatingSelection_ = nullptr;
  Layer* shapeLayer_ = nullptr;
  Layer* canvasLayer_ = nullptr;
  bool lifted_ = false;
  RubberBand selectionFrame_;
  RubberBand canvasHandles_;
  double viewScale_ = 1;
  Bitmap32Undo undo_;
  Bitmap32Undo redo_;
};

}  // namespace snapzel
