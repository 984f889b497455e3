"""Freehand, fixed-size, window-control, full-screen and active-window captures."""

import time

from capture_support import (client_origin, move_onto_overlay, overlay_open, plain_window,
                             screen_pixels, start_capturing, tk_window, xdo)
from harness import DesktopTestCase, main, wait_for

WHITE = 0xFFFFFF


class CaptureModes(DesktopTestCase):
    settings = {}

    def setUp(self):
        super().setUp()
        self.cf = start_capturing(self.desktop, **self.settings)
        self.addCleanup(self.cf.folder.stop)

    def open(self, switch):
        self.cf.folder.second(switch)
        wait_for(lambda: overlay_open(self.desktop), what="the overlay")
        time.sleep(0.1)

    def test_freehand_triangle_is_white_outside_and_repeats_from_the_live_screen(self):
        win = tk_window(self.desktop, 200, 200, 300, 300, "#3060c0", "Blue")
        self.addCleanup(win.kill)
        time.sleep(0.3)
        self.open("/ch")
        move_onto_overlay(self.desktop, 250, 250)
        xdo(self.desktop, "mousedown", 1)
        for p in [(250, 250), (350, 250), (300, 330), (250, 250)]:
            xdo(self.desktop, "mousemove", *p)
        xdo(self.desktop, "mouseup", 1)
        w, h, pixels = self.cf.wait_file(1)
        self.assertEqual((w, h), (100, 80))
        at = lambda x, y: pixels[y * w + x]
        self.assertEqual(at(50, 20), 0x3060c0)   # inside the triangle
        self.assertEqual(at(2, 70), WHITE)       # outside, left
        self.assertEqual(at(97, 70), WHITE)      # outside, right
        # Repeat: the bounding box again, from the live screen.
        xdo(self.desktop, "key", "shift+ctrl+q")  # Repeat Last Capture
        w2, h2, again = self.cf.wait_file(2)
        self.assertEqual((w2, h2), (100, 80))
        self.assertTrue(all(p == 0x3060c0 for p in again))

    def run_fixed(self, width, height, at):
        second = self.desktop.spawn([self.cf.folder.binary, "/cx"])
        wait_for(lambda: self.desktop.visible_windows("Capture Fixed Region"), what="the size dialog")
        dialog = self.desktop.visible_windows("Capture Fixed Region")[0]
        xdo(self.desktop, "windowactivate", "--sync", dialog)
        xdo(self.desktop, "key", "ctrl+a")
        xdo(self.desktop, "type", str(width))
        xdo(self.desktop, "key", "Tab")
        xdo(self.desktop, "key", "ctrl+a")
        xdo(self.desktop, "type", str(height))
        xdo(self.desktop, "key", "Return")
        second.wait(20)
        wait_for(lambda: overlay_open(self.desktop), what="the overlay")
        time.sleep(0.2)
        magnifier = bool(self.desktop.visible_windows(f"{width} x {height}"))
        move_onto_overlay(self.desktop, *at)
        xdo(self.desktop, "click", 1)
        return magnifier

    def test_fixed_size_regions(self):
        magnifier = self.run_fixed(320, 240, (100, 100))
        w, h, _ = self.cf.wait_file(1)
        self.assertEqual((w, h), (320, 240))
        self.assertTrue(magnifier)
        self.assertEqual(self.cf.folder.setting("Setting", "FixedRectWidth"), "320")
        # Larger than 800 x 600: no magnifier; near the edge the rectangle is not clamped and
        # what lies beyond the desktop is white.
        magnifier = self.run_fixed(1000, 700, (1000, 500))
        w, h, pixels = self.cf.wait_file(2)
        self.assertEqual((w, h), (1000, 700))
        self.assertFalse(magnifier)
        self.assertEqual(pixels[(h - 1) * w + (w - 1)], WHITE)  # (1999, 1199): beyond 1280 x 800

    def test_window_control_takes_a_button_or_a_whole_window(self):
        win = tk_window(self.desktop, 300, 200, 300, 200, "#c0c0c0", "Dialog",
                        "button .b -text Press -background #ff8000 -activebackground #ff8000\n"
                        "place .b -x 40 -y 50 -width 120 -height 40")
        self.addCleanup(win.kill)
        time.sleep(0.4)
        x, y = client_origin(self.desktop, "Dialog")
        self.open("/cw")
        xdo(self.desktop, "mousemove", x + 100, y + 70)
        wait_for(lambda: self.desktop.visible_windows("Window Control"), what="the magnifier")
        time.sleep(0.3)
        xdo(self.desktop, "click", 1)
        w, h, pixels = self.cf.wait_file(1)
        self.assertEqual((w, h), (120, 40))
        self.assertEqual(pixels[20 * w + 10], 0xff8000)

        plain = plain_window(self.desktop, 700, 300, 250, 150, 0x40a040, "Plain")
        self.addCleanup(plain.kill)
        px, py = client_origin(self.desktop, "Plain")
        time.sleep(0.3)
        self.open("/cw")
        xdo(self.desktop, "mousemove", px + 100, py + 70)
        time.sleep(0.4)
        xdo(self.desktop, "click", 1)
        w, h, pixels = self.cf.wait_file(2)
        # The window manager's frame comes with the window: larger than its 250 x 150 client.
        self.assertGreater(w, 250)
        self.assertGreater(h, 150)
        self.assertIn(0x40a040, pixels)

    def test_active_window_missing_shows_the_hint(self):
        second = self.desktop.spawn([self.cf.folder.binary, "/ca"])
        wait_for(lambda: self.desktop.visible_windows("^Snapzel$"), what="the message box")
        box = self.desktop.visible_windows("^Snapzel$")[0]
        xdo(self.desktop, "windowactivate", "--sync", box)
        xdo(self.desktop, "key", "Return")
        second.wait(20)
        self.assertEqual(self.cf.files(), [])


class FullScreenTwoMonitors(DesktopTestCase):
    desktop_args = {"width": 3200, "height": 1080, "monitors": [
        ["--setmonitor", "LEFT", "1280/338x1024/270+0+0", "none"],
        ["--setmonitor", "RIGHT", "1920/508x1080/286+1280+0", "screen"]]}

    def test_whole_virtual_desktop_or_primary_only(self):
        cf = start_capturing(self.desktop)
        self.addCleanup(cf.folder.stop)
        cf.folder.second("/cf")
        w, h, _ = cf.wait_file(1)
        self.assertEqual((w, h), (3200, 1080))
        s = cf.folder.settings()
        s.set("Setting", "DualCapture", "0")
        with open(cf.folder.ini, "w") as f:
            s.write(f, space_around_delimiters=False)
        cf.folder.second("/cf")
        w, h, pixels = cf.wait_file(2)
        self.assertEqual((w, h), (1920, 1080))
        self.assertEqual(pixels[:50], screen_pixels(self.desktop, 1280, 0, 50, 1))


if __name__ == "__main__":
    main()
