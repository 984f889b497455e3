#pragma once
// An X client for tests: creates windows whose background is a known picture (the server
// repaints it on every exposure, so no event loop is needed), shapes, moves and stacks them.

#include <xcb/xcb.h>

#include <string>
#include <vector>

#include "core/Geometry.h"
#include "imaging/Bitmap32.h"

namespace snapzel::test {

// A picture in which every pixel differs from its neighbours.
Pixel PatternPixel(int x, int y, int seed = 0);
Bitmap32 PatternImage(int width, int height, int seed = 0);

struct WindowOptions {
  bool overrideRedirect = false;  // placed by us, not managed by the window manager
  bool undecorated = false;       // managed, but without title bar and border
};

class TestClient {
 public:
  explicit TestClient(const std::string& display);
  ~TestClient();
  TestClient(const TestClient&) = delete;
  TestClient& operator=(const TestClient&) = delete;

  bool ok() const;
  xcb_connection_t* connection() const { return c_; }
  xcb_window_t root() const { return root_; }

  // A mapped window showing `picture`, at root position (x, y) asked of the window manager;
  // waits until it is shown (and managed, unless override-redirect).
  xcb_window_t CreateWindow(int x, int y, const Bitmap32& picture, const WindowOptions& options = {});
  // Cuts the window's bounding shape to the ellipse inscribed in its size.
  void ShapeEllipse(xcb_window_t window, int width, int height);
  // Inside rectangle in root coordinates.
  Rect InsideRect(xcb_window_t window);
  // The window manager's frame (child of root) around the window.
  xcb_window_t FrameOf(xcb_window_t window);
  void Move(xcb_window_t window, int x, int y);
  void Raise(xcb_window_t window);
  void Minimize(xcb_window_t window);
  void Destroy(xcb_window_t window);
  void WarpPointer(int rootX, int rootY);
  void RedirectTopLevels();
  // Waits until the server has handled everything sent, and a little for the window manager.
  void Settle(int ms = 150);

 private:
  bool WaitManaged(xcb_window_t window);
  // The ICCCM state the window manager set (1 normal, 3 iconic), 0 when none.
  uint32_t WmState(xcb_window_t window);
  xcb_atom_t Atom(const char* name);
  xcb_connection_t* c_;
  xcb_window_t root_ = 0;
  uint8_t depth_ = 24;
  xcb_visualid_t visual_ = 0;
};

}  // namespace snapzel::test
