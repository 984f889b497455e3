#!/usr/bin/python3
"""Capture latency of the real program under Xvfb + openbox (a benchmark, not a test):

  overlay: from the forwarded "/cr" to the overlay being mapped, minus the 370 ms wait of
           the preparing step;
  release: from the mouse release of a 1920x1080 region to the PNG file being on disk.

Medians over several runs. Usage: bench/capture_latency.py [runs] (SNAPZEL_BUILD_DIR as for
the end-to-end tests)."""

import os
import statistics
import subprocess
import sys
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "tests", "e2e"))
from capture_support import overlay_open, start_capturing, xdo  # noqa: E402
from harness import Desktop, wait_for  # noqa: E402

PREPARE_WAIT = 0.370


def busy_picture(desktop):
    """A window full of varied pixels, so the PNG encoder has real work to do."""
    script = """
wm geometry . 1920x1080+0+0
canvas .c -width 1920 -height 1080 -background white -highlightthickness 0
pack .c
for {set i 0} {$i < 600} {incr i} {
  set x [expr {int(rand()*1900)}]; set y [expr {int(rand()*1060)}]
  set c [format #%06x [expr {int(rand()*16777215)}]]
  .c create text $x $y -text "Snapzel $i" -fill $c
  .c create rectangle $x $y [expr {$x+int(rand()*60)}] [expr {$y+int(rand()*30)}] -outline $c
}
"""
    proc = desktop.spawn(["wish"], stdin=subprocess.PIPE)
    proc.stdin.write(script.encode())
    proc.stdin.flush()
    time.sleep(2)
    return proc


def main():
    runs = int(sys.argv[1]) if len(sys.argv) > 1 else 7
    with Desktop(1920, 1080) as desktop:
        picture = busy_picture(desktop)
        cf = start_capturing(desktop, ShowMagnifier=0)
        overlay, release = [], []
        try:
            for i in range(runs):
                start = time.monotonic()
                second = desktop.spawn([cf.folder.binary, "/cr"])
                wait_for(lambda: overlay_open(desktop), interval=0.002, what="the overlay")
                overlay.append(time.monotonic() - start - PREPARE_WAIT)
                second.wait(10)
                time.sleep(0.2)
                xdo(desktop, "mousemove", 0, 0)
                xdo(desktop, "mousedown", 1)
                xdo(desktop, "mousemove", 1919, 1079)
                count = len(cf.files())
                start = time.monotonic()
                xdo(desktop, "mouseup", 1)
                wait_for(lambda: len(cf.files()) > count, interval=0.002, what="the file")
                release.append(time.monotonic() - start)
                wait_for(lambda: not overlay_open(desktop), what="the overlay to close")
                time.sleep(0.2)
        finally:
            cf.folder.stop()
            picture.kill()
        size = os.path.getsize(cf.files()[-1])
        print(f"overlay beyond the 370 ms wait: median {statistics.median(overlay) * 1000:.0f} ms "
              f"(runs: {', '.join(f'{v * 1000:.0f}' for v in overlay)})")
        print(f"release to 1920x1080 PNG on disk ({size // 1024} KiB): median {statistics.median(release) * 1000:.0f} ms "
              f"(runs: {', '.join(f'{v * 1000:.0f}' for v in release)}); of it the 100 ms wait before the hand-over")


if __name__ == "__main__":
    main()
