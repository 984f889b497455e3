#!/usr/bin/python3
"""Full-screen capture to PNG on disk as the user waits for it (a benchmark, not a test): the
real program under Xvfb + openbox with the output "image file" and auto-save, beside scrot,
maim and flameshot writing a PNG of the same 1920x1080 screen in the same run. Every wait of
the program is included.

  snapzel Print: from the Print key press (sent with XTest from this process, so no helper
           program starts in between) to the PNG being in the save folder (it appears by
           rename, so it is complete). The capture sound is off (it plays asynchronously).
  snapzel /cf: from starting "snapzel /cf" (a second start, forwarded to the running program)
           to the PNG in the folder, nothing of ours on the screen.
  snapzel /cf, editor shown: the same with the editor window open, which the capture hides
           first and waits until the window manager has taken it off the screen.
  scrot, maim, flameshot: from starting the program to its exit, the PNG written (their shot
           includes their own start, which is how they are used from a key binding).

Rounds alternate the three so the machine's load hits them alike; medians and ratios are
printed. Usage: scripts/bench hotkey_latency [runs] (SNAPZEL_BUILD_DIR as for the end-to-end tests)."""

import ctypes
import ctypes.util
import os
import shutil
import statistics
import subprocess
import sys
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "tests", "e2e"))
from capture_latency import busy_picture  # noqa: E402
from capture_support import start_capturing  # noqa: E402
from harness import Desktop  # noqa: E402

XK_PRINT = 0xff61


class XTestKeys:
    def __init__(self, display):
        self.x11 = ctypes.CDLL(ctypes.util.find_library("X11"))
        self.xtst = ctypes.CDLL(ctypes.util.find_library("Xtst"))
        self.x11.XOpenDisplay.restype = ctypes.c_void_p
        self.x11.XOpenDisplay.argtypes = [ctypes.c_char_p]
        self.x11.XKeysymToKeycode.argtypes = [ctypes.c_void_p, ctypes.c_ulong]
        self.x11.XFlush.argtypes = [ctypes.c_void_p]
        self.x11.XCloseDisplay.argtypes = [ctypes.c_void_p]
        self.xtst.XTestFakeKeyEvent.argtypes = [ctypes.c_void_p, ctypes.c_uint, ctypes.c_int, ctypes.c_ulong]
        self.dpy = self.x11.XOpenDisplay(display.encode())
        self.print_code = self.x11.XKeysymToKeycode(self.dpy, XK_PRINT)

    def press_print(self):
        self.xtst.XTestFakeKeyEvent(self.dpy, self.print_code, 1, 0)
        self.xtst.XTestFakeKeyEvent(self.dpy, self.print_code, 0, 0)
        self.x11.XFlush(self.dpy)

    def close(self):
        self.x11.XCloseDisplay(self.dpy)


def snapzel_once(keys, folder):
    before = set(os.listdir(folder))
    start = time.perf_counter()
    keys.press_print()
    while True:
        new = [n for n in os.listdir(folder) if n.endswith(".png") and n not in before]
        if new:
            return time.perf_counter() - start, os.path.join(folder, new[0])
        time.sleep(0.0005)


def forwarded_once(binary, env, folder):
    before = set(os.listdir(folder))
    start = time.perf_counter()
    subprocess.Popen([binary, "/cf"], env=env, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    while True:
        new = [n for n in os.listdir(folder) if n.endswith(".png") and n not in before]
        if new:
            return time.perf_counter() - start
        time.sleep(0.0005)


def editor_shown(desktop, binary):
    subprocess.run([binary, "/show"], env=desktop.env, check=True)
    deadline = time.monotonic() + 10
    while not desktop.visible_windows("Snapzel Image Editor") and time.monotonic() < deadline:
        time.sleep(0.01)
    time.sleep(0.3)


def peer_once(cmd, env):
    start = time.perf_counter()
    subprocess.run(cmd, env=env, check=True, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    return time.perf_counter() - start


def report(name, values, reference=None):
    median = statistics.median(values) * 1000
    ratio = f"  ({median / reference:.2f}x snapzel Print)" if reference else ""
    print(f"{name:28s} median {median:6.1f} ms{ratio}   runs: {', '.join(f'{v * 1000:.0f}' for v in values)}")
    return median


def main():
    runs = int(sys.argv[1]) if len(sys.argv) > 1 else 9
    peers = {name: cmd for name, cmd in {"scrot": ["scrot", "-z", "-o"], "maim": ["maim"]}.items()
             if shutil.which(name)}
    # flameshot writes into a folder; it starts its own instance (a D-Bus service) when none runs.
    flameshot = shutil.which("flameshot") and shutil.which("dbus-run-session")
    with Desktop(1920, 1080) as desktop:
        picture = busy_picture(desktop)
        cf = start_capturing(desktop, ShowMagnifier=0)
        keys = XTestKeys(desktop.display)
        ours, theirs, sizes = [], {name: [] for name in peers}, {}
        forwarded, forwarded_editor, flameshot_runs = [], [], []
        try:
            snapzel_once(keys, cf.saves)  # the first grab sets up the shared memory
            time.sleep(0.3)
            for i in range(runs):
                seconds, path = snapzel_once(keys, cf.saves)
                ours.append(seconds)
                sizes["snapzel"] = os.path.getsize(path)
                time.sleep(0.3)
                forwarded.append(forwarded_once(cf.folder.binary, desktop.env, cf.saves))
                time.sleep(0.3)
                editor_shown(desktop, cf.folder.binary)
                forwarded_editor.append(forwarded_once(cf.folder.binary, desktop.env, cf.saves))
                time.sleep(0.3)
                for name, cmd in peers.items():
                    out = os.path.join(desktop.tmp, f"{name}-{i}.png")
                    theirs[name].append(peer_once(cmd + [out], desktop.env))
                    sizes[name] = os.path.getsize(out)
                if flameshot:
                    out = os.path.join(desktop.tmp, f"flameshot-{i}")
                    os.makedirs(out, exist_ok=True)
                    try:
                        flameshot_runs.append(peer_once(["dbus-run-session", "--", "flameshot", "full", "-p", out],
                                                        desktop.env))
                    except subprocess.CalledProcessError:
                        flameshot = False
        finally:
            keys.close()
            cf.folder.stop()
            picture.kill()
        print(f"PrintScreen to a 1920x1080 PNG on disk, {runs} runs "
              f"(PNG sizes: {', '.join(f'{k} {v // 1024} KiB' for k, v in sizes.items())})")
        reference = report("snapzel Print", ours)
        report("snapzel /cf", forwarded, reference)
        report("snapzel /cf, editor shown", forwarded_editor, reference)
        for name, values in theirs.items():
            report(name, values, reference)
        if flameshot_runs:
            report("flameshot (own D-Bus session)", flameshot_runs, reference)


if __name__ == "__main__":
    main()
