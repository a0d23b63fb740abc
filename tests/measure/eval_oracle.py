#!/usr/bin/python3
"""Checks `quillvue-cli eval` against scikit-rf on the real Touchstone files that Debian's
python3-scikit-rf ships: S, Y, Z in every modifier and in dB; h, g and ABCD of 2-ports;
GMax, K, B1, MSG (textbook formulas on scikit-rf's S where this scikit-rf has no such
figure) and VSWR. Values must agree within 1e-9 relative, with an absolute floor tied to
the size of the quantity (an exact zero comes back as ~1e-12 after any conversion).

Usage: eval_oracle.py QUILLVUE_CLI
Exit status 0 when every compared value agrees, 1 on a mismatch, 77 when skipped."""

import csv
import io
import math
import os
import subprocess
import sys

SKIP = 77
REL = 1e-9
ILL_CONDITIONED = 1e6

try:
    import numpy

    numpy.complex = complex  # this scikit-rf still uses the alias numpy removed
    import skrf
except Exception as e:  # pragma: no cover - depends on the machine
    print("SKIPPED: scikit-rf is not available (%s)" % e)
    sys.exit(SKIP)

# Files whose S-parameters our reader takes at the option line's impedance while
# scikit-rf applies per-port impedances from comments: they differ by design.
BY_DESIGN = ("HFSS_", "hfss_oneport", "hfss_twoport", "hfss_18.2", "hfss_19.2",
             "hfss_threeport_DB", "hfss_threeport_MA", "wr1p5_1in_swg_")


def touchstone_files():
    root = os.path.dirname(skrf.__file__)
    found = []
    for folder in ("tests", "io/tests", "data", "media/tests", "calibration/tests"):
        for dirpath, _, names in os.walk(os.path.join(root, folder)):
            for name in sorted(names):
                ext = os.path.splitext(name)[1].lower()
                if len(ext) == 4 and ext.startswith(".s") and ext.endswith("p") and ext[2].isdigit():
                    found.append(os.path.join(dirpath, name))
    return sorted(found)


def element_pairs(n):
    if n <= 4:
        return [(i, j) for i in range(1, n + 1) for j in range(1, n + 1)]
    # Large files: the diagonal and the first row and column are enough to see the maths.
    pairs = {(i, i) for i in range(1, n + 1)}
    pairs |= {(1, j) for j in range(1, n + 1)} | {(i, 1) for i in range(1, n + 1)}
    return sorted(pairs)


def expected_columns(ntwk):
    """label -> (kind, array of expected values per point); kind says how to compare."""
    n = ntwk.number_of_ports
    s = ntwk.s
    def safe(f):
        # A singular conversion (an ideal short or open) fails in scikit-rf as in ours.
        try:
            with numpy.errstate(all="ignore"):
                return f()
        except numpy.linalg.LinAlgError:
            return numpy.full(s.shape, numpy.nan, dtype=complex)

    mats = {"S": s, "Y": safe(lambda: ntwk.y), "Z": safe(lambda: ntwk.z)}
    if n == 2:
        mats["H"] = safe(lambda: ntwk.h)
        mats["G"] = safe(lambda: numpy.linalg.inv(ntwk.h))
        mats["ABCD"] = safe(lambda: ntwk.a)
    # Where a conversion is ill-conditioned (a near short, open or lossless thru), two
    # correct implementations cannot agree to 1e-9; those points are not compared.
    eye = numpy.eye(n)
    smin = lambda a: numpy.array([numpy.linalg.svd(x, compute_uv=False)[-1] for x in a])
    ill_y = smin(s + eye) < 1.0 / ILL_CONDITIONED   # Y = (I - S)(I + S)^-1 / 50
    ill_z = smin(eye - s) < 1.0 / ILL_CONDITIONED   # Z = 50 (I + S)(I - S)^-1
    ill = {"Y": ill_y, "Z": ill_y | ill_z}
    if n == 2:
        y = mats["Y"]
        ymax = numpy.max(numpy.abs(y.reshape(len(y), -1)), axis=1)
        for kind, (i, j) in (("H", (0, 0)), ("G", (1, 1)), ("ABCD", (1, 0))):
            ill[kind] = ill_y | ~(numpy.abs(y[:, i, j]) >= ymax / ILL_CONDITIONED)
    # The natural size of each kind: errors of a conversion are relative to it.
    natural = {"S": 1.0, "Y": 1.0 / 50, "Z": 50.0, "H": 1.0, "G": 1.0, "ABCD": 1.0}
    for kind, bad in ill.items():
        m = mats[kind].copy()
        with numpy.errstate(all="ignore"):
            # Values a million times the natural size only come out of near-singular maths.
            huge = numpy.max(numpy.abs(m.reshape(len(m), -1)), axis=1) > (
                ILL_CONDITIONED * max(natural[kind], 50.0))
        m[bad | huge] = numpy.nan
        mats[kind] = m
    cols = {}
    for kind, m in mats.items():
        pairs = element_pairs(n) if kind in ("S", "Y", "Z") else element_pairs(2)
        # Errors of a conversion scale with the whole matrix, not with one small element:
        # the absolute floor is tied to the largest element of the kind.
        scale = max(scale_of(m), natural[kind])
        for i, j in pairs:
            v = m[:, i - 1, j - 1]
            mag = numpy.abs(v)
            e = "%s[%d,%d]" % (kind, i, j)
            cols[e] = ("complex", v, mag, scale)
            cols["Re(%s)" % e] = ("real", v.real, mag, scale)
            cols["Im(%s)" % e] = ("real", v.imag, mag, scale)
            cols["|%s|" % e] = ("real", mag, mag, scale)
            cols["Ang(%s)" % e] = ("angle", numpy.angle(v, deg=True), mag, scale)
            cols["DB(|%s|)" % e] = ("db", 20 * numpy.log10(numpy.maximum(mag, 1e-40)), mag, scale)
    for p in range(1, n + 1):
        # scikit-rf's VSWR, with the documented limit of +-1e15 near total reflection.
        a = numpy.abs(s[:, p - 1, p - 1])
        with numpy.errstate(all="ignore"):
            vswr = numpy.where(numpy.abs(1 - a) >= 1e-15, ntwk.s_vswr[:, p - 1, p - 1],
                               numpy.where(1 - a >= 0, 1e15, -1e15))
            # Near total reflection 1 - |S| is a difference of nearly equal numbers.
            vswr = numpy.where((numpy.abs(1 - a) < 1.0 / ILL_CONDITIONED) & (numpy.abs(1 - a) >= 1e-15),
                               numpy.nan, vswr)
        cols["VSWR[%d]" % p] = ("real", vswr)
    if n == 2:
        s11, s12, s21, s22 = s[:, 0, 0], s[:, 0, 1], s[:, 1, 0], s[:, 1, 1]
        delta = s11 * s22 - s12 * s21
        with numpy.errstate(divide="ignore", invalid="ignore"):
            k_raw = (1 - abs(s11) ** 2 - abs(s22) ** 2 + abs(delta) ** 2) / (2 * abs(s12 * s21))
            if numpy.all(numpy.abs(s12 * s21) > 0):
                # scikit-rf's own stability factor, limited as ours is.
                cols["K"] = ("real", numpy.minimum(ntwk.stability, 1000.0), None,
                             float(numpy.max(1 / (2 * abs(s12 * s21)))))
            # B1 and K are differences of terms of size about 1: that is their floor.
            cols["B1"] = ("real", 1 + abs(s11) ** 2 - abs(s22) ** 2 - abs(delta) ** 2, None, 1.0)
            cols["MSG"] = ("real", abs(s21) / numpy.maximum(abs(s12), 1e-100))
            gmax = []
            for a11, a12, a21, a22, k in zip(s11, s12, s21, s22, k_raw):
                if abs(a12) < 1e-40:
                    gmax.append(abs(a21) ** 2 / ((1 - abs(a11) ** 2) * (1 - abs(a22) ** 2)))
                elif abs(a21) == 0:
                    gmax.append(0.0)
                elif k <= 1:
                    gmax.append(abs(a21) / abs(a12))
                elif k > 1e7:
                    gmax.append(abs(a21) / abs(a12) * 0.5 / k)
                else:
                    gmax.append(abs(a21) / abs(a12) * (k - math.sqrt(k * k - 1)))
            gmax = numpy.array(gmax)
            if numpy.all(numpy.isfinite(gmax)):
                cols["GMax"] = ("real", gmax)
                cols["DB(GMax)"] = ("db", 10 * numpy.log10(numpy.maximum(abs(gmax), 1e-40)))
    return cols


def run_eval(cli, path, labels):
    proc = subprocess.run([cli, "eval", path] + labels, capture_output=True, text=True)
    return proc.returncode, proc.stdout, proc.stderr


def close(a, b, floor):
    return abs(a - b) <= REL * max(abs(b), floor)


def scale_of(values):
    finite_values = numpy.abs(values[numpy.isfinite(values)])
    return float(numpy.max(finite_values)) if len(finite_values) else 0.0


def group_of(label):
    for kind in ("ABCD", "S", "Y", "Z", "H", "G"):
        if ("%s[" % kind) in label:
            return kind
    return "figures"


def finite(column):
    return bool(numpy.all(numpy.isfinite(column[1])))


def check_group(cli, path, ntwk, cols):
    """Returns (compared, problems) or (None, error text) when eval failed."""
    labels = list(cols)
    code, out, err = run_eval(cli, path, labels)
    if code != 0:
        return None, err.strip()
    rows = list(csv.reader(io.StringIO(out)))
    header, data = rows[0], [[float(x) for x in r] for r in rows[1:]]
    problems = []
    if len(data) != len(ntwk.f):
        return 1, ["point count %d, expected %d" % (len(data), len(ntwk.f))]
    for k, f in enumerate(ntwk.f):
        if not close(data[k][0], f, 1.0):
            problems.append("frequency %d: %r vs %r" % (k + 1, data[k][0], f))
    compared = 0
    for label, column in cols.items():
        kind, ref = column[0], column[1]
        mag = column[2] if len(column) > 2 else None
        scale = column[3] if len(column) > 3 else scale_of(ref)
        floor = max(1e-3 * scale, 1e-300)
        if kind == "complex":
            ci, cq = header.index(label + " re"), header.index(label + " im")
            got = [complex(r[ci], r[cq]) for r in data]
        else:
            ci = header.index(label)
            got = [r[ci] for r in data]
        for k, g in enumerate(got):
            e = ref[k]
            if not numpy.isfinite(e):
                continue  # scikit-rf has no value here (a singular conversion)
            if kind in ("angle", "db") and mag is not None and mag[k] <= 1e-6 * scale:
                continue  # the phase or level of a numerical zero means nothing
            if kind == "angle":
                d = abs(g - e) % 360.0
                ok = min(d, 360.0 - d) <= REL * 180.0
            elif kind == "db":
                # Equal in dB, or equal as linear magnitudes with the kind's floor.
                linear = 10.0 ** (g / 20.0) if mag is not None else None
                ok = close(g, e, 1.0) or (linear is not None and close(linear, mag[k], floor))
            else:
                ok = close(g, e, floor)
            compared += 1
            if not ok:
                problems.append("%s point %d: %r vs %r" % (label, k + 1, g, e))
    return compared, problems


def check_file(cli, path, ntwk):
    """Returns (compared, problems), or (None, reason) when our reader refuses the file."""
    groups = {}
    for label, column in expected_columns(ntwk).items():
        groups.setdefault(group_of(label), {})[label] = column
    compared, problems = 0, []
    for group in ("S", "Y", "Z", "H", "G", "ABCD", "figures"):
        cols = groups.get(group)
        if not cols:
            continue
        done, found = check_group(cli, path, ntwk, cols)
        if done is None:
            if group == "S":
                return None, [found.splitlines()[0] if found else "no message"]
            if all(finite(column) for column in cols.values()):
                problems.append("%s failed although scikit-rf computes it: %s" % (group, found))
            continue  # e.g. Y of an ideal short: singular for both
        compared += done
        problems += found
    return compared, problems


def main():
    if len(sys.argv) != 2:
        print(__doc__)
        return 2
    cli = sys.argv[1]
    compared_files = refused = by_design = total = 0
    failures = []
    for path in touchstone_files():
        name = os.path.basename(path)
        if any(name.startswith(p) for p in BY_DESIGN) or "HFSS_20" in path:
            by_design += 1
            continue
        try:
            ntwk = skrf.Network(path)
        except Exception:
            continue
        if numpy.any(ntwk.z0 != 50) and not numpy.allclose(ntwk.z0, ntwk.z0.flat[0]):
            continue
        if ntwk.z0.flat[0] != 50:
            ntwk.renormalize(50)
        compared, problems = check_file(cli, path, ntwk)
        if compared is None:
            refused += 1
            print("not read by us: %s (%s)" % (path, "; ".join(problems)))
            continue
        compared_files += 1
        total += compared
        if problems:
            failures.append((path, problems))
    print("compared %d values in %d files; %d files refused by our reader; %d skipped by design"
          % (total, compared_files, refused, by_design))
    for path, problems in failures:
        print("MISMATCH in %s:" % path)
        for p in problems[:10]:
            print("  " + p)
    if compared_files == 0:
        print("no file compared")
        return 1
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
