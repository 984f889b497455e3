"""The automatic frame on the real binary: with "FrameAuto" on and a border chosen, a capture
that goes to the editor gets the border; the same capture sent to the clipboard does not."""

from editor_support import clipboard_png
import os

from harness import DesktopTestCase, Notifications, ProgramFolder, main, wait_for

EDITOR_TITLE = "Snapzel Image Editor"
BORDER = 6
RED = 0xFF0000


class FrameAuto(DesktopTestCase):
    def start(self, output_type, frame_file=""):
        self.folder = ProgramFolder(self.desktop, {
            "Setting": {"FirstRun": "2110", "CaptureSound": "0", "CheckUpdate": "0",
                        "CaptureType2": str(output_type)},
            # "BorderColor" missing: the automatic frame draws red.
            "Frame": {"FrameAuto": "1", "BorderUse": "1", "BorderWidth": str(BORDER), "FrameUse": "1",
                      "FrameAutoFile": frame_file}})
        self.addCleanup(self.folder.stop)
        self.folder.start()

    def clipboard_image(self, ready):
        _, w, h, pixels = clipboard_png(self.desktop, lambda w, h, p: ready((w, h, p)))
        return w, h, pixels

    def test_capture_to_the_editor_gets_the_border(self):
        self.start(1)
        self.folder.second("/cf")
        window = wait_for(lambda: self.desktop.visible_windows(EDITOR_TITLE), what="the editor")[0]
        wait_for(lambda: self.desktop.run(["xdotool", "getwindowname", window], check=False).stdout.strip()
                 == EDITOR_TITLE + " - [Image 1]", what="the captured document")
        self.desktop.run(["xdotool", "windowactivate", "--sync", window, "key", "ctrl+c"])
        w, h, pixels = self.clipboard_image(lambda image: image[0] != self.desktop.width)
        self.assertEqual((w, h), (self.desktop.width + BORDER, self.desktop.height + BORDER))
        band = [pixels[y * w + x] for y in range(h) for x in (0, BORDER - 1, w - BORDER, w - 1)]
        band += [pixels[y * w + x] for y in (0, BORDER - 1, h - BORDER, h - 1) for x in range(w)]
        self.assertEqual(set(band), {RED})

    def test_a_frame_that_cannot_be_read_says_so_and_the_capture_opens_with_its_border(self):
        notices = Notifications(self.desktop).shown
        frame = os.path.join(self.desktop.tmp, "Broken.ini")
        with open(frame, "w") as f:
            f.write("[Frame]\nLeft=4\n")
        with open(os.path.join(self.desktop.tmp, "Broken.bmp"), "wb") as f:
            f.write(b"not a picture")
        self.start(1, frame)
        self.folder.second("/cf")
        notice = wait_for(notices, what="the notice")[0]
        self.assertEqual(notice["body"], "The frame could not be applied. " + os.path.join(self.desktop.tmp, "Broken.bmp")
                         + ": not an image the program can read.")
        window = wait_for(lambda: self.desktop.visible_windows(EDITOR_TITLE), what="the editor")[0]
        wait_for(lambda: self.desktop.run(["xdotool", "getwindowname", window], check=False).stdout.strip()
                 == EDITOR_TITLE + " - [Image 1]", what="the captured document")
        self.desktop.run(["xdotool", "windowactivate", "--sync", window, "key", "ctrl+c"])
        w, h, _ = self.clipboard_image(lambda image: image[0] != self.desktop.width)
        self.assertEqual((w, h), (self.desktop.width + BORDER, self.desktop.height + BORDER))

    def test_capture_to_the_clipboard_is_not_framed(self):
        self.start(2)
        self.folder.second("/cf")
        w, h, _ = self.clipboard_image(lambda image: True)
        self.assertEqual((w, h), (self.desktop.width, self.desktop.height))


if __name__ == "__main__":
    main()
