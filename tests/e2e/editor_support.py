"""What the editor's end-to-end tests share: finding an image on the screen by a marker colour,
dragging the mouse in steps, and reading the clipboard's PNG once it holds what is expected."""

import os
import subprocess
import time

from capture_support import read_png
from harness import wait_for


def xdo(desktop, *args):
    desktop.run(["xdotool", *map(str, args)])


def marker_origin(desktop, marker, offset=2):
    """(x, y, screenshot) of the image whose pixel (offset, offset) is the first of `marker`."""
    def find():
        shot = desktop.screenshot()
        if marker not in shot.pixels:
            return None
        i = shot.pixels.index(marker)
        return (i % shot.width - offset, i // shot.width - offset, shot)
    return wait_for(find, what="the image on the screen")


def drag(desktop, start, end, steps=10):
    """A left-button drag from `start` to `end` in `steps` moves, as a hand makes it."""
    xdo(desktop, "mousemove", *start, "mousedown", 1)
    for i in range(1, steps + 1):
        xdo(desktop, "mousemove", start[0] + (end[0] - start[0]) * i // steps,
            start[1] + (end[1] - start[1]) * i // steps)
        time.sleep(0.02)
    xdo(desktop, "mouseup", 1)


def clipboard_png(desktop, ready, timeout=15):
    """(colour type, width, height, pixels) of the clipboard's PNG once `ready(width, height,
    pixels)` holds."""
    target = os.path.join(desktop.tmp, "clip.png")

    def read():
        with open(target, "wb") as f:
            done = subprocess.run(["xclip", "-selection", "clipboard", "-t", "image/png", "-o"],
                                  env=desktop.env, stdout=f, stderr=subprocess.DEVNULL, timeout=20)
        if done.returncode != 0 or os.path.getsize(target) < 8:
            return None
        w, h, pixels = read_png(target)
        if not ready(w, h, pixels):
            return None
        with open(target, "rb") as f:
            colour_type = f.read()[25]
        return colour_type, w, h, pixels
    return wait_for(read, timeout=timeout, what="the image on the clipboard")
