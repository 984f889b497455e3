#pragma once
// Images on the clipboard. Snapzel owns the selection from then on, so the image stays
// available to other programs for as long as Snapzel runs.

#include <QImage>

#include "imaging/Bitmap32.h"

namespace snapzel {

// A deep copy as a QImage: RGB32 for opaque images, ARGB32 when there is transparency.
QImage ToQImage(const Bitmap32& image);
// Replaces the clipboard's content with the image.
void CopyImageToClipboard(const Bitmap32& image);
// The clipboard's image as a 32-bit bitmap; empty when the clipboard holds no image.
Bitmap32 ReadClipboardImage();

}  // namespace snapzel
