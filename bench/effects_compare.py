#!/usr/bin/python3
"""Times the editor's effects on the 3840 x 2160 test screenshot in our code (one thread and
all cores) and in ImageMagick, GraphicsMagick and libvips where they offer the same operation,
all in one run, and prints medians and ratios (not a test).

    bench/effects_compare.py [BUILD_DIR] [RUNS]

Needs the benchmark-only packages (scripts/install-deps.sh bench).

One thread is compared by processor time (user + system), which other work on a shared machine
does not inflate: our code by the thread's processor time around the call, the other tools by
the processor time of a command with the operation minus that of the same command without it
(starting, reading and writing), run in turns so both see the same load; the median of those
differences is reported. ImageMagick reads PPM and GraphicsMagick MIFF, both read in full before
any operation, and write to null:; libvips reads and writes its .v format, without the operation
being `vips copy` (a resize writes a quarter of that, so its cost comes out a little low).
Files are memory-backed.
"""
import os
import shutil
import statistics
import subprocess
import sys
import tempfile

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
BUILD = sys.argv[1] if len(sys.argv) > 1 else os.path.join(ROOT, "build")
RUNS = int(sys.argv[2]) if len(sys.argv) > 2 else 5
OURS = os.path.join(BUILD, "bench", "snapzel_effects")
IM = "/usr/bin/convert-im6.q16"  # Debian's ImageMagick 6 itself, whatever "convert" is on the PATH
GM = "/usr/bin/gm"
VIPS = "/usr/bin/vips"

BLUR = "3 3 12 0\n1 1 1\n1 4 1\n1 1 1\n"
SHARPEN = "3 3 8 0\n0 -1 0\n-1 12 -1\n0 -1 0\n"

# name: (ImageMagick and GraphicsMagick options, GraphicsMagick options if different, vips operation)
EFFECTS = [
    ("invert", ["-negate"], None, ["invert"]),
    ("grayscale", ["-colorspace", "Gray"], None, ["colourspace", "b-w"]),
    # GraphicsMagick has no brightness/contrast; -level is its table-driven point operation.
    ("brightness_contrast", ["-brightness-contrast", "20x30"], ["-level", "10%,1.0,90%"],
     ["linear", "1.3", "20", "--uchar"]),
    ("hue_saturation", ["-modulate", "100,130,80"], None, None),
    ("blur", ["-convolve", "1,1,1,1,4,1,1,1,1"], None, ["conv", "@blur", "--precision", "integer"]),
    ("sharpen", ["-convolve", "0,-1,0,-1,12,-1,0,-1,0"], None, ["conv", "@sharpen", "--precision", "integer"]),
    # Blocks of 3 x 3: box average down, pixel copies up.
    ("pixelate_1", ["-scale", "1280x720!", "-scale", "3840x2160!"], None, None),
    ("resize_50", ["-filter", "Triangle", "-resize", "50%"], None, ["resize", "0.5", "--kernel", "linear"]),
    ("rotate_90", ["-rotate", "90"], None, ["rot", "d90"]),
    ("rotate_180", ["-rotate", "180"], None, ["rot", "d180"]),
    ("rotate_270", ["-rotate", "270"], None, ["rot", "d270"]),
    ("flip_vertical", ["-flip"], None, ["flip", "vertical"]),
    ("flip_horizontal", ["-flop"], None, ["flip", "horizontal"]),
]
POINT_OPERATIONS = {"invert", "grayscale", "brightness_contrast"}


def cpu_ms(args, env):
    """Processor time of one run of a command in milliseconds, or None when it fails."""
    proc = subprocess.Popen(args, env=env, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    _, status, usage = os.wait4(proc.pid, 0)
    proc.returncode = os.waitstatus_to_exitcode(status)
    if proc.returncode != 0:
        return None
    return (usage.ru_utime + usage.ru_stime) * 1000


def cost_ms(args, base, env):
    """Median over RUNS turns of t(args) - t(base), or None when a command fails."""
    if cpu_ms(args, env) is None:
        return None
    differences = []
    for _ in range(RUNS):
        without, with_operation = cpu_ms(base, env), cpu_ms(args, env)
        if without is None or with_operation is None:
            return None
        differences.append(with_operation - without)
    return max(statistics.median(differences), 0.0)


class Magick:
    """ImageMagick or GraphicsMagick: convert with one thread, output discarded."""

    def __init__(self, name, prefix, source, env):
        self.name, self.prefix, self.source, self.env = name, prefix, source, env

    def command(self, options):
        return self.prefix + [self.source] + options + ["null:"]

    def time(self, options):
        return None if options is None else cost_ms(self.command(options), self.command([]), self.env)


class Vips:
    def __init__(self, source, work, env):
        self.source, self.work, self.env = source, work, env
        self.masks = {}
        for name, text in (("blur", BLUR), ("sharpen", SHARPEN)):
            path = os.path.join(work, name + ".mat")
            with open(path, "w") as f:
                f.write(text)
            self.masks["@" + name] = path

    def command(self, operation):
        args = [self.masks.get(a, a) for a in operation]
        return [VIPS, args[0], self.source, os.path.join(self.work, "out.v")] + args[1:]

    def time(self, operation):
        return None if operation is None else cost_ms(self.command(operation), self.command(["copy"]), self.env)


def ours():
    out = subprocess.run([OURS, str(RUNS)], check=True, capture_output=True, text=True).stdout
    rows = {}
    for line in out.splitlines():
        name, one, all_cores = line.split("\t")
        rows[name] = (float(one), float(all_cores))
    return rows


def cell(value, width=9):
    return f"{value:{width}.1f}" if value is not None else f"{'-':>{width}}"


def main():
    missing = [p for p in (IM, GM, VIPS) if not os.path.exists(p)]
    if missing:
        sys.exit("missing " + " ".join(missing) + ": run scripts/install-deps.sh bench as root")
    subprocess.run(["cmake", "--build", BUILD, "--target", "snapzel_effects"], check=True, stdout=subprocess.DEVNULL,
                   stderr=subprocess.DEVNULL)
    shm = "/dev/shm" if os.path.isdir("/dev/shm") else None
    work = tempfile.mkdtemp(prefix="snapzel-effects-", dir=shm)
    try:
        bmp = os.path.join(work, "in.bmp")
        subprocess.run([OURS, "--screenshot", bmp], check=True)
        subprocess.run([IM, bmp, os.path.join(work, "in.ppm")], check=True)
        subprocess.run([GM, "convert", bmp, os.path.join(work, "in.miff")], check=True)
        subprocess.run([VIPS, "copy", bmp, os.path.join(work, "in.v")], check=True)
        one_thread = dict(os.environ, OMP_NUM_THREADS="1", MAGICK_THREAD_LIMIT="1", VIPS_CONCURRENCY="1")
        im = Magick("ImageMagick", [IM, "-limit", "thread", "1"], os.path.join(work, "in.ppm"), one_thread)
        gm = Magick("GraphicsMagick", [GM, "convert", "-limit", "threads", "1"], os.path.join(work, "in.miff"),
                    one_thread)
        vips = Vips(os.path.join(work, "in.v"), work, one_thread)
        mine = ours()
        memcpy = mine["memcpy"][0]

        print(f"3840 x 2160 screenshot, medians of {RUNS} runs, milliseconds; one thread by processor time, "
              f"'all cores' by wall clock. memcpy of the image: {memcpy:.2f} ms")
        print(f"{'effect':<20}{'ours 1T':>9}{'ours all':>9}{'IM':>9}{'GM':>9}{'vips':>9}"
              f"{'best peer':>11}{'peer/ours':>10}{'ours/memcpy':>12}")
        for name, magick, gm_options, vips_operation in EFFECTS:
            one, all_cores = mine[name]
            peers = [im.time(magick), gm.time(gm_options or magick), vips.time(vips_operation)]
            known = [p for p in peers if p is not None]
            best = min(known) if known else None
            ratio = f"{best / one:9.1f}x" if best is not None and one > 0 else f"{'-':>10}"
            floor = f"{one / memcpy:11.1f}x" if name in POINT_OPERATIONS else f"{'':>12}"
            print(f"{name:<20}{cell(one)}{cell(all_cores)}{cell(peers[0])}{cell(peers[1])}{cell(peers[2])}"
                  f"{cell(best, 11)}{ratio}{floor}")
        print("aim: peer/ours >= 3x for every effect; ours/memcpy <= 2x for point operations")
    finally:
        shutil.rmtree(work, ignore_errors=True)


if __name__ == "__main__":
    main()
