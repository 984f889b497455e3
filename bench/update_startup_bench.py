#!/usr/bin/env python3
"""Start-up with the update check: time from exec of the first instance to its tray icon, with
an update server that accepts the connection and never answers, against no update address at
all, alternating in the same run; then the time /exit takes while the request still hangs.

Usage: update_startup_bench.py [build-dir] [runs]"""

import os
import statistics
import subprocess
import sys
import time

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", "tests", "e2e"))
build = os.path.abspath(sys.argv[1] if len(sys.argv) > 1 else os.path.join(HERE, "..", "build-test"))
runs = int(sys.argv[2]) if len(sys.argv) > 2 else 15
os.environ["SNAPZEL_BUILD_DIR"] = build
os.environ["SNAPZEL_BIN"] = os.path.join(build, "snapzel")

import harness  # noqa: E402
from test_tray_hotkeys import start_tray, tray_icon_now  # noqa: E402
from update_server import UpdateServer  # noqa: E402


def main():
    times = {"no server": [], "hanging server": []}
    exits = []
    server = UpdateServer(hang=True)
    try:
        with harness.Desktop(openbox=True) as desktop:
            start_tray(desktop)
            folder = harness.ProgramFolder(desktop)
            folder.start()
            folder.stop()
            for i in range(runs * 2):
                kind = "hanging server" if i % 2 else "no server"
                address = server.address if kind == "hanging server" else ""
                folder.write_settings({"Setting": {"FirstRun": 2110, "UpdateAddress": address}})
                t0 = time.perf_counter()
                folder.first = desktop.spawn([folder.binary])
                harness.wait_for(lambda: tray_icon_now(desktop), interval=0.002, what="the tray icon")
                times[kind].append(time.perf_counter() - t0)
                folder.wait_ready()
                if kind == "hanging server":
                    harness.wait_for(lambda: len(server.requests) >= len(exits) + 1, what="the request")
                    t1 = time.perf_counter()
                    folder.second("/exit")
                    folder.first.wait(30)
                    exits.append(time.perf_counter() - t1)
                else:
                    folder.stop()
    finally:
        server.close()
    base = statistics.median(times["no server"])
    for kind, values in times.items():
        m = statistics.median(values)
        print(f"start to tray icon, {kind}: median {m * 1000:.0f} ms (min {min(values) * 1000:.0f}, "
              f"max {max(values) * 1000:.0f}, {len(values)} runs), ratio {m / base:.2f}")
    print(f"/exit with the request hanging: median {statistics.median(exits) * 1000:.0f} ms "
          f"(max {max(exits) * 1000:.0f})")


if __name__ == "__main__":
    main()
