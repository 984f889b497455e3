"""Captures handed on: to another program started with the capture's path, and to an FTP
server on loopback with the web address put on the clipboard."""

import os
import signal
import subprocess

from capture_support import read_png
from harness import DesktopTestCase, main, wait_for

HERE = os.path.dirname(os.path.abspath(__file__))
FTP_SERVER = os.path.join(HERE, "..", "support", "ftp_test_server.py")

RECORDER = """#!/bin/sh
out="$(dirname "$0")"
echo $$ > "$out/pid"
printf '%s\\0' "$@" > "$out/args.tmp"
ls -l /proc/$$/fd > "$out/fds.txt" 2>&1
mv "$out/args.tmp" "$out/args"
# Outlives snapzel, as an image editor left open would.
exec sleep 60
"""


class HandOff(DesktopTestCase):
    def start(self, *args, **settings):
        values = {"FirstRun": "2110", "CaptureSound": "0", "CheckUpdate": "0", "SaveFormat": "3"}
        values.update({k: str(v) for k, v in settings.items()})
        self.folder.write_settings({"Setting": values, **getattr(self, "extra_sections", {})})
        self.folder.start(*args)

    def test_other_program_receives_the_capture_and_holds_nothing_of_ours(self):
        rec_dir = os.path.join(self.desktop.tmp, "rec dir")
        os.makedirs(rec_dir)
        recorder = os.path.join(rec_dir, "recorder")
        with open(recorder, "w") as f:
            f.write(RECORDER)
        os.chmod(recorder, 0o755)
        # The capture of the first start's own command line, saved into the temp folder of
        # this run and handed on.
        self.start("/cf", CaptureType2=6, UseAutoSave=0, ExternalProgramType=0, ExternalProgramPath=recorder,
                   ExternalProgramParameter="<%f>")
        args_file = os.path.join(rec_dir, "args")
        wait_for(lambda: os.path.exists(args_file), 15, what="the program to be started")
        with open(os.path.join(rec_dir, "pid")) as f:
            pid = int(f.read())
        self.addCleanup(lambda: os.kill(pid, signal.SIGTERM))
        with open(args_file, "rb") as f:
            args = f.read().split(b"\0")[:-1]
        self.assertEqual(len(args), 1)
        path = args[0].decode()
        self.assertEqual(os.path.dirname(path), os.path.join(self.folder.path, "temp"))
        w, h, _ = read_png(path)
        self.assertEqual((w, h), (self.desktop.width, self.desktop.height))
        with open(os.path.join(rec_dir, "fds.txt")) as f:
            fds = f.read()
        self.assertNotIn("socket:", fds)
        self.assertNotIn(".lock", fds)
        # The program outlives snapzel; the next snapzel still starts as the first instance.
        self.folder.stop()
        self.folder.start()
        self.assertIsNone(self.folder.first.poll())

    def test_ftp_output_uploads_and_copies_the_address(self):
        remote = os.path.join(self.desktop.tmp, "remote")
        os.makedirs(os.path.join(remote, "shots"))
        server = subprocess.Popen(["/usr/bin/python3", FTP_SERVER, remote, "--password", ""],
                                  stdin=subprocess.PIPE, stdout=subprocess.PIPE, text=True)
        self.addCleanup(lambda: (server.kill(), server.wait()))
        port = int(server.stdout.readline().split()[1])
        self.extra_sections = {"FTP": {"HostName": "127.0.0.1", "Port": port, "User": "user",
                                       "RemotePath": "shots", "PassiveMode": 1, "CopyClipboard": 1,
                                       "CopyClipboardAddress": "http://example.org/s/"}}
        self.start(CaptureType2=5, UseAutoSave=0, AutoSaveText2="shot %c")
        self.folder.second("/cf")
        target = os.path.join(remote, "shots", "shot 000.png")
        wait_for(lambda: os.path.exists(target) and os.path.getsize(target) > 0, 20, what="the upload")
        local = os.path.join(self.folder.path, "temp", "shot 000.png")
        wait_for(lambda: self.clipboard() == "http://example.org/s/shot%20000.png", 10, what="the address")
        with open(target, "rb") as a, open(local, "rb") as b:
            self.assertEqual(a.read(), b.read())
        # The window closes by itself after a successful upload.
        wait_for(lambda: not self.desktop.visible_windows("^FTP$"), 10, what="the FTP window to close")

    def clipboard(self):
        return self.desktop.run(["xclip", "-selection", "clipboard", "-o"], check=False, timeout=5).stdout


if __name__ == "__main__":
    main()
