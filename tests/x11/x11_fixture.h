#pragma once
// A private desktop, a test client on it and the grabber under test.

#include <gtest/gtest.h>

#include <cstdio>
#include <ostream>
#include <memory>
#include <string>

#include "core/ProgramState.h"
#include "platform/x11/X11ScreenGrabber.h"
#include "test_client.h"
#include "test_desktop.h"

namespace snapzel::test {

class X11Fixture : public ::testing::Test {
 protected:
  virtual DesktopOptions Desktop() const { return {}; }

  void SetUp() override {
    desktop_ = std::make_unique<TestDesktop>(Desktop());
    ASSERT_TRUE(desktop_->ok()) << "no test X server";
    client_ = std::make_unique<TestClient>(desktop_->display());
    ASSERT_TRUE(client_->ok());
    grabber_ = std::make_unique<x11::X11ScreenGrabber>(desktop_->display().c_str());
    ASSERT_TRUE(grabber_->Available());
    State().lastCaptureRect = {};
  }

  TestDesktop& desktop() { return *desktop_; }
  TestClient& client() { return *client_; }
  x11::X11ScreenGrabber& grabber() { return *grabber_; }

 private:
  std::unique_ptr<TestDesktop> desktop_;
  std::unique_ptr<TestClient> client_;
  std::unique_ptr<x11::X11ScreenGrabber> grabber_;
};

inline std::string Hex(Pixel p) {
  char text[16];
  std::snprintf(text, sizeof text, "%08X", p);
  return text;
}

// `image` shows `picture` with its top-left corner at `at` (every pixel, opaque).
inline ::testing::AssertionResult ShowsPicture(const Bitmap32& image, Point at, const Bitmap32& picture) {
  if (at.x < 0 || at.y < 0 || at.x + picture.width() > image.width() || at.y + picture.height() > image.height())
    return ::testing::AssertionFailure() << "picture at (" << at.x << ", " << at.y << ") does not fit into "
                                         << image.width() << "x" << image.height();
  int mismatches = 0;
  ::testing::AssertionResult result = ::testing::AssertionSuccess();
  for (int y = 0; y < picture.height(); ++y)
    for (int x = 0; x < picture.width(); ++x)
      if (image.at(at.x + x, at.y + y) != (picture.at(x, y) | 0xFF000000u) && mismatches++ == 0)
        result = ::testing::AssertionFailure() << "first mismatch at picture (" << x << ", " << y
                                               << "): " << Hex(image.at(at.x + x, at.y + y)) << " instead of "
                                               << Hex(picture.at(x, y));
  if (mismatches) result << " (" << mismatches << " pixels differ)";
  return result;
}

}  // namespace snapzel::test

namespace snapzel {

inline void PrintTo(const Rect& r, std::ostream* os) {
  *os << "(" << r.left << ", " << r.top << ", " << r.right << ", " << r.bottom << ")";
}
inline void PrintTo(const Point& p, std::ostream* os) { *os << "(" << p.x << ", " << p.y << ")"; }
inline void PrintTo(const Region& region, std::ostream* os) {
  *os << "{";
  for (const Rect& r : region.rects()) PrintTo(r, os);
  *os << "}";
}

}  // namespace snapzel
