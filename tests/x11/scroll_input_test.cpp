// The input of the scrolling capture: a wheel click reaches the window under the point as a
// button 5 press and release, and Escape is read from the keyboard's state without a grab.

#include <xcb/xtest.h>

#include <chrono>
#include <cstdlib>
#include <memory>
#include <thread>

#include "platform/x11/XcbScrollInput.h"
#include "x11_fixture.h"

namespace snapzel::test {
namespace {

class ScrollInputTest : public X11Fixture {
 protected:
  DesktopOptions Desktop() const override {
    DesktopOptions options;
    options.openbox = false;
    return options;
  }
};

TEST_F(ScrollInputTest, WheelClickReachesTheWindowUnderThePoint) {
  xcb_connection_t* c = client().connection();
  const Bitmap32 picture = PatternImage(200, 150);
  const xcb_window_t window = client().CreateWindow(300, 200, picture, {.overrideRedirect = true});
  const uint32_t mask = XCB_EVENT_MASK_BUTTON_PRESS | XCB_EVENT_MASK_BUTTON_RELEASE;
  xcb_change_window_attributes(c, window, XCB_CW_EVENT_MASK, &mask);
  client().Settle(50);

  x11::XcbScrollInput input(desktop().display().c_str());
  ASSERT_TRUE(input.Available());
  ASSERT_TRUE(input.WheelDown({350, 260}));
  EXPECT_EQ(input.PointerPosition(), (Point{350, 260}));

  std::vector<std::pair<uint8_t, uint8_t>> seen;  // (event type, button)
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
  while (seen.size() < 2 && std::chrono::steady_clock::now() < deadline) {
    std::unique_ptr<xcb_generic_event_t, decltype(&std::free)> event(xcb_poll_for_event(c), &std::free);
    if (!event) {
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
      continue;
    }
    const uint8_t type = event->response_type & 0x7f;
    if (type == XCB_BUTTON_PRESS || type == XCB_BUTTON_RELEASE) {
      auto* b = reinterpret_cast<xcb_button_press_event_t*>(event.get());
      EXPECT_EQ(b->event, window);
      EXPECT_EQ(b->event_x, 50);
      EXPECT_EQ(b->event_y, 60);
      seen.emplace_back(type, b->detail);
    }
  }
  EXPECT_EQ(seen, (std::vector<std::pair<uint8_t, uint8_t>>{{XCB_BUTTON_PRESS, 5}, {XCB_BUTTON_RELEASE, 5}}));
}

TEST_F(ScrollInputTest, EscapeIsReadFromTheKeyboardState) {
  x11::XcbScrollInput input(desktop().display().c_str());
  EXPECT_FALSE(input.EscapeHeld());
  // Escape is keycode 9 on Xvfb's default keyboard.
  xcb_connection_t* c = client().connection();
  xcb_test_fake_input(c, XCB_KEY_PRESS, 9, XCB_CURRENT_TIME, XCB_NONE, 0, 0, 0);
  client().Settle(50);
  EXPECT_TRUE(input.EscapeHeld());
  xcb_test_fake_input(c, XCB_KEY_RELEASE, 9, XCB_CURRENT_TIME, XCB_NONE, 0, 0, 0);
  client().Settle(50);
  EXPECT_FALSE(input.EscapeHeld());
}

}  // namespace
}  // namespace snapzel::test
