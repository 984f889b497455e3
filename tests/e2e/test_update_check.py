"""The update check against a loopback HTTP server: which answers bring up the question, what
No stores, and that a server that never answers neither shows anything nor delays exit."""

import os
import time

from harness import DesktopTestCase, ProgramFolder, main, wait_for
from update_server import UpdateServer

BOX = "^Snapzel$"


class UpdateCheck(DesktopTestCase):
    def server(self, **kw):
        s = UpdateServer(**kw)
        self.addCleanup(s.close)
        return s

    def start(self, folder, server, check_update=1):
        folder.write_settings({"Setting": {"FirstRun": 2110, "CheckUpdate": check_update,
                                           "UpdateAddress": server.address}})
        folder.start()

    def boxes(self):
        return self.desktop.visible_windows(BOX)

    def answer_box(self, key):
        box = wait_for(self.boxes, what="the update question")[0]
        self.desktop.run(["xdotool", "windowactivate", "--sync", box, "key", key])
        wait_for(lambda: not self.boxes(), what="the question to close")

    def wait_check_update_off(self):
        # Written once the box has returned, a moment after it is gone from the screen.
        wait_for(lambda: self.folder.setting("Setting", "CheckUpdate") == "0", what="CheckUpdate=0")

    def assert_silent(self, server):
        wait_for(lambda: server.requests, what="the update request")
        time.sleep(1.0)  # the answer has long arrived; a question would show by now
        self.assertEqual(self.boxes(), [])

    def test_newer_version_asks_once_and_no_stops_the_checks(self):
        server = self.server(body=b"2111")
        self.start(self.folder, server)
        self.answer_box("n")
        self.wait_check_update_off()
        self.assertEqual(len(server.requests), 1)
        self.folder.stop()
        # The next start makes no connection at all.
        self.folder.start()
        time.sleep(1.0)
        self.assertEqual(server.connections, 1)
        self.assertEqual(self.boxes(), [])

    def test_question_waits_until_the_capture_overlay_is_gone(self):
        server = self.server(body=b"2111", delay=1.0)
        self.start(self.folder, server)
        self.folder.second("/cr")
        wait_for(lambda: self.desktop.visible_windows("^TfrmDraw$"), what="the capture overlay")
        server.answered.wait(10)
        time.sleep(1.0)
        self.assertEqual(self.boxes(), [])  # never over the overlay
        self.desktop.run(["xdotool", "mousemove", "400", "400"])
        time.sleep(0.2)
        self.desktop.run(["xdotool", "key", "Escape"])
        wait_for(lambda: not self.desktop.visible_windows("^TfrmDraw$"), what="the overlay to close")
        self.answer_box("n")
        self.wait_check_update_off()

    def test_yes_opens_the_programs_own_download_page(self):
        bin_dir = os.path.join(self.desktop.tmp, "bin")
        os.mkdir(bin_dir)
        opened = os.path.join(self.desktop.tmp, "opened.txt")
        with open(os.path.join(bin_dir, "xdg-open"), "w") as f:
            f.write(f"#!/bin/sh\necho \"$@\" > {opened}\n")
        os.chmod(os.path.join(bin_dir, "xdg-open"), 0o755)
        self.desktop.env["PATH"] = bin_dir + ":" + self.desktop.env["PATH"]
        # Redirects are followed (up to three), and the page never comes from the server.
        server = self.server(body=b" 2111", redirects=3)
        self.start(self.folder, server)
        self.answer_box("y")
        def page():
            if not os.path.exists(opened):
                return ""
            with open(opened) as f:
                return f.read().strip()
        wait_for(page, what="the browser")
        self.assertRegex(page(), r"^https://[^/]+/download$")
        self.assertEqual(self.folder.setting("Setting", "CheckUpdate"), "1")

    def test_anything_but_a_newer_plain_number_is_silent(self):
        cases = [
            {"body": b"2110"},
            {"body": b"2111\n"},
            {"body": b"abc"},
            {"body": b"99999999999"},
            {"body": b"9999", "status": 404},
            {"body": b"7" * (10 * 1024 * 1024)},
            {"body": b"2111", "redirects": 4},  # one redirect too many
        ]
        for case in cases:
            with self.subTest(**{k: (v[:12] if isinstance(v, bytes) else v) for k, v in case.items()}):
                folder = ProgramFolder(self.desktop)
                server = self.server(**case)
                self.start(folder, server)
                try:
                    self.assert_silent(server)
                    self.assertEqual(folder.setting("Setting", "CheckUpdate"), "1")
                finally:
                    folder.stop()

    def test_switched_off_makes_no_connection(self):
        server = self.server(body=b"2111")
        self.start(self.folder, server, check_update=0)
        time.sleep(1.5)
        self.assertEqual(server.connections, 0)
        self.assertEqual(self.boxes(), [])

    def test_hanging_server_does_not_hold_up_exit(self):
        server = self.server(hang=True)
        self.start(self.folder, server)
        wait_for(lambda: server.requests, what="the update request")
        started = time.monotonic()
        self.folder.second("/exit")
        self.folder.first.wait(10)
        elapsed = time.monotonic() - started
        print(f"exit with a hanging update server took {elapsed * 1000:.0f} ms")
        # The request would otherwise wait for its 30 s time-out.
        self.assertLess(elapsed, 3.0)
        self.assertEqual(self.boxes(), [])


if __name__ == "__main__":
    main()
