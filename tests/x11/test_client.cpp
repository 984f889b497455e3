#include "test_client.h"

#include <xcb/composite.h>
#include <xcb/shape.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <thread>

namespace snapzel::test {
namespace {

template <class T>
struct Freed {
  T* p;
  explicit Freed(T* ptr) : p(ptr) {}
  ~Freed() { std::free(p); }
  T* operator->() const { return p; }
  explicit operator bool() const { return p != nullptr; }
};

// Polls until `done()` holds; false after the timeout.
template <class F>
bool WaitUntil(F done, int timeoutMs = 10000) {
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
  while (!done()) {
    if (std::chrono::steady_clock::now() > deadline) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  return true;
}

}  // namespace

Pixel PatternPixel(int x, int y, int seed) {
  return MakePixel(static_cast<uint8_t>(x * 7 + y * 3 + seed), static_cast<uint8_t>(y * 11 + x + seed * 5),
                   static_cast<uint8_t>((x ^ y) * 5 + seed * 13));
}

Bitmap32 PatternImage(int width, int height, int seed) {
  Bitmap32 image(width, height);
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) image.at(x, y) = PatternPixel(x, y, seed);
  return image;
}

TestClient::TestClient(const std::string& display) : c_(xcb_connect(display.c_str(), nullptr)) {
  if (xcb_connection_has_error(c_)) return;
  const xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(c_)).data;
  root_ = screen->root;
  depth_ = screen->root_depth;
  visual_ = screen->root_visual;
  std::free(xcb_shape_query_version_reply(c_, xcb_shape_query_version(c_), nullptr));
  std::free(xcb_composite_query_version_reply(c_, xcb_composite_query_version(c_, 0, 4), nullptr));
}

TestClient::~TestClient() { xcb_disconnect(c_); }

bool TestClient::ok() const { return xcb_connection_has_error(c_) == 0 && root_ != 0; }

xcb_atom_t TestClient::Atom(const char* name) {
  Freed reply(xcb_intern_atom_reply(c_, xcb_intern_atom(c_, 0, static_cast<uint16_t>(std::string(name).size()), name),
                                    nullptr));
  return reply ? reply->atom : xcb_atom_t{XCB_ATOM_NONE};
}

xcb_window_t TestClient::CreateWindow(int x, int y, const Bitmap32& picture, const WindowOptions& options) {
  const int w = picture.width(), h = picture.height();
  const xcb_pixmap_t pixmap = xcb_generate_id(c_);
  xcb_create_pixmap(c_, depth_, pixmap, root_, static_cast<uint16_t>(w), static_cast<uint16_t>(h));
  const xcb_gcontext_t gc = xcb_generate_id(c_);
  xcb_create_gc(c_, gc, pixmap, 0, nullptr);
  // Strips keep each request below the server's request size limit.
  const int rowsPerStrip = std::max(1, 60000 / w);
  for (int top = 0; top < h; top += rowsPerStrip) {
    const int rows = std::min(rowsPerStrip, h - top);
    xcb_put_image(c_, XCB_IMAGE_FORMAT_Z_PIXMAP, pixmap, gc, static_cast<uint16_t>(w), static_cast<uint16_t>(rows), 0,
                  static_cast<int16_t>(top), 0, depth_, static_cast<uint32_t>(w * rows * 4),
                  reinterpret_cast<const uint8_t*>(picture.row(top)));
  }
  xcb_free_gc(c_, gc);

  const xcb_window_t window = xcb_generate_id(c_);
  const uint32_t values[] = {pixmap, options.overrideRedirect ? 1u : 0u};
  xcb_create_window(c_, depth_, window, root_, static_cast<int16_t>(x), static_cast<int16_t>(y),
                    static_cast<uint16_t>(w), static_cast<uint16_t>(h), 0, XCB_WINDOW_CLASS_INPUT_OUTPUT, visual_,
                    XCB_CW_BACK_PIXMAP | XCB_CW_OVERRIDE_REDIRECT, values);
  xcb_free_pixmap(c_, pixmap);

  // WM_NORMAL_HINTS: user-given position and size, so the window manager keeps them.
  uint32_t hints[18] = {};
  hints[0] = 1 | 2 | 4 | 8;  // USPosition | USSize | PPosition | PSize
  hints[1] = static_cast<uint32_t>(x);
  hints[2] = static_cast<uint32_t>(y);
  hints[3] = static_cast<uint32_t>(w);
  hints[4] = static_cast<uint32_t>(h);
  xcb_change_property(c_, XCB_PROP_MODE_REPLACE, window, XCB_ATOM_WM_NORMAL_HINTS, XCB_ATOM_WM_SIZE_HINTS, 32, 18,
                      hints);
  const char wmClass[] = "snapzeltest\0SnapzelTest";
  xcb_change_property(c_, XCB_PROP_MODE_REPLACE, window, XCB_ATOM_WM_CLASS, XCB_ATOM_STRING, 8, sizeof wmClass,
                      wmClass);
  if (options.undecorated) {
    const uint32_t motif[5] = {2, 0, 0, 0, 0};  // flags: decorations; decorations: none
    const xcb_atom_t atom = Atom("_MOTIF_WM_HINTS");
    xcb_change_property(c_, XCB_PROP_MODE_REPLACE, window, atom, atom, 32, 5, motif);
  }
  xcb_map_window(c_, window);
  xcb_flush(c_);
  if (!options.overrideRedirect) WaitManaged(window);
  Settle();
  return window;
}

uint32_t TestClient::WmState(xcb_window_t window) {
  const xcb_atom_t wmState = Atom("WM_STATE");
  Freed state(xcb_get_property_reply(c_, xcb_get_property(c_, 0, window, wmState, wmState, 0, 2), nullptr));
  if (!state || state->type != wmState || xcb_get_property_value_length(state.p) < 4) return 0;
  return *static_cast<const uint32_t*>(xcb_get_property_value(state.p));
}

bool TestClient::WaitManaged(xcb_window_t window) {
  return WaitUntil([&] {
    Freed attributes(xcb_get_window_attributes_reply(c_, xcb_get_window_attributes(c_, window), nullptr));
    return WmState(window) != 0 && attributes && attributes->map_state == XCB_MAP_STATE_VIEWABLE;
  });
}

void TestClient::ShapeEllipse(xcb_window_t window, int width, int height) {
  std::vector<xcb_rectangle_t> rows;
  const double a = width / 2.0, b = height / 2.0;
  for (int y = 0; y < height; ++y) {
    const double dy = (y + 0.5 - b) / b;
    const double half = a * std::sqrt(std::max(0.0, 1.0 - dy * dy));
    const int left = static_cast<int>(std::lround(a - half));
    const int right = static_cast<int>(std::lround(a + half));
    if (right > left)
      rows.push_back({static_cast<int16_t>(left), static_cast<int16_t>(y), static_cast<uint16_t>(right - left), 1});
  }
  xcb_shape_rectangles(c_, XCB_SHAPE_SO_SET, XCB_SHAPE_SK_BOUNDING, XCB_CLIP_ORDERING_YX_SORTED, window, 0, 0,
                       static_cast<uint32_t>(rows.size()), rows.data());
  Settle();
}

Rect TestClient::InsideRect(xcb_window_t window) {
  Freed g(xcb_get_geometry_reply(c_, xcb_get_geometry(c_, window), nullptr));
  Freed t(xcb_translate_coordinates_reply(c_, xcb_translate_coordinates(c_, window, root_, 0, 0), nullptr));
  if (!g || !t) return {};
  return Rect::FromSize(t->dst_x, t->dst_y, g->width, g->height);
}

xcb_window_t TestClient::FrameOf(xcb_window_t window) {
  for (int i = 0; i < 32; ++i) {
    Freed tree(xcb_query_tree_reply(c_, xcb_query_tree(c_, window), nullptr));
    if (!tree) return 0;
    if (tree->parent == root_) return window;
    window = tree->parent;
  }
  return 0;
}

void TestClient::Move(xcb_window_t window, int x, int y) {
  const uint32_t values[] = {static_cast<uint32_t>(x), static_cast<uint32_t>(y)};
  xcb_configure_window(c_, window, XCB_CONFIG_WINDOW_X | XCB_CONFIG_WINDOW_Y, values);
  xcb_flush(c_);
  WaitUntil([&] {
    const Rect r = InsideRect(window);
    return r.left == x && r.top == y;
  });
  Settle();
}

void TestClient::Raise(xcb_window_t window) {
  const uint32_t above = XCB_STACK_MODE_ABOVE;
  xcb_configure_window(c_, window, XCB_CONFIG_WINDOW_STACK_MODE, &above);
  xcb_flush(c_);
  WaitUntil([&] {
    Freed tree(xcb_query_tree_reply(c_, xcb_query_tree(c_, root_), nullptr));
    if (!tree) return false;
    const xcb_window_t* children = xcb_query_tree_children(tree.p);
    const int count = xcb_query_tree_children_length(tree.p);
    // Topmost among the mapped children (openbox keeps unmapped helper windows too).
    for (int i = count - 1; i >= 0; --i) {
      Freed a(xcb_get_window_attributes_reply(c_, xcb_get_window_attributes(c_, children[i]), nullptr));
      if (a && a->map_state == XCB_MAP_STATE_VIEWABLE) return children[i] == window;
    }
    return false;
  });
  Settle();
}

void TestClient::Minimize(xcb_window_t window) {
  // ICCCM: WM_CHANGE_STATE with IconicState, sent to the root.
  xcb_client_message_event_t event{};
  event.response_type = XCB_CLIENT_MESSAGE;
  event.format = 32;
  event.window = window;
  event.type = Atom("WM_CHANGE_STATE");
  event.data.data32[0] = 3;
  xcb_send_event(c_, 0, root_, XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY,
                 reinterpret_cast<const char*>(&event));
  xcb_flush(c_);
  WaitUntil([&] { return WmState(window) == 3; });
  Settle();
}

void TestClient::Destroy(xcb_window_t window) {
  xcb_destroy_window(c_, window);
  Settle();
}

void TestClient::WarpPointer(int rootX, int rootY) {
  xcb_warp_pointer(c_, XCB_NONE, root_, 0, 0, 0, 0, static_cast<int16_t>(rootX), static_cast<int16_t>(rootY));
  Settle(50);
}

void TestClient::RedirectTopLevels() {
  xcb_composite_redirect_subwindows(c_, root_, XCB_COMPOSITE_REDIRECT_AUTOMATIC);
  Settle(50);
}

void TestClient::Settle(int ms) {
  std::free(xcb_get_input_focus_reply(c_, xcb_get_input_focus(c_), nullptr));
  std::this_thread::sleep_for(std::chrono::milliseconds(ms));
}

}  // namespace snapzel::test
