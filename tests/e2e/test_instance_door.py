"""The instance door under load: stopped or silent peers, dialogs left open, relative names."""

import os
import signal
import socket
import subprocess
import time

from harness import DesktopTestCase, ProgramFolder, main, wait_for, write_png

EDITOR_TITLE = "Snapzel Image Editor"


class InstanceDoor(DesktopTestCase):
    def timed_second(self, *args, timeout=30, cwd=None):
        start = time.monotonic()
        r = self.desktop.run([self.folder.binary, *args], check=False, timeout=timeout, cwd=cwd)
        return r, time.monotonic() - start

    def test_stopped_first_instance_gives_up_within_the_limit(self):
        first = self.folder.start()
        first.send_signal(signal.SIGSTOP)
        self.addCleanup(lambda: first.poll() is None and first.send_signal(signal.SIGCONT))
        r, took = self.timed_second("/show")
        self.assertNotEqual(r.returncode, 0)
        self.assertIn("does not answer", r.stderr)
        self.assertLess(took, 12.0)
        first.send_signal(signal.SIGCONT)

    def test_idle_connections_do_not_delay_a_command(self):
        self.folder.start("/show")
        wait_for(lambda: self.desktop.visible_windows(EDITOR_TITLE), what="the editor window")
        idle = []
        for _ in range(20):
            s = socket.socket(socket.AF_UNIX, socket.SOCK_STREAM)
            s.connect(self.folder.socket_path())
            idle.append(s)
        self.addCleanup(lambda: [s.close() for s in idle])
        time.sleep(0.2)
        r, took = self.timed_second("/hide")
        print(f"/hide with 20 idle connections answered in {took * 1000:.0f} ms")
        self.assertEqual(r.returncode, 0)
        self.assertLess(took, 1.0)  # each used to hold the door for a second
        wait_for(lambda: not self.desktop.visible_windows(EDITOR_TITLE), what="the editor to hide")

    def test_second_start_does_not_wait_behind_an_open_dialog(self):
        self.folder = ProgramFolder(self.desktop, {"Setting": {"FirstRun": "2110", "CaptureSound": "0",
                                                               "CaptureType2": "1"}})
        self.addCleanup(self.folder.stop)
        self.folder.start()
        self.folder.second("/cf")
        wait_for(lambda: self.desktop.visible_windows(EDITOR_TITLE), what="the capture in the editor")
        # The exit question for the unsaved capture stays open...
        exiting = self.desktop.spawn([self.folder.binary, "/exit"])
        box = wait_for(lambda: self.desktop.visible_windows("^Snapzel$"), what="the close-all question")[0]
        self.assertEqual(exiting.wait(5), 0)  # ...and the start that asked for it has ended
        for args in (["/show"], ["/exit"], []):
            r, took = self.timed_second(*args, timeout=8)
            self.assertEqual(r.returncode, 0, args)
            self.assertLess(took, 3.0, args)
        self.assertIsNone(self.folder.first.poll())
        self.desktop.run(["xdotool", "windowactivate", "--sync", box, "key", "y"])
        self.assertEqual(self.folder.first.wait(10), 0)

    def test_relative_file_name_is_opened_from_the_second_starts_folder(self):
        self.folder.start()
        elsewhere = os.path.join(self.desktop.tmp, "elsewhere")
        os.makedirs(elsewhere)
        write_png(os.path.join(elsewhere, "shot.png"), 8, 8, [0x336699] * 64)
        r, _ = self.timed_second("shot.png", cwd=elsewhere)
        self.assertEqual(r.returncode, 0)
        window = wait_for(lambda: self.desktop.visible_windows(EDITOR_TITLE), what="the editor")[0]
        title = lambda: self.desktop.run(["xdotool", "getwindowname", window], check=False).stdout.strip()
        wait_for(lambda: title() == EDITOR_TITLE + " - [shot.png]", what=f"the file in the editor, have {title()!r}")


if __name__ == "__main__":
    main()
