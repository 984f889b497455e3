"""The pixel ruler on the real binary under openbox: "/r" centres a 600 x 45 ruler on the
monitor under the pointer, the window-opacity property follows the transparency steps, a press
3 pixels from the end resizes through the window manager (one further in drags), the keyboard
lengthens, shortens (never below 8) and turns it, and the hotkey closes it."""

import time

from capture_support import xdo
from harness import DesktopTestCase, ProgramFolder, main, wait_for

RULER = "^TfrmRuler$"
FULL = 0xFFFFFFFF


class PixelRuler(DesktopTestCase):
    desktop_args = {"width": 3200, "height": 1080, "monitors": [
        ["--setmonitor", "LEFT", "1280/338x1024/270+0+0", "none"],
        ["--setmonitor", "RIGHT", "1920/508x1080/286+1280+0", "screen"]]}

    def start(self, **values):
        settings = {"FirstRun": "2110", "CaptureSound": "0", "CheckUpdate": "0", "RulerMagnifier": "0"}
        settings.update({k: str(v) for k, v in values.items()})
        self.folder = ProgramFolder(self.desktop, {"Setting": settings})
        self.addCleanup(self.folder.stop)
        self.folder.start()

    def open_ruler(self):
        self.folder.second("/r")
        window = wait_for(lambda: self.desktop.visible_windows(RULER), what="the ruler")[-1]
        time.sleep(0.3)
        xdo(self.desktop, "windowactivate", "--sync", window)
        return window

    def geometry(self, window):
        return self.desktop.window_geometry(window)

    def opacity(self, window):
        out = self.desktop.run(["xprop", "-id", window, "_NET_WM_WINDOW_OPACITY"], check=False).stdout
        return int(out.split("=")[1]) if "=" in out else FULL

    def wait_geometry(self, window, predicate, what):
        return wait_for(lambda: predicate(self.geometry(window)), what=f"{what}, have {self.geometry(window)}")

    def test_opens_centred_with_the_stored_transparency_and_steps_it(self):
        self.start()
        xdo(self.desktop, "mousemove", 300, 300)  # on the left monitor
        window = self.open_ruler()
        self.assertEqual(self.geometry(window), (640 - 300, 512 - 22, 600, 45))
        wait_for(lambda: abs(self.opacity(window) - FULL * 180 // 255) <= 1, what="the opacity of level 180")
        state = self.desktop.run(["xprop", "-id", window, "_NET_WM_STATE", "_NET_WM_WINDOW_TYPE"]).stdout
        self.assertIn("_NET_WM_STATE_SKIP_TASKBAR", state)
        xdo(self.desktop, "key", "Prior", "Prior")
        wait_for(lambda: abs(self.opacity(window) - FULL * 140 // 255) <= 1, what="the opacity of level 140")
        # Disabled from the settings: opaque.
        self.desktop.run(["xdotool", "key", "Escape"], check=False)
        wait_for(lambda: not self.desktop.visible_windows(RULER), what="the ruler to close")
        cp = self.folder.settings()
        cp.set("Setting", "NotRulerTransparent", "1")
        with open(self.folder.ini, "w") as f:
            cp.write(f, space_around_delimiters=False)
        window = self.open_ruler()
        self.assertEqual(self.opacity(window), FULL)

    def test_resize_boundary_keyboard_steps_and_the_hotkey(self):
        self.start()
        xdo(self.desktop, "mousemove", 2000, 500)
        window = self.open_ruler()
        x, y, w, h = self.geometry(window)
        self.assertEqual((x, y, w, h), (2240 - 300, 540 - 22, 600, 45))
        # 596 pixels in: a drag moves the window.
        xdo(self.desktop, "mousemove", x + 596, y + 20, "mousedown", 1)
        xdo(self.desktop, "mousemove", x + 596 - 100, y + 60)
        xdo(self.desktop, "mousemove", x + 596 - 100, y + 70, "mouseup", 1)
        self.wait_geometry(window, lambda g: g == (x - 100, y + 50, 600, 45), "the ruler moved")
        x, y = x - 100, y + 50
        # 597 pixels in: the end is resized to 800.
        xdo(self.desktop, "mousemove", x + 597, y + 20, "mousedown", 1)
        xdo(self.desktop, "mousemove", x + 700, y + 20)
        xdo(self.desktop, "mousemove", x + 797, y + 20, "mouseup", 1)
        self.wait_geometry(window, lambda g: g == (x, y, 800, 45), "the ruler 800 long")
        xdo(self.desktop, "key", "shift+Right", "shift+Right", "shift+Right")
        self.wait_geometry(window, lambda g: g[2] == 803, "803 pixels")
        xdo(self.desktop, "key", "space")
        self.wait_geometry(window, lambda g: g[2:] == (45, 800), "the vertical ruler of the mouse's length")
        xdo(self.desktop, "key", "space")
        self.wait_geometry(window, lambda g: g[2:] == (800, 45), "horizontal again")
        # (The window manager keeps the vertical ruler on the screen, so it may have moved up.)
        x, y = self.geometry(window)[:2]
        xdo(self.desktop, "key", "Right", "Right", "Down")
        self.wait_geometry(window, lambda g: g[:2] == (x + 2, y + 1), "moved by the arrows")
        # Opened again: a fresh ruler of 600, which 700 presses of Shift+Left leave at 8.
        window = self.open_ruler()
        self.assertEqual(self.geometry(window), (2240 - 300, 540 - 22, 600, 45))
        # At a pace the X server takes in without dropping fake input.
        self.desktop.run(["xdotool", "key", "--delay", "15", *["shift+Left"] * 700], timeout=120)
        try:
            wait_for(lambda: self.geometry(window)[2:] == (8, 45), timeout=120, what="the shortest ruler")
        except AssertionError:
            raise AssertionError(f"the shortest ruler, have {self.geometry(window)}")
        xdo(self.desktop, "key", "shift+ctrl+r")
        wait_for(lambda: not self.desktop.visible_windows(RULER), what="the hotkey to close the ruler")


if __name__ == "__main__":
    main()
