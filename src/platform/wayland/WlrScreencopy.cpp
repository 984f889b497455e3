#include "platform/wayland/WlrScreencopy.h"

#include <poll.h>
#include <sys/mman.h>
#include <unistd.h>
#include <wayland-client.h>

#include <chrono>
#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "wlr-screencopy-unstable-v1-client-protocol.h"

namespace snapzel::wayland {
namespace {

struct Output {
  wl_output* output = nullptr;
  int x = 0;
  int y = 0;
  std::string name;
};

struct Globals {
  zwlr_screencopy_manager_v1* manager = nullptr;
  wl_shm* shm = nullptr;
  std::vector<Output> outputs;
};

void OutputGeometry(void* data, wl_output*, int32_t x, int32_t y, int32_t, int32_t, int32_t, const char*, const char*,
                    int32_t) {
  auto* out = static_cast<Output*>(data);
  out->x = x;
  out->y = y;
}
void OutputMode(void*, wl_output*, uint32_t, int32_t, int32_t, int32_t) {}
void OutputDone(void*, wl_output*) {}
void OutputScale(void*, wl_output*, int32_t) {}
void OutputName(void* data, wl_output*, const char* name) { static_cast<Output*>(data)->name = name ? name : ""; }
void OutputDescription(void*, wl_output*, const char*) {}
const wl_output_listener kOutputListener = {OutputGeometry, OutputMode,        OutputDone, OutputScale,
                                            OutputName,     OutputDescription};

void Global(void* data, wl_registry* registry, uint32_t name, const char* interface, uint32_t version) {
  auto* g = static_cast<Globals*>(data);
  if (std::strcmp(interface, zwlr_screencopy_manager_v1_interface.name) == 0) {
    g->manager = static_cast<zwlr_screencopy_manager_v1*>(
        wl_registry_bind(registry, name, &zwlr_screencopy_manager_v1_interface, 1));
  } else if (std::strcmp(interface, wl_shm_interface.name) == 0) {
    g->shm = static_cast<wl_shm*>(wl_registry_bind(registry, name, &wl_shm_interface, 1));
  } else if (std::strcmp(interface, wl_output_interface.name) == 0) {
    // Version 4 for the name and description events the listener answers; older ones send fewer.
    const uint32_t v = version < 4 ? version : 4;
    g->outputs.push_back({static_cast<wl_output*>(wl_registry_bind(registry, name, &wl_output_interface, v))});
  }
}
void GlobalRemove(void*, wl_registry*, uint32_t) {}
const wl_registry_listener kRegistryListener = {Global, GlobalRemove};

// One output's frame: the buffer the compositor asks for, then ready or failed.
struct Frame {
  uint32_t format = 0;
  uint32_t width = 0;
  uint32_t height = 0;
  uint32_t stride = 0;
  bool offered = false;
  bool yInvert = false;
  bool ready = false;
  bool failed = false;
};

void FrameBuffer(void* data, zwlr_screencopy_frame_v1*, uint32_t format, uint32_t width, uint32_t height,
                 uint32_t stride) {
  auto* f = static_cast<Frame*>(data);
  // The first shared-memory format offered is taken; it is the output's own.
  if (f->offered) return;
  f->offered = true;
  f->format = format;
  f->width = width;
  f->height = height;
  f->stride = stride;
}
void FrameFlags(void* data, zwlr_screencopy_frame_v1*, uint32_t flags) {
  static_cast<Frame*>(data)->yInvert = (flags & ZWLR_SCREENCOPY_FRAME_V1_FLAGS_Y_INVERT) != 0;
}
void FrameReady(void* data, zwlr_screencopy_frame_v1*, uint32_t, uint32_t, uint32_t) {
  static_cast<Frame*>(data)->ready = true;
}
void FrameFailed(void* data, zwlr_screencopy_frame_v1*) { static_cast<Frame*>(data)->failed = true; }
void FrameDamage(void*, zwlr_screencopy_frame_v1*, uint32_t, uint32_t, uint32_t, uint32_t) {}
void FrameDmabuf(void*, zwlr_screencopy_frame_v1*, uint32_t, uint32_t, uint32_t) {}
void FrameBufferDone(void*, zwlr_screencopy_frame_v1*) {}
const zwlr_screencopy_frame_v1_listener kFrameListener = {FrameBuffer, FrameFlags,  FrameReady,     FrameFailed,
                                                          FrameDamage, FrameDmabuf, FrameBufferDone};

struct DisplayCloser {
  void operator()(wl_display* d) const { wl_display_disconnect(d); }
};
using Display = std::unique_ptr<wl_display, DisplayCloser>;

// Shared memory the compositor copies a frame into.
class ShmBuffer {
 public:
  ShmBuffer(wl_shm* shm, const Frame& f) : size_(static_cast<size_t>(f.stride) * f.height) {
    fd_ = memfd_create("snapzel-screencopy", MFD_CLOEXEC);
    if (fd_ < 0 || ftruncate(fd_, static_cast<off_t>(size_)) != 0) return;
    void* map = mmap(nullptr, size_, PROT_READ | PROT_WRITE, MAP_SHARED, fd_, 0);
    if (map == MAP_FAILED) return;
    data_ = static_cast<uint8_t*>(map);
    wl_shm_pool* pool = wl_shm_create_pool(shm, fd_, static_cast<int32_t>(size_));
    buffer_ = wl_shm_pool_create_buffer(pool, 0, static_cast<int32_t>(f.width), static_cast<int32_t>(f.height),
                                        static_cast<int32_t>(f.stride), f.format);
    wl_shm_pool_destroy(pool);
  }
  ~ShmBuffer() {
    if (buffer_) wl_buffer_destroy(buffer_);
    if (data_) munmap(data_, size_);
    if (fd_ >= 0) close(fd_);
  }
  ShmBuffer(const ShmBuffer&) = delete;
  ShmBuffer& operator=(const ShmBuffer&) = delete;
  wl_buffer* buffer() const { return buffer_; }
  const uint8_t* data() const { return data_; }

 private:
  size_t size_;
  int fd_ = -1;
  uint8_t* data_ = nullptr;
  wl_buffer* buffer_ = nullptr;
};

bool ReadableFormat(uint32_t format) {
  return format == WL_SHM_FORMAT_XRGB8888 || format == WL_SHM_FORMAT_ARGB8888 || format == WL_SHM_FORMAT_XBGR8888 ||
         format == WL_SHM_FORMAT_ABGR8888;
}

// Handles the compositor's events until `done` holds; false when the connection fails or
// nothing settles it within the time limit (an output that renders no more frames).
bool DispatchUntil(wl_display* display, const std::function<bool()>& done, int timeoutMs = 5000) {
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
  while (!done()) {
    while (wl_display_prepare_read(display) != 0) {
      if (wl_display_dispatch_pending(display) < 0) return false;
    }
    if (wl_display_flush(display) < 0) {
      wl_display_cancel_read(display);
      return false;
    }
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
    if (left.count() <= 0) {
      wl_display_cancel_read(display);
      return false;
    }
    pollfd p{wl_display_get_fd(display), POLLIN, 0};
    if (poll(&p, 1, static_cast<int>(left.count())) <= 0) {
      wl_display_cancel_read(display);
      continue;
    }
    if (wl_display_read_events(display) < 0 || wl_display_dispatch_pending(display) < 0) return false;
  }
  return true;
}

// Connects and lists the globals; null when there is no compositor.
Display Connect(Globals& g) {
  Display display(wl_display_connect(nullptr));
  if (!display) return display;
  wl_registry* registry = wl_display_get_registry(display.get());
  wl_registry_add_listener(registry, &kRegistryListener, &g);
  wl_display_roundtrip(display.get());
  for (Output& o : g.outputs) wl_output_add_listener(o.output, &kOutputListener, &o);
  wl_display_roundtrip(display.get());
  return display;
}

}  // namespace

void PlaceScreencopyFrame(const ScreencopyFrame& f, Point at, const Rect& desktop, Bitmap32& image) {
  const bool swap = f.format == WL_SHM_FORMAT_XBGR8888 || f.format == WL_SHM_FORMAT_ABGR8888;
  const Rect part = Intersect(Rect{at.x, at.y, at.x + f.width, at.y + f.height}, desktop);
  for (int row = part.top; row < part.bottom; ++row) {
    const int sourceRow = f.yInvert ? f.height - 1 - (row - at.y) : row - at.y;
    const auto* from =
        reinterpret_cast<const uint32_t*>(f.data + static_cast<size_t>(sourceRow) * static_cast<size_t>(f.stride)) +
        (part.left - at.x);
    Pixel* to = image.row(row - desktop.top) + (part.left - desktop.left);
    for (int i = 0; i < part.Width(); ++i) {
      uint32_t p = from[i];
      if (swap) p = (p & 0x0000FF00u) | ((p & 0xFFu) << 16) | ((p >> 16) & 0xFFu);
      to[i] = p | 0xFF000000u;
    }
  }
}

bool WlrScreencopy::Available() {
  Globals g;
  Display display = Connect(g);
  return display && g.manager && g.shm;
}

Bitmap32 WlrScreencopy::CaptureDesktop(const Rect& desktop, const std::map<std::string, Point>& positions,
                                       std::string& error) {
  Globals g;
  Display display = Connect(g);
  if (!display) {
    error = "no Wayland compositor to connect to";
    return {};
  }
  if (!g.manager || !g.shm) {
    error = "the compositor offers no screencopy";
    return {};
  }
  Bitmap32 image(desktop.Width(), desktop.Height(), kOpaqueBlack);
  if (image.empty()) {
    error = "no memory for the picture";
    return {};
  }
  for (const Output& o : g.outputs) {
    Frame f;
    zwlr_screencopy_frame_v1* frame = zwlr_screencopy_manager_v1_capture_output(g.manager, 0, o.output);
    zwlr_screencopy_frame_v1_add_listener(frame, &kFrameListener, &f);
    DispatchUntil(display.get(), [&] { return f.offered || f.failed; });
    if (f.failed || !f.offered || !ReadableFormat(f.format)) {
      zwlr_screencopy_frame_v1_destroy(frame);
      error = f.offered && !f.failed ? "the compositor offers no readable pixel format" : "the compositor refused the copy";
      return {};
    }
    ShmBuffer buffer(g.shm, f);
    if (!buffer.buffer()) {
      zwlr_screencopy_frame_v1_destroy(frame);
      error = "no shared memory for the copy";
      return {};
    }
    zwlr_screencopy_frame_v1_copy(frame, buffer.buffer());
    DispatchUntil(display.get(), [&] { return f.ready || f.failed; });
    zwlr_screencopy_frame_v1_destroy(frame);
    if (!f.ready) {
      error = "the compositor could not copy an output";
      return {};
    }
    const auto known = positions.find(o.name);
    const Point at = known != positions.end() ? known->second : Point{o.x, o.y};
    PlaceScreencopyFrame({buffer.data(), f.format, static_cast<int>(f.width), static_cast<int>(f.height),
                          static_cast<int>(f.stride), f.yInvert},
                         at, desktop, image);
  }
  return image;
}

}  // namespace snapzel::wayland
