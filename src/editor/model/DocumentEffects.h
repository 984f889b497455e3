#pragma once
// Effects applied to a document: on the floating selection's bitmap when there is one, else on
// the whole image, each after an undo snapshot; and the two size changes of the whole image.

#include <functional>

#include "core/Geometry.h"
#include "editor/model/ImageDocument.h"

namespace snapzel {

// The pixels an effect works on: the floating selection's bitmap, or the image.
Bitmap32& EffectTarget(ImageDocument& doc);

// An effect that keeps the size (invert, grayscale, blur, sharpen, the flips, rotate 180):
// snapshot, effect on the target, document modified.
void ApplyEffect(ImageDocument& doc, const std::function<void(Bitmap32&)>& effect);

// Rotate 90 (clockwise) or 270: the image takes the swapped size; a floating selection is
// replaced by a new one at its left and top holding the turned bitmap (the old layer is
// emptied).
void TurnDocument(ImageDocument& doc, bool clockwise);

// Image Resize: the floating selection is committed, a snapshot taken and the image resampled.
// The size must lie within the image limits.
void ResizeDocumentImage(ImageDocument& doc, int width, int height);

// Canvas Resize: the floating selection is committed, a snapshot taken, the canvas made
// width x height in `fill` with the old image at `offset`.
void ResizeDocumentCanvas(ImageDocument& doc, int width, int height, Pixel fill, Point offset);

// A new image for the whole document (the frame effect): a snapshot, then `image` replaces it.
// The floating selection must have been committed.
void ReplaceDocumentImage(ImageDocument& doc, Bitmap32 image);

}  // namespace snapzel
