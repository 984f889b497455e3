"""The tray icon with its menu, and the system-wide hotkeys, on the real binary: openbox
without its PrintScreen bindings (or with them, as a program holding PrintScreen) and trayer
as the tray host."""

import re
import time

from capture_support import move_onto_overlay, overlay_open, screen_pixels, start_capturing, xdo
from harness import STOCK_RC_XML, DesktopTestCase, main, wait_for

EDITOR_TITLE = "Snapzel Image Editor"


def start_tray(desktop):
    return desktop.spawn(["trayer", "--edge", "bottom", "--align", "right", "--widthtype", "pixel", "--width", "200",
                          "--height", "24", "--SetDockType", "true"])


def tray_icon_now(desktop):
    """(window id, centre x, centre y) of Snapzel's icon once trayer has embedded it."""
    panel = None
    for line in desktop.run(["xwininfo", "-root", "-tree"]).stdout.splitlines():
        indent = len(line) - len(line.lstrip())
        if '("panel" "trayer")' in line:
            panel = indent
        elif panel is not None and indent <= panel:
            panel = None
        elif panel is not None and '("snapzel" "Snapzel")' in line:
            m = re.search(r'(0x[0-9a-f]+) .*?(\d+)x(\d+)\+-?\d+\+-?\d+\s+\+(-?\d+)\+(-?\d+)', line)
            w, h, x, y = (int(v) for v in m.group(2, 3, 4, 5))
            return m.group(1), x + w // 2, y + h // 2
    return None


def tray_icon(desktop):
    """The icon, once trayer has stopped moving it into place."""
    last = [None]

    def settled():
        now = tray_icon_now(desktop)
        stable = now is not None and now == last[0]
        last[0] = now
        time.sleep(0.1)
        return now if stable else None
    return wait_for(settled, what="the tray icon")


def tray_menu_open(desktop):
    return desktop.visible_windows("^TrayMenu$")


class Hotkeys(DesktopTestCase):
    def setUp(self):
        super().setUp()
        self.cf = start_capturing(self.desktop)
        self.addCleanup(self.cf.folder.stop)

    def test_print_shift_print_and_repeat(self):
        # Registration stores every row.
        self.assertEqual(self.cf.folder.setting("HotKeys", "FullScreenCapture"), "11139")
        self.assertEqual(self.cf.folder.setting("HotKeys", "PaletteTool"), "22122")

        xdo(self.desktop, "key", "Print")
        w, h, _ = self.cf.wait_file(1)
        self.assertEqual((w, h), (1280, 800))

        expected = screen_pixels(self.desktop, 10, 10, 11, 11)
        xdo(self.desktop, "key", "shift+Print")
        wait_for(lambda: overlay_open(self.desktop), what="the region overlay")
        # While a capture runs, hotkeys start nothing.
        xdo(self.desktop, "key", "Print")
        move_onto_overlay(self.desktop, 10, 10)
        xdo(self.desktop, "mousedown", 1)
        xdo(self.desktop, "mousemove", 20, 20)
        xdo(self.desktop, "mouseup", 1)
        w, h, pixels = self.cf.wait_file(2)
        self.assertEqual((w, h, pixels), (11, 11, expected))

        xdo(self.desktop, "key", "shift+ctrl+q")
        w, h, pixels = self.cf.wait_file(3)
        self.assertEqual((w, h, pixels), (11, 11, expected))
        time.sleep(0.5)
        self.assertEqual(len(self.cf.files()), 3)  # the Print pressed during the region capture did nothing

    def test_magnifier_hotkey_opens_and_closes_the_free_standing_magnifier(self):
        xdo(self.desktop, "key", "shift+ctrl+m")
        wait_for(lambda: self.desktop.visible_windows("^Magnifier$"), what="the magnifier")
        xdo(self.desktop, "key", "shift+ctrl+m")
        wait_for(lambda: not self.desktop.visible_windows("^Magnifier$"), what="the magnifier to close")
        self.assertEqual(overlay_open(self.desktop), [])


class HotkeyTakenByTheWindowManager(DesktopTestCase):
    desktop_args = {"rc_xml": STOCK_RC_XML}  # openbox binds Print and Alt+Print itself

    def test_failure_report_lists_the_refused_rows_and_the_others_work(self):
        cf = start_capturing(self.desktop)
        self.addCleanup(cf.folder.stop)
        box = wait_for(lambda: self.desktop.visible_windows("^Snapzel$"), what="the failure report")[0]
        xdo(self.desktop, "windowactivate", "--sync", box)
        xdo(self.desktop, "key", "ctrl+c")
        text = wait_for(lambda: self.desktop.run(["xclip", "-selection", "clipboard", "-o"], check=False).stdout,
                        what="the copied message")
        self.assertIn("Snapzel can not register the following hot keys.      \n\n"
                      "Capture Full-screen (PrintScreen)\n"
                      "Capture Active Window (Alt + PrintScreen)\n\n"
                      "Do you want to change these hot keys?", text)
        xdo(self.desktop, "key", "Escape")  # No
        wait_for(lambda: not self.desktop.visible_windows("^Snapzel$"), what="the report to close")
        # The refused rows are stored all the same; the other hotkeys work.
        self.assertEqual(cf.folder.setting("HotKeys", "FullScreenCapture"), "11139")
        xdo(self.desktop, "key", "shift+Print")
        wait_for(lambda: overlay_open(self.desktop), what="the region overlay")


class TrayIcon(DesktopTestCase):
    desktop_args = {"tray_host": False}  # trayer, started by the test

    def setUp(self):
        super().setUp()
        # Snapzel starts before the tray host: its icon appears when the host comes.
        self.cf = start_capturing(self.desktop)
        self.addCleanup(self.cf.folder.stop)
        start_tray(self.desktop)
        self.icon, self.x, self.y = tray_icon(self.desktop)

    def test_right_click_opens_the_menu_whose_capture_submenu_captures(self):
        xdo(self.desktop, "mousemove", self.x, self.y, "click", 3)
        wait_for(lambda: tray_menu_open(self.desktop), what="the tray menu")
        xdo(self.desktop, "key", "c")  # Screen &Capture
        wait_for(lambda: self.desktop.visible_windows("^mnuTrayCapture$"), what="the capture submenu")
        # Output type, default format, then the first capture item: Capture Full-screen.
        xdo(self.desktop, "key", "Down", "Down", "Return")
        w, h, _ = self.cf.wait_file(1)
        self.assertEqual((w, h), (1280, 800))
        self.assertEqual(tray_menu_open(self.desktop), [])

    def test_double_click_shows_the_editor_only_when_idle(self):
        xdo(self.desktop, "key", "shift+Print")
        wait_for(lambda: overlay_open(self.desktop), what="the region overlay")
        # The overlay covers the tray: the clicks go to the icon's window itself.
        xdo(self.desktop, "click", "--window", self.icon, "--repeat", 2, "--delay", 50, 1)
        xdo(self.desktop, "click", "--window", self.icon, 3)
        time.sleep(0.8)
        self.assertEqual(self.desktop.visible_windows(EDITOR_TITLE), [])
        self.assertEqual(tray_menu_open(self.desktop), [])
        xdo(self.desktop, "key", "Escape")
        wait_for(lambda: not overlay_open(self.desktop), what="the overlay to close")
        # Once the capture is over the icon answers again.
        xdo(self.desktop, "mousemove", self.x, self.y, "click", 3)
        wait_for(lambda: tray_menu_open(self.desktop), what="the tray menu")
        xdo(self.desktop, "key", "Escape")
        wait_for(lambda: not tray_menu_open(self.desktop), what="the tray menu to close")

        xdo(self.desktop, "mousemove", self.x, self.y, "click", "--repeat", 2, "--delay", 50, 1)
        wait_for(lambda: self.desktop.visible_windows(EDITOR_TITLE), what="the editor")
        time.sleep(0.6)
        self.assertEqual(tray_menu_open(self.desktop), [])  # a double-click is no left click


if __name__ == "__main__":
    main()
