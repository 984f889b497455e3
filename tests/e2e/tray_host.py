"""A system tray host that shows nothing: it owns the tray selection of screen 0, so programs
see a tray as they do on a desktop with a panel, and takes every icon that docks into one
unmapped window in the bottom-right corner. The end-to-end desktops run it by default, so the
program starts as it does where a tray exists without a panel in every screenshot.

Run as a child of the test: python3 tray_host.py (DISPLAY from the environment). Prints
"ready" once it owns the selection."""

import sys

from Xlib import X, Xatom, display
from Xlib.protocol import event

SYSTEM_TRAY_REQUEST_DOCK = 0
XEMBED_EMBEDDED_NOTIFY = 0


def main():
    d = display.Display()
    screen = d.screen()
    root = screen.root
    selection = d.intern_atom("_NET_SYSTEM_TRAY_S0")
    opcode = d.intern_atom("_NET_SYSTEM_TRAY_OPCODE")
    xembed = d.intern_atom("_XEMBED")
    manager = d.intern_atom("MANAGER")
    orientation = d.intern_atom("_NET_SYSTEM_TRAY_ORIENTATION")

    # Never mapped: docked icons inside it are never viewable.
    holder = root.create_window(screen.width_in_pixels - 1, screen.height_in_pixels - 1, 24, 24, 0,
                                screen.root_depth, X.InputOutput, X.CopyFromParent,
                                override_redirect=True, event_mask=X.SubstructureNotifyMask)
    holder.change_property(orientation, Xatom.CARDINAL, 32, [0])
    holder.set_selection_owner(selection, X.CurrentTime)
    d.sync()
    if d.get_selection_owner(selection) != holder:
        print("another tray host owns the selection", file=sys.stderr)
        return 1
    root.send_event(event.ClientMessage(window=root, client_type=manager,
                                        data=(32, [X.CurrentTime, selection, holder.id, 0, 0])),
                    event_mask=X.StructureNotifyMask)
    d.flush()
    print("ready", flush=True)

    while True:
        e = d.next_event()
        if e.type != X.ClientMessage or e.client_type != opcode:
            continue
        values = e.data[1]
        if values[1] != SYSTEM_TRAY_REQUEST_DOCK:
            continue
        icon = d.create_resource_object("window", values[2])
        try:
            icon.reparent(holder, 0, 0)
            icon.map()
            icon.send_event(event.ClientMessage(window=icon, client_type=xembed,
                                                data=(32, [X.CurrentTime, XEMBED_EMBEDDED_NOTIFY, 0, holder.id, 0])))
            d.flush()
        except Exception as error:  # an icon window gone before it was docked
            print(f"dock failed: {error}", file=sys.stderr)


if __name__ == "__main__":
    sys.exit(main())
