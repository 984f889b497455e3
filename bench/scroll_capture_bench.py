#!/usr/bin/env python3
"""Times a scrolling capture end to end: a Tk text of about 20,000 pixel rows in a 600-pixel
view, captured through the window-control mode at "ScrollDelay" 100, from the click to the
saved file. Prints the median of the runs and the wheel clicks sent. No other capture tool for
the Linux desktop scrolls, so there is no peer to run beside it.

    bench/scroll_capture_bench.py [BUILD] [RUNS]
"""

import os
import statistics
import sys
import time

HERE = os.path.dirname(os.path.abspath(__file__))
BUILD = os.path.abspath(sys.argv[1]) if len(sys.argv) > 1 else os.path.join(HERE, "..", "build-test")
RUNS = int(sys.argv[2]) if len(sys.argv) > 2 else 3
os.environ.setdefault("SNAPZEL_BIN", os.path.join(BUILD, "snapzel"))
os.environ.setdefault("SNAPZEL_BUILD_DIR", BUILD)
sys.path.insert(0, os.path.join(HERE, "..", "tests", "e2e"))

from capture_support import client_origin, overlay_open, read_png, start_capturing, xdo  # noqa: E402
from harness import Desktop, wait_for  # noqa: E402

DELAY = 100
TEXT = r'''
wm title . "Long"
wm geometry . +40+20
text .t -width 60 -height 35 -borderwidth 0 -highlightthickness 0 -font {Mono 10} -wrap none \
  -yscrollcommand {.s set}
scrollbar .s -command {.t yview}
pack .s -side right -fill y
pack .t -side left
for {set i 1} {$i <= 1180} {incr i} { .t insert end "line $i [string repeat # [expr {$i %% 50}]]\n" }
set log [open {%(log)s} a]
bind all <Button-5> {+puts $::log wheel; flush $::log}
'''


def one_run():
    with Desktop(width=1920, height=1080) as desktop:
        log = os.path.join(desktop.tmp, "wheel.log")
        open(log, "w").close()
        script = os.path.join(desktop.tmp, "long.tcl")
        with open(script, "w") as f:
            f.write(TEXT % {"log": log})
        desktop.spawn(["wish", script])
        wait_for(lambda: desktop.visible_windows("Long"), what="the text window")
        time.sleep(0.5)
        cf = start_capturing(desktop, ScrollDelay=DELAY)
        try:
            x, y = client_origin(desktop, "Long")
            cf.folder.second("/cw")
            wait_for(lambda: overlay_open(desktop), what="the overlay")
            xdo(desktop, "mousemove", x + 100, y + 200)
            wait_for(lambda: desktop.visible_windows("Window Control"), what="the magnifier")
            time.sleep(0.5)
            start = time.monotonic()
            xdo(desktop, "click", 1)
            wait_for(lambda: cf.files() and os.path.getsize(cf.files()[-1]) > 0, 300, interval=0.01,
                     what="the capture")
            elapsed = time.monotonic() - start
            w, h, _ = read_png(cf.files()[-1])
            with open(log) as f:
                wheels = sum(1 for _ in f)
            return elapsed, w, h, wheels
        finally:
            cf.folder.stop()


def main():
    results = [one_run() for _ in range(RUNS)]
    times = [r[0] for r in results]
    _, w, h, wheels = results[-1]
    median = statistics.median(times)
    print(f"image {w} x {h}, {wheels} wheel clicks")
    print(f"click to file: median {median:.2f} s over {RUNS} runs ({', '.join(f'{t:.2f}' for t in times)})")
    print("the overlay's hand-over wait (400 ms) and the saving are included")


if __name__ == "__main__":
    main()
