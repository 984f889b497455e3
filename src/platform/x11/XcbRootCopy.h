#pragma once
// Screen copies that the server makes straight into the image's own memory: RENDER composites
// the root window into a 32-bit ARGB pixmap made on a shared-memory segment, so the server's
// one copy also makes every pixel opaque, and the segment becomes the Bitmap32's pixel memory
// without another copy. Segments come back to a small pool when their image is destroyed.
// Only for TrueColor roots whose pixels are 8-bit xRGB in host byte order (the common depth-24
// layout), whose copy is exact; elsewhere, and whenever the server refuses, callers read
// through XcbImageReader.

#include <xcb/render.h>

#include <memory>

#include "core/Geometry.h"
#include "imaging/Bitmap32.h"
#include "platform/x11/XcbConnection.h"

namespace snapzel::x11 {

class XcbRootCopy {
 public:
  explicit XcbRootCopy(XcbConnection& connection);
  ~XcbRootCopy();
  XcbRootCopy(const XcbRootCopy&) = delete;
  XcbRootCopy& operator=(const XcbRootCopy&) = delete;

  bool Usable() const { return usable_; }
  // Makes one segment for images of that many pixels ready, its pages touched.
  void Prepare(size_t pixels);
  // A width x height image holding the root's `part` (root coordinates, inside the root) at
  // `at`, and `fill` around it when the part does not cover the image. Empty when no segment is
  // free or the server refuses (then Usable() may turn false).
  Bitmap32 Grab(int width, int height, const Rect& part, Point at, Pixel fill);

 private:
  class Pool;

  bool FindFormats();

  XcbConnection& connection_;
  bool usable_ = false;
  xcb_render_pictformat_t rootFormat_ = 0;
  xcb_render_pictformat_t argbFormat_ = 0;
  xcb_render_picture_t rootPicture_ = 0;
  std::shared_ptr<Pool> pool_;
};

}  // namespace snapzel::x11
