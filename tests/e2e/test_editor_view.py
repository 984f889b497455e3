"""The document view on the real binary: a canvas-handle drag, Undo and Ctrl+wheel zoom with real
pointer, wheel and keys, checked through the file Ctrl+S writes and through the screen."""

import os
import time

from capture_support import read_png
from editor_support import drag
from harness import DesktopTestCase, ProgramFolder, main, wait_for, write_png

EDITOR_TITLE = "Snapzel Image Editor"
MARKER = 0xFF00FF  # 4 x 4 image pixels at (10, 10), found on the screen
WIDTH, HEIGHT = 120, 90


def pixel(x, y):
    if 10 <= x < 14 and 10 <= y < 14:
        return MARKER
    return (x * 2) << 16 | (y * 2) << 8 | 0x80


class EditorView(DesktopTestCase):
    def setUp(self):
        super().setUp()
        self.folder = ProgramFolder(self.desktop, {"Setting": {"FirstRun": "2110", "CaptureSound": "0",
                                                                "CheckUpdate": "0"}})
        self.addCleanup(self.folder.stop)
        self.path = os.path.join(self.desktop.tmp, "view.png")
        write_png(self.path, WIDTH, HEIGHT, [pixel(x, y) for y in range(HEIGHT) for x in range(WIDTH)])
        self.folder.start(self.path)
        self.window = wait_for(lambda: self.desktop.visible_windows(EDITOR_TITLE), what="the editor")[0]
        wait_for(lambda: self.title() == EDITOR_TITLE + " - [view.png]", what="the document")

    def title(self):
        return self.desktop.run(["xdotool", "getwindowname", self.window], check=False).stdout.strip()

    def image_origin(self, scale=1):
        """The screen position of image pixel (0, 0), from the first marker pixel."""
        def find():
            shot = self.desktop.screenshot()
            if MARKER not in shot.pixels:
                return None
            i = shot.pixels.index(MARKER)
            x, y = i % shot.width - 10 * scale, i // shot.width - 10 * scale
            # At this scale the marker is 4 x scale pixels wide.
            if shot.at(x + 14 * scale - 1, y + 10 * scale) != MARKER or shot.at(x + 14 * scale, y + 10 * scale) == MARKER:
                return None
            return (x, y, shot)
        return wait_for(find, what=f"the image on the screen at {scale * 100}%")

    def xdo(self, *args):
        self.desktop.run(["xdotool", *map(str, args)])

    def drag(self, start, end, steps=8):
        drag(self.desktop, start, end, steps)

    def save(self):
        before = os.path.getmtime(self.path)
        self.xdo("windowactivate", "--sync", self.window, "key", "ctrl+s")
        wait_for(lambda: os.path.getmtime(self.path) != before, what="the file to be written")
        time.sleep(0.1)
        return read_png(self.path)

    def test_canvas_handle_undo_and_wheel_zoom(self):
        ox, oy, _ = self.image_origin()
        # The right handle, from width 120 to 150: a white strip at the right.
        self.drag((ox + WIDTH, oy + HEIGHT // 2), (ox + WIDTH + 30, oy + HEIGHT // 2))
        width, height, pixels = self.save()
        self.assertEqual((width, height), (150, HEIGHT))
        self.assertEqual(pixels[10 * width + 140], 0xFFFFFF)
        self.assertEqual(pixels[10 * width + 60], pixel(60, 10))

        # Undo gives the first image back.
        self.xdo("windowactivate", "--sync", self.window, "key", "ctrl+z")
        width, height, pixels = self.save()
        self.assertEqual((width, height), (WIDTH, HEIGHT))
        self.assertEqual(pixels[50 * width + 70], pixel(70, 50))

        # Ctrl+wheel up: 200%, each image pixel two screen pixels wide.
        self.xdo("mousemove", ox + 30, oy + 30, "keydown", "ctrl", "click", 4, "keyup", "ctrl")
        x, y, shot = self.image_origin(scale=2)
        self.assertEqual(shot.at(x + 2 * 30, y + 2 * 20), pixel(30, 20))
        self.assertEqual(shot.at(x + 2 * 30 + 1, y + 2 * 20 + 1), pixel(30, 20))


if __name__ == "__main__":
    main()
