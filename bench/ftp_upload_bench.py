#!/usr/bin/env python3
"""FTP upload speed beside curl, and the tray's responsiveness during an upload.

  speed     a 50 MB file to a loopback pyftpdlib server: the program's transfer
            (ftp_upload_once) against `curl -T` in the same run, alternating, passive mode
  respond   the real binary uploading a capture to a throttled loopback server: a second
            start with "/show" timed while the upload runs, beside the same when idle

Prints medians and ratios. Usage: ftp_upload_bench.py [build-dir] [runs]"""

import os
import statistics
import subprocess
import sys
import tempfile
import time

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", "tests", "e2e"))
build = os.path.abspath(sys.argv[1] if len(sys.argv) > 1 else os.path.join(HERE, "..", "build"))
runs = int(sys.argv[2]) if len(sys.argv) > 2 else 7
os.environ["SNAPZEL_BUILD_DIR"] = build
os.environ["SNAPZEL_BIN"] = os.path.join(build, "snapzel")
SERVER = os.path.join(HERE, "..", "tests", "support", "ftp_test_server.py")

import harness  # noqa: E402


def start_server(root, *extra):
    proc = subprocess.Popen(["/usr/bin/python3", SERVER, root, *extra], stdin=subprocess.PIPE,
                            stdout=subprocess.PIPE, text=True)
    port = int(proc.stdout.readline().split()[1])
    return proc, port


def stop(proc):
    proc.terminate()
    proc.wait(10)


def speed(tmp):
    root = os.path.join(tmp, "remote")
    os.makedirs(root)
    data = os.path.join(tmp, "upload.bin")
    with open(data, "wb") as f:
        f.write(os.urandom(50 * 1024 * 1024))
    server, port = start_server(root)
    ours, theirs = [], []
    try:
        for _ in range(runs):
            out = subprocess.run([os.path.join(build, "bench", "ftp_upload_once"), "127.0.0.1", str(port), "user",
                                  "pass", data], check=True, capture_output=True, text=True).stdout
            ours.append(float(out))
            t0 = time.perf_counter()
            subprocess.run(["curl", "-sS", "-T", data, f"ftp://user:pass@127.0.0.1:{port}/curl.bin"], check=True)
            theirs.append(time.perf_counter() - t0)
    finally:
        stop(server)
    assert os.path.getsize(os.path.join(root, "upload.bin")) == 50 * 1024 * 1024
    mo, mt = statistics.median(ours), statistics.median(theirs)
    print(f"50 MB upload, median of {runs}: snapzel {mo * 1000:.0f} ms ({50 / mo:.0f} MB/s), "
          f"curl -T {mt * 1000:.0f} ms ({50 / mt:.0f} MB/s); speed ratio snapzel/curl {mt / mo:.2f}")


def respond(tmp):
    root = os.path.join(tmp, "remote2")
    os.makedirs(root)
    # 64 KiB/s: the capture's upload lasts for seconds.
    server, port = start_server(root, "--password", "", "--throttle", "65536")
    try:
        with harness.Desktop(openbox=True) as desktop:
            # A noisy screen, so the capture's PNG is large.
            noise = subprocess.Popen(["wish"], stdin=subprocess.PIPE, env=desktop.env, text=True)
            noise.stdin.write("wm geometry . 800x600+0+0\nset img [image create photo -width 800 -height 600]\n"
                              "for {set y 0} {$y < 600} {incr y} { set row {}; for {set x 0} {$x < 800} {incr x} "
                              "{ lappend row [format #%06x [expr {int(rand()*16777215)}]] }; "
                              "$img put [list $row] -to 0 $y }\nlabel .l -image $img -bd 0\npack .l\n")
            noise.stdin.flush()
            harness.wait_for(lambda: desktop.visible_windows("wish"), 60, what="the noise window")
            time.sleep(3)
            folder = harness.ProgramFolder(desktop, {
                "Setting": {"FirstRun": "2110", "CaptureSound": "0", "CheckUpdate": "0", "CaptureType2": "5",
                            "UseAutoSave": "0", "SaveFormat": "3"},
                "FTP": {"HostName": "127.0.0.1", "Port": str(port), "User": "user", "PassiveMode": "1"}})
            folder.start()
            def show_times():
                times = []
                for _ in range(runs):
                    folder.second("/hide")
                    t0 = time.perf_counter()
                    folder.second("/show")
                    times.append(time.perf_counter() - t0)
                return times

            folder.second("/show")  # the editor's first show builds it
            idle = show_times()
            folder.second("/hide")
            folder.second("/cf")
            harness.wait_for(lambda: desktop.visible_windows("^FTP$"), 20, what="the FTP window")
            busy = show_times()
            still = bool(desktop.visible_windows("^FTP$"))
            folder.stop()
            noise.terminate()
    finally:
        stop(server)
    print(f'second start "/show", median of {runs}: idle {statistics.median(idle) * 1000:.1f} ms, '
          f"during the upload {statistics.median(busy) * 1000:.1f} ms "
          f"(upload {'still running' if still else 'finished'} after the last one)")


def main():
    with tempfile.TemporaryDirectory() as tmp:
        speed(tmp)
        respond(tmp)


if __name__ == "__main__":
    main()
