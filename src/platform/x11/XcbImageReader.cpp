#include "platform/x11/XcbImageReader.h"

#include <algorithm>
#include <utility>
#include <vector>

namespace snapzel::x11 {
namespace {

// Plain GetImage replies are kept below this size, so a fallback grab of a large screen does
// not make the server build one huge reply.
constexpr size_t kStripBytes = size_t{4} << 20;
// Large shared-memory grabs come in a few strips so that the server's copy and ours overlap;
// every strip costs a wake-up of this process, which on a busy machine outweighs the overlap
// of smaller strips (measured: 8 MiB beat 1, 2 and 4 MiB at 3840x2160).
constexpr size_t kShmStripBytes = size_t{8} << 20;

size_t RowBytes(int width, int bitsPerPixel, int scanlinePad) {
  const size_t bits = static_cast<size_t>(width) * static_cast<size_t>(bitsPerPixel);
  const size_t pad = static_cast<size_t>(scanlinePad);
  return (bits + pad - 1) / pad * pad / 8;
}

}  // namespace

XcbImageReader::XcbImageReader(XcbConnection& connection, bool allowShm) : connection_(connection) {
  if (allowShm) shm_.emplace(connection);
}

void XcbImageReader::Prepare(size_t pixels) {
  if (UsesShm()) shm_->Reserve(pixels * 4);
}

PackedPixelFormat XcbImageReader::FormatOf(uint8_t depth, xcb_visualid_t visual, int& scanlinePad) const {
  PackedPixelFormat format;
  format.bitsPerPixel = 0;
  const xcb_setup_t* setup = connection_.setup();
  for (auto f = xcb_setup_pixmap_formats_iterator(setup); f.rem; xcb_format_next(&f)) {
    if (f.data->depth == depth) {
      format.bitsPerPixel = f.data->bits_per_pixel;
      scanlinePad = f.data->scanline_pad;
    }
  }
  const xcb_visualtype_t* v = connection_.Visual(visual);
  if (!v || (format.bitsPerPixel != 8 && format.bitsPerPixel != 16 && format.bitsPerPixel != 24 &&
             format.bitsPerPixel != 32)) {
    format.bitsPerPixel = 0;  // palette visuals and odd layouts are not grabbed
    return format;
  }
  format.bigEndian = setup->image_byte_order == XCB_IMAGE_ORDER_MSB_FIRST;
  format.redMask = v->red_mask;
  format.greenMask = v->green_mask;
  format.blueMask = v->blue_mask;
  return format;
}

bool XcbImageReader::Read(xcb_drawable_t drawable, uint8_t depth, xcb_visualid_t visual, const Rect& rect,
                          Bitmap32& dst, Point at) {
  if (rect.IsEmpty() || !connection_.ok()) return false;
  int scanlinePad = 32;
  const PackedPixelFormat format = FormatOf(depth, visual, scanlinePad);
  if (format.bitsPerPixel == 0 || scanlinePad <= 0) return false;
  const size_t rowBytes = RowBytes(rect.Width(), format.bitsPerPixel, scanlinePad);
  if (UsesShm() && shm_->Reserve(rowBytes * static_cast<size_t>(rect.Height())))
    return ReadShm(drawable, format, rowBytes, rect, dst, at);
  return ReadPlain(drawable, format, rowBytes, rect, dst, at);
}

bool XcbImageReader::ReadShm(xcb_drawable_t drawable, const PackedPixelFormat& format, size_t rowBytes,
                             const Rect& rect, Bitmap32& dst, Point at) {
  // All strips are asked for at once, each into its own part of the segment; while the server
  // fills the next strip, this process converts the one that has arrived, so the two copies of
  // a grab overlap instead of adding up.
  xcb_connection_t* c = connection_.get();
  const int stripRows = std::max(16, static_cast<int>(kShmStripBytes / rowBytes));
  std::vector<std::pair<int, xcb_shm_get_image_cookie_t>> strips;
  for (int top = rect.top; top < rect.bottom; top += stripRows) {
    const int rows = std::min(stripRows, rect.bottom - top);
    strips.emplace_back(
        top, xcb_shm_get_image(c, drawable, static_cast<int16_t>(rect.left), static_cast<int16_t>(top),
                               static_cast<uint16_t>(rect.Width()), static_cast<uint16_t>(rows), ~0u,
                               XCB_IMAGE_FORMAT_Z_PIXMAP, shm_->id(),
                               static_cast<uint32_t>(static_cast<size_t>(top - rect.top) * rowBytes)));
  }
  xcb_flush(c);
  bool complete = true;
  for (const auto& [top, cookie] : strips) {
    // Every reply is collected, also after a failure, so none is left queued.
    const bool arrived = static_cast<bool>(connection_.Ask(xcb_shm_get_image_reply, cookie));
    complete = complete && arrived;
    if (!complete) continue;
    const int rows = std::min(stripRows, rect.bottom - top);
    ImportPackedPixels(shm_->data() + static_cast<size_t>(top - rect.top) * rowBytes, rowBytes, format, dst, at.x,
                       at.y + (top - rect.top), rect.Width(), rows);
  }
  return complete;
}

bool XcbImageReader::ReadPlain(xcb_drawable_t drawable, const PackedPixelFormat& format, size_t rowBytes,
                               const Rect& rect, Bitmap32& dst, Point at) {
  xcb_connection_t* c = connection_.get();
  const int stripRows = std::max<int>(1, static_cast<int>(kStripBytes / rowBytes));
  for (int top = rect.top; top < rect.bottom; top += stripRows) {
    const int rows = std::min(stripRows, rect.bottom - top);
    auto reply = connection_.Ask(
        xcb_get_image_reply,
        xcb_get_image(c, XCB_IMAGE_FORMAT_Z_PIXMAP, drawable, static_cast<int16_t>(rect.left),
                      static_cast<int16_t>(top), static_cast<uint16_t>(rect.Width()), static_cast<uint16_t>(rows),
                      ~0u));
    if (!reply || static_cast<size_t>(xcb_get_image_data_length(reply.get())) < rowBytes * static_cast<size_t>(rows))
      return false;
    ImportPackedPixels(xcb_get_image_data(reply.get()), rowBytes, format, dst, at.x, at.y + (top - rect.top),
                       rect.Width(), rows);
  }
  return true;
}

}  // namespace snapzel::x11
