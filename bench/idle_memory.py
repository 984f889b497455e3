#!/usr/bin/python3
"""Memory of the program waiting in the tray (a benchmark, not a test): the real program with
its default settings under Xvfb + openbox, with a tray host and without one, beside flameshot's resident daemon in
the same run, each measured a few seconds after its start.

  RSS: resident pages of the process, shared libraries included (what `ps` and most
       system monitors show).
  PSS: the proportional share (shared pages divided among the processes that map them), a
       fairer figure for libraries that other programs have loaded anyway.

Rounds alternate the two; medians and ratios are printed.
Usage: scripts/bench idle_memory [runs] (SNAPZEL_BUILD_DIR as for the end-to-end tests)."""

import os
import shutil
import signal
import statistics
import subprocess
import sys
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "tests", "e2e"))
from harness import Desktop, ProgramFolder  # noqa: E402

SETTLE = 3.0  # seconds after the start: timers of the start-up step have run


def memory_kib(pid):
    """(RSS, PSS) in KiB of one process."""
    rss = pss = 0
    with open(f"/proc/{pid}/smaps_rollup") as f:
        for line in f:
            if line.startswith("Rss:"):
                rss = int(line.split()[1])
            elif line.startswith("Pss:"):
                pss = int(line.split()[1])
    return rss, pss


def snapzel_once(desktop):
    folder = ProgramFolder(desktop)
    first = folder.start()
    time.sleep(SETTLE)
    try:
        return memory_kib(first.pid)
    finally:
        folder.stop()


def flameshot_once(desktop):
    """flameshot's daemon in its own D-Bus session (it is a D-Bus service)."""
    p = subprocess.Popen(["dbus-run-session", "--", "flameshot"], env=desktop.env, start_new_session=True,
                         stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    try:
        deadline = time.monotonic() + 10
        pid = None
        while pid is None and time.monotonic() < deadline:
            out = subprocess.run(["pgrep", "-x", "-P", str(p.pid), "flameshot"], capture_output=True, text=True)
            pid = int(out.stdout.split()[0]) if out.stdout.split() else None
            time.sleep(0.05)
        if pid is None:
            return None
        time.sleep(SETTLE)
        return memory_kib(pid)
    finally:
        # The whole group: a daemon left over from one round would make the next one exit.
        os.killpg(p.pid, signal.SIGTERM)
        p.wait(10)


def report(name, values, reference=None):
    rss = statistics.median(v[0] for v in values) / 1024
    pss = statistics.median(v[1] for v in values) / 1024
    line = f"{name:<12} RSS {rss:6.1f} MiB   PSS {pss:6.1f} MiB   ({len(values)} runs)"
    if reference:
        line += f"   ratio RSS {rss / reference[0]:.2f}x  PSS {pss / reference[1]:.2f}x"
    print(line)
    return rss, pss


def main():
    runs = int(sys.argv[1]) if len(sys.argv) > 1 else 5
    peer = shutil.which("flameshot") and shutil.which("dbus-run-session")
    for tray in (True, False):
        print("with a tray host" if tray else "without a tray host (the program then shows its editor)")
        ours, theirs = [], []
        with Desktop(tray_host=tray) as desktop:
            for _ in range(runs):
                ours.append(snapzel_once(desktop))
                if peer:
                    m = flameshot_once(desktop)
                    if m:
                        theirs.append(m)
        if theirs:
            reference = report("flameshot", theirs)
            report("snapzel", ours, reference)
        else:
            report("snapzel", ours)
            print("flameshot not installed (scripts/install-deps.sh bench): no peer figure")


if __name__ == "__main__":
    main()
