"""Captures reach their output: an automatically named image file, or the clipboard."""

import datetime
import os
import subprocess

from capture_support import read_png, start_capturing
from harness import DesktopTestCase, main, wait_for


class CaptureOutput(DesktopTestCase):
    def test_auto_save_writes_the_generated_name(self):
        cf = start_capturing(self.desktop, AutoSaveText2="shot %y-%m-%d %c")
        self.addCleanup(cf.folder.stop)
        before = datetime.datetime.now()
        cf.folder.second("/cf")
        w, h, _ = cf.wait_file(1)
        after = datetime.datetime.now()
        self.assertEqual((w, h), (self.desktop.width, self.desktop.height))
        names = {f"shot {d:%Y-%m-%d} 000.png" for d in (before, after)}
        self.assertIn(os.path.basename(cf.files()[0]), names)
        cf.folder.second("/cf")
        cf.wait_file(2)
        self.assertIn(os.path.basename(cf.files()[-1]), {n.replace("000", "001") for n in names})

    def test_clipboard_output_keeps_the_png_while_snapzel_runs(self):
        cf = start_capturing(self.desktop, CaptureType2=2)
        self.addCleanup(cf.folder.stop)
        cf.folder.second("/cf")
        target = os.path.join(self.desktop.tmp, "clip.png")
        wait_for(lambda: self.desktop.run(["xclip", "-selection", "clipboard", "-t", "TARGETS", "-o"], check=False)
                 .stdout.find("image/png") >= 0, what="an image on the clipboard")
        with open(target, "wb") as f:
            subprocess.run(["xclip", "-selection", "clipboard", "-t", "image/png", "-o"], env=self.desktop.env,
                           stdout=f, check=True, timeout=20)
        w, h, _ = read_png(target)
        self.assertEqual((w, h), (self.desktop.width, self.desktop.height))
        self.assertEqual(cf.files(), [])


if __name__ == "__main__":
    main()
