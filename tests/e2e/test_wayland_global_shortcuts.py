"""Global hotkeys in a Wayland session through the desktop portal's GlobalShortcuts, played by a
stand-in portal on the session's bus (Debian 12's portal has no such interface): the hotkey rows
are bound with their identifiers, descriptions and preferred triggers, an Activated signal runs
the capture (the full screen saved as a file) with no report at start, and a row the portal does
not bind is reported and never runs."""

import glob
import json
import os
import subprocess
import sys
import time
import unittest

import dbus

from capture_support import read_png
from harness import HERE, wait_for
from wayland_session import WaylandProgramFolder, WaylandSession

EDITOR_TITLE = "Snapzel Image Editor"


class WaylandGlobalShortcuts(unittest.TestCase):
    def start(self, refuse=""):
        # No Screenshot portal: the screen is read through the compositor's screencopy.
        self.session = WaylandSession(portal=False)
        self.addCleanup(self.session.close)
        self.log = os.path.join(self.session.tmp, "bindings.jsonl")
        portal = self.session.spawn([sys.executable, os.path.join(HERE, "helpers", "global_shortcuts_portal.py"),
                                     self.log, refuse], stdout=subprocess.PIPE, stderr=None)
        self.assertEqual(portal.stdout.readline().strip(), b"ready")
        self.saves = os.path.join(self.session.tmp, "saves")
        os.mkdir(self.saves)
        self.folder = WaylandProgramFolder(self.session, {"Setting": {
            "CaptureType2": "3", "UseAutoSave": "1", "AutoSaveFolder": self.saves, "SaveFormat": "3",
            "CaptureSound": "0", "CheckUpdate": "0"}})
        self.addCleanup(self.folder.stop)
        self.folder.start()
        self.bus = dbus.bus.BusConnection(self.session.env["DBUS_SESSION_BUS_ADDRESS"])
        self.addCleanup(self.bus.close)
        self.portal = dbus.Interface(self.bus.get_object("org.freedesktop.portal.Desktop",
                                                         "/org/freedesktop/portal/desktop"), "org.snapzel.test.Portal")
        return wait_for(self.bindings, what="the binding")[0]

    def bindings(self):
        if not os.path.exists(self.log):
            return []
        with open(self.log) as f:
            return [json.loads(line) for line in f]

    def names(self):
        return [w["name"] for w in self.session.windows()]

    def files(self):
        return glob.glob(os.path.join(self.saves, "*.png"))

    def test_an_activated_shortcut_runs_its_capture(self):
        binding = self.start()
        asked = {s["id"]: s for s in binding["shortcuts"]}
        self.assertEqual(len(asked), 14)  # every row with a key; the editor's has none
        self.assertEqual(asked["FullScreen"], {"id": "FullScreen", "description": "Capture Full-screen",
                                               "trigger": "Print"})
        self.assertEqual(asked["LastCapture"]["trigger"], "CTRL+SHIFT+q")
        # Without a tray the first start shows the editor, and nothing else: no report.
        wait_for(lambda: EDITOR_TITLE in self.names(), what="the editor")
        time.sleep(0.5)
        self.assertEqual(self.names(), [EDITOR_TITLE])
        self.folder.second("/hide")
        wait_for(lambda: not self.names(), what="the editor to hide")

        self.portal.Press("FullScreen")
        path = wait_for(self.files, 20, what="the saved capture")[0]
        wait_for(lambda: os.path.getsize(path) > 0, what="the file's content")
        time.sleep(0.05)
        width, height, _ = read_png(path)
        self.assertEqual((width, height), (self.session.width, self.session.height))

    def test_rows_the_portal_does_not_bind_are_reported_and_never_run(self):
        self.start(refuse="FullScreen")
        # The report ("Snapzel can not register the following hot keys. ... Capture Full-screen
        # (PrintScreen)", its text checked in the widget tests) comes up beside the editor.
        wait_for(lambda: len(self.names()) >= 2, what="the hotkey report")
        self.assertEqual(sorted(self.names()), ["Snapzel", EDITOR_TITLE])
        self.portal.Press("FullScreen")
        time.sleep(1)
        self.assertEqual(self.files(), [])


if __name__ == "__main__":
    unittest.main(verbosity=2)
