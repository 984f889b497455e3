"""Captures that end in the editor, on the real binary."""

import glob
import os
import subprocess
import time

from capture_support import move_onto_overlay, overlay_open, read_png, tk_window, xdo
from harness import DesktopTestCase, ProgramFolder, main, wait_for, write_png

EDITOR_TITLE = "Snapzel Image Editor"


class EditorCaptures(DesktopTestCase):
    def settings(self, **values):
        base = {"FirstRun": "2110", "CaptureSound": "0", "CheckUpdate": "0"}
        base.update({k: str(v) for k, v in values.items()})
        self.folder = ProgramFolder(self.desktop, {"Setting": base})
        self.addCleanup(self.folder.stop)

    def title(self, window):
        return self.desktop.run(["xdotool", "getwindowname", window], check=False).stdout.strip()

    def wait_title(self, window, expected):
        # A maximized document's caption is shown in the frame's title, as "- [caption]".
        wait_for(lambda: self.title(window) == expected, what=f"title {expected!r}, have {self.title(window)!r}")

    def editor_window(self):
        return wait_for(lambda: self.desktop.visible_windows(EDITOR_TITLE), what="the editor")[0]

    def exit_discarding_images(self):
        """Exiting with unsaved images asks once; Yes discards them and ends the program."""
        exiting = self.desktop.spawn([self.folder.binary, "/exit"])
        box = wait_for(lambda: self.desktop.visible_windows("^Snapzel$"), what="the close-all question")[0]
        self.desktop.run(["xdotool", "windowactivate", "--sync", box, "key", "y"])
        self.assertEqual(self.folder.first.wait(10), 0)
        self.assertEqual(exiting.wait(10), 0)

    def test_output_editor_names_captures_by_the_document_count(self):
        self.settings(CaptureType2=1)
        self.folder.start()
        self.folder.second("/cf")
        window = self.editor_window()
        self.wait_title(window, EDITOR_TITLE + " - [Image 1]")

        # Every document counts, files too: a file, then a capture, gives Image 3.
        path = os.path.join(self.desktop.tmp, "photo.png")
        write_png(path, 8, 8, [0x336699] * 64)
        self.folder.second(path)
        self.wait_title(window, EDITOR_TITLE + " - [photo.png]")
        self.folder.second("/cf")
        self.wait_title(window, EDITOR_TITLE + " - [Image 3]")

        self.exit_discarding_images()

    def test_a_capture_while_an_editor_menu_is_open_takes_the_drag(self):
        # Default settings: output to the editor, the editor hidden for the capture.
        self.settings()
        self.folder.start()
        self.folder.second("/show")
        window = self.editor_window()
        xdo(self.desktop, "windowactivate", "--sync", window)
        xdo(self.desktop, "key", "alt+f")  # the application menu stays open
        wait_for(lambda: self.desktop.run(["xdotool", "search", "--onlyvisible", "--class", "snapzel"],
                                          check=False).stdout.split() != [window], what="the open menu")
        self.folder.second("/cr")
        wait_for(lambda: overlay_open(self.desktop), what="the region overlay")
        xdo(self.desktop, "mousemove", 320, 220, "mousedown", 1, "mousemove", 500, 350, "mouseup", 1)
        wait_for(lambda: not overlay_open(self.desktop), what="the overlay to take the drag and close")
        self.wait_title(self.editor_window(), EDITOR_TITLE + " - [Image 1]")
        self.exit_discarding_images()

    def test_window_control_with_the_editor_open_reads_the_window_before_the_editor_returns(self):
        # The default output (the editor) with "HideEditor" on, the editor over the target.
        self.folder = ProgramFolder(self.desktop, {
            "Setting": {"FirstRun": "2110", "CaptureSound": "0", "CheckUpdate": "0", "AlwaysCopyClipboard": "1"},
            "Placement": {"Left": "10", "Top": "10", "Width": "700", "Height": "500"}})
        self.addCleanup(self.folder.stop)
        tk_window(self.desktop, 60, 80, 200, 100, "#00ff00", "Target")
        self.folder.start("/show")
        self.editor_window()
        time.sleep(0.3)
        self.folder.second("/cw")
        wait_for(lambda: overlay_open(self.desktop), what="the overlay")
        time.sleep(0.2)
        move_onto_overlay(self.desktop, 150, 130)
        time.sleep(0.3)  # the magnifier's tick picks the window under the pointer
        xdo(self.desktop, "click", 1)
        self.wait_title(self.editor_window(), EDITOR_TITLE + " - [Image 1]")
        png = subprocess.run(["xclip", "-selection", "clipboard", "-t", "image/png", "-o"], env=self.desktop.env,
                             capture_output=True, timeout=30).stdout
        path = os.path.join(self.desktop.tmp, "clip.png")
        with open(path, "wb") as f:
            f.write(png)
        width, height, pixels = read_png(path)
        # The whole client area is in the image, none of it covered by the editor.
        self.assertGreaterEqual((width, height), (200, 100))
        self.assertGreaterEqual(sum(1 for p in pixels if p == 0x00ff00), 200 * 100)
        self.exit_discarding_images()

    def test_capture_from_the_editors_tools_menu_comes_back_to_the_editor(self):
        saves = os.path.join(self.desktop.tmp, "saves")
        os.makedirs(saves)
        self.settings(CaptureType2=3, UseAutoSave=1, AutoSaveFolder=saves, ClassicEditor=1)
        self.folder.start("/show")
        window = self.editor_window()
        # Tools > Capture Full-screen in the classic menu bar.
        self.desktop.run(["xdotool", "windowactivate", "--sync", window, "key", "alt+t"])
        self.desktop.run(["xdotool", "key", "f"])
        self.wait_title(self.editor_window(), EDITOR_TITLE + " - [Image 1]")
        self.assertEqual(glob.glob(os.path.join(saves, "*")), [])  # not saved: it went to the editor
        self.exit_discarding_images()


if __name__ == "__main__":
    main()
