#include "platform/x11/X11ScreenGrabber.h"

#include <xcb/composite.h>

#include <new>

namespace snapzel::x11 {
namespace {

constexpr int kMaxDepth = 64;

// A new image of that size, or an empty one when the memory cannot be had.
Bitmap32 NewImage(int width, int height) {
  try {
    return Bitmap32(width, height);
  } catch (const std::bad_alloc&) {
    return {};
  }
}

size_t PixelsOf(const Rect& r) { return static_cast<size_t>(r.Width()) * static_cast<size_t>(r.Height()); }

// Grabs of half the screen or more (the overlay's frozen desktop, full-screen shots) are made
// by the server in the image's own memory, where saving our copy pays; smaller ones are read,
// so that a small image never keeps a screen-sized shared segment.
bool IsLargeGrab(const Rect& area, const Rect& root) { return 2 * PixelsOf(area) >= PixelsOf(root); }

}  // namespace

X11ScreenGrabber::X11ScreenGrabber(const char* displayName, Options options)
    : connection_(displayName),
      windows_(connection_),
      monitors_(connection_),
      cursor_(connection_),
      reader_(connection_, options.useShm) {
  if (!connection_.ok()) return;
  if (connection_.HasExtension(&xcb_composite_id))
    hasComposite_ = static_cast<bool>(connection_.Ask(xcb_composite_query_version_reply,
                                                      xcb_composite_query_version(connection_.get(), 0, 4)));
  // A shared segment is made and touched now, not on the first hotkey.
  const size_t rootPixels = PixelsOf(monitors_.RootBounds());
  if (options.useShm && options.useRootCopy) rootCopy_ = std::make_unique<XcbRootCopy>(connection_);
  if (UsesRootCopy())
    rootCopy_->Prepare(rootPixels);
  else
    reader_.Prepare(rootPixels);
}

bool X11ScreenGrabber::Available() const { return connection_.ok(); }

VirtualScreen X11ScreenGrabber::Screen() {
  if (!Available()) return {};
  return MapVirtualScreen(monitors_.Read(), monitors_.RootBounds());
}

Bitmap32 X11ScreenGrabber::GrabAreaOf(const VirtualScreen& screen, const Rect& area) {
  if (area.IsEmpty() || !Available()) return {};
  const Rect wanted = screen.ToRoot(area);
  const Rect root = monitors_.RootBounds();
  const Rect part = Intersect(wanted, root);
  const Point at{part.left - wanted.left, part.top - wanted.top};
  if (UsesRootCopy() && !part.IsEmpty() && IsLargeGrab(area, root)) {
    Bitmap32 image = rootCopy_->Grab(area.Width(), area.Height(), part, at, kOpaqueBlack);
    if (!image.empty()) return image;
  }
  Bitmap32 image = NewImage(area.Width(), area.Height());
  if (image.empty()) return image;
  if (part != wanted) image.Fill(kOpaqueBlack);
  if (part.IsEmpty()) return image;
  const xcb_screen_t* s = connection_.screen();
  if (!reader_.Read(s->root, s->root_depth, s->root_visual, part, image, at)) return {};
  return image;
}

CursorSnapshot X11ScreenGrabber::TakeCursorSnapshot() {
  CursorSnapshot snapshot = cursor_.Take();
  if (snapshot.hasPosition) snapshot.position = Screen().FromRoot(snapshot.position);
  return snapshot;
}

std::vector<WindowId> X11ScreenGrabber::TopLevelWindows() {
  if (!Available()) return {};
  return windows_.StackingClients();
}

WindowId X11ScreenGrabber::ActiveWindow() { return Available() ? windows_.ActiveClient() : 0; }

Rect X11ScreenGrabber::WindowRect(WindowId window) {
  if (!Available()) return {};
  auto g = windows_.Geometry(windows_.FrameOf(window));
  return g ? Screen().FromRoot(g->outer) : Rect{};
}

bool X11ScreenGrabber::IsMinimized(WindowId window) { return Available() && windows_.IsIconic(window); }

bool X11ScreenGrabber::IsVisible(WindowId window) {
  if (!Available()) return false;
  auto g = windows_.Geometry(window);
  return g && g->viewable;
}

bool X11ScreenGrabber::ShowsOnScreen(WindowId window) {
  if (!Available()) return false;
  const xcb_window_t top = windows_.TopLevelAncestor(window);
  auto g = windows_.Geometry(top != XCB_NONE ? top : window);
  return g && g->viewable;
}

void X11ScreenGrabber::KeepOffTaskbar(WindowId window) {
  if (!Available()) return;
  // The window manager's _NET_WM_STATE request for a mapped window: add both states.
  xcb_client_message_event_t m{};
  m.response_type = XCB_CLIENT_MESSAGE;
  m.format = 32;
  m.window = static_cast<xcb_window_t>(window);
  m.type = connection_.Atom("_NET_WM_STATE");
  m.data.data32[0] = 1;
  m.data.data32[1] = connection_.Atom("_NET_WM_STATE_SKIP_TASKBAR");
  m.data.data32[2] = connection_.Atom("_NET_WM_STATE_SKIP_PAGER");
  m.data.data32[3] = 1;  // a normal application asks
  xcb_send_event(connection_.get(), 0, connection_.root(),
                 XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY,
                 reinterpret_cast<const char*>(&m));
  xcb_flush(connection_.get());
}

std::string X11ScreenGrabber::WindowClassName(WindowId window) {
  return Available() ? windows_.ClassName(windows_.ClientOf(window)) : std::string();
}

uint32_t X11ScreenGrabber::WindowProcessId(WindowId window) {
  return Available() ? windows_.ProcessId(windows_.ClientOf(window)) : 0;
}

Rect X11ScreenGrabber::ClientRectOnScreen(WindowId window) {
  if (!Available()) return {};
  auto g = windows_.Geometry(windows_.ClientOf(window));
  return g ? Screen().FromRoot(g->inside) : Rect{};
}

WindowId X11ScreenGrabber::ChildWindowAt(WindowId window, Point point) {
  if (!Available() || window == XCB_NONE) return 0;
  const Point rootPoint = Screen().ToRoot(point);
  WindowId found = 0;
  xcb_window_t current = window;
  for (int depth = 0; depth < kMaxDepth; ++depth) {
    const xcb_window_t child = windows_.ChildAt(current, rootPoint);
    if (child == XCB_NONE || child == current) break;
    found = current = child;
  }
  return found;
}

bool X11ScreenGrabber::HasParentOrOwner(WindowId window) {
  if (!Available() || window == XCB_NONE) return false;
  if (windows_.IsManagedClient(window)) {
    const xcb_window_t owner = windows_.TransientFor(window);
    return owner != XCB_NONE && owner != connection_.root();
  }
  // Not a client of the window manager: a child inside a client, or a window of its own
  // directly on the root (an override-redirect one), which nothing owns.
  const xcb_window_t parent = windows_.Parent(window);
  return parent != XCB_NONE && parent != connection_.root();
}

std::optional<WindowShape> X11ScreenGrabber::OwnShape(const VirtualScreen& screen, WindowId window) {
  if (!Available() || window == XCB_NONE) return std::nullopt;
  const xcb_window_t frame = windows_.FrameOf(window);
  auto g = windows_.Geometry(frame);
  if (!g) return std::nullopt;
  WindowShape shape{Region(g->outer), false};
  if (auto rects = windows_.BoundingShape(frame)) {
    shape.region = Intersect(Region::FromRects(*rects).Translated(g->inside.left, g->inside.top), shape.region);
    shape.ownShape = true;
  } else if (frame != window) {
    // A frame that does not follow its client's shape: cut away what the client leaves out.
    auto clientGeometry = windows_.Geometry(window);
    auto clientRects = windows_.BoundingShape(window);
    if (clientGeometry && clientRects) {
      const Region clientShape =
          Region::FromRects(*clientRects).Translated(clientGeometry->inside.left, clientGeometry->inside.top);
      shape.region = Subtract(shape.region, Subtract(Region(clientGeometry->outer), clientShape));
      shape.ownShape = true;
    }
  }
  shape.region = shape.region.Translated(-screen.origin.x, -screen.origin.y);
  return shape;
}

Rect X11ScreenGrabber::VisiblePart(xcb_window_t window, const WindowGeometry& geometry) {
  Rect visible = Intersect(geometry.outer, monitors_.RootBounds());
  const xcb_window_t root = connection_.root();
  xcb_window_t ancestor = windows_.Parent(window);
  for (int depth = 0; ancestor != XCB_NONE && ancestor != root && !visible.IsEmpty() && depth < kMaxDepth; ++depth) {
    auto g = windows_.Geometry(ancestor);
    if (!g) return {};
    visible = Intersect(visible, g->inside);
    ancestor = windows_.Parent(ancestor);
  }
  return visible;
}

bool X11ScreenGrabber::ReadComposited(xcb_window_t window, const WindowGeometry& geometry, Bitmap32& image) {
  if (!hasComposite_) return false;
  xcb_connection_t* c = connection_.get();
  // A compositing manager redirects the top-level frames; a child reads from its frame's pixmap.
  std::vector<xcb_window_t> holders{window};
  if (const xcb_window_t top = windows_.TopLevelAncestor(window); top != XCB_NONE && top != window)
    holders.push_back(top);
  for (xcb_window_t holder : holders) {
    auto holderGeometry = holder == window ? std::optional<WindowGeometry>(geometry) : windows_.Geometry(holder);
    if (!holderGeometry) continue;
    const xcb_pixmap_t pixmap = xcb_generate_id(c);
    if (!connection_.Check(xcb_composite_name_window_pixmap_checked(c, holder, pixmap))) continue;
    // The pixmap holds the holder's border box, its top-left at pixmap (0, 0).
    const Rect inPixmap = geometry.outer.Translated(-holderGeometry->outer.left, -holderGeometry->outer.top);
    const bool read = reader_.Read(pixmap, holderGeometry->depth, holderGeometry->visual, inPixmap, image, {0, 0});
    xcb_free_pixmap(c, pixmap);
    if (read) return true;
  }
  return false;
}

Bitmap32 X11ScreenGrabber::WindowPixels(const VirtualScreen& screen, WindowId window, Rect& rect) {
  if (!Available() || window == XCB_NONE) return {};
  const xcb_window_t target = windows_.FrameOf(window);
  auto g = windows_.Geometry(target);
  if (!g || !g->viewable) return {};
  Bitmap32 image = NewImage(g->outer.Width(), g->outer.Height());
  if (image.empty()) return image;
  rect = screen.FromRoot(g->outer);
  if (ReadComposited(target, *g, image)) return image;

  // Not redirected: the window's drawable as shown, for the part that can show at all.
  const Rect visible = VisiblePart(target, *g);
  if (visible.IsEmpty()) return {};
  if (visible != g->outer) image.Fill(kOpaqueWhite);
  if (!reader_.Read(target, g->depth, g->visual, visible.Translated(-g->inside.left, -g->inside.top), image,
                    {visible.left - g->outer.left, visible.top - g->outer.top}))
    return {};
  return image;
}

}  // namespace snapzel::x11

namespace snapzel {

std::unique_ptr<ScreenGrabber> CreateScreenGrabber() { return std::make_unique<x11::X11ScreenGrabber>(); }

}  // namespace snapzel
