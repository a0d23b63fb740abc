#!/usr/bin/python3
"""Times quillvue-cli against scikit-rf (and scikit-rf + matplotlib for drawing) on the
same work, alternating the two in one run, and prints the medians, the ratios and the
peak memory of each line. bench/compare.sh builds the release and the large files first
and then runs this; see there for the usage.

Every command runs as its own process under /usr/bin/time -v, which reports the peak
resident memory; wall time is taken around the process, CPU time from its rusage.
"""

import argparse
import json
import os
import statistics
import subprocess
import sys
import tempfile
import time

PY = "/usr/bin/python3"

# The work scikit-rf does for each line, as a script of its own (the file comes first
# among the arguments).
SKRF_LOAD = "import skrf, sys; skrf.Network(sys.argv[1])"

# This scikit-rf reads S-parameter Touchstone files only; a Y file is read with numpy and
# converted with scikit-rf's y2s, which is the same work.
SKRF_LOAD_Y = r"""
import sys
import numpy
if not hasattr(numpy, "complex"):
    numpy.complex = complex
import skrf
d = numpy.loadtxt(sys.argv[1], comments=["!", "#"])
v = (d[:, 1::2] + 1j * d[:, 2::2]) / 50  # the file's admittances are normalised to R 50
y = v.reshape(-1, 2, 2).transpose(0, 2, 1)  # 2-ports list 11 21 12 22
skrf.Network(frequency=skrf.Frequency.from_f(d[:, 0], unit="ghz"), s=skrf.y2s(y, 50))
"""

SKRF_EVAL = r"""
import sys
import numpy
if not hasattr(numpy, "complex"):
    numpy.complex = complex  # this scikit-rf still uses the alias numpy removed
import skrf
n = skrf.Network(sys.argv[1])
s = n.s
s11, s12, s21, s22 = s[:, 0, 0], s[:, 0, 1], s[:, 1, 0], s[:, 1, 1]
with numpy.errstate(all="ignore"):
    k = n.stability
    msg = numpy.abs(s21) / numpy.abs(s12)
    gmax = numpy.where(k > 1, msg * (k - numpy.sqrt(numpy.maximum(k * k - 1, 0))), msg)
    db = 20 * numpy.log10(numpy.abs(s21))
numpy.savetxt(sys.argv[2], numpy.column_stack([n.f, db, k, gmax]), fmt="%.17g",
              delimiter=",", header="Frequency,DB(|S[2,1]|),K,GMax", comments="")
"""

SKRF_INTERPOLATE = r"""
import sys
import numpy
if not hasattr(numpy, "complex"):
    numpy.complex = complex
import skrf
n = skrf.Network(sys.argv[1])
m = n.interpolate(int(sys.argv[3]), kind="cubic")
db = 20 * numpy.log10(numpy.abs(m.s[:, 1, 0]))
numpy.savetxt(sys.argv[2], numpy.column_stack([m.f, db]), fmt="%.17g", delimiter=",",
              header="Frequency,DB(|S[2,1]|)", comments="")
"""

SKRF_WRITE = r"""
import os
import sys
import numpy
if not hasattr(numpy, "complex"):
    numpy.complex = complex
import skrf
n = skrf.Network(sys.argv[1])
out = sys.argv[2]
n.write_touchstone(filename=os.path.splitext(os.path.basename(out))[0], dir=os.path.dirname(out),
                   form="ri")
"""

PLOT_RECT = r"""
import sys
import matplotlib
matplotlib.use("Agg")
import matplotlib.pyplot as plt
import numpy
import skrf
n = skrf.Network(sys.argv[1])
fig, ax = plt.subplots(figsize=(8, 6), dpi=100)
for i, j in ((0, 0), (1, 0), (0, 1), (1, 1)):
    ax.plot(n.f, 20 * numpy.log10(numpy.abs(n.s[:, i, j])), label="S%d%d" % (i + 1, j + 1))
ax.grid(True)
ax.legend()
fig.savefig(sys.argv[2])
"""

PLOT_SMITH = r"""
import sys
import matplotlib
matplotlib.use("Agg")
import matplotlib.pyplot as plt
import skrf
n = skrf.Network(sys.argv[1])
fig, ax = plt.subplots(figsize=(8, 6), dpi=100)
n.plot_s_smith(m=0, n=0, ax=ax)
fig.savefig(sys.argv[2])
"""


def run(cmd, stdout_path=None):
    """Runs cmd once: (wall seconds, CPU seconds, peak KiB). Exits on a failure."""
    with tempfile.NamedTemporaryFile("r") as report, tempfile.TemporaryFile() as err:
        out = open(stdout_path, "wb") if stdout_path else subprocess.DEVNULL
        try:
            start = time.perf_counter()
            proc = subprocess.Popen(["/usr/bin/time", "-v", "-o", report.name] + cmd,
                                    stdout=out, stderr=err)
            _, status, usage = os.wait4(proc.pid, 0)
            wall = time.perf_counter() - start
            proc.returncode = os.waitstatus_to_exitcode(status)
        finally:
            if stdout_path:
                out.close()
        if proc.returncode != 0:
            err.seek(0)
            sys.exit("failed (%d): %s\n%s" % (proc.returncode, " ".join(cmd),
                                               err.read().decode(errors="replace")[-2000:]))
        peak = 0
        for line in report.read().splitlines():
            if "Maximum resident set size" in line:
                peak = int(line.split(":")[1])
        return wall, usage.ru_utime + usage.ru_stime, peak


def has_command(cli, name):
    listing = subprocess.run([cli, "--help"], capture_output=True, text=True).stdout
    return any(line.split()[:1] == [name] for line in listing.splitlines())


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("--cli", required=True)
    ap.add_argument("--data", required=True, help="folder of the generated files")
    ap.add_argument("--inprocess", help="datafile_bench JSON output")
    ap.add_argument("--repeats", type=int, default=3)
    ap.add_argument("--only", help="run only the lines whose title holds this text (or one of "
                    "several texts separated by '|', as 'load two_port_ma|convert')")
    args = ap.parse_args()
    cli = os.path.abspath(args.cli)
    data = args.data
    work = tempfile.mkdtemp(prefix="quill_compare_")
    ours_csv = os.path.join(work, "ours.csv")
    theirs_csv = os.path.join(work, "theirs.csv")
    two_port = os.path.join(data, "two_port_ma.s2p")

    # (name, our command, their command, time goal, memory goal); a None command marks
    # a line that cannot run.
    lines = []
    for name in ("one_port_ri.s1p", "two_port_ma.s2p", "two_port_db.s2p", "four_port_ri.s4p",
                 "two_port_y_ri.s2p"):
        path = os.path.join(data, name)
        script = SKRF_LOAD_Y if "_y_" in name else SKRF_LOAD
        lines.append(("load " + name, [cli, "check", path], [PY, "-c", script, path], 0.10, 0.5))
    lines.append(("eval DB|S21|,K,GMax -> CSV",
                  ([cli, "eval", two_port, "DB(|S[2,1]|)", "K", "GMax"], ours_csv),
                  ([PY, "-c", SKRF_EVAL, two_port, theirs_csv], None), 0.10, None))
    lines.append(("interpolate to 1000 points",
                  ([cli, "eval", "--interpolate", "1000", "4", two_port, "DB(|S[2,1]|)"],
                   ours_csv),
                  ([PY, "-c", SKRF_INTERPOLATE, two_port, theirs_csv, "1000"], None), None,
                  None))

    convert_title = "convert to RI Touchstone"
    if has_command(cli, "convert"):
        lines.append((convert_title,
                      ([cli, "convert", "--format", "ri", two_port,
                        os.path.join(work, "ours.s2p")], None),
                      ([PY, "-c", SKRF_WRITE, two_port, os.path.join(work, "theirs.s2p")], None),
                      None, None))

    render_ready = has_command(cli, "render") and has_command(cli, "make-project")
    source = os.path.splitext(os.path.basename(two_port))[0]  # the data file's name
    for kind, script, labels in (
            ("rect", PLOT_RECT, ["DB(|S[1,1]|)", "DB(|S[2,1]|)", "DB(|S[1,2]|)", "DB(|S[2,2]|)"]),
            ("smith", PLOT_SMITH, ["S[1,1]"])):
        measures = [source + ":" + label for label in labels]
        title = "render %s of %s -> PNG" % ("4 traces" if kind == "rect" else "Smith S11",
                                            os.path.basename(two_port))
        theirs = ([PY, "-c", script, two_port, os.path.join(work, "theirs.png")], None)
        if not render_ready:
            lines.append((title, None, theirs, 0.10, None))
            continue
        project = os.path.join(work, kind + ".prj")
        make = [cli, "make-project", project, "--data", two_port, "--graph", "G", "--kind", kind]
        for m in measures:
            make += ["--measure", m]
        made = subprocess.run(make, capture_output=True, text=True)
        if made.returncode != 0:
            print("make-project failed: %s" % (made.stderr or made.stdout).strip())
            lines.append((title, None, theirs, 0.10, None))
            continue
        # The same picture size as the matplotlib figure (8 x 6 inches at 100 dpi).
        ours = ([cli, "render", project, "--graph", "G", "--size", "800x600", "--out",
                 os.path.join(work, "ours.png")], None)
        lines.append((title, ours, theirs, 0.10, None))

    if args.only:
        wanted = args.only.split("|")
        lines = [line for line in lines if any(w in line[0] for w in wanted)]

    def split(cmd):
        return cmd if isinstance(cmd, tuple) else (cmd, None)

    samples = {title: ([], []) for title, *_ in lines}
    for _ in range(args.repeats):
        for title, ours, theirs, *_ in lines:
            if ours is None:
                continue
            # Alternate which goes first, so neither always meets a warm or cold cache.
            pair = [(0, ours), (1, theirs)]
            if len(samples[title][0]) % 2 == 1:
                pair.reverse()
            for side, cmd in pair:
                samples[title][side].append(run(*split(cmd)))

    print()
    print("Medians of %d runs each, one process per run (wall time; CPU = user + system)."
          % args.repeats)
    head = "%-34s %9s %9s %7s %7s %6s %9s %9s %7s %6s" % (
        "work", "ours ms", "skrf ms", "ratio", "CPU rt", "goal", "ours MiB", "skrf MiB",
        "ratio", "goal")
    print(head)
    print("-" * len(head))
    for title, ours, theirs, time_goal, mem_goal in lines:
        if ours is None:
            print("%-34s skipped (command not available)" % title)
            continue
        a, b = samples[title]
        wall = [statistics.median(x[0] for x in s) for s in (a, b)]
        cpu = [statistics.median(x[1] for x in s) for s in (a, b)]
        mem = [max(x[2] for x in s) / 1024.0 for s in (a, b)]

        def goal(ratio, g):
            return "-" if g is None else ("<=%.2g%s" % (g, "" if ratio <= g else "!"))

        print("%-34s %9.1f %9.1f %7.3f %7.3f %6s %9.1f %9.1f %7.3f %6s" % (
            title, wall[0] * 1e3, wall[1] * 1e3, wall[0] / wall[1], cpu[0] / max(cpu[1], 1e-9),
            goal(wall[0] / wall[1], time_goal), mem[0], mem[1], mem[0] / mem[1],
            goal(mem[0] / mem[1], mem_goal)))
    load_title = "load " + os.path.basename(two_port)
    if samples.get(convert_title, ([],))[0] and samples.get(load_title, ([],))[0]:
        # Writing against reading the same file: convert reads it, then writes it.
        read = statistics.median(x[0] for x in samples[load_title][0])
        both = statistics.median(x[0] for x in samples[convert_title][0])
        print("convert: read %.1f ms, write %.1f ms (%.2f x the read; goal <= 1.5)" % (
            read * 1e3, (both - read) * 1e3, (both - read) / read))
    print("(skrf column: scikit-rf; numpy.loadtxt + skrf.y2s for the Y file, which this "
          "scikit-rf cannot read;\n scikit-rf + matplotlib for the render lines. "
          "A '!' marks a missed goal.)")

    if args.inprocess:
        with open(args.inprocess) as f:
            bench = json.load(f)["benchmarks"]
        cpu = {b["run_name"]: b["cpu_time"] for b in bench
               if b.get("aggregate_name") == "median" or b.get("run_type") == "iteration"}
        goals = {0: 0.60, 1: 0.45, 2: 0.40, 3: 0.60, 4: None}
        names = ["one_port_ri.s1p", "two_port_ma.s2p", "two_port_db.s2p", "four_port_ri.s4p",
                 "two_port_y_ri.s2p"]
        print()
        print("In-process load against a plain std::from_chars pass over the same file's numbers")
        print("(median CPU time; fraction = from_chars time / load time):")
        print("%-20s %12s %12s %9s %6s" % ("file", "from_chars ms", "load ms", "fraction", "goal"))
        for i, name in enumerate(names):
            fc = cpu.get("BM_FromCharsPass/%d" % i)
            ld = cpu.get("BM_Load/%d" % i)
            if fc is None or ld is None:
                continue
            g = goals[i]
            print("%-20s %12.1f %12.1f %8.0f%% %6s" % (
                name, fc, ld, 100 * fc / ld,
                "-" if g is None else (">=%d%%%s" % (g * 100, "" if fc / ld >= g else "!"))))
        print()
        print("Version 2 (keywords) against version 1, the same numbers (median CPU time):")
        print("%-20s %12s %12s %9s %6s" % ("file", "v1 load ms", "v2 load ms", "ratio", "goal"))
        for v1, v2, name in ((1, 5, "two_port_ma_v2.ts"), (3, 6, "four_port_ri_v2.ts")):
            a = cpu.get("BM_Load/%d" % v1)
            b = cpu.get("BM_Load/%d" % v2)
            if a is None or b is None:
                continue
            print("%-20s %12.1f %12.1f %9.3f %6s" % (name, a, b, b / a,
                                                     "<=1.2" + ("" if b / a <= 1.2 else "!")))

        # The writer formats on every core, so its wall time is what counts, not the CPU
        # time of the thread that started it.
        wall = {b["run_name"]: b["real_time"] for b in bench
                if b.get("aggregate_name") == "median" or b.get("run_type") == "iteration"}
        read = wall.get("BM_ReadLargeTwoPort")
        if read:
            print()
            print("Writing the 1,000,000-point 2-port in RI against reading it (median wall time):")
            for name, label in (("BM_WriteLargeTwoPort/0", "all cores"),
                                ("BM_WriteLargeTwoPort/1", "one thread")):
                write = wall.get(name)
                if write is None:
                    continue
                print("write (%s) %.1f ms, read %.1f ms: %.2f x the read %s" % (
                    label, write, read, write / read,
                    "(goal <= 1.5%s)" % ("" if write / read <= 1.5 else "!")
                    if label == "all cores" else ""))


if __name__ == "__main__":
    main()
