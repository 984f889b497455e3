"""End-to-end harness: a private X server with openbox, a fresh program folder holding a
copy of the real snapzel binary, and helpers to drive and observe it.

Each test script builds its own Desktop, so scripts can run in parallel."""

import configparser
import json
import ctypes
import ctypes.util
import os
import struct
import zlib
import shutil
import signal
import subprocess
import sys
import tempfile
import time
import unittest

BUILD_DIR = os.environ.get("SNAPZEL_BUILD_DIR", os.path.join(os.path.dirname(__file__), "../../build-test"))
BINARY = os.environ.get("SNAPZEL_BIN", os.path.join(BUILD_DIR, "snapzel"))
HERE = os.path.dirname(os.path.abspath(__file__))
# Openbox as Debian configures it but without its PrintScreen bindings, which Snapzel's own
# hotkeys need; the stock file is the fixture of a hotkey another program holds.
TEST_RC_XML = os.path.join(HERE, "fixtures", "openbox-rc.xml")
STOCK_RC_XML = "/etc/xdg/openbox/rc.xml"


def wait_for(predicate, timeout=10.0, interval=0.02, what="condition"):
    """Polls until predicate() is truthy; returns its value or raises AssertionError."""
    deadline = time.monotonic() + timeout
    while True:
        value = predicate()
        if value:
            return value
        if time.monotonic() > deadline:
            raise AssertionError(f"timed out waiting for {what}")
        time.sleep(interval)


class Screenshot:
    """Pixels of a screen rectangle as 0xRRGGBB integers, row by row."""

    def __init__(self, x, y, width, height, pixels):
        self.x, self.y, self.width, self.height = x, y, width, height
        self.pixels = pixels

    def at(self, x, y):
        return self.pixels[(y - self.y) * self.width + (x - self.x)]

    def region(self, x, y, width, height):
        rows = []
        for row in range(y, y + height):
            start = (row - self.y) * self.width + (x - self.x)
            rows.append(self.pixels[start:start + width])
        return rows

    def save_png(self, path):
        write_png(path, self.width, self.height, self.pixels)


def write_png(path, width, height, pixels):
    """Writes 0xRRGGBB pixels (row by row) as an RGB PNG file."""
    raw = bytearray()
    for row in range(height):
        raw.append(0)
        for p in pixels[row * width:(row + 1) * width]:
            raw += bytes(((p >> 16) & 255, (p >> 8) & 255, p & 255))

    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data))

    with open(path, "wb") as f:
        f.write(b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 2, 0, 0, 0))
                + chunk(b"IDAT", zlib.compress(bytes(raw))) + chunk(b"IEND", b""))


def grab_screen(display, x, y, width, height):
    """Reads a rectangle of the root window through Xlib (no screenshot tool needed)."""
    xlib = ctypes.CDLL(ctypes.util.find_library("X11"))
    xlib.XOpenDisplay.restype = ctypes.c_void_p
    xlib.XOpenDisplay.argtypes = [ctypes.c_char_p]
    xlib.XDefaultRootWindow.restype = ctypes.c_ulong
    xlib.XDefaultRootWindow.argtypes = [ctypes.c_void_p]
    xlib.XGetImage.restype = ctypes.c_void_p
    xlib.XGetImage.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_int, ctypes.c_int, ctypes.c_uint,
                               ctypes.c_uint, ctypes.c_ulong, ctypes.c_int]
    xlib.XDestroyImage.argtypes = [ctypes.c_void_p]
    xlib.XCloseDisplay.argtypes = [ctypes.c_void_p]

    class XImage(ctypes.Structure):
        _fields_ = [("width", ctypes.c_int), ("height", ctypes.c_int), ("xoffset", ctypes.c_int),
                    ("format", ctypes.c_int), ("data", ctypes.c_void_p), ("byte_order", ctypes.c_int),
                    ("bitmap_unit", ctypes.c_int), ("bitmap_bit_order", ctypes.c_int),
                    ("bitmap_pad", ctypes.c_int), ("depth", ctypes.c_int), ("bytes_per_line", ctypes.c_int),
                    ("bits_per_pixel", ctypes.c_int)]

    dpy = xlib.XOpenDisplay(display.encode())
    if not dpy:
        raise RuntimeError("cannot open display " + display)
    try:
        image = xlib.XGetImage(dpy, xlib.XDefaultRootWindow(dpy), x, y, width, height, 0xFFFFFFFF, 2)  # ZPixmap
        if not image:
            raise RuntimeError("XGetImage failed")
        info = XImage.from_address(image)
        if info.bits_per_pixel != 32:
            raise RuntimeError("unexpected pixel format")
        data = ctypes.string_at(info.data, info.bytes_per_line * height)
        pixels = []
        for row in range(height):
            line = struct.unpack_from(f"<{width}I", data, row * info.bytes_per_line)
            pixels.extend(p & 0xFFFFFF for p in line)
        xlib.XDestroyImage(image)
    finally:
        xlib.XCloseDisplay(dpy)
    return Screenshot(x, y, width, height, pixels)


class Desktop:
    """Xvfb (display picked by the server) + openbox + an invisible tray host, torn down on exit.
    tray_host=False gives a desktop without a tray, as a stock GNOME session is."""

    def __init__(self, width=1280, height=800, openbox=True, rc_xml=TEST_RC_XML, monitors=None, tray_host=True):
        self.width, self.height = width, height
        self.tmp = tempfile.mkdtemp(prefix="snapzel-e2e-")
        self.runtime = os.path.join(self.tmp, "runtime")
        os.mkdir(self.runtime, 0o700)
        self.home = os.path.join(self.tmp, "home")
        os.mkdir(self.home)
        self.procs = []
        read_fd, write_fd = os.pipe()
        self.xvfb = subprocess.Popen(
            ["Xvfb", "-displayfd", str(write_fd), "-screen", "0", f"{width}x{height}x24",
             "-nolisten", "tcp", "-noreset"],
            pass_fds=(write_fd,), stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        os.close(write_fd)
        number = b""
        with os.fdopen(read_fd, "rb") as f:
            while not number.endswith(b"\n"):
                chunk = f.read(1)
                if not chunk:
                    break
                number += chunk
        self.display = ":" + number.decode().strip()
        self.env = dict(os.environ)
        self.env.update({
            "DISPLAY": self.display,
            "XDG_RUNTIME_DIR": self.runtime,
            "HOME": self.home,
            "XDG_CONFIG_HOME": os.path.join(self.home, ".config"),
            "XDG_CACHE_HOME": os.path.join(self.home, ".cache"),
            "QT_QPA_PLATFORM": "xcb",
            "LANG": "C.UTF-8",
        })
        self.env.pop("SESSION_MANAGER", None)
        # An X11 desktop: the instance names follow DISPLAY, not a compositor the test runs in.
        self.env.pop("WAYLAND_DISPLAY", None)
        # The tray icon is an XEmbed icon in the test's own tray host, not a D-Bus one.
        self.env.pop("DBUS_SESSION_BUS_ADDRESS", None)
        if monitors:
            for args in monitors:
                self.run(["xrandr"] + args)
        if openbox:
            cmd = ["openbox"]
            if rc_xml:
                cmd += ["--config-file", rc_xml]
            self.spawn(cmd)
            wait_for(lambda: self.run(["xprop", "-root", "_NET_SUPPORTING_WM_CHECK"], check=False)
                     .stdout.find("window id") >= 0, what="openbox")
        if tray_host:
            host = self.spawn([sys.executable, os.path.join(HERE, "tray_host.py")], stdout=subprocess.PIPE,
                              stderr=None)
            if host.stdout.readline().strip() != b"ready":
                raise RuntimeError("the tray host did not start")

    def spawn(self, cmd, **kw):
        kw.setdefault("stdout", subprocess.DEVNULL)
        kw.setdefault("stderr", subprocess.DEVNULL)
        p = subprocess.Popen(cmd, env=self.env, **kw)
        self.procs.append(p)
        return p

    def run(self, cmd, check=True, timeout=30, **kw):
        return subprocess.run(cmd, env=self.env, capture_output=True, text=True, check=check, timeout=timeout, **kw)

    def visible_windows(self, name):
        r = self.run(["xdotool", "search", "--onlyvisible", "--name", name], check=False)
        return r.stdout.split()

    def screenshot(self, x=0, y=0, width=None, height=None):
        return grab_screen(self.display, x, y, width or self.width, height or self.height)

    def window_geometry(self, window):
        """(x, y, width, height) of a window's client area on the screen."""
        out = self.run(["xwininfo", "-id", str(window)]).stdout
        values = {}
        for line in out.splitlines():
            if ":" in line:
                k, v = line.split(":", 1)
                values[k.strip()] = v.strip()
        return (int(values["Absolute upper-left X"]), int(values["Absolute upper-left Y"]),
                int(values["Width"]), int(values["Height"]))

    def close(self):
        for p in reversed(self.procs):
            if p.stdout:
                p.stdout.close()
            if p.poll() is None:
                p.terminate()
                try:
                    p.wait(5)
                except subprocess.TimeoutExpired:
                    p.kill()
                    p.wait()
        self.xvfb.terminate()
        try:
            self.xvfb.wait(5)
        except subprocess.TimeoutExpired:
            self.xvfb.kill()
        shutil.rmtree(self.tmp, ignore_errors=True)

    def __enter__(self):
        return self

    def __exit__(self, *exc):
        self.close()


class ProgramFolder:
    """A fresh, writable program folder with a copy of the binary and its data folders.

    Unless `first_start` is set, the settings say that this version ran before ("FirstRun"),
    so the About page of a first start does not open over what a test looks at."""

    def __init__(self, desktop, settings=None, first_start=False):
        self.desktop = desktop
        self.path = tempfile.mkdtemp(prefix="pf-", dir=desktop.tmp)
        self.binary = os.path.join(self.path, "snapzel")
        shutil.copy2(BINARY, self.binary)
        shutil.copy2(os.path.join(os.path.dirname(BINARY), "snapzel-gui.so"), self.path)
        for data in ("language", "resource"):
            src = os.path.join(BUILD_DIR, data)
            if os.path.isdir(src):
                shutil.copytree(src, os.path.join(self.path, data))
        self.ini = os.path.join(self.path, "snapzel.ini")
        if not first_start:
            settings = dict(settings or {})
            settings["Setting"] = {"FirstRun": "2110", **settings.get("Setting", {})}
        if settings:
            self.write_settings(settings)
        self.first = None

    def write_settings(self, sections):
        with open(self.ini, "w") as f:
            for section, values in sections.items():
                f.write(f"[{section}]\n")
                for k, v in values.items():
                    f.write(f"{k}={v}\n")

    def settings(self):
        cp = configparser.ConfigParser(interpolation=None, strict=False)
        cp.optionxform = str
        if os.path.exists(self.ini):
            cp.read(self.ini)
        return cp

    def setting(self, section, key, default=None):
        cp = self.settings()
        return cp.get(section, key, fallback=default)

    def start(self, *args, wait_ready=True):
        """Starts the first instance; waits until it answers forwarded starts."""
        self.first = self.desktop.spawn([self.binary, *args])
        if wait_ready:
            self.wait_ready()
        return self.first

    def socket_path(self):
        return os.path.join(self.desktop.runtime, f"snapzel-{self.desktop.display[1:]}-TfrmMDIEditor.sock")

    def wait_ready(self, timeout=15):
        wait_for(lambda: os.path.exists(self.socket_path()), timeout, what="snapzel to listen")
        # The start-up step runs 30 ms after the event loop starts; it writes FirstRun.
        wait_for(lambda: self.setting("Setting", "FirstRun") == "2110", timeout, what="the start-up step")

    def second(self, *args, timeout=20):
        """Runs a second start to completion; returns the CompletedProcess."""
        return self.desktop.run([self.binary, *args], check=False, timeout=timeout)

    def stop(self):
        if self.first and self.first.poll() is None:
            try:
                self.second("/exit", timeout=10)
                self.first.wait(10)
            except subprocess.TimeoutExpired:
                self.first.kill()
                self.first.wait()


class Notifications:
    """A private session bus on the desktop with a real notification service that records what
    the program shows."""

    def __init__(self, desktop):
        bus = desktop.spawn(["dbus-daemon", "--session", "--nofork", "--print-address=1"], stdout=subprocess.PIPE)
        desktop.env["DBUS_SESSION_BUS_ADDRESS"] = bus.stdout.readline().decode().strip()
        self.log = os.path.join(desktop.tmp, "notifications.jsonl")
        service = desktop.spawn([sys.executable, os.path.join(HERE, "helpers", "notification_service.py"), self.log],
                                stdout=subprocess.PIPE, stderr=None)
        if service.stdout.readline().strip() != b"ready":
            raise RuntimeError("the notification service did not start")

    def shown(self):
        if not os.path.exists(self.log):
            return []
        with open(self.log) as f:
            return [json.loads(line) for line in f]


class DesktopTestCase(unittest.TestCase):
    """One Desktop per test method, with one program folder."""

    desktop_args = {}
    first_start = False  # the program folder's settings say nothing: the very first start

    def setUp(self):
        self.desktop = Desktop(**self.desktop_args)
        self.addCleanup(self.desktop.close)
        self.folder = ProgramFolder(self.desktop, first_start=self.first_start)
        self.addCleanup(self.folder.stop)


def main():
    # Never leave an X server behind when ctest kills us.
    signal.signal(signal.SIGTERM, lambda *_: (_ for _ in ()).throw(KeyboardInterrupt()))
    unittest.main(verbosity=2)
