"""The tray as a StatusNotifierItem, as desktops without an XEmbed tray (KDE Plasma, GNOME with
its AppIndicator extension, Wayland panels) show it: a watcher on a private session bus records
the item, the test reads its properties and works its menu over com.canonical.dbusmenu. Without
a watcher and without a tray the first start shows the editor."""

import json
import os
import subprocess
import sys
import time

import dbus

from capture_support import overlay_open
from harness import HERE, DesktopTestCase, main, wait_for

EDITOR_TITLE = "Snapzel Image Editor"
ITEM = "org.kde.StatusNotifierItem"
MENU = "com.canonical.dbusmenu"


class StatusNotifierTray(DesktopTestCase):
    desktop_args = {"tray_host": False}  # no XEmbed tray: the D-Bus item is the only tray

    def setUp(self):
        super().setUp()
        bus = self.desktop.spawn(["dbus-daemon", "--session", "--nofork", "--print-address=1"],
                                 stdout=subprocess.PIPE)
        self.address = bus.stdout.readline().decode().strip()
        self.desktop.env["DBUS_SESSION_BUS_ADDRESS"] = self.address
        self.log = os.path.join(self.desktop.tmp, "items.jsonl")

    def start_watcher(self):
        watcher = self.desktop.spawn([sys.executable, os.path.join(HERE, "helpers", "status_notifier_watcher.py"),
                                      self.log], stdout=subprocess.PIPE, stderr=None)
        self.assertEqual(watcher.stdout.readline().strip(), b"ready")

    def items(self):
        if not os.path.exists(self.log):
            return []
        with open(self.log) as f:
            return [json.loads(line) for line in f]

    def item(self):
        """The registered item's object on the bus and its properties."""
        registered = wait_for(lambda: self.items(), what="the item's registration")
        self.assertEqual(len(registered), 1)
        service = registered[0]["service"]
        # Qt registers its unique bus name; the item lives at the well-known path.
        self.assertEqual(service, registered[0]["sender"])
        bus = dbus.bus.BusConnection(self.address)
        self.addCleanup(bus.close)
        obj = bus.get_object(service, "/StatusNotifierItem")
        return bus, service, obj, dbus.Interface(obj, dbus.PROPERTIES_IFACE).GetAll(ITEM)

    @staticmethod
    def labels(layout):
        """{label without its mnemonic: item id} of a GetLayout answer, submenus included."""
        found = {}

        def walk(node):
            item_id, props, children = node
            if "label" in props:
                found[str(props["label"]).replace("_", "")] = int(item_id)
            for child in children:
                walk(child)
        walk(layout)
        return found

    def test_the_item_shows_the_program_and_its_menu_works(self):
        self.start_watcher()
        self.folder.start()
        self.addCleanup(self.folder.stop)
        bus, service, obj, props = self.item()
        self.assertEqual(str(props["Id"]), "Snapzel")
        self.assertEqual(str(props["Title"]), "Snapzel")
        self.assertEqual(str(props["ToolTip"][2]), "Snapzel")
        self.assertEqual(str(props["Status"]), "Active")
        # The program's own icon, drawn in code: pixmaps with visible pixels.
        pixmaps = props["IconPixmap"]
        self.assertTrue(pixmaps)
        width, height, data = pixmaps[-1]
        self.assertEqual(len(data), width * height * 4)
        self.assertTrue(any(data[i] for i in range(0, len(data), 4)))  # alpha of some pixel (ARGB)

        # The menu is exported over dbusmenu with the tray menu's items.
        menu_path = str(props["Menu"])
        self.assertNotEqual(menu_path, "/NO_DBUSMENU")
        menu = dbus.Interface(bus.get_object(service, menu_path), MENU)
        menu.AboutToShow(dbus.Int32(0))
        _, layout = menu.GetLayout(dbus.Int32(0), dbus.Int32(-1), dbus.Array([], signature="s"))
        labels = self.labels(layout)
        for label in ("Open Snapzel Image Editor...", "Capture Full-screen", "Capture Region", "Exit"):
            self.assertIn(label, labels)
        def choose(label):
            menu.Event(dbus.Int32(labels[label]), "clicked", dbus.Int32(0, variant_level=1), dbus.UInt32(0))

        self.assertEqual(self.desktop.visible_windows(EDITOR_TITLE), [])  # a tray: no editor at start
        # While a capture runs the menu is detached: a choice the panel still sends is dropped.
        self.assertEqual(self.folder.second("/cr").returncode, 0)
        wait_for(lambda: overlay_open(self.desktop), what="the overlay")
        choose("Open Snapzel Image Editor...")
        dbus.Interface(obj, dbus.PROPERTIES_IFACE).Get(ITEM, "Status")  # a round trip: the choice is in
        time.sleep(0.3)
        self.desktop.run(["xdotool", "key", "Escape"])
        wait_for(lambda: not overlay_open(self.desktop), what="the overlay to close")
        time.sleep(0.3)
        self.assertEqual(self.desktop.visible_windows(EDITOR_TITLE), [])
        # Choosing an item runs its command.
        choose("Open Snapzel Image Editor...")
        wait_for(lambda: self.desktop.visible_windows(EDITOR_TITLE), what="the editor window")
        choose("Exit")
        self.assertEqual(self.folder.first.wait(10), 0)

    def test_without_a_watcher_the_first_start_shows_the_editor(self):
        # A session bus without a StatusNotifierWatcher and no XEmbed tray: as a stock GNOME
        # session on Wayland.
        self.folder.start()
        self.addCleanup(self.folder.stop)
        wait_for(lambda: self.desktop.visible_windows(EDITOR_TITLE), what="the editor window")


if __name__ == "__main__":
    main()
