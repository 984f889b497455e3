"""End-to-end harness for a Wayland session: sway on its headless backend (software rendering,
no input devices), the desktop portal with its wlroots backend on a private session bus, and
Qt on its wayland platform. Each output shows a background picture the test knows pixel for
pixel; the pointer is driven through sway's seat commands.

The headless backend has no input devices, and sway's own seat commands move the pointer
without telling clients while a button is down; so each output gets a wayvnc (a VNC server that
adds a virtual pointer and keyboard for its output), and the test speaks the few messages of
the VNC protocol it needs to move, press and type.

sway refuses to run as root, so when the tests run as root it runs as "nobody" in a runtime
folder of its own; its socket is linked into the test's runtime folder, where every client
(snapzel, grim, the portal) finds it under the usual relative name."""

import fcntl
import glob
import json
import os
import shutil
import socket
import struct
import subprocess
import tempfile
import time

from harness import ProgramFolder, wait_for, write_png

NOBODY = 65534
PORTAL_SCREENSHOT = "org.freedesktop.portal.Screenshot"
PORTAL_LOCK = "/tmp/snapzel-e2e-portal-wlr.lock"
SESSION_BUS_CONFIG = """<!DOCTYPE busconfig PUBLIC "-//freedesktop//DTD D-Bus Bus Configuration 1.0//EN"
 "http://www.freedesktop.org/standards/dbus/1.0/busconfig.dtd">
<busconfig>
  <type>session</type>
  <keep_umask/>
  <listen>unix:tmpdir=/tmp</listen>
  <auth>EXTERNAL</auth>
  <servicedir>{services}</servicedir>
  <policy context="default">
    <allow send_destination="*" eavesdrop="true"/>
    <allow eavesdrop="true"/>
    <allow own="*"/>
  </policy>
</busconfig>
"""


def pattern_pixel(output, x, y):
    """The background pixel at (x, y) of output number `output` (0-based): a pattern in which
    neighbouring pixels, rows and outputs differ, so a shifted or scaled picture never matches."""
    r = (x * 5 + y * 3 + output * 101) & 255
    g = (x * 11 + (y >> 2) * 7) & 255
    b = (y * 13 + (x >> 3) * 17 + output * 59) & 255
    return (r << 16) | (g << 8) | b


class WaylandSession:
    """sway with `outputs` headless outputs side by side (each `width` x `height`), and unless
    `portal` is False the desktop portal answering Screenshot through xdg-desktop-portal-wlr."""

    def __init__(self, outputs=1, width=640, height=400, portal=True):
        self.outputs, self.width, self.height = outputs, width, height
        self.tmp = tempfile.mkdtemp(prefix="snapzel-wl-")
        os.chmod(self.tmp, 0o755)  # sway may run as another user: it reads its config and pictures here
        self.runtime = os.path.join(self.tmp, "runtime")
        os.mkdir(self.runtime, 0o700)
        self.home = os.path.join(self.tmp, "home")
        os.mkdir(self.home)
        self.procs = []
        self.bus_keeper = None
        self.bus_daemon = None
        self.portal_lock = None
        try:
            self._start_sway()
            self._start_input()
            self._start_bus()
            if portal:
                self._start_portal()
        except BaseException:
            self.close()
            raise

    # --- the compositor -------------------------------------------------------------------
    def _start_sway(self):
        as_root = os.getuid() == 0
        sway_runtime = os.path.join(self.tmp, "sway-runtime")
        os.mkdir(sway_runtime, 0o700)
        if as_root:
            os.chown(sway_runtime, NOBODY, NOBODY)
        lines = ["xwayland disable", "default_border none", "focus_follows_mouse no", "mouse_warping none"]
        for n in range(self.outputs):
            picture = os.path.join(self.tmp, f"background-{n}.png")
            write_png(picture, self.width, self.height,
                      [pattern_pixel(n, x, y) for y in range(self.height) for x in range(self.width)])
            os.chmod(picture, 0o644)
            lines.append(f"output HEADLESS-{n + 1} mode {self.width}x{self.height} position {n * self.width} 0 "
                         f"scale 1 bg {picture} center #000000")
        config = os.path.join(self.tmp, "sway.config")
        with open(config, "w") as f:
            f.write("\n".join(lines) + "\n")
        os.chmod(config, 0o644)
        env = {"PATH": os.environ.get("PATH", "/usr/bin:/bin"), "HOME": self.tmp, "XDG_RUNTIME_DIR": sway_runtime,
               "WLR_BACKENDS": "headless", "WLR_LIBINPUT_NO_DEVICES": "1", "WLR_RENDERER": "pixman",
               "WLR_HEADLESS_OUTPUTS": str(self.outputs), "LANG": "C.UTF-8"}
        cmd = ["sway", "--config", config]
        if as_root:
            cmd = ["setpriv", f"--reuid={NOBODY}", f"--regid={NOBODY}", "--clear-groups"] + cmd
        self.sway_log = open(os.path.join(self.tmp, "sway.log"), "wb")
        self.sway = subprocess.Popen(cmd, env=env, stdout=self.sway_log, stderr=subprocess.STDOUT)
        self.procs.append(self.sway)

        def socket():
            if self.sway.poll() is not None:
                raise RuntimeError("sway ended at start; see " + self.sway_log.name)
            names = [n for n in os.listdir(sway_runtime) if n.startswith("wayland-") and not n.endswith(".lock")]
            ipc = glob.glob(os.path.join(sway_runtime, "sway-ipc.*.sock"))
            return (names[0], ipc[0]) if names and ipc else None
        found, ipc = wait_for(socket, 20, what="sway's sockets")
        # A name of its own for each session: the program tells its instances (and their shared
        # block, which lives machine-wide) apart by the display's name, and sway always takes
        # "wayland-1" in its fresh folder, so parallel sessions would share one.
        name = "wayland-e2e-" + os.path.basename(self.tmp).rsplit("-", 1)[-1]
        os.symlink(os.path.join(sway_runtime, found), os.path.join(self.runtime, name))
        self.wayland_display = name
        self.env = {
            "PATH": os.environ.get("PATH", "/usr/bin:/bin"),
            "HOME": self.home,
            "XDG_RUNTIME_DIR": self.runtime,
            "XDG_CONFIG_HOME": os.path.join(self.home, ".config"),
            "XDG_CACHE_HOME": os.path.join(self.home, ".cache"),
            "XDG_DATA_HOME": os.path.join(self.home, ".local", "share"),
            "WAYLAND_DISPLAY": name,
            "SWAYSOCK": ipc,
            "XDG_CURRENT_DESKTOP": "sway",
            "XDG_SESSION_TYPE": "wayland",
            "QT_QPA_PLATFORM": "wayland",
            "LANG": "C.UTF-8",
        }
        for key in ("SNAPZEL_BIN", "SNAPZEL_BUILD_DIR", "PYTHONDONTWRITEBYTECODE"):
            if key in os.environ:
                self.env[key] = os.environ[key]
        # The background pictures are drawn once every output is configured.
        wait_for(lambda: len(self.output_rects()) == self.outputs, 20, what="sway's outputs")
        wait_for(self._backgrounds_shown, 20, what="the background pictures")

    def _start_input(self):
        self.vnc = []
        for n in range(self.outputs):
            path = os.path.join(self.tmp, f"vnc-{n}.sock")
            self.spawn_logged(f"wayvnc-{n}", ["wayvnc", "--unix-socket", f"--output=HEADLESS-{n + 1}",
                                              "--max-fps=1", path])
            wait_for(lambda: os.path.exists(path), 20, what="wayvnc")
            self.vnc.append(VncInput(path))

    def _backgrounds_shown(self):
        for n in range(self.outputs):
            x, y = n * self.width + 3, 5
            if self.grim_pixel(x, y) != pattern_pixel(n, 3, 5):
                return False
        return True

    # --- the session bus and the portal -----------------------------------------------------
    def _start_bus(self):
        # dbus-run-session keeps the bus for as long as its child runs; the child reports the
        # address and waits. Services the bus starts get this environment (Wayland included).
        # The bus starts only the services the test names: no keyring, document store or
        # accessibility bus of the machine's own session.
        services = os.path.join(self.tmp, "dbus-services")
        os.mkdir(services)
        shutil.copy("/usr/share/dbus-1/services/org.freedesktop.impl.portal.PermissionStore.service", services)
        config = os.path.join(self.tmp, "session-bus.conf")
        with open(config, "w") as f:
            f.write(SESSION_BUS_CONFIG.format(services=services))
        keeper = subprocess.Popen(
            ["dbus-run-session", "--config-file", config, "--", "sh", "-c", 'echo "$DBUS_SESSION_BUS_ADDRESS"; echo $$; exec sleep 100000'],
            env=self.env, stdout=subprocess.PIPE, stderr=subprocess.DEVNULL)
        self.procs.append(keeper)
        address = keeper.stdout.readline().decode().strip()
        self.bus_keeper = int(keeper.stdout.readline().decode().strip())
        if not address:
            raise RuntimeError("dbus-run-session gave no bus address")
        self.env["DBUS_SESSION_BUS_ADDRESS"] = address
        self.bus_keeper_process = keeper
        # The daemon's own process, ended at close should dbus-run-session not get to it.
        r = self.run(["gdbus", "call", "--session", "--dest", "org.freedesktop.DBus", "--object-path",
                      "/org/freedesktop/DBus", "--method", "org.freedesktop.DBus.GetConnectionUnixProcessID",
                      "org.freedesktop.DBus"], check=False)
        digits = "".join(c for c in r.stdout.split(",")[0] if c.isdigit())
        self.bus_daemon = int(digits) if digits else None

    def _start_portal(self):
        # xdg-desktop-portal-wlr has grim write every screenshot to the one path /tmp/out.png:
        # two sessions with portals on this machine would read each other's pictures.
        self.portal_lock = open(PORTAL_LOCK, "w")
        fcntl.flock(self.portal_lock, fcntl.LOCK_EX)
        # Only the portal backends the test chooses: wlr answers Screenshot in sway; gtk's file
        # declares the Access dialog, without which the portal does not offer Screenshot (it is
        # never asked for a program running outside a sandbox).
        portals = os.path.join(self.tmp, "portals")
        os.mkdir(portals)
        for name in ("wlr.portal", "gtk.portal"):
            shutil.copy(os.path.join("/usr/share/xdg-desktop-portal/portals", name), portals)
        self.env["XDG_DESKTOP_PORTAL_DIR"] = portals
        # The wlroots backend connects to PipeWire at start (for screen casts) and ends without it.
        self.spawn_logged("pipewire", ["pipewire"])
        wait_for(lambda: os.path.exists(os.path.join(self.runtime, "pipewire-0")), 20, what="pipewire")
        self.spawn_logged("portal-wlr", ["/usr/libexec/xdg-desktop-portal-wlr"])
        wait_for(lambda: self.bus_has("org.freedesktop.impl.portal.desktop.wlr"), 20, what="the wlroots portal")
        self.spawn_logged("portal", ["/usr/libexec/xdg-desktop-portal", "--replace"])
        wait_for(lambda: PORTAL_SCREENSHOT in self.run(
            ["gdbus", "introspect", "--session", "--dest", "org.freedesktop.portal.Desktop",
             "--object-path", "/org/freedesktop/portal/desktop"], check=False).stdout, 30, what="the Screenshot portal")

    def bus_has(self, name):
        r = self.run(["gdbus", "call", "--session", "--dest", "org.freedesktop.DBus", "--object-path",
                      "/org/freedesktop/DBus", "--method", "org.freedesktop.DBus.NameHasOwner", name], check=False)
        return "true" in r.stdout

    # --- processes --------------------------------------------------------------------------
    def spawn(self, cmd, **kw):
        kw.setdefault("stdout", subprocess.DEVNULL)
        kw.setdefault("stderr", subprocess.DEVNULL)
        p = subprocess.Popen(cmd, env=self.env, **kw)
        self.procs.append(p)
        return p

    def spawn_logged(self, name, cmd):
        log = open(os.path.join(self.tmp, name + ".log"), "wb")
        p = self.spawn(cmd, stdout=log, stderr=subprocess.STDOUT)
        log.close()
        return p

    def run(self, cmd, check=True, timeout=30, **kw):
        return subprocess.run(cmd, env=self.env, capture_output=True, text=True, check=check, timeout=timeout, **kw)

    # --- looking at the screen ------------------------------------------------------------------
    def swaymsg(self, *args):
        return self.run(["swaymsg", *args]).stdout

    def output_rects(self):
        """(name, x, y, width, height) of every active output, as sway lays them out."""
        try:
            outputs = json.loads(self.run(["swaymsg", "-r", "-t", "get_outputs"], check=False).stdout or "[]")
        except json.JSONDecodeError:
            return []
        return [(o["name"], o["rect"]["x"], o["rect"]["y"], o["rect"]["width"], o["rect"]["height"])
                for o in outputs if o.get("active")]

    def grim(self, path, output=None, region=None):
        cmd = ["grim", "-t", "png"]
        if output:
            cmd += ["-o", output]
        if region:
            x, y, w, h = region
            cmd += ["-g", f"{x},{y} {w}x{h}"]
        self.run(cmd + [path])
        return path

    def grim_pixel(self, x, y):
        from capture_support import read_png
        path = os.path.join(self.tmp, "pixel.png")
        self.grim(path, region=(x, y, 1, 1))
        return read_png(path)[2][0]

    def windows(self):
        """Every view sway shows: dicts with "name", "app_id", "rect", "output"."""
        tree = json.loads(self.run(["swaymsg", "-r", "-t", "get_tree"]).stdout)
        found = []

        def walk(node, output):
            if node.get("type") == "output":
                output = node.get("name")
            if node.get("pid") and node.get("visible", True):
                found.append({"name": node.get("name"), "app_id": node.get("app_id"), "rect": node.get("rect"),
                              "output": output, "fullscreen": node.get("fullscreen_mode", 0)})
            for child in node.get("nodes", []) + node.get("floating_nodes", []):
                walk(child, output)
        walk(tree, None)
        return found

    # --- the pointer and the keyboard ------------------------------------------------------------
    def _device(self, x):
        return min(max(x // self.width, 0), self.outputs - 1)

    def pointer(self, x, y):
        n = self._device(x)
        self.vnc[n].pointer(x - n * self.width, y, 0)

    def drag(self, x0, y0, x1, y1, steps=4):
        """Presses the left button at (x0, y0), moves to (x1, y1) in steps and releases it. The
        press and release come from the first point's output's device; a move onto another
        output comes from that output's device with no button of its own."""
        first = self._device(x0)
        self.pointer(x0, y0)
        time.sleep(0.2)  # the enter reaches the window before the press
        last = (x0 - first * self.width, y0)
        self.vnc[first].pointer(*last, 1)
        previous = first
        for i in range(1, steps + 1):
            x, y = x0 + (x1 - x0) * i // steps, y0 + (y1 - y0) * i // steps
            n = self._device(x)
            # Each device is its own wayvnc process: events of two devices keep their order
            # only when the first has had time to arrive.
            time.sleep(0.15 if n != previous else 0.03)
            if n == first:
                last = (x - n * self.width, y)
                self.vnc[n].pointer(*last, 1)
            else:
                self.vnc[n].pointer(x - n * self.width, y, 0)
            previous = n
        time.sleep(0.15 if previous != first else 0.03)
        self.vnc[first].pointer(*last, 0)  # unchanged position: only the button goes up
        time.sleep(0.15)
        self.park_pointer()

    def park_pointer(self):
        """Moves the pointer to the desktop's bottom-right pixel. sway draws the pointer into the
        output's picture (there is no hardware cursor), where screenshots see it: parked there it
        covers at most a few pixels of the corner."""
        self.pointer(self.outputs * self.width - 1, self.height - 1)
        time.sleep(0.05)

    def key(self, keysym):
        self.vnc[0].key(keysym)

    # --- teardown -------------------------------------------------------------------------------
    def close(self):
        for vnc in getattr(self, "vnc", []):
            vnc.close()
        if self.bus_keeper:
            try:
                os.kill(self.bus_keeper, 15)  # dbus-run-session then ends the bus and itself
            except ProcessLookupError:
                pass
            try:
                self.bus_keeper_process.wait(5)
            except subprocess.TimeoutExpired:
                pass
            if self.bus_daemon:
                try:
                    os.kill(self.bus_daemon, 15)
                except ProcessLookupError:
                    pass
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
        if self.portal_lock:
            self.portal_lock.close()
        if getattr(self, "sway_log", None):
            self.sway_log.close()
        shutil.rmtree(self.tmp, ignore_errors=True)

    def __enter__(self):
        return self

    def __exit__(self, *exc):
        self.close()


class VncInput:
    """A client of wayvnc's socket that sends pointer and key events, and never asks for a
    picture (so the server sends none)."""

    def __init__(self, path):
        self.sock = socket.socket(socket.AF_UNIX, socket.SOCK_STREAM)
        self.sock.settimeout(10)
        self.sock.connect(path)
        version = self._read(12)
        if not version.startswith(b"RFB 003."):
            raise RuntimeError(f"not a VNC server: {version!r}")
        self.sock.sendall(b"RFB 003.008\n")
        count = self._read(1)[0]
        if 1 not in self._read(count):
            raise RuntimeError("the VNC server wants a password")
        self.sock.sendall(b"\x01")  # no security
        if struct.unpack(">I", self._read(4))[0] != 0:
            raise RuntimeError("the VNC server refused the connection")
        self.sock.sendall(b"\x01")  # shared
        width, height = struct.unpack(">HH", self._read(4))
        self._read(16)
        self._read(struct.unpack(">I", self._read(4))[0])
        self.size = (width, height)

    def _read(self, n):
        data = b""
        while len(data) < n:
            chunk = self.sock.recv(n - len(data))
            if not chunk:
                raise RuntimeError("the VNC server closed the connection")
            data += chunk
        return data

    def pointer(self, x, y, buttons):
        self.sock.sendall(struct.pack(">BBHH", 5, buttons, x, y))

    def key(self, keysym):
        for down in (1, 0):
            self.sock.sendall(struct.pack(">BBxxI", 4, down, keysym))

    def close(self):
        self.sock.close()


class WaylandProgramFolder(ProgramFolder):
    """A program folder for the Wayland session: the instance's socket is found by its pattern,
    whatever tag names the display."""

    def socket_path(self):
        found = glob.glob(os.path.join(self.desktop.runtime, "snapzel-*-TfrmMDIEditor.sock"))
        return found[0] if found else os.path.join(self.desktop.runtime, "snapzel-none-TfrmMDIEditor.sock")
