// System-wide keys against a real X server: a combination another client holds is refused at
// once (BadAccess), and grabbed keys arrive whatever the state of Num Lock and Caps Lock.

#include <gtest/gtest.h>
#include <poll.h>

#include <chrono>

#include "platform/x11/XcbGlobalKeys.h"
#include "test_desktop.h"

namespace snapzel::test {
namespace {

const KeyCombination kShiftCtrlQ{keysym::LetterA + ('q' - 'a'), ModShift | ModCtrl};
const KeyCombination kPrint{keysym::Print, 0};
const KeyCombination kAltF5{keysym::F1 + 4, ModAlt};

// The presses that arrive within a second, until `count` of them did.
std::vector<KeyCombination> Presses(GlobalKeys& keys, size_t count) {
  std::vector<KeyCombination> presses;
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(1);
  while (presses.size() < count && std::chrono::steady_clock::now() < deadline) {
    pollfd fd{keys.EventFd(), POLLIN, 0};
    ::poll(&fd, 1, 50);
    for (const KeyCombination& k : keys.TakePresses()) presses.push_back(k);
  }
  return presses;
}

TEST(GlobalKeys, CombinationHeldByAnotherClientIsRefused) {
  TestDesktop desktop(DesktopOptions{.openbox = false});
  ASSERT_TRUE(desktop.ok());
  x11::XcbGlobalKeys mine(desktop.display().c_str());
  x11::XcbGlobalKeys other(desktop.display().c_str());
  ASSERT_TRUE(mine.Available() && other.Available());

  ASSERT_TRUE(other.Grab(kShiftCtrlQ));
  EXPECT_FALSE(mine.Grab(kShiftCtrlQ));
  EXPECT_TRUE(mine.Grab(kPrint));
  EXPECT_TRUE(mine.Grab(kAltF5));
  // Released by its holder, the combination is free: the refused attempt left nothing behind
  // in either client.
  other.Ungrab(kShiftCtrlQ);
  EXPECT_TRUE(mine.Grab(kShiftCtrlQ));
  EXPECT_FALSE(other.Grab(kShiftCtrlQ));

  ASSERT_EQ(desktop.Run({"xdotool", "key", "shift+ctrl+q", "Print"}), 0);
  EXPECT_EQ(Presses(mine, 2), (std::vector<KeyCombination>{kShiftCtrlQ, kPrint}));
}

TEST(GlobalKeys, PressesArriveWithNumLockAndCapsLockOn) {
  TestDesktop desktop(DesktopOptions{.openbox = false});
  ASSERT_TRUE(desktop.ok());
  x11::XcbGlobalKeys keys(desktop.display().c_str());
  ASSERT_TRUE(keys.Grab(kShiftCtrlQ));
  ASSERT_TRUE(keys.Grab(kAltF5));

  ASSERT_EQ(desktop.Run({"xdotool", "key", "Num_Lock"}), 0);
  ASSERT_EQ(desktop.Run({"xdotool", "key", "shift+ctrl+q", "ctrl+q", "alt+F5"}), 0);
  EXPECT_EQ(Presses(keys, 2), (std::vector<KeyCombination>{kShiftCtrlQ, kAltF5}));
  ASSERT_EQ(desktop.Run({"xdotool", "key", "Caps_Lock"}), 0);
  ASSERT_EQ(desktop.Run({"xdotool", "key", "alt+F5", "shift+q"}), 0);
  EXPECT_EQ(Presses(keys, 1), (std::vector<KeyCombination>{kAltF5}));

  keys.Ungrab(kAltF5);
  ASSERT_EQ(desktop.Run({"xdotool", "key", "alt+F5", "shift+ctrl+q"}), 0);
  EXPECT_EQ(Presses(keys, 2), (std::vector<KeyCombination>{kShiftCtrlQ}));
}

}  // namespace
}  // namespace snapzel::test
