"""The tray in a Wayland session (sway headless, as the shared Wayland harness runs it) where a
panel shows StatusNotifierItems, played by a watcher on the session's bus: the item is
registered with its menu exported, a left click shows the editor rather than a menu window, and
the exported menu's items work. Without the portal's GlobalShortcuts (Debian 12's portal lacks
them) nothing is reported at start."""

import json
import os
import subprocess
import sys
import time
import unittest

import dbus

from harness import HERE, wait_for
from wayland_session import WaylandProgramFolder, WaylandSession

EDITOR_TITLE = "Snapzel Image Editor"
ITEM = "org.kde.StatusNotifierItem"


class WaylandTray(unittest.TestCase):
    def setUp(self):
        self.session = WaylandSession(width=800, height=600)
        self.addCleanup(self.session.close)
        self.log = os.path.join(self.session.tmp, "items.jsonl")
        watcher = self.session.spawn([sys.executable, os.path.join(HERE, "helpers", "status_notifier_watcher.py"),
                                      self.log], stdout=subprocess.PIPE, stderr=None)
        self.assertEqual(watcher.stdout.readline().strip(), b"ready")

    def registered(self):
        if not os.path.exists(self.log):
            return []
        with open(self.log) as f:
            return [json.loads(line) for line in f]

    def names(self):
        return [w["name"] for w in self.session.windows()]

    def test_left_click_shows_the_editor_and_the_exported_menu_works(self):
        folder = WaylandProgramFolder(self.session, {"Setting": {"CheckUpdate": "0", "CaptureSound": "0"}})
        self.addCleanup(folder.stop)
        folder.start()
        registered = wait_for(self.registered, 20, what="the item's registration")
        service = registered[0]["service"]
        bus = dbus.bus.BusConnection(self.session.env["DBUS_SESSION_BUS_ADDRESS"])
        self.addCleanup(bus.close)
        item = bus.get_object(service, "/StatusNotifierItem")
        menu_path = dbus.Interface(item, dbus.PROPERTIES_IFACE).Get(ITEM, "Menu")
        self.assertNotEqual(str(menu_path), "/NO_DBUSMENU")
        # A tray exists: no editor at start, and no hotkey report (no window at all).
        time.sleep(0.5)
        self.assertEqual(self.names(), [])

        dbus.Interface(item, ITEM).Activate(dbus.Int32(400), dbus.Int32(300))
        wait_for(lambda: EDITOR_TITLE in self.names(), what="the editor window")
        self.assertNotIn("TrayMenu", self.names())

        menu = dbus.Interface(bus.get_object(service, menu_path), "com.canonical.dbusmenu")
        _, layout = menu.GetLayout(dbus.Int32(0), dbus.Int32(-1), dbus.Array([], signature="s"))
        exit_id = [int(c[0]) for c in layout[2] if str(c[1].get("label", "")) == "E_xit"]
        self.assertEqual(len(exit_id), 1)
        menu.Event(dbus.Int32(exit_id[0]), "clicked", dbus.Int32(0, variant_level=1), dbus.UInt32(0))
        self.assertEqual(folder.first.wait(10), 0)


if __name__ == "__main__":
    unittest.main(verbosity=2)
