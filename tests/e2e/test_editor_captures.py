"""Captures that end in the editor, on the real binary."""

import glob
import os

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
