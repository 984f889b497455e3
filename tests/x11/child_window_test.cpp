// Child windows of a Tk dialog (every Tk widget is an X window): the control under a point,
// the overlap of a control with its dialog, and the client area inside the frame.

#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "x11_fixture.h"

namespace snapzel::test {
namespace {

// What the dialog reports about itself once it is on screen.
struct Dialog {
  WindowId button = 0;
  WindowId inner = 0;  // the toplevel's own window, inside the window manager's client window
  Rect buttonRect;     // root coordinates
  Rect innerRect;
};

class ChildWindows : public X11Fixture {
 protected:
  void SetUp() override {
    X11Fixture::SetUp();
    char dir[] = "/tmp/snapzel-tk-XXXXXX";
    ASSERT_NE(::mkdtemp(dir), nullptr);
    folder_ = dir;
    const std::string script = folder_ + "/dialog.tcl";
    std::ofstream(script) << R"(
wm geometry . +240+180
button .b -text "Capture"
pack .b -padx 50 -pady 40
tkwait visibility .b
update
puts "[winfo id .b] [winfo id .] [winfo rootx .b] [winfo rooty .b] [winfo width .b] [winfo height .b] [winfo rootx .] [winfo rooty .] [winfo width .] [winfo height .]"
flush stdout
)";
    int output = -1;
    ASSERT_GT(desktop().Spawn({"wish", script}, &output), 0);
    std::istringstream line(ReadLine(output, 20000));
    ::close(output);
    std::string button, inner;
    int bx, by, bw, bh, ix, iy, iw, ih;
    ASSERT_TRUE(line >> button >> inner >> bx >> by >> bw >> bh >> ix >> iy >> iw >> ih) << "the Tk dialog did not start";
    dialog_ = {static_cast<WindowId>(std::stoul(button, nullptr, 16)),
               static_cast<WindowId>(std::stoul(inner, nullptr, 16)), Rect::FromSize(bx, by, bw, bh),
               Rect::FromSize(ix, iy, iw, ih)};
    client().Settle(200);
  }

  void TearDown() override {
    if (!folder_.empty()) std::filesystem::remove_all(folder_);
  }

  // The window manager's client window of the dialog: the top-level window that holds it.
  WindowId DialogWindow() {
    for (WindowId w : grabber().TopLevelWindows())
      if (grabber().ChildWindowAt(w, {dialog_.buttonRect.left + 1, dialog_.buttonRect.top + 1}) == dialog_.button)
        return w;
    return 0;
  }

  Dialog dialog_;
  std::string folder_;
};

TEST_F(ChildWindows, FindsTheButtonUnderAPointAndNothingBesideTheWindows) {
  const WindowId top = grabber().ActiveWindow();
  ASSERT_NE(top, 0u);
  EXPECT_EQ(DialogWindow(), top);
  const Rect b = dialog_.buttonRect;
  EXPECT_EQ(grabber().ChildWindowAt(top, {b.left + b.Width() / 2, b.top + b.Height() / 2}), dialog_.button);
  EXPECT_EQ(grabber().ChildWindowAt(top, {b.right - 1, b.bottom - 1}), dialog_.button);
  // Beside the button lies the dialog's own window; outside the dialog there is nothing.
  EXPECT_EQ(grabber().ChildWindowAt(top, {b.left - 5, b.top - 5}), dialog_.inner);
  EXPECT_EQ(grabber().ChildWindowAt(top, {b.right, b.top}), dialog_.inner);
  EXPECT_EQ(grabber().ChildWindowAt(top, {5, 5}), 0u);
  // A window without children gives none, not itself.
  const xcb_window_t plain = client().CreateWindow(700, 400, PatternImage(100, 80));
  const Rect p = client().InsideRect(plain);
  EXPECT_EQ(grabber().ChildWindowAt(plain, {p.left + 10, p.top + 10}), 0u);
  EXPECT_EQ(grabber().ChildWindowAt(dialog_.button, {b.left + 2, b.top + 2}), 0u);
}

TEST_F(ChildWindows, ControlGeometryAndDirectGrab) {
  const WindowId top = grabber().ActiveWindow();
  ASSERT_NE(top, 0u);
  EXPECT_EQ(grabber().ClientRectOnScreen(top), dialog_.innerRect);
  EXPECT_EQ(grabber().ClientRectOnScreen(dialog_.button), dialog_.buttonRect);
  EXPECT_EQ(grabber().WindowRect(dialog_.button), dialog_.buttonRect);
  EXPECT_FALSE(grabber().WindowShapeRegion(dialog_.button).ownShape);
  EXPECT_EQ(grabber().OverlapRegion(top, dialog_.button), Region(dialog_.buttonRect));

  const Bitmap32 shown = grabber().GrabArea(dialog_.buttonRect);
  const Bitmap32 direct = grabber().GrabWindowDirect(dialog_.button);
  EXPECT_TRUE(direct.SameAs(shown));
  EXPECT_EQ(State().lastCaptureRect, dialog_.buttonRect);
}

}  // namespace
}  // namespace snapzel::test
