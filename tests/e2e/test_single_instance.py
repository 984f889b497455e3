"""Start-up, the single instance and forwarded command lines, on the real binary."""

import os
import subprocess
import time

from harness import DesktopTestCase, main, wait_for

EDITOR_TITLE = "Snapzel Image Editor"


class StartUp(DesktopTestCase):
    def test_first_start_writes_first_run_and_removes_temp(self):
        os.remove(self.folder.ini)  # no settings yet: the very first start
        temp = os.path.join(self.folder.path, "temp")
        os.makedirs(os.path.join(temp, "sub"))
        with open(os.path.join(temp, "sub", "old.png"), "wb") as f:
            f.write(b"x" * 100)
        self.folder.start()
        self.assertEqual(self.folder.setting("Setting", "FirstRun"), "2110")
        wait_for(lambda: not os.path.exists(temp), what="temp to be removed")
        self.assertEqual(self.desktop.visible_windows(EDITOR_TITLE), [])  # starts hidden in the tray

    def test_second_start_without_arguments_shows_the_editor(self):
        self.folder.start()
        r = self.folder.second()
        self.assertEqual(r.returncode, 0)
        wait_for(lambda: self.desktop.visible_windows(EDITOR_TITLE), what="the editor window")

    def test_exit_switch_ends_both_processes_and_frees_the_lock(self):
        first = self.folder.start()
        r = self.folder.second("/exit")
        self.assertEqual(r.returncode, 0)
        self.assertEqual(first.wait(10), 0)
        # The orderly exit stores the editor's tool state.
        self.assertEqual(self.folder.setting("Setting", "ToolFontFillColor"), "65535")
        self.assertEqual(self.folder.setting("Placement", "Maximized"), "0")
        # The lock is free: the next start becomes the first instance again.
        again = self.folder.start()
        self.assertIsNone(again.poll())

    def test_hide_and_show_switches(self):
        self.folder.start()
        self.folder.second("/show")
        wait_for(lambda: self.desktop.visible_windows(EDITOR_TITLE), what="the editor window")
        self.folder.second("/HIDE")  # forwarded text is compared in lower case
        wait_for(lambda: not self.desktop.visible_windows(EDITOR_TITLE), what="the editor to hide")
        self.assertIsNone(self.folder.first.poll())  # still in the tray

    def test_two_switches_do_nothing(self):
        self.folder.start()
        r = self.folder.second("/show", "/hide")
        self.assertEqual(r.returncode, 0)
        time.sleep(0.3)
        self.assertEqual(self.desktop.visible_windows(EDITOR_TITLE), [])
        self.assertIsNone(self.folder.first.poll())

    def test_own_command_line_is_case_sensitive(self):
        self.folder.start("/SHOW")
        time.sleep(0.3)
        self.assertEqual(self.desktop.visible_windows(EDITOR_TITLE), [])
        self.folder.stop()
        self.folder.start("/show")
        wait_for(lambda: self.desktop.visible_windows(EDITOR_TITLE), what="the editor window")

    def test_second_start_without_a_running_instance_becomes_the_first(self):
        p = self.folder.start("/show")
        self.assertIsNone(p.poll())
        wait_for(lambda: self.desktop.visible_windows(EDITOR_TITLE), what="the editor window")

    def test_too_long_command_text_is_refused_whole(self):
        self.folder.start()
        r = self.folder.second("/" + "x" * 997)  # " " + 998 bytes = 999: fits with its terminator
        self.assertEqual(r.returncode, 0)
        r = self.folder.second("/" + "x" * 998)  # 1000 bytes: refused
        self.assertNotEqual(r.returncode, 0)
        self.assertIn("too long", r.stderr)
        # A relative name counts as the absolute name it is forwarded as.
        r = self.desktop.run([self.folder.binary, "x" * 990], check=False, timeout=20, cwd=self.desktop.tmp)
        self.assertNotEqual(r.returncode, 0)
        self.assertIn("too long", r.stderr)
        self.assertIsNone(self.folder.first.poll())

    def test_simultaneous_second_starts_are_all_handled(self):
        self.folder.start()
        procs = [subprocess.Popen([self.folder.binary, arg], env=self.desktop.env,
                                  stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
                 for arg in ["/show", "/hide", "/show", "/hide", "/show"]]
        self.assertEqual([p.wait(20) for p in procs], [0] * 5)
        self.assertIsNone(self.folder.first.poll())

    def test_help_and_version_answer_and_start_nothing(self):
        self.folder.start()
        for arg in ("--help", "-h"):
            r = self.folder.second(arg)
            self.assertEqual(r.returncode, 0)
            self.assertIn("/cf", r.stdout)
            self.assertIn("--version", r.stdout)
        r = self.folder.second("--version")
        self.assertEqual((r.returncode, r.stdout.strip()), (0, "Snapzel 2.1.0"))
        time.sleep(0.3)
        self.assertEqual(self.desktop.visible_windows("Snapzel Image Editor"), [])
        # Without a running instance they start none either.
        self.folder.stop()
        r = self.folder.second("--help")
        self.assertEqual(r.returncode, 0)
        self.assertFalse(os.path.exists(self.folder.socket_path()))

    def test_without_a_display_it_says_so(self):
        env = {k: v for k, v in self.desktop.env.items() if k not in ("DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM")}
        r = subprocess.run([self.folder.binary], env=env, capture_output=True, text=True, timeout=20)
        self.assertNotEqual(r.returncode, 0)
        self.assertIn("Snapzel needs a display (neither DISPLAY nor WAYLAND_DISPLAY is set)", r.stderr)

    def test_a_wayland_display_alone_names_the_instance(self):
        # A Wayland session without XWayland has no DISPLAY; Qt's offscreen platform stands in
        # for the compositor, the instance's names come from WAYLAND_DISPLAY.
        env = {k: v for k, v in self.desktop.env.items() if k != "DISPLAY"}
        env.update({"WAYLAND_DISPLAY": "wayland-test", "QT_QPA_PLATFORM": "offscreen"})
        socket = os.path.join(self.desktop.runtime, "snapzel-wayland-test-TfrmMDIEditor.sock")
        first = subprocess.Popen([self.folder.binary], env=env, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        try:
            wait_for(lambda: os.path.exists(socket), 15, what="snapzel to listen")
            # A launcher that has XWayland's DISPLAY reaches the same instance.
            r = subprocess.run([self.folder.binary, "/exit"], env={**env, "DISPLAY": self.desktop.display},
                               capture_output=True, text=True, timeout=20)
            self.assertEqual(r.returncode, 0, r.stderr)
            self.assertEqual(first.wait(10), 0)
        finally:
            if first.poll() is None:
                first.kill()
                first.wait()

    def test_termination_signal_ends_the_session_in_order(self):
        first = self.folder.start()
        first.terminate()
        self.assertEqual(first.wait(10), 0)
        self.assertFalse(os.path.exists(self.folder.socket_path()))


class StartUpWithoutATray(DesktopTestCase):
    desktop_args = {"tray_host": False}  # a stock GNOME session has no tray host

    def test_first_start_shows_the_editor_which_closes_to_the_background(self):
        first = self.folder.start()
        editor = wait_for(lambda: self.desktop.visible_windows(EDITOR_TITLE), what="the editor window")[0]
        self.desktop.run(["xdotool", "windowactivate", "--sync", editor, "key", "alt+F4"])
        wait_for(lambda: not self.desktop.visible_windows(EDITOR_TITLE), what="the editor to close")
        self.assertIsNone(first.poll())  # still running, its hotkeys active
        self.assertEqual(self.folder.second().returncode, 0)
        wait_for(lambda: self.desktop.visible_windows(EDITOR_TITLE), what="the editor to show again")

    def test_a_tool_switch_on_the_first_start_leaves_the_editor_hidden(self):
        self.folder.start("/m")
        wait_for(lambda: self.desktop.visible_windows("^Magnifier$"), what="the magnifier")
        time.sleep(0.3)
        self.assertEqual(self.desktop.visible_windows(EDITOR_TITLE), [])


if __name__ == "__main__":
    main()
