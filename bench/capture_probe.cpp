// A stopwatch on the X server for bench/capture_latency.py. It stays connected and answers
// commands on standard input, one line each, with CLOCK_MONOTONIC times in seconds (the clock
// of Python's time.monotonic()), so no process start falls inside a measured span:
//
//   overlay X Y       waits for the next override-redirect window as large as the root to be
//                     mapped, then for the pixel at (X, Y) to change from what it is when the
//                     command arrives; answers "<mapped> <painted>"
//   move X Y          moves the pointer (XTest); answers the time
//   press B           presses mouse button B; answers the time
//   release B DIR     releases button B and waits for a ".png" file to be closed after writing
//                     or renamed into DIR; answers "<released> <file>"
//
// Every wait gives up after 10 s and answers "timeout".

#include <sys/inotify.h>
#include <poll.h>
#include <unistd.h>
#include <xcb/xcb.h>
#include <xcb/xtest.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <iostream>
#include <memory>
#include <sstream>
#include <stdexcept>
#include <string>

namespace {

constexpr double kTimeout = 10.0;

double Now() {
  timespec ts{};
  clock_gettime(CLOCK_MONOTONIC, &ts);
  return static_cast<double>(ts.tv_sec) + static_cast<double>(ts.tv_nsec) * 1e-9;
}

struct Free {
  void operator()(void* p) const { std::free(p); }
};

class Probe {
 public:
  Probe() : c_(xcb_connect(nullptr, nullptr)) {
    if (xcb_connection_has_error(c_)) throw std::runtime_error("no X display");
    screen_ = xcb_setup_roots_iterator(xcb_get_setup(c_)).data;
    const uint32_t mask = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
    xcb_change_window_attributes(c_, screen_->root, XCB_CW_EVENT_MASK, &mask);
    Sync();
  }
  ~Probe() { xcb_disconnect(c_); }

  std::string Overlay(int x, int y) {
    Drain();
    const uint32_t before = Pixel(x, y);
    const double deadline = Now() + kTimeout;
    double mapped = 0;
    while (mapped == 0) {
      std::unique_ptr<xcb_generic_event_t, Free> e(xcb_poll_for_event(c_));
      if (!e) {
        if (Now() > deadline) return "timeout";
        pollfd p{xcb_get_file_descriptor(c_), POLLIN, 0};
        ::poll(&p, 1, 1);
        continue;
      }
      if ((e->response_type & 0x7f) != XCB_MAP_NOTIFY) continue;
      const auto* map = reinterpret_cast<const xcb_map_notify_event_t*>(e.get());
      if (map->override_redirect && CoversRoot(map->window)) mapped = Now();
    }
    // The first paint draws the guide lines through the pointer over the frozen picture.
    while (Pixel(x, y) == before) {
      if (Now() > deadline) return "timeout";
      ::usleep(200);
    }
    return std::to_string(mapped) + " " + std::to_string(Now());
  }

  std::string Input(uint8_t type, uint8_t detail, int x = 0, int y = 0) {
    Sync();
    const double at = Now();
    xcb_test_fake_input(c_, type, detail, XCB_CURRENT_TIME, screen_->root, static_cast<int16_t>(x),
                        static_cast<int16_t>(y), 0);
    xcb_flush(c_);
    Sync();
    return std::to_string(at);
  }

  std::string ReleaseToFile(uint8_t button, const std::string& dir) {
    const int fd = inotify_init1(IN_CLOEXEC | IN_NONBLOCK);
    if (fd < 0 || inotify_add_watch(fd, dir.c_str(), IN_CLOSE_WRITE | IN_MOVED_TO) < 0) return "no watch";
    const std::string released = Input(XCB_BUTTON_RELEASE, button);
    const double deadline = Now() + kTimeout;
    alignas(inotify_event) char buffer[4096];
    for (;;) {
      pollfd p{fd, POLLIN, 0};
      ::poll(&p, 1, 50);
      const ssize_t n = ::read(fd, buffer, sizeof buffer);
      for (ssize_t off = 0; n > 0 && off < n;) {
        const auto* ev = reinterpret_cast<const inotify_event*>(buffer + off);
        const std::string name = ev->len ? ev->name : "";
        if (name.size() > 4 && name.compare(name.size() - 4, 4, ".png") == 0) {
          const double at = Now();
          ::close(fd);
          return released + " " + std::to_string(at);
        }
        off += static_cast<ssize_t>(sizeof(inotify_event) + ev->len);
      }
      if (Now() > deadline) break;
    }
    ::close(fd);
    return "timeout";
  }

 private:
  void Sync() { std::free(xcb_get_input_focus_reply(c_, xcb_get_input_focus(c_), nullptr)); }

  void Drain() {
    while (xcb_generic_event_t* e = xcb_poll_for_event(c_)) std::free(e);
  }

  bool CoversRoot(xcb_window_t w) {
    std::unique_ptr<xcb_get_geometry_reply_t, Free> g(xcb_get_geometry_reply(c_, xcb_get_geometry(c_, w), nullptr));
    return g && g->width == screen_->width_in_pixels && g->height == screen_->height_in_pixels;
  }

  uint32_t Pixel(int x, int y) {
    std::unique_ptr<xcb_get_image_reply_t, Free> r(xcb_get_image_reply(
        c_,
        xcb_get_image(c_, XCB_IMAGE_FORMAT_Z_PIXMAP, screen_->root, static_cast<int16_t>(x), static_cast<int16_t>(y),
                      1, 1, ~0u),
        nullptr));
    uint32_t v = 0;
    if (r && xcb_get_image_data_length(r.get()) >= 4) std::memcpy(&v, xcb_get_image_data(r.get()), 4);
    return v & 0x00FFFFFFu;
  }

  xcb_connection_t* c_;
  xcb_screen_t* screen_ = nullptr;
};

}  // namespace

int main() {
  try {
    Probe probe;
    std::cout << "ready" << std::endl;
    std::string line;
    while (std::getline(std::cin, line)) {
      std::istringstream in(line);
      std::string command, dir;
      int a = 0, b = 0;
      in >> command >> a;
      std::string answer = "unknown command";
      if (command == "overlay" && in >> b) answer = probe.Overlay(a, b);
      if (command == "move" && in >> b) answer = probe.Input(XCB_MOTION_NOTIFY, 0, a, b);
      if (command == "press") answer = probe.Input(XCB_BUTTON_PRESS, static_cast<uint8_t>(a));
      if (command == "release" && in >> dir) answer = probe.ReleaseToFile(static_cast<uint8_t>(a), dir);
      std::cout << answer << std::endl;
    }
  } catch (const std::exception& e) {
    std::cerr << "capture_probe: " << e.what() << "\n";
    return 1;
  }
  return 0;
}
