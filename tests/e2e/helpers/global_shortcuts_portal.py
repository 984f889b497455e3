"""A desktop portal (org.freedesktop.portal.Desktop) that offers only GlobalShortcuts, as KDE
Plasma's does: CreateSession and BindShortcuts answer through Request objects and their Response
signals, and Activated is sent when the test calls org.snapzel.test.Portal.Press(id). Every
binding is recorded as a JSON line in the file named by argv[1]; the identifiers listed
(comma-separated) in argv[2] are not bound. Prints "ready" once it owns its name. It has no
Screenshot interface, so the program reads the screen through the compositor."""

import json
import sys

import dbus
import dbus.service
from dbus.mainloop.glib import DBusGMainLoop
from gi.repository import GLib

NAME = "org.freedesktop.portal.Desktop"
PATH = "/org/freedesktop/portal/desktop"
SHORTCUTS = "org.freedesktop.portal.GlobalShortcuts"


class Request(dbus.service.Object):
    @dbus.service.signal("org.freedesktop.portal.Request", signature="ua{sv}")
    def Response(self, code, results):
        pass


class Portal(dbus.service.Object):
    def __init__(self, bus, log, refuse):
        super().__init__(bus, PATH)
        self.bus, self.log, self.refuse = bus, log, refuse
        self.sessions = []

    def answer(self, sender, options, results):
        caller = sender[1:].replace(".", "_")
        path = f"{PATH}/request/{caller}/{options['handle_token']}"
        request = Request(self.bus, path)

        def respond():
            request.Response(dbus.UInt32(0), dbus.Dictionary(results, signature="sv"))
            request.remove_from_connection()
            return False
        GLib.timeout_add(10, respond)
        return dbus.ObjectPath(path)

    @dbus.service.method(SHORTCUTS, in_signature="a{sv}", out_signature="o", sender_keyword="sender")
    def CreateSession(self, options, sender=None):
        session = f"{PATH}/session/{sender[1:].replace('.', '_')}/{options['session_handle_token']}"
        self.sessions.append(session)
        return self.answer(sender, options, {"session_handle": dbus.String(session)})

    @dbus.service.method(SHORTCUTS, in_signature="oa(sa{sv})sa{sv}", out_signature="o", sender_keyword="sender")
    def BindShortcuts(self, session, shortcuts, parent, options, sender=None):
        asked = [{"id": str(i), "description": str(p.get("description", "")),
                  "trigger": str(p.get("preferred_trigger", ""))} for i, p in shortcuts]
        with open(self.log, "a") as f:
            f.write(json.dumps({"session": str(session), "shortcuts": asked}) + "\n")
        bound = dbus.Array([dbus.Struct((a["id"], dbus.Dictionary({"description": a["description"]}, signature="sv")))
                            for a in asked if a["id"] not in self.refuse], signature="(sa{sv})")
        return self.answer(sender, options, {"shortcuts": bound})

    @dbus.service.signal(SHORTCUTS, signature="osta{sv}")
    def Activated(self, session, shortcut, timestamp, options):
        pass

    @dbus.service.method("org.snapzel.test.Portal", in_signature="s")
    def Press(self, shortcut):
        self.Activated(dbus.ObjectPath(self.sessions[-1]), shortcut, dbus.UInt64(0),
                       dbus.Dictionary({}, signature="sv"))

    @dbus.service.method(dbus.PROPERTIES_IFACE, in_signature="ss", out_signature="v")
    def Get(self, interface, prop):
        if interface == SHORTCUTS and prop == "version":
            return dbus.UInt32(1, variant_level=1)
        raise dbus.exceptions.DBusException(f"No such interface {interface}",
                                            name="org.freedesktop.DBus.Error.InvalidArgs")


def main():
    DBusGMainLoop(set_as_default=True)
    bus = dbus.SessionBus()
    keep = dbus.service.BusName(NAME, bus, do_not_queue=True)  # noqa: F841 (held while running)
    Portal(bus, sys.argv[1], set(filter(None, sys.argv[2].split(","))) if len(sys.argv) > 2 else set())
    print("ready", flush=True)
    GLib.MainLoop().run()


if __name__ == "__main__":
    main()
