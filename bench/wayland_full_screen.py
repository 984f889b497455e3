#!/usr/bin/python3
"""Full-screen capture to a PNG file in a Wayland session (a benchmark, not a test): the real
program's "/cf" against grim writing a PNG of the same output, in the same sway session (the
headless harness of the end-to-end tests, one 1920x1080 output showing its background pattern).

Where the time goes is measured piece by piece in the same run:
  grim         grim writing the output as PNG (what xdg-desktop-portal-wlr runs for every
               screenshot, so it is also inside the portal's time)
  portal       one org.freedesktop.portal.Screenshot call from a small D-Bus client until the
               Response names the file: the portal, its wlroots backend running grim, the hand-over
  forward      a second start forwarding a command that does nothing visible ("/hide")
  encode       snapzel's PNG encoder on the same picture (bench/encode_cli)
  /cf          from starting "snapzel /cf" (forwarded to the running instance) to the PNG
               file complete on disk
The rest of "/cf" is reading the portal's file (PNG decode), cutting and saving overhead.
A second session without the portal times "/cf" through the compositor's screencopy, the
program's route where no portal backend answers.
Medians over N runs. Usage: scripts/bench wayland_full_screen [runs]"""

import os
import statistics
import subprocess
import sys
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "tests", "e2e"))
from harness import BUILD_DIR, wait_for  # noqa: E402
from wayland_session import WaylandProgramFolder, WaylandSession, pattern_pixel  # noqa: E402

WIDTH, HEIGHT = 1920, 1080

PORTAL_CLIENT = r"""
import sys, time, dbus
from dbus.mainloop.glib import DBusGMainLoop
from gi.repository import GLib
DBusGMainLoop(set_as_default=True)
bus = dbus.SessionBus()
portal = bus.get_object("org.freedesktop.portal.Desktop", "/org/freedesktop/portal/desktop")
sender = bus.get_unique_name()[1:].replace(".", "_")
loop = GLib.MainLoop()
for n in range(int(sys.argv[1])):
    token = f"bench{n}"
    path = f"/org/freedesktop/portal/desktop/request/{sender}/{token}"
    got = {}
    def answer(response, results, got=got):
        got["uri"] = str(results.get("uri", ""))
        got["t"] = time.perf_counter()
        loop.quit()
    match = bus.add_signal_receiver(answer, "Response", "org.freedesktop.portal.Request",
                                    "org.freedesktop.portal.Desktop", path)
    start = time.perf_counter()
    portal.Screenshot("", {"handle_token": token, "interactive": False},
                      dbus_interface="org.freedesktop.portal.Screenshot")
    loop.run()
    match.remove()
    print(f"{(got['t'] - start) * 1000:.1f}", flush=True)
    if got["uri"].startswith("file://"):
        import os
        os.remove(got["uri"][7:])
"""


def median_ms(values):
    return statistics.median(values) * 1000


def time_grim(session, runs):
    times = []
    for n in range(runs):
        path = os.path.join(session.tmp, f"grim-{n}.png")
        start = time.perf_counter()
        session.run(["grim", "-t", "png", path])
        times.append(time.perf_counter() - start)
    return times


def time_portal(session, runs):
    out = session.run([sys.executable, "-c", PORTAL_CLIENT, str(runs)], timeout=600).stdout
    return [float(v) / 1000 for v in out.split()]


def time_capture(session, folder, saves, runs):
    totals, forwards = [], []
    for n in range(runs):
        start = time.perf_counter()
        folder.second("/hide")
        forwards.append(time.perf_counter() - start)
    for n in range(runs):
        before = set(os.listdir(saves))
        start = time.perf_counter()
        subprocess.Popen([folder.binary, "/cf"], env=session.env, stdout=subprocess.DEVNULL,
                         stderr=subprocess.DEVNULL)
        # Saved through a hidden temporary file and renamed: once the name shows, it is complete.
        wait_for(lambda: [n for n in set(os.listdir(saves)) - before if n.endswith(".png") and not n.startswith(".")],
                 30, interval=0.002, what="the capture")
        totals.append(time.perf_counter() - start)
        time.sleep(0.3)
    return totals, forwards


def time_encode(session):
    """snapzel's PNG encoder on the output's picture, through a BMP as encode_cli reads."""
    encoder = os.path.join(BUILD_DIR, "bench", "snapzel_encode")
    if not os.path.exists(encoder):
        return []
    width, height = WIDTH, HEIGHT
    pixels = [pattern_pixel(0, x, y) for y in range(height) for x in range(width)]
    bmp = os.path.join(session.tmp, "shot.bmp")
    with open(bmp, "wb") as f:
        row = width * 4
        f.write(b"BM" + (54 + row * height).to_bytes(4, "little") + b"\0\0\0\0" + (54).to_bytes(4, "little"))
        f.write((40).to_bytes(4, "little") + width.to_bytes(4, "little") + (-height).to_bytes(4, "little", signed=True)
                + (1).to_bytes(2, "little") + (32).to_bytes(2, "little") + bytes(24))
        f.write(b"".join((p | 0xFF000000).to_bytes(4, "little") for p in pixels))
    times = []
    for n in range(5):
        out = subprocess.run([encoder, bmp, os.path.join(session.tmp, "enc.png")], capture_output=True, text=True,
                             check=True).stdout
        times.append(float(out.split()[0]) / 1000)
    return times


def capturing(session):
    saves = os.path.join(session.tmp, "saves")
    os.mkdir(saves)
    folder = WaylandProgramFolder(session, {"Setting": {
        "CaptureType2": "3", "UseAutoSave": "1", "AutoSaveFolder": saves, "SaveFormat": "3",
        "CaptureSound": "0", "CheckUpdate": "0", "ShowCaptureNotice": "0"}})
    folder.start()
    folder.second("/hide")
    session.park_pointer()
    return folder, saves


def main():
    runs = int(sys.argv[1]) if len(sys.argv) > 1 else 15
    with WaylandSession(outputs=1, width=WIDTH, height=HEIGHT) as session:
        folder, saves = capturing(session)
        try:
            grim = time_grim(session, runs)
            portal = time_portal(session, runs)
            totals, forwards = time_capture(session, folder, saves, runs)
            encode = time_encode(session)
        finally:
            folder.stop()
    with WaylandSession(outputs=1, width=WIDTH, height=HEIGHT, portal=False) as session:
        folder, saves = capturing(session)
        try:
            grim2 = time_grim(session, runs)
            screencopy, _ = time_capture(session, folder, saves, runs)
        finally:
            folder.stop()
    print(f"full screen {WIDTH}x{HEIGHT} to PNG in a Wayland session (sway headless, xdg-desktop-portal-wlr),"
          f" medians of {runs} runs:")
    print(f"  grim -t png            {median_ms(grim):8.1f} ms")
    print(f"  portal round trip      {median_ms(portal):8.1f} ms   (includes the backend's grim run)")
    print(f"  second start forward   {median_ms(forwards):8.1f} ms")
    if encode:
        print(f"  snapzel PNG encode     {median_ms(encode):8.1f} ms")
    print(f"  snapzel /cf            {median_ms(totals):8.1f} ms")
    rest = median_ms(totals) - median_ms(portal) - median_ms(forwards) - (median_ms(encode) if encode else 0)
    print(f"  rest of /cf            {rest:8.1f} ms   (decode of the portal's PNG, cut, save)")
    print(f"  ratio /cf : grim       {statistics.median(totals) / statistics.median(grim):8.2f}")
    print("without the portal (the compositor's screencopy):")
    print(f"  grim -t png            {median_ms(grim2):8.1f} ms")
    print(f"  snapzel /cf            {median_ms(screencopy):8.1f} ms")
    print(f"  ratio /cf : grim       {statistics.median(screencopy) / statistics.median(grim2):8.2f}")


if __name__ == "__main__":
    main()
