#include "platform/x11/XcbRootCopy.h"

#include <xcb/shm.h>

#include <bit>
#include <mutex>
#include <utility>
#include <vector>

#include "platform/x11/XcbShmSegment.h"

namespace snapzel::x11 {
namespace {

// A frozen picture and a grab taken while it is open; more images alive at once are read the
// other way, so the pool never holds more than this many screens' worth of memory.
constexpr int kMaxSegments = 2;
constexpr uint16_t kMaxPixmapSide = 32767;

bool IsChannel(uint16_t shift, uint16_t mask, uint16_t wantShift) { return shift == wantShift && mask == 0xFF; }

bool IsArgb32(const xcb_render_pictforminfo_t& f) {
  return f.type == XCB_RENDER_PICT_TYPE_DIRECT && f.depth == 32 && IsChannel(f.direct.alpha_shift, f.direct.alpha_mask, 24) &&
         IsChannel(f.direct.red_shift, f.direct.red_mask, 16) && IsChannel(f.direct.green_shift, f.direct.green_mask, 8) &&
         IsChannel(f.direct.blue_shift, f.direct.blue_mask, 0);
}

bool IsXrgb32(const xcb_render_pictforminfo_t& f) {
  return f.type == XCB_RENDER_PICT_TYPE_DIRECT && f.depth == 24 && f.direct.alpha_mask == 0 &&
         IsChannel(f.direct.red_shift, f.direct.red_mask, 16) && IsChannel(f.direct.green_shift, f.direct.green_mask, 8) &&
         IsChannel(f.direct.blue_shift, f.direct.blue_mask, 0);
}

// Pixmaps of that depth are 32 bits per pixel with rows padded to 32 bits: rows of width * 4
// bytes, as Bitmap32 keeps them.
bool HasPackedFormat(const xcb_setup_t* setup, uint8_t depth) {
  for (auto f = xcb_setup_pixmap_formats_iterator(setup); f.rem; xcb_format_next(&f))
    if (f.data->depth == depth) return f.data->bits_per_pixel == 32 && f.data->scanline_pad == 32;
  return false;
}

}  // namespace

// Segments not lent out, and how many exist. Images give theirs back from any thread, also
// after the connection is gone.
class XcbRootCopy::Pool {
 public:
  explicit Pool(XcbConnection& connection) : connection_(connection) {}

  // A free segment of at least `bytes` bytes; a new one while fewer than kMaxSegments exist.
  std::unique_ptr<XcbShmSegment> Take(size_t bytes) {
    std::unique_ptr<XcbShmSegment> small;
    {
      std::lock_guard lock(mutex_);
      for (auto it = free_.begin(); it != free_.end(); ++it) {
        if ((*it)->size() >= bytes) {
          auto segment = std::move(*it);
          free_.erase(it);
          return segment;
        }
      }
      if (count_ >= kMaxSegments && free_.empty()) return nullptr;
      if (count_ >= kMaxSegments) {  // too small: made again at the size wanted
        small = std::move(free_.back());
        free_.pop_back();
      } else {
        ++count_;
      }
    }
    small.reset();
    auto segment = std::make_unique<XcbShmSegment>(connection_);
    if (segment->Usable() && segment->Reserve(bytes)) return segment;
    std::lock_guard lock(mutex_);
    --count_;
    return nullptr;
  }

  void Give(std::unique_ptr<XcbShmSegment> segment) {
    std::lock_guard lock(mutex_);
    if (open_) {
      free_.push_back(std::move(segment));
      return;
    }
    segment->Disconnected();
    --count_;
  }

  // Gives the segment back to the pool when the image that holds it is destroyed.
  class Keeper final : public PixelMemoryKeeper {
   public:
    Keeper(std::shared_ptr<Pool> pool, std::unique_ptr<XcbShmSegment> segment)
        : pool_(std::move(pool)), segment_(std::move(segment)) {}
    ~Keeper() override { pool_->Give(std::move(segment_)); }

   private:
    std::shared_ptr<Pool> pool_;
    std::unique_ptr<XcbShmSegment> segment_;
  };

  // The connection is about to close: free segments go now, lent ones when given back.
  void Close() {
    std::lock_guard lock(mutex_);
    open_ = false;
    count_ -= static_cast<int>(free_.size());
    free_.clear();
  }

 private:
  XcbConnection& connection_;
  std::mutex mutex_;
  std::vector<std::unique_ptr<XcbShmSegment>> free_;
  int count_ = 0;
  bool open_ = true;
};

XcbRootCopy::XcbRootCopy(XcbConnection& connection) : connection_(connection) {
  if (!connection_.ok() || !connection_.HasExtension(&xcb_render_id)) return;
  {
    XcbShmSegment probe(connection_);
    if (!probe.SharedPixmaps()) return;
  }
  if (!FindFormats()) return;
  xcb_connection_t* c = connection_.get();
  rootPicture_ = xcb_generate_id(c);
  const uint32_t includeInferiors = XCB_SUBWINDOW_MODE_INCLUDE_INFERIORS;
  if (!connection_.Check(xcb_render_create_picture_checked(c, rootPicture_, connection_.root(), rootFormat_,
                                                           XCB_RENDER_CP_SUBWINDOW_MODE, &includeInferiors))) {
    rootPicture_ = 0;
    return;
  }
  pool_ = std::make_shared<Pool>(connection_);
  usable_ = true;
}

XcbRootCopy::~XcbRootCopy() {
  if (pool_) pool_->Close();
  if (rootPicture_ && connection_.ok()) connection_.Check(xcb_render_free_picture_checked(connection_.get(), rootPicture_));
}

bool XcbRootCopy::FindFormats() {
  xcb_connection_t* c = connection_.get();
  const xcb_setup_t* setup = connection_.setup();
  const xcb_screen_t* screen = connection_.screen();
  const bool hostOrder = (setup->image_byte_order == XCB_IMAGE_ORDER_LSB_FIRST) == (std::endian::native == std::endian::little);
  const xcb_visualtype_t* visual = connection_.Visual(screen->root_visual);
  if (!hostOrder || !visual || visual->_class != XCB_VISUAL_CLASS_TRUE_COLOR || screen->root_depth != 24 ||
      !HasPackedFormat(setup, 24) || !HasPackedFormat(setup, 32))
    return false;
  if (!connection_.Ask(xcb_render_query_version_reply, xcb_render_query_version(c, 0, 11))) return false;
  auto formats = connection_.Ask(xcb_render_query_pict_formats_reply, xcb_render_query_pict_formats(c));
  if (!formats) return false;
  for (auto s = xcb_render_query_pict_formats_screens_iterator(formats.get()); s.rem; xcb_render_pictscreen_next(&s))
    for (auto d = xcb_render_pictscreen_depths_iterator(s.data); d.rem; xcb_render_pictdepth_next(&d))
      for (auto v = xcb_render_pictdepth_visuals_iterator(d.data); v.rem; xcb_render_pictvisual_next(&v))
        if (v.data->visual == screen->root_visual) rootFormat_ = v.data->format;
  bool rootIsXrgb = false;
  for (auto f = xcb_render_query_pict_formats_formats_iterator(formats.get()); f.rem; xcb_render_pictforminfo_next(&f)) {
    if (f.data->id == rootFormat_) rootIsXrgb = IsXrgb32(*f.data);
    if (!argbFormat_ && IsArgb32(*f.data)) argbFormat_ = f.data->id;
  }
  return rootIsXrgb && argbFormat_ != 0;
}

void XcbRootCopy::Prepare(size_t pixels) {
  if (!usable_) return;
  std::unique_ptr<XcbShmSegment> segment = pool_->Take(pixels * sizeof(Pixel));
  if (segment)
    pool_->Give(std::move(segment));
  else
    usable_ = false;  // no shared memory to be had
}

Bitmap32 XcbRootCopy::Grab(int width, int height, const Rect& part, Point at, Pixel fill) {
  if (!usable_ || width <= 0 || height <= 0 || width > kMaxPixmapSide || height > kMaxPixmapSide || part.IsEmpty())
    return {};
  const size_t bytes = static_cast<size_t>(width) * static_cast<size_t>(height) * sizeof(Pixel);
  std::unique_ptr<XcbShmSegment> segment = pool_->Take(bytes);
  if (!segment) return {};
  const xcb_shm_seg_t id = segment->id();
  void* memory = segment->data();
  Bitmap32 image(width, height, PixelBuffer(memory, bytes, std::make_unique<Pool::Keeper>(pool_, std::move(segment))));
  if (part.Width() != width || part.Height() != height) image.Fill(fill);

  xcb_connection_t* c = connection_.get();
  const xcb_pixmap_t pixmap = xcb_generate_id(c);
  const xcb_render_picture_t picture = xcb_generate_id(c);
  const auto made = xcb_shm_create_pixmap_checked(c, pixmap, connection_.root(), static_cast<uint16_t>(width),
                                                  static_cast<uint16_t>(height), 32, id, 0);
  const auto pictured = xcb_render_create_picture_checked(c, picture, pixmap, argbFormat_, 0, nullptr);
  // SRC from the opaque root format writes alpha 0xFF with every pixel.
  const auto copied = xcb_render_composite_checked(
      c, XCB_RENDER_PICT_OP_SRC, rootPicture_, XCB_NONE, picture, static_cast<int16_t>(part.left),
      static_cast<int16_t>(part.top), 0, 0, static_cast<int16_t>(at.x), static_cast<int16_t>(at.y),
      static_cast<uint16_t>(part.Width()), static_cast<uint16_t>(part.Height()));
  const auto pictureFreed = xcb_render_free_picture_checked(c, picture);
  const auto pixmapFreed = xcb_free_pixmap_checked(c, pixmap);
  // The first check waits for the server to have done all five; the composite is finished then.
  bool done = connection_.Check(made);
  done = connection_.Check(pictured) && done;
  done = connection_.Check(copied) && done;
  connection_.Check(pictureFreed);
  connection_.Check(pixmapFreed);
  if (done) return image;
  usable_ = false;  // the server refuses: read the other way from now on
  return {};
}

}  // namespace snapzel::x11
