"""The whiteboard on the real binary under openbox: "/w" over the frozen desktop, a pen stroke,
zoom to 3 and Capture (a desktop-sized image of the zoomed view, without tool bar or scroll
bars, and the last capture's rectangle untouched), and the colour dialog opened from the tool
bar above the overlay, taking the keyboard."""

import time

from capture_support import CaptureFolder, overlay_open, xdo
from harness import DesktopTestCase, main, wait_for

BLUE = (0x1E, 0x90, 0xC8)
BLUE_VALUE = 0x1E90C8
TOOLBAR = "^Snapzel Presentation Tool$"
PALETTE = "^Color Palette$"

# Centres of the tool bar's controls from its top-left corner (title bar 23, row of 48).
TOOLS_X = {"move": 4 + 15, "zoom": 35 + 15, "pen": 66 + 15, "arrow": 97 + 15, "shape": 128 + 15,
           "clear": 216 + 15, "capture": 247 + 15, "colour": 327 + 12}
ROW_Y = 23 + 24


class WhiteBoard(DesktopTestCase):
    def start(self):
        self.cf = CaptureFolder(self.desktop)
        self.addCleanup(self.cf.folder.stop)
        self.desktop.run(["xsetroot", "-solid", "#%02x%02x%02x" % BLUE])
        self.cf.folder.start()
        xdo(self.desktop, "mousemove", 640, 400)
        self.cf.folder.second("/w")
        wait_for(lambda: overlay_open(self.desktop), what="the whiteboard's overlay")
        self.toolbar = wait_for(lambda: self.desktop.visible_windows(TOOLBAR), what="the tool bar")[0]
        time.sleep(0.3)
        self.tx, self.ty, _, _ = self.desktop.window_geometry(self.toolbar)

    def tool(self, name):
        xdo(self.desktop, "mousemove", self.tx + TOOLS_X[name], self.ty + ROW_Y, "click", 1)
        time.sleep(0.2)

    def pointer(self):
        out = self.desktop.run(["xdotool", "getmouselocation", "--shell"]).stdout
        fields = dict(line.split("=", 1) for line in out.split() if "=" in line)
        return int(fields["X"]), int(fields["Y"])

    def stacking(self):
        out = self.desktop.run(["xprop", "-root", "_NET_CLIENT_LIST_STACKING"]).stdout
        return [int(w, 16) for w in out.split("#", 1)[1].replace(",", " ").split()] if "#" in out else []

    def test_capture_at_three_times_gives_the_zoomed_desktop_and_keeps_the_last_rectangle(self):
        self.start()
        self.assertEqual(self.desktop.window_geometry(self.toolbar)[:2], (1280 - 10 - 384, 10))
        overlay = int(overlay_open(self.desktop)[0])
        self.assertLess(self.stacking().index(overlay), self.stacking().index(int(self.toolbar)))
        # A red stroke, 2 pixels wide, from (600, 400) to (700, 400).
        xdo(self.desktop, "mousemove", 600, 400, "mousedown", 1)
        for x in range(610, 701, 10):
            xdo(self.desktop, "mousemove", x, 400)
        xdo(self.desktop, "mouseup", 1)
        self.tool("zoom")
        for _ in range(2):
            xdo(self.desktop, "mousemove", 640, 400, "click", 1)
        time.sleep(0.3)
        self.tool("capture")
        width, height, pixels = self.cf.wait_file(1)
        wait_for(lambda: not overlay_open(self.desktop), what="the overlay to close")
        self.assertEqual((width, height), (1280, 800))
        at = lambda x, y: pixels[y * width + x]
        # The stroke three times as large around the pointer's pixel: from x = 520 to 820.
        red_rows = [y for y in range(390, 411) if at(700, y) >> 16 > 0xC0 and at(700, y) & 0xFFFF < 0x4040]
        self.assertGreaterEqual(len(red_rows), 5)
        self.assertLessEqual(len(red_rows), 7)
        self.assertTrue(all(at(x, red_rows[2]) >> 16 > 0xC0 for x in range(530, 810, 7)))
        self.assertEqual(at(500, red_rows[2]), BLUE_VALUE)
        # No tool bar, no scroll bars: the desktop's blue there.
        for x, y in [(1280 - 10 - 384 + 50, 40), (1270, 60), (10, 799), (640, 799), (1279, 400), (1279, 799)]:
            self.assertEqual(at(x, y), BLUE_VALUE, (x, y))
        # The whiteboard's capture is no region: "repeat last capture" still has none.
        xdo(self.desktop, "key", "shift+ctrl+q")
        box = wait_for(lambda: self.desktop.visible_windows("^Snapzel$"), what="the message box")[0]
        xdo(self.desktop, "windowactivate", "--sync", box)
        xdo(self.desktop, "key", "Return")
        time.sleep(0.5)
        self.assertEqual(len(self.cf.files()), 1)

    def test_colour_dialog_from_the_tool_bar_is_above_the_overlay_and_takes_the_keyboard(self):
        self.start()
        self.tool("colour")
        palette = wait_for(lambda: self.desktop.visible_windows(PALETTE), what="the colour dialog")[0]
        overlay = int(overlay_open(self.desktop)[0])
        stack = self.stacking()
        self.assertLess(stack.index(overlay), stack.index(int(palette)))
        # It shows: the screen there is the dialog, not the frozen blue.
        x, y, w, h = self.desktop.window_geometry(palette)
        shot = self.desktop.screenshot(x, y, w, h)
        self.assertLess(sum(p == BLUE_VALUE for p in shot.pixels), len(shot.pixels) // 10)
        # The arrow keys reach the dialog (nothing grabs them on the desktop) and move nothing.
        before = self.pointer()
        xdo(self.desktop, "key", "Left", "Left")
        time.sleep(0.3)
        self.assertEqual(self.pointer(), before)
        xdo(self.desktop, "key", "Escape")
        wait_for(lambda: not self.desktop.visible_windows(PALETTE), what="Escape to close the dialog")
        # Over the overlay they nudge the pointer by a pixel.
        xdo(self.desktop, "mousemove", 400, 300)
        xdo(self.desktop, "windowactivate", "--sync", overlay)
        xdo(self.desktop, "key", "Right", "Down", "Down")
        wait_for(lambda: self.pointer() == (401, 302), what=f"the nudged pointer, have {self.pointer()}")
        self.assertTrue(overlay_open(self.desktop))
        xdo(self.desktop, "mousemove", 300, 500, "click", 3)
        wait_for(lambda: not overlay_open(self.desktop), what="the right button to end the whiteboard")


if __name__ == "__main__":
    main()
