"""Snapzel in a Wayland session (sway headless, the desktop portal with its wlroots backend):
the screen read through the portal equals what grim reads, region captures take the exact
pixels on every output, window captures fall back to the region overlay with a notice, and a
second start forwards its command line."""

import glob
import json
import os
import subprocess
import sys
import time
import unittest

from capture_support import read_png
from harness import HERE, wait_for
from wayland_session import WaylandProgramFolder, WaylandSession, pattern_pixel

NO_WINDOW_ACCESS = "This desktop does not let programs capture other windows: select the area instead."


class WaylandTestCase(unittest.TestCase):
    outputs = 1
    portal = True

    def setUp(self):
        self.session = WaylandSession(outputs=self.outputs, portal=self.portal)
        self.addCleanup(self.session.close)
        self.saves = os.path.join(self.session.tmp, "saves")
        os.mkdir(self.saves)
        self.log = os.path.join(self.session.tmp, "notifications.jsonl")
        service = self.session.spawn([sys.executable, os.path.join(HERE, "helpers", "notification_service.py"),
                                      self.log], stdout=subprocess.PIPE, stderr=None)
        self.assertEqual(service.stdout.readline().strip(), b"ready")

    def start(self, **settings):
        """A running snapzel saving every capture as a PNG file into self.saves."""
        values = {"CaptureType2": "3", "UseAutoSave": "1", "AutoSaveFolder": self.saves, "SaveFormat": "3",
                  "CaptureSound": "0", "CheckUpdate": "0"}
        values.update({k: str(v) for k, v in settings.items()})
        self.folder = WaylandProgramFolder(self.session, {"Setting": values})
        self.addCleanup(self.folder.stop)
        self.program_log = os.path.join(self.session.tmp, "snapzel.log")
        with open(self.program_log, "ab") as log:
            self.folder.first = self.session.spawn([self.folder.binary], stdout=log, stderr=subprocess.STDOUT)
        self.folder.wait_ready()
        # Without a tray the first start shows the editor; out of the way, the outputs show only
        # their background pictures.
        self.folder.second("/hide")
        wait_for(lambda: not self.session.windows(), what="the editor to hide")
        self.session.park_pointer()
        return self.folder

    def files(self):
        return sorted(glob.glob(os.path.join(self.saves, "*.png")), key=os.path.getmtime)

    def wait_file(self, count=1, timeout=20):
        wait_for(lambda: len(self.files()) >= count, timeout, what=f"{count} saved capture(s)")
        path = self.files()[-1]
        wait_for(lambda: os.path.getsize(path) > 0, timeout, what="the file's content")
        time.sleep(0.05)
        return read_png(path)

    def notices(self):
        if not os.path.exists(self.log):
            return []
        with open(self.log) as f:
            return [json.loads(line) for line in f]

    def overlay_windows(self):
        return [w for w in self.session.windows() if w["name"] == "TfrmDraw"]

    def open_overlay(self, switch="/cr"):
        self.assertEqual(self.folder.second(switch).returncode, 0)
        windows = wait_for(lambda: len(self.overlay_windows()) >= self.outputs and self.overlay_windows(),
                           what="the overlay on every output")
        time.sleep(0.5)  # every window's first frame, also on a busy machine
        return windows

    def full_screen_equals_grim(self):
        """Runs "/cf" and checks the saved PNG against what grim reads of all outputs just before;
        returns the capture as (width, height, pixels)."""
        reference = self.session.grim(os.path.join(self.session.tmp, "grim.png"))
        r = self.folder.second("/cf")
        self.assertEqual(r.returncode, 0, r.stderr)
        w, h, pixels = self.wait_file(1)
        gw, gh, grim_pixels = read_png(reference)
        self.assertEqual((w, h), (gw, gh))
        self.assertEqual((w, h), (self.outputs * self.session.width, self.session.height))
        self.assertTrue(pixels == grim_pixels, "the capture differs from grim's picture")
        return w, h, pixels

    def expected(self, x, y, width, height):
        """The background pixels of a rectangle of the desktop (outputs side by side)."""
        rows = []
        for row in range(y, y + height):
            for col in range(x, x + width):
                rows.append(pattern_pixel(col // self.session.width, col % self.session.width, row))
        return rows


class FullScreen(WaylandTestCase):
    def test_full_screen_capture_equals_what_grim_reads(self):
        self.start()
        w, h, pixels = self.full_screen_equals_grim()
        top = w * (h - 40)  # above the parked pointer
        self.assertTrue(pixels[:top] == self.expected(0, 0, w, h)[:top], "the capture is not the background picture")
        # The portal's picture was read and removed: nothing piles up where the portal writes.
        self.assertFalse(os.path.exists("/tmp/out.png"))

    def test_second_start_forwards_to_the_first_and_ends(self):
        self.start()
        first = self.folder.first
        r = self.folder.second("/cf")
        self.assertEqual(r.returncode, 0, r.stderr)
        self.wait_file(1)
        self.assertIsNone(first.poll())
        self.folder.second("/show")
        wait_for(lambda: any(w["name"] == "Snapzel Image Editor" for w in self.session.windows()),
                 what="the editor shown by the first instance")
        r = self.folder.second("/exit")
        self.assertEqual(r.returncode, 0)
        self.assertEqual(first.wait(10), 0)


class WindowCaptures(WaylandTestCase):
    def test_window_and_control_captures_fall_back_to_the_region_overlay_with_a_notice(self):
        self.start()
        for n, switch in enumerate(("/ca", "/cw"), 1):
            self.open_overlay(switch)
            fallbacks = wait_for(lambda: [x for x in self.notices() if x["body"] == NO_WINDOW_ACCESS][n - 1:],
                                 what="the notice")
            self.assertEqual(fallbacks[0]["summary"], "Snapzel")
            self.session.drag(30, 20, 40, 35)
            w, h, pixels = self.wait_file(n)
            self.assertEqual((w, h), (11, 16))
            self.assertEqual(pixels, self.expected(30, 20, 11, 16))
            wait_for(lambda: not self.overlay_windows(), what="the overlay to close")


class RegionCaptures(WaylandTestCase):
    def test_region_drag_takes_the_exact_pixels_and_escape_cancels(self):
        self.start()
        windows = self.open_overlay()
        self.assertEqual([(w["output"], w["fullscreen"]) for w in windows], [("HEADLESS-1", 1)])
        self.session.drag(100, 50, 163, 90)
        w, h, pixels = self.wait_file(1)
        self.assertEqual((w, h), (64, 41))
        self.assertEqual(pixels, self.expected(100, 50, 64, 41))
        wait_for(lambda: not self.overlay_windows(), what="the overlay to close")

        self.open_overlay()
        self.session.key(0xFF1B)  # Escape
        wait_for(lambda: not self.overlay_windows(), what="Escape to close the overlay")
        time.sleep(0.3)
        self.assertEqual(len(self.files()), 1)


class TwoOutputs(WaylandTestCase):
    outputs = 2

    def test_one_overlay_window_per_output_and_drags_on_either_and_across(self):
        self.start()
        windows = self.open_overlay()
        self.assertEqual(sorted((w["output"], w["fullscreen"]) for w in windows),
                         [("HEADLESS-1", 1), ("HEADLESS-2", 1)])
        width = self.session.width
        cases = [
            ((width + 20, 30), (width + 69, 60)),  # on the second output
            ((width - 10, 100), (width + 9, 119)),  # across the edge, from the first into the second
            ((width + 40, 200), (width - 40, 150)),  # across it the other way
        ]
        for n, (a, b) in enumerate(cases, 1):
            if n > 1:
                self.open_overlay()
            self.session.drag(*a, *b)
            w, h, pixels = self.wait_file(n)
            left, top = min(a[0], b[0]), min(a[1], b[1])
            size = (abs(b[0] - a[0]) + 1, abs(b[1] - a[1]) + 1)
            self.assertEqual((w, h), size, (a, b))
            self.assertTrue(pixels == self.expected(left, top, *size), f"wrong pixels for the drag {a} -> {b}")
            wait_for(lambda: not self.overlay_windows(), what="the overlay to close")


class WithoutPortal(WaylandTestCase):
    """The same session without the desktop portal: the compositor's screencopy reads it."""
    outputs = 2
    portal = False

    def test_full_screen_and_region_captures_read_the_screen_through_screencopy(self):
        self.start()
        self.full_screen_equals_grim()
        self.open_overlay()
        self.session.drag(self.session.width - 10, 100, self.session.width + 9, 119)
        w, h, pixels = self.wait_file(2)
        self.assertEqual((w, h), (20, 20))
        self.assertEqual(pixels, self.expected(self.session.width - 10, 100, 20, 20))


if __name__ == "__main__":
    from harness import main
    main()
