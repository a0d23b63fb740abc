#!/usr/bin/python3
"""Whole-process time and peak memory of `quillvue-cli check FILE` against
`python3 -c 'import skrf; skrf.Network(FILE)'` on the benchmark's generated files.

Usage: bench/datafile/compare_with_skrf.py build/release/src/app/cli/quillvue-cli
The files are the ones datafile_bench writes (run it first); each command runs a few
times and the best time and the peak resident memory are reported.
"""
import os
import subprocess
import sys
import tempfile

FILES = ["one_port_ri.s1p", "two_port_ma.s2p", "two_port_db.s2p", "four_port_ri.s4p"]
RUNS = 3

MEASURE = (
    "import resource, subprocess, sys, time\n"
    "t = time.perf_counter()\n"
    "r = subprocess.run(sys.argv[1:], stdout=subprocess.DEVNULL)\n"
    "print(time.perf_counter() - t, resource.getrusage(resource.RUSAGE_CHILDREN).ru_maxrss,"
    " r.returncode)\n")


def measure(cmd):
    best, peak = None, 0
    for _ in range(RUNS):
        out = subprocess.run(["/usr/bin/python3", "-c", MEASURE] + cmd, capture_output=True,
                             text=True, check=True).stdout.split()
        seconds, kib, code = float(out[0]), int(out[1]), int(out[2])
        if code != 0:
            raise SystemExit("failed: %s" % " ".join(cmd))
        best = seconds if best is None else min(best, seconds)
        peak = max(peak, kib)
    return best, peak


def main():
    cli = sys.argv[1]
    folder = os.path.join(tempfile.gettempdir(), "quill_datafile_bench")
    skrf = "import numpy; numpy.complex = complex; import skrf, sys; skrf.Network(sys.argv[1])"
    print("%-18s %10s %10s %7s %10s %10s %7s" % ("file", "cli s", "skrf s", "ratio",
                                                  "cli MiB", "skrf MiB", "ratio"))
    for name in FILES:
        path = os.path.join(folder, name)
        if not os.path.exists(path):
            raise SystemExit("missing %s: run datafile_bench first" % path)
        t1, m1 = measure([cli, "check", path])
        t2, m2 = measure(["/usr/bin/python3", "-c", skrf, path])
        print("%-18s %10.3f %10.3f %7.3f %10.1f %10.1f %7.3f" % (
            name, t1, t2, t1 / t2, m1 / 1024, m2 / 1024, m1 / m2))


if __name__ == "__main__":
    main()
