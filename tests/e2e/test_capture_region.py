"""Region, freehand and fixed-size captures on the frozen desktop, saved as image files."""

import threading
import time

from capture_support import move_onto_overlay, overlay_open, screen_pixels, start_capturing, tk_window, xdo
from harness import DesktopTestCase, main, wait_for


class RegionCapture(DesktopTestCase):
    def setUp(self):
        super().setUp()
        self.cf = start_capturing(self.desktop)
        self.addCleanup(self.cf.folder.stop)

    def open(self, switch):
        self.cf.folder.second(switch)
        wait_for(lambda: overlay_open(self.desktop), what="the overlay")
        time.sleep(0.1)

    def drag(self, a, b, button=1):
        move_onto_overlay(self.desktop, *a)
        xdo(self.desktop, "mousedown", button)
        xdo(self.desktop, "mousemove", (a[0] + b[0]) // 2, (a[1] + b[1]) // 2)
        xdo(self.desktop, "mousemove", *b)
        xdo(self.desktop, "mouseup", button)

    def test_drag_both_ways_and_click_click_take_the_frozen_pixels(self):
        expected = screen_pixels(self.desktop, 10, 10, 11, 11)
        self.open("/cr")
        self.drag((10, 10), (20, 20))
        w, h, pixels = self.cf.wait_file(1)
        self.assertEqual((w, h), (11, 11))
        self.assertEqual(pixels, expected)

        self.open("/cr")
        self.drag((20, 20), (10, 10))
        w, h, pixels = self.cf.wait_file(2)
        self.assertEqual((w, h, pixels), (11, 11, expected))

        # A click on the anchor does not take; the next click elsewhere does.
        self.open("/cr")
        move_onto_overlay(self.desktop, 10, 10)
        xdo(self.desktop, "click", 1)
        xdo(self.desktop, "mousemove", 15, 18)
        xdo(self.desktop, "mousemove", 20, 20)
        xdo(self.desktop, "click", 1)
        w, h, pixels = self.cf.wait_file(3)
        self.assertEqual((w, h, pixels), (11, 11, expected))

        # The remembered rectangle is the same area: repeat takes it from the live screen.
        xdo(self.desktop, "key", "shift+ctrl+q")  # Repeat Last Capture
        w, h, pixels = self.cf.wait_file(4)
        self.assertEqual((w, h, pixels), (11, 11, expected))

    def test_a_press_the_instant_the_pointer_arrives_starts_the_drag(self):
        # The magnifier waits in the top-left corner until its next tick moves it out of the
        # pointer's way; a press in that moment belongs to the overlay all the same.
        expected = screen_pixels(self.desktop, 10, 10, 31, 21)
        for n in range(1, 4):
            self.open("/cr")
            xdo(self.desktop, "mousemove", 10, 10, "mousedown", 1)
            xdo(self.desktop, "mousemove", 25, 20)
            xdo(self.desktop, "mousemove", 40, 30)
            xdo(self.desktop, "mouseup", 1)
            w, h, pixels = self.cf.wait_file(n)
            self.assertEqual((w, h, pixels), (31, 21, expected))
            wait_for(lambda: not overlay_open(self.desktop), what="the overlay to close")
            xdo(self.desktop, "mousemove", 600, 400)

    def test_a_capture_switch_while_the_overlay_is_open_is_ignored(self):
        expected = screen_pixels(self.desktop, 10, 10, 31, 21)
        self.open("/cr")
        for switch in ("/cf", "/cr", "/m"):
            self.assertEqual(self.cf.folder.second(switch).returncode, 0)
        time.sleep(0.5)
        self.assertEqual(self.cf.files(), [])
        self.assertTrue(overlay_open(self.desktop))
        # The region capture goes on as if nothing had come in.
        self.drag((10, 10), (40, 30))
        w, h, pixels = self.cf.wait_file(1)
        self.assertEqual((w, h, pixels), (31, 21, expected))
        time.sleep(0.5)
        self.assertEqual(len(self.cf.files()), 1)

    def test_right_button_cancels_and_the_next_capture_is_saved(self):
        self.open("/cr")
        self.drag((10, 10), (40, 30), button=3)
        wait_for(lambda: not overlay_open(self.desktop), what="the overlay to close")
        time.sleep(0.3)
        self.assertEqual(self.cf.files(), [])
        self.open("/cr")
        self.drag((10, 10), (40, 30))
        w, h, _ = self.cf.wait_file(1)
        self.assertEqual((w, h), (31, 21))

    def test_the_image_shows_the_screen_as_it_was_when_the_overlay_opened(self):
        win = tk_window(self.desktop, 300, 300, 200, 150, "#00ff00", "Colour")
        time.sleep(0.3)
        before = screen_pixels(self.desktop, 350, 350, 40, 40)
        self.open("/cr")
        win.stdin.write(b". configure -background #ff0000\n")
        win.stdin.flush()
        time.sleep(0.3)
        self.drag((350, 350), (389, 389))
        w, h, pixels = self.cf.wait_file(1)
        self.assertEqual((w, h), (40, 40))
        self.assertEqual(pixels, before)
        self.assertTrue(all(p == 0x00ff00 for p in pixels))

    def test_arrow_keys_move_the_pointer_one_pixel_while_the_overlay_is_open(self):
        expected = screen_pixels(self.desktop, 100, 100, 4, 3)
        self.open("/cr")
        move_onto_overlay(self.desktop, 100, 100)
        xdo(self.desktop, "mousedown", 1)
        for key in ["Right"] * 4 + ["Left"] + ["Down"] * 3 + ["Up"]:
            xdo(self.desktop, "key", key)
        wait_for(lambda: self.pointer() == (103, 102), what="the pointer at (103, 102)")
        xdo(self.desktop, "mouseup", 1)
        w, h, pixels = self.cf.wait_file(1)
        self.assertEqual((w, h, pixels), (4, 3, expected))

        # Closed, the overlay gives the keys back: they no longer move the pointer.
        wait_for(lambda: not overlay_open(self.desktop), what="the overlay to close")
        xdo(self.desktop, "key", "Right")
        time.sleep(0.2)
        self.assertEqual(self.pointer(), (103, 102))

    def pointer(self):
        out = self.desktop.run(["xdotool", "getmouselocation", "--shell"], check=False).stdout
        fields = dict(line.split("=", 1) for line in out.split() if "=" in line)
        return int(fields["X"]), int(fields["Y"])

    def test_escape_on_the_magnifier_cancels(self):
        self.open("/cr")
        wait_for(lambda: self.desktop.visible_windows("Capture Region"), what="the magnifier")
        xdo(self.desktop, "mousemove", 400, 400)
        time.sleep(0.2)
        xdo(self.desktop, "key", "Escape")
        wait_for(lambda: not overlay_open(self.desktop), what="the overlay to close")
        self.assertEqual(self.cf.files(), [])

    def test_free_standing_magnifier_opens_and_escape_closes_it(self):
        self.cf.folder.second("/m")
        wait_for(lambda: self.desktop.visible_windows("^Magnifier$"), what="the magnifier")
        self.assertEqual(overlay_open(self.desktop), [])
        window = self.desktop.visible_windows("^Magnifier$")[0]
        xdo(self.desktop, "windowactivate", "--sync", window)
        xdo(self.desktop, "key", "Escape")
        wait_for(lambda: not self.desktop.visible_windows("^Magnifier$"), what="the magnifier to close")


if __name__ == "__main__":
    main()
