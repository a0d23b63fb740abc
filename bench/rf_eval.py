#!/usr/bin/python3
"""Times quillvue-cli eval on large generated files, each label beside the one it is held
to: GD(S[2,1]) against Ang(S[2,1]) on a 1,000,000-point 2-port (goal: at most 1.5 times),
DB(|SDD[2,1]|) against DB(|S[2,1]|) on a 100,000-point 4-port (goal: at most 2 times).
The two commands of a pair run alternately; the median wall time of each is reported with
their ratio. The files are written once into DATA (they are large: never commit them).

Usage: rf_eval.py CLI DATA REPEATS"""

import os
import statistics
import subprocess
import sys
import time

import numpy

PAIRS = (
    ("two_port_1m.s2p", 2, 1000000, "GD(S[2,1])", "Ang(S[2,1])", 1.5),
    ("four_port_100k.s4p", 4, 100000, "DB(|SDD[2,1]|)", "DB(|S[2,1]|)", 2.0),
)


def generate(path, ports, points):
    """A lossy delay-line-like network in RI form, one matrix per point (rows of at most
    four values for more than two ports, as instruments write them)."""
    if os.path.exists(path):
        return
    f = 0.001 + 40.0 * numpy.arange(points) / points
    cols = [f]
    for e in range(ports * ports):
        s = (0.9 - 0.05 * e) * numpy.exp(-0.01 * f - 1j * (0.7 * f + e))
        cols += [s.real, s.imag]
    data = numpy.column_stack(cols)
    tmp = path + ".part"
    with open(tmp, "w") as out:
        out.write("! generated for the RF eval benchmark\n# GHz S RI R 50\n")
        if ports == 2:
            numpy.savetxt(out, data, fmt="%.12g")
        else:
            for row in data:
                values = ["%.12g" % v for v in row[1:]]
                lines = []
                for r in range(ports):
                    lines.append(" ".join(values[2 * ports * r:2 * ports * (r + 1)]))
                out.write("%.12g " % row[0] + "\n".join(lines) + "\n")
    os.replace(tmp, path)


def run(cli, path, label):
    start = time.perf_counter()
    subprocess.run([cli, "eval", path, label], stdout=subprocess.DEVNULL, check=True)
    return time.perf_counter() - start


def main():
    if len(sys.argv) != 4:
        print(__doc__)
        return 2
    cli, data, repeats = sys.argv[1], sys.argv[2], int(sys.argv[3])
    os.makedirs(data, exist_ok=True)
    worst = 0.0
    for name, ports, points, label, base, goal in PAIRS:
        path = os.path.join(data, name)
        generate(path, ports, points)
        run(cli, path, base)  # the file into the page cache
        times = {label: [], base: []}
        for _ in range(repeats):
            for lab in (label, base):
                times[lab].append(run(cli, path, lab))
        t, b = statistics.median(times[label]), statistics.median(times[base])
        ratio = t / b
        worst = max(worst, ratio / goal)
        print("%-20s %-16s %8.3f s   %-14s %8.3f s   ratio %.2f (goal <= %.1f)%s"
              % (name, label, t, base, b, ratio, goal, "" if ratio <= goal else "  MISSED"))
    return 0 if worst <= 1.0 else 1


if __name__ == "__main__":
    sys.exit(main())
