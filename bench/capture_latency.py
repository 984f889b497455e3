#!/usr/bin/python3
"""Capture latency of the real program under Xvfb + openbox (a benchmark, not a test):

  overlay: from starting "snapzel /cr" (forwarded to the running instance) to the overlay
           being mapped, minus the 370 ms wait of the preparing step; and on to its first paint
           (the guide lines through the pointer showing on the screen);
  release: from the mouse release of a 1920x1080 region to the PNG file being on disk,
           including the 100 ms wait before the hand-over.

Times come from bench/capture_probe, one X client that stays connected: it watches the root
for the overlay's MapNotify, polls a pixel for the first paint, sends the mouse input through
XTest and watches the save folder with inotify, so no process start falls inside a measured
span. Medians over several runs. Usage: scripts/bench capture_latency [runs] (SNAPZEL_BUILD_DIR as
for the end-to-end tests)."""

import os
import statistics
import subprocess
import sys
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "tests", "e2e"))
from capture_support import start_capturing  # noqa: E402
from harness import BUILD_DIR, Desktop  # noqa: E402

PREPARE_WAIT = 0.370
TAKE_WAIT = 0.100
POINTER = (700, 500)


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


class Probe:
    def __init__(self, desktop):
        self.proc = desktop.spawn([os.path.join(BUILD_DIR, "bench", "capture_probe")], stdin=subprocess.PIPE,
                                  stdout=subprocess.PIPE, text=True, bufsize=1)
        assert self.proc.stdout.readline().strip() == "ready"

    def ask(self, *words):
        self.proc.stdin.write(" ".join(str(w) for w in words) + "\n")
        answer = self.proc.stdout.readline().split()
        if not answer or answer[0] in ("timeout", "unknown", "no"):
            raise RuntimeError(f"capture_probe {words}: {' '.join(answer)}")
        return [float(v) for v in answer]


def ms(values):
    return f"median {statistics.median(values) * 1000:6.1f} ms (runs: {', '.join(f'{v * 1000:.0f}' for v in values)})"


def main():
    runs = int(sys.argv[1]) if len(sys.argv) > 1 else 9
    with Desktop(1920, 1080) as desktop:
        picture = busy_picture(desktop)
        cf = start_capturing(desktop, ShowMagnifier=0)
        probe = Probe(desktop)
        mapped, painted, release = [], [], []
        try:
            for _ in range(runs):
                probe.ask("move", *POINTER)
                time.sleep(0.2)
                # The probe first reads the pixel the guide line will cross, then waits.
                probe.proc.stdin.write(f"overlay 100 {POINTER[1]}\n")
                time.sleep(0.05)
                start = time.monotonic()
                second = desktop.spawn([cf.folder.binary, "/cr"])
                at_map, at_paint = [float(v) for v in probe.proc.stdout.readline().split()]
                mapped.append(at_map - start - PREPARE_WAIT)
                painted.append(at_paint - start - PREPARE_WAIT)
                second.wait(10)
                time.sleep(0.2)
                probe.ask("move", 0, 0)
                probe.ask("press", 1)
                probe.ask("move", 1919, 1079)
                time.sleep(0.1)
                at_release, at_file = probe.ask("release", 1, cf.saves)
                release.append(at_file - at_release)
                time.sleep(0.3)
        finally:
            probe.proc.stdin.close()
            cf.folder.stop()
            picture.kill()
        size = os.path.getsize(cf.files()[-1])
        print(f"load average {os.getloadavg()[0]:.1f}")
        print(f"/cr to overlay mapped, beyond the 370 ms wait:      {ms(mapped)}")
        print(f"/cr to overlay painted, beyond the 370 ms wait:     {ms(painted)}")
        print(f"release to 1920x1080 PNG on disk ({size // 1024} KiB): {ms(release)}")
        print(f"  of it beyond the 100 ms wait before the hand-over: "
              f"median {(statistics.median(release) - TAKE_WAIT) * 1000:.1f} ms")


if __name__ == "__main__":
    main()
