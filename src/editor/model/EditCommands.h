#pragma once
// The Edit commands on a document: cut, delete, paste, select all, deselect and crop. The
// clipboard and the file dialog stay with the window; these take and give bitmaps.

#include <optional>

#include "editor/model/ImageDocument.h"

namespace snapzel {

// Removes the floating selection: a selection taken from the image leaves the hole in the
// secondary colour (one undo step); a text box is cancelled and leaves the image as it was.
// Nothing without a floating selection.
void DeleteSelection(ImageDocument& doc);

// Where a pasted selection's top-left corner goes: the image point under the view's top-left
// corner, each coordinate below 1 raised to 0.
Point PastePosition(PointF imagePointAtViewCorner);

// Commits the floating selection, takes an undo snapshot and floats `bitmap` at `at`. With
// `growCanvas` a bitmap wider or taller than the image first grows the canvas (old image at
// the top-left, new area in the secondary colour). An empty bitmap changes nothing at all.
void PasteBitmap(ImageDocument& doc, Bitmap32 bitmap, Point at, bool growCanvas);

// A copy of the whole image floats at 0,0 as a fresh (not lifted) selection.
void SelectAll(ImageDocument& doc);

// Commits a floating bitmap selection (a text box stays).
void Deselect(ImageDocument& doc);

// Crop to Selection. With `asNewImage` the selection's pixels are returned for a new document
// and the document's pixels stay as they were; otherwise the image becomes the selection and
// the document is marked modified. Nothing (and no result) without a floating selection.
std::optional<Bitmap32> CropToSelection(ImageDocument& doc, bool asNewImage);

// The user moved the opacity bar: a floating bitmap selection is lifted first (when fresh) and
// then drawn with the opacity as its master alpha. Nothing without one.
void ApplySelectionOpacity(ImageDocument& doc, int opacity);

}  // namespace snapzel
