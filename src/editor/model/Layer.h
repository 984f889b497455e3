#pragma once
// Everything of a document that is not yet part of its image lives in layers drawn over it, in
// order: the floating selection, the shape being dragged, the text box. A layer is placed at a
// rectangle in image pixels and its bitmap is stretched to that rectangle when drawn.

#include <cstdint>

#include "editor/model/ViewGeometry.h"
#include "imaging/Bitmap32.h"
#include "imaging/LayerDraw.h"

namespace snapzel {

// Layers with this tag (the canvas-resize handles and the layer they are bound to) survive
// CommitSelection.
inline constexpr int kCanvasHandleTag = 2;

enum class LayerKind {
  Bitmap,      // draws its bitmap
  Positioned,  // only a place (the canvas-resize handles are bound to one); draws nothing
};

struct Layer {
  LayerKind kind = LayerKind::Bitmap;
  FloatRect location;
  Bitmap32 bitmap;
  DrawMode drawMode = DrawMode::Opaque;
  uint8_t masterAlpha = 255;
  int tag = 0;
  bool visible = true;
  // A selection made from the image marks the document modified when it first changes.
  bool marksModifiedOnChange = false;
  // The text tool's box: its pixels are the text, not pixels taken from the image.
  bool textBox = false;
};

}  // namespace snapzel
