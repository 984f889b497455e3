"""The text tool on the real binary: a box dragged on an image, a word typed into the text
dialog with xdotool, OK, Ctrl+S, and the saved PNG has dark pixels inside the box only."""

import os
import time

from capture_support import read_png
from editor_support import drag, marker_origin
from harness import DesktopTestCase, ProgramFolder, main, wait_for, write_png

EDITOR_TITLE = "Snapzel Image Editor"
MARKER = 0xFF00FF  # 4 x 4 image pixels at (2, 2), found on the screen
WIDTH, HEIGHT = 240, 160
INK = 0x283C6E  # the colour the ribbon's drawn tool pictures use
BOX = (30, 40, 200, 100)  # left, top, right, bottom in image pixels


def pixel(x, y):
    return MARKER if 2 <= x < 6 and 2 <= y < 6 else 0xFFFFFF


class TextTool(DesktopTestCase):
    def setUp(self):
        super().setUp()
        self.folder = ProgramFolder(self.desktop, {"Setting": {"FirstRun": "2110", "CaptureSound": "0",
                                                                "CheckUpdate": "0", "ToolFontSize": "16"}})
        self.addCleanup(self.folder.stop)
        self.path = os.path.join(self.desktop.tmp, "shot.png")
        write_png(self.path, WIDTH, HEIGHT, [pixel(x, y) for y in range(HEIGHT) for x in range(WIDTH)])
        self.folder.start(self.path)
        self.window = wait_for(lambda: self.desktop.visible_windows(EDITOR_TITLE), what="the editor")[0]
        wait_for(lambda: self.xdo_out("getwindowname", self.window) == EDITOR_TITLE + " - [shot.png]",
                 what="the document")

    def xdo(self, *args):
        self.desktop.run(["xdotool", *map(str, args)])

    def xdo_out(self, *args):
        return self.desktop.run(["xdotool", *map(str, args)], check=False).stdout.strip()

    def text_button(self, shot, image_top):
        """The Text tool button: left of the Rectangle button (whose picture's top edge is the
        first straight run of ink), found by the ink of its "A"."""
        for y in range(0, image_top):
            run = 0
            for x in range(shot.width):
                run = run + 1 if shot.at(x, y) == INK else 0
                if run == 17:
                    rect_left = x - 16
                    for ax in range(rect_left - 4, max(0, rect_left - 48), -1):
                        for ay in range(y - 8, y + 18):
                            if shot.at(ax, ay) == INK:
                                return ax, ay
        shot.save_png(os.path.join(self.desktop.tmp, "no-text-button.png"))
        self.fail("the Text tool button was not found on the screen")

    def test_typed_word_is_merged_and_saved(self):
        ox, oy, shot = marker_origin(self.desktop, MARKER)
        self.xdo("mousemove", *self.text_button(shot, oy), "click", 1)
        left, top, right, bottom = BOX
        drag(self.desktop, (ox + left, oy + top), (ox + right - 1, oy + bottom - 1))
        dialog = wait_for(lambda: self.desktop.visible_windows("^Input Text$"), what="the text dialog")[0]
        self.xdo("windowactivate", "--sync", dialog)
        time.sleep(0.2)
        self.xdo("type", "--delay", "30", "Hello")
        time.sleep(0.2)
        self.xdo("key", "alt+o")
        wait_for(lambda: not self.desktop.visible_windows("^Input Text$"), what="the dialog to close")
        before = os.path.getmtime(self.path)
        self.xdo("windowactivate", "--sync", self.window, "key", "ctrl+s")
        wait_for(lambda: os.path.getmtime(self.path) != before, what="the saved file")
        time.sleep(0.2)
        w, h, pixels = read_png(self.path)
        self.assertEqual((w, h), (WIDTH, HEIGHT))

        def dark(p):
            return max((p >> 16) & 255, (p >> 8) & 255, p & 255) < 96

        inside = sum(dark(pixels[y * w + x]) for y in range(top, bottom) for x in range(left, right))
        outside = sum(dark(pixels[y * w + x]) for y in range(h) for x in range(w)
                      if not (left <= x < right and top <= y < bottom))
        self.assertGreater(inside, 30)
        self.assertEqual(outside, 0)


if __name__ == "__main__":
    main()
