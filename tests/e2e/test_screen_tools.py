"""The protractor and the crosshair on the real binary: "/t" with clicks the instant the
pointer arrives and the angle read back with xclip; "/h" on two monitors with a monitor left of
the primary, checked through the pixels the overlay shows."""

import time

from capture_support import overlay_open, xdo
from harness import DesktopTestCase, ProgramFolder, main, wait_for

BLUE = (0x1E, 0x90, 0xC8)


class ScreenTools(DesktopTestCase):
    desktop_args = {"width": 3200, "height": 1080, "monitors": [
        ["--setmonitor", "LEFT", "1280/338x1024/270+0+0", "none"],
        ["--setmonitor", "RIGHT", "1920/508x1080/286+1280+0", "screen"]]}

    def start(self):
        settings = {"FirstRun": "2110", "CaptureSound": "0", "CheckUpdate": "0", "ShowMagnifier": "0"}
        self.folder = ProgramFolder(self.desktop, {"Setting": settings})
        self.addCleanup(self.folder.stop)
        self.desktop.run(["xsetroot", "-solid", "#%02x%02x%02x" % BLUE])
        self.folder.start()

    def clipboard(self):
        return self.desktop.run(["xclip", "-selection", "clipboard", "-o"], check=False).stdout

    def open_tool(self, switch):
        self.folder.second(switch)
        wait_for(lambda: overlay_open(self.desktop), what="the overlay")
        time.sleep(0.3)

    def close_tool(self):
        xdo(self.desktop, "click", 3)
        wait_for(lambda: not overlay_open(self.desktop), what="the overlay to close")

    def test_protractor_copies_the_angle_at_each_third_click(self):
        self.start()
        self.open_tool("/t")
        # Overlay pixels are screen pixels here: the virtual desktop starts at the root's origin.
        cases = [((1380, 100), (1480, 100), (1380, 0), "90.00'"),
                 ((1380, 100), (1480, 100), (1280, 100), "180.00'"),
                 ((1380, 100), (1480, 100), (1380, 100), "0.00'"),
                 ((1380, 100), (1382, 110), (1381, 105), "0.00'")]
        for centre, ray, pointer, text in cases:
            for x, y in (centre, ray, pointer):
                xdo(self.desktop, "mousemove", x, y, "click", 1)
            wait_for(lambda: self.clipboard() == text, what=f"{text!r} on the clipboard, have {self.clipboard()!r}")
        self.close_tool()

    def test_crosshair_leaves_no_stray_lines_after_a_second_reference(self):
        self.start()
        xdo(self.desktop, "mousemove", 2000, 600)
        before = self.desktop.screenshot(0, 0, 3200, 1080)
        self.open_tool("/h")
        for x, y in ((400, 300), (2200, 900)):
            xdo(self.desktop, "mousemove", x, y, "click", 1)
            xdo(self.desktop, "mousemove", x + 10, y - 5)
            time.sleep(0.2)
        xdo(self.desktop, "mousemove", 1000, 500)

        def shown_marks():
            shot = self.desktop.screenshot(0, 0, 3200, 1080)
            changed_rows = {y for y in range(0, 1080) if any(
                shot.at(x, y) != before.at(x, y) for x in range(0, 3200, 97) if x not in (2200, 1000))}
            changed_cols = {x for x in range(0, 3200) if any(
                shot.at(x, y) != before.at(x, y) for y in range(0, 1080, 97) if y not in (900, 500))}
            return shot, changed_rows, changed_cols

        # Only the new reference lines and the guide lines show (the read-out sits beside the
        # pointer, 20 pixels right of and below it).
        def settled():
            _, rows, cols = shown_marks()
            return rows <= {900, 500} | set(range(520, 560)) and cols <= {2200, 1000} | set(range(1020, 1200))

        try:
            wait_for(settled, what="only the current marks on the overlay")
        except AssertionError:
            _, rows, cols = shown_marks()
            raise AssertionError(f"changed rows {sorted(rows)[:20]}, columns {sorted(cols)[:20]}")
        shot, rows, cols = shown_marks()
        self.assertIn(900, rows)
        self.assertIn(500, rows)
        self.assertEqual(shot.at(10, 900), 0xFF0000)   # the reference line, red, on the left monitor
        self.assertNotEqual(shot.at(10, 300), 0xFF0000)  # the first reference is gone
        self.close_tool()


if __name__ == "__main__":
    main()
