"""Settings files the program cannot use: it still runs, says so once, and never harms the file."""

import os
import shutil
import subprocess
import time

from harness import DesktopTestCase, ProgramFolder, main, wait_for

NOBODY = 65534
SETTINGS = "[Setting]\nFirstRun=2110\nFtpHost=ftp.example.org\nFtpUser=ann\nAutoSaveFolder=/home/ann/shots\n" \
           "[Placement]\nLeft=40\nTop=30\nWidth=700\nHeight=500\n"


class HostileSettingsFile(DesktopTestCase):
    """Root ignores file permissions, so as root the program runs as "nobody" (setpriv),
    owning its program folder as a user owns their own."""
    first_start = True  # each test makes the settings file, or something in its place, itself

    def setUp(self):
        super().setUp()
        self.as_root = os.geteuid() == 0
        self.prefix = []
        if self.as_root:
            self.prefix = ["setpriv", f"--reuid={NOBODY}", f"--regid={NOBODY}", "--clear-groups"]
            os.chmod(self.desktop.tmp, 0o755)
            for folder in (self.folder.path, self.desktop.runtime, self.desktop.home):
                for root, dirs, files in os.walk(folder):
                    for name in dirs + files:
                        os.lchown(os.path.join(root, name), NOBODY, NOBODY)
                os.chown(folder, NOBODY, NOBODY)

    def run_program(self, *args, **kw):
        return subprocess.Popen(self.prefix + [self.folder.binary, *args], env=self.desktop.env,
                                stdout=subprocess.PIPE, stderr=subprocess.PIPE, text=True, **kw)

    @staticmethod
    def end(process):
        if process.poll() is None:
            process.kill()
        process.communicate()

    def message_boxes(self):
        r = self.desktop.run(["xdotool", "search", "--onlyvisible", "--name", "^Snapzel$"], check=False)
        return r.stdout.split()

    def snapshot(self):
        st = os.lstat(self.folder.ini)
        with open(self.folder.ini, "rb") as f:
            return (st.st_mode, st.st_uid, st.st_size, st.st_mtime_ns, f.read())

    def check_runs_reports_and_leaves_file(self, expected_words):
        before = self.snapshot()
        first = self.run_program()
        self.addCleanup(self.end, first)
        wait_for(lambda: os.path.exists(self.folder.socket_path()), what="snapzel to listen")
        wait_for(lambda: self.message_boxes(), what="the settings message")
        time.sleep(0.5)
        self.assertEqual(len(self.message_boxes()), 1)  # said once, although every start-up write failed
        self.assertIsNone(first.poll())
        second = self.run_program("/exit")
        second.communicate(timeout=20)
        self.assertEqual(second.returncode, 0)
        err = first.communicate(timeout=20)[1]
        self.assertEqual(first.returncode, 0)  # a clean exit, not an abort
        self.assertIn(self.folder.ini, err)
        for word in expected_words:
            self.assertIn(word, err)
        self.assertEqual(err.count("settings file"), 1)
        self.assertEqual(self.snapshot(), before)
        self.assertEqual([n for n in os.listdir(self.folder.path) if n.startswith(".")], [])  # no temporary file

    def test_unwritable_settings_file(self):
        with open(self.folder.ini, "w") as f:
            f.write(SETTINGS.replace("FirstRun=2110\n", ""))  # the first start writes at once
        if self.as_root:
            os.chown(self.folder.ini, 0, 0)  # left behind by one run with sudo
        else:
            os.chmod(self.folder.path, 0o555)
            self.addCleanup(os.chmod, self.folder.path, 0o755)
        self.check_runs_reports_and_leaves_file(["cannot be written", "Permission denied"])

    def test_unreadable_settings_file(self):
        with open(self.folder.ini, "w") as f:
            f.write(SETTINGS)
        if self.as_root:
            os.chown(self.folder.ini, NOBODY, NOBODY)
        os.chmod(self.folder.ini, 0)
        self.check_runs_reports_and_leaves_file(["cannot be read", "Permission denied"])

    def test_fifo_in_place_of_the_settings_file(self):
        os.mkfifo(self.folder.ini, 0o600)
        first = self.run_program()
        self.addCleanup(self.end, first)
        wait_for(lambda: os.path.exists(self.folder.socket_path()), what="snapzel to listen")
        wait_for(lambda: self.message_boxes(), what="the settings message")
        second = self.run_program("/exit")
        second.communicate(timeout=20)
        self.assertEqual(second.returncode, 0)
        err = first.communicate(timeout=20)[1]
        self.assertEqual(first.returncode, 0)
        self.assertIn("not a regular file", err)


if __name__ == "__main__":
    main()
