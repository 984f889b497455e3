"""Drawing on the real binary: a rectangle and an arrow dragged with the mouse on an image, Ctrl+C,
the clipboard read as PNG (strokes there and opaque), Ctrl+Z twice gives the image back."""

import os

from editor_support import clipboard_png, drag, marker_origin
from harness import DesktopTestCase, ProgramFolder, main, wait_for, write_png

EDITOR_TITLE = "Snapzel Image Editor"
MARKER = 0xFF00FF  # 4 x 4 image pixels at (2, 2), found on the screen
WIDTH, HEIGHT = 200, 150
INK = 0x283C6E  # the colour the ribbon's drawn tool pictures use


def pixel(x, y):
    return MARKER if 2 <= x < 6 and 2 <= y < 6 else 0xFFFFFF


class EditorDrawing(DesktopTestCase):
    def setUp(self):
        super().setUp()
        self.folder = ProgramFolder(self.desktop, {"Setting": {"FirstRun": "2110", "CaptureSound": "0",
                                                                "CheckUpdate": "0"}})
        self.addCleanup(self.folder.stop)
        path = os.path.join(self.desktop.tmp, "shot.png")
        write_png(path, WIDTH, HEIGHT, [pixel(x, y) for y in range(HEIGHT) for x in range(WIDTH)])
        self.folder.start(path)
        self.window = wait_for(lambda: self.desktop.visible_windows(EDITOR_TITLE), what="the editor")[0]
        wait_for(lambda: self.xdo_out("getwindowname", self.window) == EDITOR_TITLE + " - [shot.png]",
                 what="the document")

    def xdo(self, *args):
        self.desktop.run(["xdotool", *map(str, args)])

    def xdo_out(self, *args):
        return self.desktop.run(["xdotool", *map(str, args)], check=False).stdout.strip()

    def image_origin(self):
        return marker_origin(self.desktop, MARKER)

    def tool_buttons(self, shot, image_top):
        """Screen points on the Rectangle and Line tool buttons, found by their drawn pictures: the
        rectangle's top edge is the first long straight run of the picture ink, the line's filled
        arrow head the next ink to its right."""
        for y in range(0, image_top):
            row = shot.pixels[y * shot.width:(y + 1) * shot.width]
            run = 0
            for x, p in enumerate(row):
                run = run + 1 if p == INK else 0
                if run == 17:
                    rect_left, rect_top = x - 16, y
                    for ax in range(rect_left + 22, rect_left + 60):
                        for ay in range(rect_top - 6, rect_top + 14):
                            if shot.at(ax, ay) == INK:
                                return (rect_left + 8, rect_top + 6), (ax, ay)
        shot.save_png(os.path.join(self.desktop.tmp, "no-tool-buttons.png"))
        shot.save_png("/tmp/snapzel-drawing-no-tool-buttons.png")
        self.fail("the tool buttons were not found on the screen")

    def drag(self, start, end, steps=10):
        drag(self.desktop, start, end, steps)

    def clipboard_png(self, ready):
        """The clipboard's PNG once `ready(width, height, pixels)` holds: (colour type, pixels)."""
        colour_type, _, _, pixels = clipboard_png(self.desktop, ready)
        return colour_type, pixels

    def test_rectangle_and_arrow_reach_the_clipboard_opaque_and_undo(self):
        ox, oy, shot = self.image_origin()
        rect_button, line_button = self.tool_buttons(shot, oy)

        self.xdo("mousemove", *rect_button, "click", 1)
        self.drag((ox + 20, oy + 40), (ox + 80, oy + 100))
        self.xdo("mousemove", *line_button, "click", 1)
        self.drag((ox + 100, oy + 30), (ox + 180, oy + 120))

        def at(pixels, x, y):
            return pixels[y * WIDTH + x]

        def darkest(pixels, x, y):
            return min(max((at(pixels, x + dx, y + dy) >> s) & 255 for s in (0, 8, 16))
                       for dx in (-1, 0, 1) for dy in (-1, 0, 1))

        self.xdo("windowactivate", "--sync", self.window, "key", "ctrl+c")
        colour_type, pixels = self.clipboard_png(lambda w, h, p: (w, h) == (WIDTH, HEIGHT) and p[70 * w + 21] == 0)
        # Opaque strokes: the copy needs no alpha channel at all.
        self.assertEqual(colour_type, 2)
        self.assertEqual(at(pixels, 21, 70), 0x000000)   # the rectangle's left edge
        self.assertEqual(at(pixels, 50, 41), 0x000000)   # its top edge
        self.assertEqual(at(pixels, 50, 70), 0xFFFFFF)   # outline only
        self.assertLess(darkest(pixels, 140, 75), 64)    # the arrow's line
        self.assertLess(darkest(pixels, 176, 115), 64)   # its head near the release point
        self.assertEqual(at(pixels, 3, 3), MARKER)

        # Ctrl+Z twice: the image as it was opened.
        self.xdo("windowactivate", "--sync", self.window, "key", "ctrl+z", "key", "ctrl+z", "key", "ctrl+c")
        _, pixels = self.clipboard_png(lambda w, h, p: (w, h) == (WIDTH, HEIGHT) and p[70 * w + 21] == 0xFFFFFF)
        self.assertEqual(pixels, [pixel(x, y) for y in range(HEIGHT) for x in range(WIDTH)])


if __name__ == "__main__":
    main()
