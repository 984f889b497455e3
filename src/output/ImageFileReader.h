#pragma once
// Opening image files into 32-bit bitmaps, the decoder chosen by the extension in any letter
// case: ".bmp", ".jpg"/".jpeg", ".gif" (first image), ".png", ".ico" through the codecs of
// the imaging core; ".wmf" and ".emf" converted to SVG there and drawn here with QtSvg (the
// one SVG renderer we ship, which needs Qt) on a white page.

#include <string>

#include "imaging/Bitmap32.h"

namespace snapzel {

// Throws CodecError with a message for the user: unknown extension, unreadable file, or what
// the decoder found wrong.
Bitmap32 ReadImageFile(const std::string& path);

// A metafile's SVG drawn at its own size (refused above the decoders' pixel limit).
Bitmap32 RenderSvg(const std::string& svg, const char* formatName);

}  // namespace snapzel
