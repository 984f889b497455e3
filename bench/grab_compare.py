#!/usr/bin/python3
"""Screen grab speed beside the memcpy floor and beside other screenshot programs, in one run.

For each screen size a private Xvfb is started; on it run
  - grab_bench (in-process GrabScreen: the server copying into the image's own shared memory,
    shared-memory reads and plain GetImage; and memcpy of the same frame into a new Bitmap32:
    the floor),
  - grab_once (one grab as a whole process) and the peers scrot, maim and ImageMagick import,
    each writing the cheapest output it allows, timed as processes.
Medians are printed with ratios. Peers missing from the machine are installed from Debian when
running as root, else left out.

Usage: scripts/bench grab_compare (the build folder comes from SNAPZEL_BUILD_DIR)
"""

import json
import os
import shutil
import statistics
import subprocess
import sys
import tempfile
import time

BUILD = os.path.abspath(os.environ.get("SNAPZEL_BUILD_DIR", "build-test"))
SIZES = ["1920x1080", "3840x2160"]
PROCESS_RUNS = 15
PEER_PACKAGES = {"scrot": "scrot", "maim": "maim", "import": "imagemagick"}


def ensure_peers():
    missing = [pkg for tool, pkg in PEER_PACKAGES.items() if not shutil.which(tool)]
    if missing and os.geteuid() == 0:
        env = dict(os.environ, DEBIAN_FRONTEND="noninteractive")
        subprocess.run(["apt-get", "install", "-y", "-qq", "--no-install-recommends", *missing],
                       env=env, stdout=subprocess.DEVNULL, check=False)


def start_xvfb(size):
    read_fd, write_fd = os.pipe()
    xvfb = subprocess.Popen(["Xvfb", "-displayfd", str(write_fd), "-screen", "0", size + "x24",
                             "-nolisten", "tcp", "-noreset"],
                            pass_fds=(write_fd,), stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    os.close(write_fd)
    with os.fdopen(read_fd) as f:
        display = ":" + f.readline().strip()
    return xvfb, display


def median_process_ms(cmd, env, cwd):
    times = []
    for _ in range(PROCESS_RUNS):
        start = time.perf_counter()
        r = subprocess.run(cmd, env=env, cwd=cwd, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        elapsed = (time.perf_counter() - start) * 1000
        if r.returncode != 0:
            return None
        times.append(elapsed)
    return statistics.median(times)


def bench_medians(env):
    out = subprocess.run([os.path.join(BUILD, "bench", "grab_bench"), "--benchmark_repetitions=9",
                          "--benchmark_report_aggregates_only=true", "--benchmark_format=json",
                          "--benchmark_filter=Memcpy|Import|GrabScreen"],
                         env=env, capture_output=True, text=True, check=True).stdout
    medians = {}
    for b in json.loads(out)["benchmarks"]:
        if b.get("aggregate_name") == "median":
            name = b["run_name"].split("/")[0].removeprefix("BM_")
            medians[name] = b["real_time"]  # milliseconds
    return medians


def main():
    ensure_peers()
    tmp = tempfile.mkdtemp(prefix="grab-compare-")
    try:
        for size in SIZES:
            xvfb, display = start_xvfb(size)
            env = dict(os.environ, DISPLAY=display)
            try:
                m = bench_medians(env)
                processes = {"grab_once (ours, one process)": [os.path.join(BUILD, "bench", "grab_once")]}
                if shutil.which("scrot"):
                    processes["scrot -o shot.ppm"] = ["scrot", "-o", os.path.join(tmp, "shot.ppm")]
                if shutil.which("maim"):
                    processes["maim -f bmp /dev/null"] = ["maim", "-f", "bmp", "/dev/null"]
                if shutil.which("import"):
                    processes["import -window root bgra:/dev/null"] = ["import", "-window", "root", "bgra:/dev/null"]
                timed = {name: median_process_ms(cmd, env, tmp) for name, cmd in processes.items()}
            finally:
                xvfb.terminate()
                xvfb.wait()
            floor = m["MemcpyFrame"]
            print(f"\n{size}  (medians; load average {os.getloadavg()[0]:.1f})")
            print(f"  {'memcpy of the frame (floor)':40s} {floor:8.2f} ms   1.00x")
            for key, label in [("ImportFrame", "our conversion pass alone"),
                               ("GrabScreenRootCopy", "GrabScreen, root copy (in process)"),
                               ("GrabScreenShm", "GrabScreen, MIT-SHM read (in process)"),
                               ("GrabScreenPlainGetImage", "GrabScreen, plain GetImage")]:
                if key in m:
                    print(f"  {label:40s} {m[key]:8.2f} ms {m[key] / floor:6.2f}x floor")
            ours = timed["grab_once (ours, one process)"]
            for name, ms in timed.items():
                if ms is None:
                    print(f"  {name:40s}   failed")
                else:
                    print(f"  {name:40s} {ms:8.2f} ms {ms / ours:6.2f}x grab_once")
    finally:
        shutil.rmtree(tmp, ignore_errors=True)


if __name__ == "__main__":
    main()
