#pragma once
// The frame effect: a plain border of one colour, and picture frames assembled from the pieces
// of a frame definition (core/FrameDefinition.h). Both enlarge the image.

#include <stdexcept>
#include <string>

#include "core/FrameDefinition.h"
#include "imaging/Bitmap32.h"

namespace snapzel {

// A frame that cannot be applied; the message names the file and the reason, for the user.
class FrameError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// The border: a (W + a) x (H + a) image in `colour` with the picture stretched (nearest pixel)
// into (a, a) to (W, H), leaving a band of `a` pixels on every side. A border at least as wide
// as the picture or as high would turn that rectangle inside out: the picture is then drawn at
// its own size in the middle of the larger canvas. Widths below 1 change nothing. Throws
// FrameError when the result would exceed the image limits (the image is then unchanged).
void ApplyBorder(Bitmap32& image, int width, Pixel colour, int threads = 0);

// The frame of `frame` with its pieces taken from `picture`: the canvas grows by the left and
// right pieces' widths and the top and bottom pieces' heights, the picture is copied unscaled
// inside, and the pieces are drawn in their order, the sides repeated along the picture (the
// last copy cut). Pieces are first cut to the picture; canvas areas no piece covers are
// white. Throws FrameError when the result would exceed the image limits (image unchanged).
void ApplyFrame(Bitmap32& image, FrameDefinition frame, const Bitmap32& picture, int threads = 0);

// A frame picture read by its content (BMP, PNG, JPEG, GIF, ICO whatever its name says).
// Throws FrameError naming the file.
Bitmap32 LoadFramePicture(const std::string& path);

// The frame of the definition file `iniPath` with its picture. Throws FrameError; the image is
// then unchanged.
void ApplyFrameFile(Bitmap32& image, const std::string& iniPath, int threads = 0);

}  // namespace snapzel
