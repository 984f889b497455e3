#!/usr/bin/env python3
"""Start-up and forwarding latency of the real binary under Xvfb.

  start   exec of the first instance -> its event loop answers a message on the instance socket
  forward start of a second instance (a command that matches nothing) -> its exit

Prints medians over the runs. Usage: scripts/bench instance_bench [runs] (the build folder comes from SNAPZEL_BUILD_DIR)"""

import os
import socket
import statistics
import struct
import subprocess
import sys
import time

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", "tests", "e2e"))
build = os.path.abspath(os.environ.get("SNAPZEL_BUILD_DIR", os.path.join(HERE, "..", "build-test")))
runs = int(sys.argv[1]) if len(sys.argv) > 1 else 20
os.environ["SNAPZEL_BUILD_DIR"] = build
os.environ["SNAPZEL_BIN"] = os.path.join(build, "snapzel")

import harness  # noqa: E402

MAGIC = 0x315A4E53


def answer_time(folder, t0):
    """Seconds from t0 until the instance socket answers one (ignored) message."""
    path = folder.socket_path()
    while True:
        try:
            s = socket.socket(socket.AF_UNIX, socket.SOCK_STREAM)
            s.connect(path)
            break
        except OSError:
            s.close()
            time.sleep(0.0005)
    s.sendall(struct.pack("<IIii", MAGIC, 1125, 999, 0))  # an unknown source: handled as nothing
    s.recv(4)
    s.close()
    return time.perf_counter() - t0


def main():
    starts, forwards = [], []
    with harness.Desktop(openbox=True) as desktop:
        folder = harness.ProgramFolder(desktop)
        # Warm the page cache and write the settings file once.
        folder.start()
        folder.stop()
        for _ in range(runs):
            t0 = time.perf_counter()
            folder.first = desktop.spawn([folder.binary])
            starts.append(answer_time(folder, t0))
            for _ in range(3):
                t1 = time.perf_counter()
                subprocess.run([folder.binary, "/no-such-switch"], env=desktop.env, check=True)
                forwards.append(time.perf_counter() - t1)
            folder.stop()
    print(f"start to idle event loop: median {statistics.median(starts) * 1000:.1f} ms "
          f"(min {min(starts) * 1000:.1f}, max {max(starts) * 1000:.1f}, {len(starts)} runs)")
    print(f"second-start forward round trip: median {statistics.median(forwards) * 1000:.1f} ms "
          f"(min {min(forwards) * 1000:.1f}, max {max(forwards) * 1000:.1f}, {len(forwards)} runs)")


if __name__ == "__main__":
    main()
