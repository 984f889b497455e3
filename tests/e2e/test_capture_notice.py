"""The notice after a silent capture, through a real notification service on a private
session bus: the path of an automatically saved capture, the clipboard, and the setting that
turns it off."""

import time

from capture_support import CaptureFolder
from harness import DesktopTestCase, Notifications, main, wait_for


class CaptureNotice(DesktopTestCase):
    def setUp(self):
        super().setUp()
        self.notices = Notifications(self.desktop).shown

    def start(self, **settings):
        cf = CaptureFolder(self.desktop, **settings)
        cf.folder.start()
        self.addCleanup(cf.folder.stop)
        return cf

    def test_saved_and_copied_captures_say_where_they_went(self):
        cf = self.start()
        self.assertEqual(cf.folder.second("/cf").returncode, 0)
        cf.wait_file()
        notice = wait_for(lambda: self.notices(), what="the notification")[0]
        self.assertEqual(notice["summary"], "Snapzel")
        self.assertEqual(notice["body"], "Saved to " + cf.files()[-1])
        cf.folder.stop()

        cf = self.start(CaptureType2=2)  # the clipboard
        self.assertEqual(cf.folder.second("/cf").returncode, 0)
        wait_for(lambda: len(self.notices()) == 2, what="the second notification")
        self.assertEqual(self.notices()[1]["body"], "Copied to the clipboard")

    def test_turned_off_nothing_is_sent(self):
        cf = self.start(ShowCaptureNotice=0)
        self.assertEqual(cf.folder.second("/cf").returncode, 0)
        cf.wait_file()
        time.sleep(0.5)
        self.assertEqual(self.notices(), [])


if __name__ == "__main__":
    main()
