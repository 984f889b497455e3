"""The screen colour picker and the colour palette on the real binary: "/p", a click on a known
colour, the palette's Copy into the clipboard in every stored notation, the editor's colour
button, and the right button from the tray."""

import time

from capture_support import overlay_open, tk_window, xdo
from harness import DesktopTestCase, ProgramFolder, main, wait_for

EDITOR_TITLE = "Snapzel Image Editor"
PALETTE_TITLE = "^Color Palette$"
BLUE = (0x1E, 0x90, 0xC8)     # the desktop
ORANGE = (0xF0, 0x80, 0x10)   # a window at (1000, 620)


def colour_value(rgb):
    """The settings' form: red in the lowest byte."""
    r, g, b = rgb
    return r | g << 8 | b << 16


class ColorPicker(DesktopTestCase):
    def start(self, **values):
        base = {"FirstRun": "2110", "CaptureSound": "0", "CheckUpdate": "0", "LeftColor": "1193046",
                "RightColor": "6636321"}
        base.update({k: str(v) for k, v in values.items()})
        # The editor, when shown, stays left of and above the two colours.
        placement = {"Left": "0", "Top": "0", "Width": "880", "Height": "560", "Maximized": "0"}
        self.folder = ProgramFolder(self.desktop, {"Setting": base, "Placement": placement})
        self.addCleanup(self.folder.stop)
        self.desktop.run(["xsetroot", "-solid", "#%02x%02x%02x" % BLUE])
        orange = tk_window(self.desktop, 1000, 620, 200, 150, "#%02x%02x%02x" % ORANGE, "Orange")
        self.addCleanup(orange.kill)
        self.folder.start(*([] if "show" not in values else ["/show"]))
        if "show" in values:
            wait_for(lambda: self.desktop.visible_windows(EDITOR_TITLE), what="the editor")
            time.sleep(0.5)
        shot = self.desktop.screenshot()
        self.blue = self.inside(shot, BLUE, [(1230, 40), (1230, 400), (1230, 600), (60, 760), (500, 760)])
        self.orange = self.inside(shot, ORANGE, [(1100, 695), (1180, 750), (1020, 750)])

    def inside(self, shot, rgb, candidates):
        """The first point whose surroundings show the colour (windows the manager placed may
        cover some)."""
        value = rgb[0] << 16 | rgb[1] << 8 | rgb[2]
        for x, y in candidates:
            if all(shot.at(x + dx, y + dy) == value for dx in (-5, 0, 5) for dy in (-5, 0, 5)):
                return (x, y)
        self.fail(f"no point of colour {value:06x} among {candidates}")

    def clipboard(self):
        return self.desktop.run(["xclip", "-selection", "clipboard", "-o"], check=False).stdout

    def pick(self, at, button=1, start=None):
        """Puts the pointer on `at` first, opens the picker and clicks without moving."""
        xdo(self.desktop, "mousemove", *at)
        if start:
            start()
        else:
            self.folder.second("/p")
        wait_for(lambda: overlay_open(self.desktop), what="the picker's overlay")
        time.sleep(0.2)
        xdo(self.desktop, "click", button)
        wait_for(lambda: not overlay_open(self.desktop), what="the overlay to close")

    def exit_and_read_colours(self):
        self.folder.stop()
        return (int(self.folder.setting("Setting", "LeftColor")), int(self.folder.setting("Setting", "RightColor")))

    def test_click_then_copy_gives_the_text_of_every_notation(self):
        self.start()
        expected = {0: ["1E90C8", "F08010"], 1: ["RGB(30,144,200)", "RGB(240,128,16)"],
                    2: ["0xC8901E", "0x1080F0"], 3: ["$00C8901E", "$001080F0"]}
        # Blue and orange by turns: a click without a move takes the colour where it is, not
        # the previous run's.
        targets = [self.blue, self.orange]
        for mode, texts in expected.items():
            for target, text in zip(targets, texts):
                cp = self.folder.settings()
                cp.set("Setting", "ColorPickerMode", str(mode))
                with open(self.folder.ini, "w") as f:
                    cp.write(f, space_around_delimiters=False)
                self.pick(target)
                palette = wait_for(lambda: self.desktop.visible_windows(PALETTE_TITLE), what="the palette")[0]
                xdo(self.desktop, "windowactivate", "--sync", palette)
                xdo(self.desktop, "key", "alt+c")
                wait_for(lambda: self.clipboard() == text, what=f"{text!r} on the clipboard, have {self.clipboard()!r}")
                wait_for(lambda: not self.desktop.visible_windows(PALETTE_TITLE), what="the palette to close")
        # The last left click from the tray also set the editor's primary colour.
        self.assertEqual(self.exit_and_read_colours(), (colour_value(ORANGE), 6636321))

    def test_right_click_from_the_tray_changes_nothing(self):
        self.start()
        self.pick(self.blue, button=3)
        time.sleep(0.5)
        self.assertEqual(self.desktop.visible_windows(PALETTE_TITLE), [])
        self.assertEqual(self.exit_and_read_colours(), (1193046, 6636321))

    def find_colour(self, shot, rgb):
        value = rgb[0] << 16 | rgb[1] << 8 | rgb[2]
        hits = [i for i, p in enumerate(shot.pixels) if p == value]
        if not hits:
            return None
        xs = [i % shot.width for i in hits]
        ys = [i // shot.width for i in hits]
        return min(xs) + shot.x, min(ys) + shot.y, max(xs) + shot.x, max(ys) + shot.y

    def test_from_the_editor_left_sets_only_the_primary_and_right_only_the_secondary(self):
        self.start(show=1)
        editor = wait_for(lambda: self.desktop.visible_windows(EDITOR_TITLE), what="the editor")[0]
        x, y, w, h = self.desktop.window_geometry(editor)
        x, y = max(x, 0), max(y, 0)
        w, h = min(w, self.desktop.width - x), min(h, self.desktop.height - y)
        primary, secondary = (0x56, 0x34, 0x12), (0x21, 0x43, 0x65)   # 1193046, 6636321

        def button_below(rgb):
            """The colour-picker button sits under the secondary colour's swatch."""
            box = wait_for(lambda: self.find_colour(self.desktop.screenshot(x, y, w, h), rgb), what="a swatch")
            return ((box[0] + box[2]) // 2, box[3] + 24)

        picker = button_below(secondary)
        self.pick(self.blue, button=1, start=lambda: xdo(self.desktop, "mousemove", *picker, "click", 1,
                                                          "mousemove", *self.blue))
        time.sleep(0.3)
        shot = self.desktop.screenshot(x, y, w, h)
        self.assertIsNotNone(self.find_colour(shot, secondary))       # the secondary is kept
        self.assertIsNone(self.find_colour(shot, primary))            # the primary is now blue
        self.assertEqual(self.desktop.visible_windows(PALETTE_TITLE), [])

        picker = button_below(secondary)
        self.pick(self.orange, button=3, start=lambda: xdo(self.desktop, "mousemove", *picker, "click", 1,
                                                            "mousemove", *self.orange))
        time.sleep(0.3)
        self.assertEqual(self.desktop.visible_windows(PALETTE_TITLE), [])
        self.assertEqual(self.exit_and_read_colours(), (colour_value(BLUE), colour_value(ORANGE)))


if __name__ == "__main__":
    main()
