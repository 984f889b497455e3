#pragma once
// Reads rectangles of X drawables into Bitmap32 images: MIT-SHM GetImage into a kept shared
// segment when the server offers it, plain GetImage in strips otherwise.

#include <xcb/xcb.h>

#include <optional>

#include "core/Geometry.h"
#include "imaging/Bitmap32.h"
#include "imaging/PackedPixels.h"
#include "platform/x11/XcbConnection.h"
#include "platform/x11/XcbShmSegment.h"

namespace snapzel::x11 {

class XcbImageReader {
 public:
  XcbImageReader(XcbConnection& connection, bool allowShm);

  bool UsesShm() const { return shm_ && shm_->Usable(); }
  // Prepares the shared segment for images of that many pixels.
  void Prepare(size_t pixels);
  // Copies `rect` (drawable coordinates, wholly inside the drawable) of `drawable`, whose depth
  // and visual are given, into `dst` at `at`. False when the server refuses.
  bool Read(xcb_drawable_t drawable, uint8_t depth, xcb_visualid_t visual, const Rect& rect, Bitmap32& dst,
            Point at);

 private:
  bool ReadShm(xcb_drawable_t drawable, const PackedPixelFormat& format, size_t rowBytes, const Rect& rect,
               Bitmap32& dst, Point at);
  bool ReadPlain(xcb_drawable_t drawable, const PackedPixelFormat& format, size_t rowBytes, const Rect& rect,
                 Bitmap32& dst, Point at);
  // The memory layout of pixels of that depth and visual; bitsPerPixel 0 when unknown.
  PackedPixelFormat FormatOf(uint8_t depth, xcb_visualid_t visual, int& scanlinePad) const;

  XcbConnection& connection_;
  std::optional<XcbShmSegment> shm_;
};

}  // namespace snapzel::x11
