"""Helpers for the capture tests: PNG files read back, test windows drawn by Tk, a program
folder set up to save every capture automatically."""

import glob
import os
import struct
import time
import zlib

from harness import ProgramFolder, wait_for


def read_png(path):
    """(width, height, pixels) of an 8-bit RGB or RGBA PNG; pixels are 0xRRGGBB row by row."""
    with open(path, "rb") as f:
        data = f.read()
    assert data[:8] == b"\x89PNG\r\n\x1a\n", path
    pos, idat, width = 8, b"", 0
    while pos < len(data):
        length, kind = struct.unpack(">I4s", data[pos:pos + 8])
        body = data[pos + 8:pos + 8 + length]
        if kind == b"IHDR":
            width, height, depth, colour = struct.unpack(">IIBB", body[:10])
            assert depth == 8 and colour in (2, 6), (depth, colour)
            channels = 3 if colour == 2 else 4
        elif kind == b"IDAT":
            idat += body
        pos += 12 + length
    raw = zlib.decompress(idat)
    stride = width * channels
    rows, prev = [], bytearray(stride)
    for y in range(height):
        kind = raw[y * (stride + 1)]
        line = bytearray(raw[y * (stride + 1) + 1:(y + 1) * (stride + 1)])
        for i in range(stride):
            a = line[i - channels] if i >= channels else 0
            b = prev[i]
            c = prev[i - channels] if i >= channels else 0
            if kind == 1:
                line[i] = (line[i] + a) & 255
            elif kind == 2:
                line[i] = (line[i] + b) & 255
            elif kind == 3:
                line[i] = (line[i] + (a + b) // 2) & 255
            elif kind == 4:
                p = a + b - c
                pa, pb, pc = abs(p - a), abs(p - b), abs(p - c)
                line[i] = (line[i] + (a if pa <= pb and pa <= pc else b if pb <= pc else c)) & 255
        rows.append(line)
        prev = line
    pixels = []
    for line in rows:
        for x in range(width):
            r, g, b = line[x * channels:x * channels + 3]
            pixels.append((r << 16) | (g << 8) | b)
    return width, height, pixels


class CaptureFolder:
    """A program folder whose captures are saved as PNG files into a folder of their own."""

    def __init__(self, desktop, **settings):
        self.saves = os.path.join(desktop.tmp, "saves")
        os.makedirs(self.saves, exist_ok=True)
        values = {"FirstRun": "2110", "CaptureType2": "3", "UseAutoSave": "1", "AutoSaveFolder": self.saves,
                  "SaveFormat": "3", "CaptureSound": "0", "CheckUpdate": "0"}
        values.update({k: str(v) for k, v in settings.items()})
        self.folder = ProgramFolder(desktop, {"Setting": values})
        self.desktop = desktop

    def files(self):
        return sorted(glob.glob(os.path.join(self.saves, "*.png")), key=os.path.getmtime)

    def wait_file(self, count=1, timeout=15):
        """The newest PNG once `count` of them exist and it is completely written."""
        wait_for(lambda: len(self.files()) >= count, timeout, what=f"{count} saved capture(s)")
        path = self.files()[-1]
        wait_for(lambda: os.path.getsize(path) > 0, timeout, what="the file's content")
        time.sleep(0.05)
        return read_png(path)

    def last_capture_rect(self):
        return None


def tk_window(desktop, x, y, width, height, colour, title, extra=""):
    """A Tk top-level window of one colour at (x, y); `extra` is more Tcl run after it."""
    script = f"""
wm title . "{title}"
wm geometry . {width}x{height}+{x}+{y}
. configure -background {colour}
{extra}
"""
    proc = desktop.spawn(["wish"], stdin=__import__("subprocess").PIPE)
    proc.stdin.write(script.encode())
    proc.stdin.flush()
    wait_for(lambda: desktop.visible_windows(title), what=f"the window {title}")
    return proc


def overlay_open(desktop):
    return desktop.visible_windows("^TfrmDraw$")


def window_under_pointer(desktop):
    out = desktop.run(["xdotool", "getmouselocation", "--shell"], check=False).stdout
    fields = dict(line.split("=", 1) for line in out.split() if "=" in line)
    return fields.get("WINDOW")


def move_onto_overlay(desktop, x, y):
    """Moves the pointer and waits until the overlay itself is under it: the magnifier sits in
    the monitor's top-left corner until its next tick moves it out of the pointer's way."""
    overlays = overlay_open(desktop)
    desktop.run(["xdotool", "mousemove", str(x), str(y)])
    if overlays:
        wait_for(lambda: window_under_pointer(desktop) in overlays, what="the overlay under the pointer")


def start_capturing(desktop, **settings):
    """A running snapzel that saves captures automatically; returns its CaptureFolder."""
    cf = CaptureFolder(desktop, **settings)
    cf.folder.start()
    return cf


def xdo(desktop, *args):
    desktop.run(["xdotool", *[str(a) for a in args]])


def screen_pixels(desktop, x, y, width, height):
    """0xRRGGBB pixels of a root-window rectangle, row by row, read through Xlib."""
    return desktop.screenshot(x, y, width, height).pixels


def client_origin(desktop, title):
    """Root position of the client area of the window with that title."""
    out = desktop.run(["xwininfo", "-name", title]).stdout
    values = dict(line.strip().split(":", 1) for line in out.splitlines() if ":" in line)
    return int(values["Absolute upper-left X"]), int(values["Absolute upper-left Y"])


PLAIN_WINDOW = r'''
import ctypes, ctypes.util, sys, time
x11 = ctypes.CDLL(ctypes.util.find_library("X11"))
x11.XOpenDisplay.restype = ctypes.c_void_p
x11.XOpenDisplay.argtypes = [ctypes.c_char_p]
x11.XDefaultRootWindow.restype = ctypes.c_ulong
x11.XDefaultRootWindow.argtypes = [ctypes.c_void_p]
x11.XCreateSimpleWindow.restype = ctypes.c_ulong
x11.XCreateSimpleWindow.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_int, ctypes.c_int, ctypes.c_uint,
                                    ctypes.c_uint, ctypes.c_uint, ctypes.c_ulong, ctypes.c_ulong]
x11.XStoreName.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_char_p]
x11.XMapWindow.argtypes = [ctypes.c_void_p, ctypes.c_ulong]
x11.XFlush.argtypes = [ctypes.c_void_p]
d = x11.XOpenDisplay(None)
x, y, w, h, colour, title = sys.argv[1:7]
win = x11.XCreateSimpleWindow(d, x11.XDefaultRootWindow(d), int(x), int(y), int(w), int(h), 0, 0, int(colour, 16))
x11.XStoreName(d, win, title.encode())
x11.XMapWindow(d, win)
x11.XFlush(d)
while True:
    time.sleep(1)
'''


def plain_window(desktop, x, y, width, height, colour, title):
    """A top-level X window without child windows, painted by the server in one colour."""
    proc = desktop.spawn(["/usr/bin/python3", "-c", PLAIN_WINDOW, str(x), str(y), str(width), str(height),
                          f"{colour:06x}", title])
    wait_for(lambda: desktop.visible_windows(title), what=f"the window {title}")
    return proc
