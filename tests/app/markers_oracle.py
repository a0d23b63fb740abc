#!/usr/bin/python3
"""Checks what `quillvue-cli markers` prints for markers made by `make-project --marker` on
the demo data against `quillvue-cli eval` of the same measurements, worked out here on its
own: a value is eval's values interpolated linearly at the marker's frequency (a point's own
value at its frequency), a max or min marker sits on the first largest or smallest point, a
delta is the difference (a complex one the ratio in dB and degrees), and the edges of an
N dB bandwidth are where a linear scan outwards from the maximum first reaches maximum - N
(on the magnitude in dB for a complex trace), within 1e-9 relative.

Usage: markers_oracle.py QUILLVUE_CLI
Exit status 0 when everything agrees, 1 on a mismatch."""

import cmath
import csv
import io
import math
import os
import shutil
import subprocess
import sys
import tempfile

EXAMPLES = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "examples")
GAIN = "DB(|S[2,1]|)"
DELAY = "GD(S[2,1])"

# graph, kind, then (marker option, delta reference or None) in marker order; each option is
# checked by what its WHERE says.
GRAPHS = [
    ("Gain", "rect", [
        ("amp:" + GAIN + "@2.4GHz", None),     # on a point
        ("amp:" + GAIN + "@2.45GHz", None),    # between two
        ("amp:" + GAIN + "@max", 1),
        ("amp:" + GAIN + "@min", 2),
        ("bpf:" + GAIN + "@bw3", None),        # bpf joins the graph through its marker
        ("bpf:" + GAIN + "@bw0.5", None),
        ("amp:" + DELAY + "@3333.3MHz", None),  # held in ns, printed in seconds
        ("amp:" + GAIN + "@20GHz", 1),          # beyond the data
    ]),
    ("Match", "smith", [
        ("amp:S[1,1]@1.2345GHz", None),
        ("amp:S[1,1]@7e9", 1),
        ("antenna:S[1,1]@2456.7MHz", None),
        ("antenna:S[1,1]@bw1", None),  # |S11| is largest at the band's edge: no lower edge
        ("antenna:S[1,1]@min", 3),
    ]),
]

failures = []


def check(ok, what):
    if not ok:
        failures.append(what)


def close(a, b, rel, floor=0.0):
    return abs(a - b) <= rel * max(abs(a), abs(b)) + floor


def run(cli, *args):
    return subprocess.run([cli, *args], capture_output=True, text=True, check=True).stdout


def evaluate(cli, source, label):
    """eval's frequencies and values (one list, or re and im) of source:label."""
    rows = list(csv.reader(io.StringIO(run(cli, "eval", source + ".s" + PORTS[source] + "p", label))))
    freqs = [float(r[0]) for r in rows[1:]]
    columns = [[float(r[c]) for r in rows[1:]] for c in range(1, len(rows[0]))]
    if len(columns) == 2:
        return freqs, [complex(re, im) for re, im in zip(*columns)]
    return freqs, columns[0]


PORTS = {"amp": "2", "bpf": "2", "antenna": "1"}


def interpolate(freqs, values, f):
    for k in range(len(freqs)):
        if freqs[k] == f:
            return values[k]
    for k in range(len(freqs) - 1):
        if freqs[k] < f < freqs[k + 1]:
            t = (f - freqs[k]) / (freqs[k + 1] - freqs[k])
            return values[k] + t * (values[k + 1] - values[k])
    return None


def db(values):
    return [20 * math.log10(abs(v)) if isinstance(v, complex) else v for v in values]


def edge(freqs, values, start, level, step):
    """Where a scan from point start going by step first reaches level; None if never."""
    k = start
    while 0 <= k + step < len(freqs):
        a, b = values[k], values[k + step]
        if b == level:
            return freqs[k + step]
        if (a - level) * (b - level) < 0:
            return freqs[k] + (level - a) * (freqs[k + step] - freqs[k]) / (b - a)
        k += step
    return None


def number(field):
    return float(field) if field != "" else None


def main():
    cli = os.path.abspath(sys.argv[1])
    work = tempfile.mkdtemp()
    try:
        os.chdir(work)
        for name in ("amp.s2p", "bpf.s2p", "antenna.s1p"):
            shutil.copy(os.path.join(EXAMPLES, name), name)
        args = ["make-project", "p.prj", "--data", "amp.s2p", "--data", "bpf.s2p",
                "--data", "antenna.s1p"]
        for graph, kind, markers in GRAPHS:
            args += ["--graph", graph, "--kind", kind]
            for option, reference in markers:
                args += ["--marker", option]
                if reference is not None:
                    args += ["--delta", str(reference)]
        run(cli, *args)
        rows = list(csv.DictReader(io.StringIO(run(cli, "markers", "p.prj"))))
        check(len(rows) == sum(len(m) for _, _, m in GRAPHS), "one row per marker")
        traces = {}
        for graph, _, markers in GRAPHS:
            readings = {}
            for number_, (option, reference) in enumerate(markers, start=1):
                row = next((r for r in rows if r["graph"] == graph and
                            r["marker"] == str(number_)), None)
                what = "%s marker %d (%s)" % (graph, number_, option)
                if row is None:
                    failures.append(what + ": no row")
                    continue
                trace, where = option.rsplit("@", 1)
                check(row["measurement"] == trace, what + ": measurement " + row["measurement"])
                if trace not in traces:
                    traces[trace] = evaluate(cli, *trace.split(":", 1))
                freqs, values = traces[trace]
                search = db(values)
                f = number(row["frequency_hz"])
                if where in ("max", "min") or where.startswith("bw"):
                    pick = max(search) if where != "min" else min(search)
                    check(f == freqs[search.index(pick)], what + ": frequency %r" % f)
                else:
                    check(abs(f - float(where.replace("GHz", "e9").replace("MHz", "e6")))
                          <= 1e-6, what + ": frequency %r" % f)
                expected = interpolate(freqs, values, f)
                if expected is None:
                    check(row["value"] == "" and row["value_im"] == "", what + ": a stale value")
                    check(row["problem"].startswith("no data at "), what + ": " + row["problem"])
                    readings[number_] = None
                    continue
                if isinstance(expected, complex):
                    got = complex(number(row["value"]), number(row["value_im"]))
                    check(abs(got - expected) <= 1e-12 * abs(expected), what + ": %r, not %r"
                          % (got, expected))
                else:
                    got = number(row["value"])
                    check(row["value_im"] == "", what + ": value_im of a real trace")
                    check(close(got, expected, 1e-12), what + ": %r, not %r" % (got, expected))
                readings[number_] = (f, expected)
                if reference is not None and readings.get(reference) is not None:
                    f0, v0 = readings[reference]
                    check(number(row["reference"]) == reference, what + ": reference")
                    check(number(row["delta_frequency_hz"]) == f - f0, what + ": delta frequency")
                    if isinstance(expected, complex):
                        ratio = expected / v0
                        check(close(number(row["delta_db"]), 20 * math.log10(abs(ratio)), 1e-9,
                                    1e-12), what + ": delta dB " + row["delta_db"])
                        check(close(number(row["delta_deg"]), math.degrees(cmath.phase(ratio)),
                                    1e-9, 1e-12), what + ": delta degrees " + row["delta_deg"])
                    else:
                        check(close(number(row["delta_value"]), expected - v0, 1e-9, 1e-12),
                              what + ": delta " + row["delta_value"])
                        check(row["delta_db"] == "", what + ": delta_db of a real trace")
                if where.startswith("bw"):
                    n = float(where[2:])
                    top = search.index(max(search))
                    level = search[top] - n
                    low = edge(freqs, search, top, level, -1)
                    high = edge(freqs, search, top, level, 1)
                    for name, want in (("low_hz", low), ("high_hz", high)):
                        got = number(row[name])
                        check((got is None) == (want is None) and
                              (want is None or close(got, want, 1e-9)),
                              what + ": %s %r, the scan says %r" % (name, got, want))
                    if low is not None and high is not None:
                        centre, width = (low + high) / 2, high - low
                        check(close(number(row["centre_hz"]), centre, 1e-9), what + ": centre")
                        check(close(number(row["bandwidth_hz"]), width, 1e-9), what + ": width")
                        check(close(number(row["q"]), centre / width, 1e-9), what + ": q")
                        check(row["problem"] == "", what + ": " + row["problem"])
                    else:
                        check(row["q"] == "" and row["problem"] != "",
                              what + ": an incomplete bandwidth without its reason")
                else:
                    check(row["low_hz"] == row["q"] == "", what + ": bandwidth columns filled")
    finally:
        os.chdir("/")
        shutil.rmtree(work)
    for failure in failures:
        print("FAIL", failure)
    if failures:
        return 1
    print("markers oracle: ok")
    return 0


if __name__ == "__main__":
    sys.exit(main())
