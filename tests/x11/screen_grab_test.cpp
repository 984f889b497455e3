// Grabs of the screen: the right pixels at the right place on every path (the server copying
// into the image's own shared memory, shared-memory reads, plain GetImage), the shared memory
// given back when images die, the pointer drawn at its hot spot, and empty results instead of
// failures.

#include <cstdint>
#include <cstdio>
#include <fstream>
#include <memory>
#include <string>
#include <utility>

#include <unistd.h>

#include "x11_fixture.h"

namespace snapzel::test {
namespace {

class ScreenGrab : public X11Fixture {};

bool IsSharedSegment(const std::string& mapsLine) {
  return mapsLine.find("memfd:snapzel-grab") != std::string::npos || mapsLine.find("/SYSV") != std::string::npos;
}

// Shared-memory segments mapped into this process.
int SharedSegments() {
  std::ifstream maps("/proc/self/maps");
  int count = 0;
  for (std::string line; std::getline(maps, line);) count += IsSharedSegment(line);
  return count;
}

// The address lies in a shared-memory segment.
bool InSharedMemory(const void* p) {
  std::ifstream maps("/proc/self/maps");
  const auto address = reinterpret_cast<uintptr_t>(p);
  for (std::string line; std::getline(maps, line);) {
    uintptr_t from = 0, to = 0;
    if (std::sscanf(line.c_str(), "%lx-%lx", &from, &to) == 2 && from <= address && address < to)
      return IsSharedSegment(line);
  }
  return false;
}

// Every pixel of `image` is the root's `picture` (placed at the root's origin) where `area`
// lies on the root, and opaque black elsewhere.
::testing::AssertionResult ShowsRootArea(const Bitmap32& image, const Rect& area, const Bitmap32& picture) {
  if (image.width() != area.Width() || image.height() != area.Height())
    return ::testing::AssertionFailure() << "size " << image.width() << "x" << image.height();
  int mismatches = 0;
  ::testing::AssertionResult result = ::testing::AssertionSuccess();
  for (int y = 0; y < image.height(); ++y) {
    for (int x = 0; x < image.width(); ++x) {
      const int rx = area.left + x, ry = area.top + y;
      const bool onRoot = rx >= 0 && ry >= 0 && rx < picture.width() && ry < picture.height();
      const Pixel expected = onRoot ? picture.at(rx, ry) | 0xFF000000u : kOpaqueBlack;
      if (image.at(x, y) != expected && mismatches++ == 0)
        result = ::testing::AssertionFailure() << "first mismatch at (" << x << ", " << y
                                               << "): " << Hex(image.at(x, y)) << " instead of " << Hex(expected);
    }
  }
  if (mismatches) result << " (" << mismatches << " pixels differ)";
  return result;
}

TEST_F(ScreenGrab, EveryPathGivesExactOpaquePixelsAndBlackOffTheScreen) {
  const Bitmap32 picture = PatternImage(1280, 800);
  client().CreateWindow(0, 0, picture, {.overrideRedirect = true});
  const Rect areas[] = {
      {0, 0, 1280, 800},       // the screen
      {-37, -21, 1243, 779},   // off to the left and top
      {45, 60, 1300, 830},     // off to the right and bottom
      {-10, -10, 1290, 810},   // beyond the screen on every side
      {101, 99, 1203, 701},    // inside, nowhere at an edge
      {1000, 600, 1100, 700},  // small
      {-20, 790, 30, 820},     // small, mostly off the screen
  };
  const struct {
    const char* name;
    x11::X11ScreenGrabber::Options options;
    bool sharedImages;  // large grabs are made in the images' own shared memory
  } paths[] = {
      {"root copy", {}, true},
      {"shared-memory read", {.useRootCopy = false}, false},
      {"plain GetImage", {.useShm = false}, false},
  };
  for (const auto& path : paths) {
    SCOPED_TRACE(path.name);
    x11::X11ScreenGrabber grabber(desktop().display().c_str(), path.options);
    ASSERT_EQ(grabber.UsesRootCopy(), path.sharedImages);
    for (const Rect& area : areas) {
      SCOPED_TRACE(::testing::PrintToString(area));
      const Bitmap32 image = grabber.GrabArea(area);
      EXPECT_TRUE(ShowsRootArea(image, area, picture));
      const bool large = 2 * area.Width() * area.Height() >= 1280 * 800;
      EXPECT_EQ(InSharedMemory(image.bits()), path.sharedImages && large);
    }
    EXPECT_EQ(grabber.UsesRootCopy(), path.sharedImages) << "the server refused a copy";
  }
}

TEST_F(ScreenGrab, SharedImagesGiveTheirSegmentsBackAndOutliveTheGrabber) {
  const Bitmap32 picture = PatternImage(1280, 800);
  client().CreateWindow(0, 0, picture, {.overrideRedirect = true});
  const Rect screen{0, 0, 1280, 800};
  const int before = SharedSegments();
  {
    auto grabber = std::make_unique<x11::X11ScreenGrabber>(desktop().display().c_str());
    ASSERT_TRUE(grabber->UsesRootCopy());
    const int prepared = SharedSegments();
    for (int i = 0; i < 40; ++i) {
      const Bitmap32 image = grabber->GrabScreen(false, false);
      ASSERT_TRUE(InSharedMemory(image.bits()));
    }
    EXPECT_EQ(SharedSegments(), prepared) << "segments not reused";

    // Two large images at once hold the two segments; a third is read into memory of its own.
    Bitmap32 first = grabber->GrabScreen(false, false);
    Bitmap32 second = grabber->GrabScreen(false, false);
    const Bitmap32 third = grabber->GrabScreen(false, false);
    EXPECT_TRUE(InSharedMemory(first.bits()));
    EXPECT_TRUE(InSharedMemory(second.bits()));
    EXPECT_FALSE(InSharedMemory(third.bits()));
    EXPECT_TRUE(ShowsRootArea(third, screen, picture));

    // Moves carry the memory along; an image overwritten by a move gives its segment back.
    Bitmap32 moved = std::move(first);
    EXPECT_TRUE(first.empty());
    second = std::move(moved);
    const Bitmap32 again = grabber->GrabScreen(false, false);
    EXPECT_TRUE(InSharedMemory(again.bits()));

    // Images stay valid after the grabber and its connection are gone.
    grabber.reset();
    EXPECT_TRUE(ShowsRootArea(second, screen, picture));
    EXPECT_TRUE(ShowsRootArea(again, screen, picture));
  }
  EXPECT_EQ(SharedSegments(), before) << "segments left mapped";
}

TEST(ScreenGrabFallback, ServersWithoutSharedPixmapsOrAnXrgbRootAreRead) {
  const struct {
    const char* name;
    DesktopOptions server;
  } servers[] = {
      {"no RENDER", {.serverArgs = {"-extension", "RENDER"}, .openbox = false}},
      {"no MIT-SHM", {.serverArgs = {"-extension", "MIT-SHM"}, .openbox = false}},
      {"depth 16", {.depth = 16, .openbox = false}},
  };
  for (const auto& server : servers) {
    SCOPED_TRACE(server.name);
    TestDesktop desktop(server.server);
    ASSERT_TRUE(desktop.ok());
    TestClient client(desktop.display());
    const Bitmap32 picture = PatternImage(1280, 800);
    if (server.server.depth == 24) client.CreateWindow(0, 0, picture, {.overrideRedirect = true});
    x11::X11ScreenGrabber grabber(desktop.display().c_str());
    x11::X11ScreenGrabber plain(desktop.display().c_str(), {.useShm = false});
    EXPECT_FALSE(grabber.UsesRootCopy());
    const Bitmap32 image = grabber.GrabArea({-5, -5, 1280, 800});
    ASSERT_EQ(image.width(), 1285);
    EXPECT_FALSE(InSharedMemory(image.bits()));
    EXPECT_TRUE(image.SameAs(plain.GrabArea({-5, -5, 1280, 800})));
    if (server.server.depth == 24) {
      EXPECT_TRUE(ShowsRootArea(image, {-5, -5, 1280, 800}, picture));
    }
    bool opaque = true;
    for (int y = 0; y < image.height(); ++y)
      for (int x = 0; x < image.width(); ++x) opaque = opaque && PixelAlpha(image.at(x, y)) == 0xFF;
    EXPECT_TRUE(opaque);
  }
}

// Under a compositing manager the windows are drawn off screen and painted onto the root by
// the manager (here with shadows): every path reads the painted screen.
TEST_F(ScreenGrab, EveryPathReadsTheScreenAsACompositingManagerPaintsIt) {
  ASSERT_EQ(desktop().Run({"xsetroot", "-solid", "white"}), 0);
  desktop().Spawn({"xcompmgr", "-c"});
  const Bitmap32 picture = PatternImage(203, 117);
  const xcb_window_t w = client().CreateWindow(150, 90, picture);
  const Rect inside = client().InsideRect(w);
  x11::X11ScreenGrabber shm(desktop().display().c_str(), {.useRootCopy = false});
  x11::X11ScreenGrabber plain(desktop().display().c_str(), {.useShm = false});
  ASSERT_TRUE(grabber().UsesRootCopy());
  // The manager paints a moment after the window maps, and again when the frame takes the
  // focus: the three paths are compared on a settled screen.
  Bitmap32 reference, copied, read;
  for (int attempt = 0; attempt < 50; ++attempt) {
    usleep(20'000);
    reference = plain.GrabScreen(true, false);
    copied = grabber().GrabScreen(true, false);
    read = shm.GrabScreen(true, false);
    if (ShowsPicture(reference, {inside.left, inside.top}, picture) && copied.SameAs(reference) && read.SameAs(reference))
      break;
  }
  EXPECT_TRUE(ShowsPicture(reference, {inside.left, inside.top}, picture));
  EXPECT_TRUE(ShowsPicture(copied, {inside.left, inside.top}, picture));
  EXPECT_TRUE(copied.SameAs(reference));
  EXPECT_TRUE(read.SameAs(reference));
  // The manager's own work is in the picture: the root is white, its shadow left of the window is not.
  EXPECT_NE(reference.at(inside.left - 8, inside.top + 50), reference.at(1200, 700));
}

TEST_F(ScreenGrab, FullGrabShowsAWindowsPixelsWhereItIs) {
  const Bitmap32 picture = PatternImage(203, 117);
  const xcb_window_t w = client().CreateWindow(150, 90, picture);
  const Rect inside = client().InsideRect(w);

  ASSERT_TRUE(grabber().UsesShm());
  x11::X11ScreenGrabber plain(desktop().display().c_str(), {.useShm = false});
  ASSERT_FALSE(plain.UsesShm());
  for (x11::X11ScreenGrabber* g : {&grabber(), &plain}) {
    State().lastCaptureRect = {};
    const Bitmap32 image = g->GrabScreen(false, false);
    ASSERT_EQ(image.width(), 1280);
    ASSERT_EQ(image.height(), 800);
    EXPECT_TRUE(ShowsPicture(image, {inside.left, inside.top}, picture));
    EXPECT_EQ(State().lastCaptureRect, (Rect{0, 0, 1280, 800}));
  }
  // Both paths deliver the same frame, and an area grab is the same pixels.
  EXPECT_TRUE(grabber().GrabScreen(true, false).SameAs(plain.GrabScreen(true, false)));
  const Bitmap32 area = grabber().GrabArea(inside);
  EXPECT_TRUE(ShowsPicture(area, {0, 0}, picture));
  EXPECT_TRUE(ShowsPicture(plain.GrabArea(inside), {0, 0}, picture));
}

TEST_F(ScreenGrab, AreaPartlyOffTheScreenIsBlackThereAndLeavesTheLastRectAlone) {
  const Bitmap32 picture = PatternImage(40, 30);
  client().CreateWindow(0, 0, picture, {.overrideRedirect = true});
  State().lastCaptureRect = {1, 2, 3, 4};
  const Bitmap32 image = grabber().GrabArea({-10, -5, 40, 30});
  ASSERT_EQ(image.width(), 50);
  ASSERT_EQ(image.height(), 35);
  EXPECT_EQ(image.at(0, 0), kOpaqueBlack);
  EXPECT_EQ(image.at(9, 34), kOpaqueBlack);
  EXPECT_EQ(image.at(49, 4), kOpaqueBlack);
  EXPECT_EQ(image.at(10, 5), PatternPixel(0, 0));
  EXPECT_EQ(image.at(49, 34), PatternPixel(39, 29));
  EXPECT_TRUE(grabber().GrabArea({-100, -100, -50, -50}).SameAs(Bitmap32(50, 50, kOpaqueBlack)));
  EXPECT_TRUE(grabber().GrabArea({5, 5, 5, 50}).empty());
  EXPECT_EQ(State().lastCaptureRect, (Rect{1, 2, 3, 4}));
}

TEST_F(ScreenGrab, CursorIsDrawnWithItsHotSpotAtThePointer) {
  const Bitmap32 picture = PatternImage(300, 200);
  const xcb_window_t w = client().CreateWindow(100, 100, picture, {.overrideRedirect = true});
  const Rect inside = client().InsideRect(w);
  const Point pointer{inside.left + 57, inside.top + 81};
  client().WarpPointer(pointer.x, pointer.y);

  const CursorSnapshot cursor = grabber().TakeCursorSnapshot();
  ASSERT_TRUE(cursor.hasPosition);
  EXPECT_EQ(cursor.position, pointer);
  ASSERT_TRUE(cursor.HasCursor());

  const Bitmap32 plain = grabber().GrabScreen(false, false);
  const Bitmap32 with = grabber().GrabScreen(false, true);
  const Rect box = Rect::FromSize(pointer.x - cursor.hotSpot.x, pointer.y - cursor.hotSpot.y, cursor.image.width(),
                                  cursor.image.height());
  int opaque = 0, changed = 0;
  for (int y = 0; y < plain.height(); ++y) {
    for (int x = 0; x < plain.width(); ++x) {
      const Point p{x, y};
      const Pixel c = box.Contains(p) ? cursor.image.at(x - box.left, y - box.top) : 0;
      changed += with.at(x, y) != plain.at(x, y);
      if (PixelAlpha(c) == 0xFF) {
        ++opaque;
        ASSERT_EQ(with.at(x, y), c) << "cursor pixel at " << x << ", " << y;
      } else if (PixelAlpha(c) == 0) {
        ASSERT_EQ(with.at(x, y), plain.at(x, y)) << "unchanged pixel at " << x << ", " << y;
      }
    }
  }
  EXPECT_GT(opaque, 10);
  EXPECT_GT(changed, 10);
}

TEST(ScreenGrabWithoutDisplay, EveryCallGivesAnEmptyResult) {
  x11::X11ScreenGrabber grabber("/nonexistent/snapzel-test-socket:0");
  State().lastCaptureRect = {5, 6, 7, 8};
  EXPECT_FALSE(grabber.Available());
  EXPECT_TRUE(grabber.Screen().empty());
  EXPECT_TRUE(grabber.GrabScreen(false, true).empty());
  EXPECT_TRUE(grabber.GrabArea({0, 0, 10, 10}).empty());
  EXPECT_TRUE(grabber.GrabWindow(0x400001, true).empty());
  EXPECT_TRUE(grabber.GrabWindowDirect(0x400001).empty());
  EXPECT_FALSE(grabber.TakeCursorSnapshot().hasPosition);
  EXPECT_TRUE(grabber.MonitorUnionRegion().empty());
  EXPECT_TRUE(grabber.WindowShapeRegion(0x400001).region.empty());
  EXPECT_TRUE(grabber.OverlapRegion(0x400001, 0x400002).empty());
  EXPECT_EQ(grabber.ChildWindowAt(0x400001, {1, 1}), 0u);
  EXPECT_TRUE(grabber.ClientRectOnScreen(0x400001).IsZero());
  EXPECT_TRUE(grabber.TopLevelWindows().empty());
  EXPECT_EQ(grabber.ActiveWindow(), 0u);
  EXPECT_EQ(State().lastCaptureRect, (Rect{5, 6, 7, 8}));
}

}  // namespace
}  // namespace snapzel::test
