#!/usr/bin/python3
"""Writes skrf_reference.txt: what scikit-rf reads from the Touchstone files shipped in its
own package, as S-parameters at 50 ohm, for the corpus test of our readers.

Run with Debian's Python (/usr/bin/python3) and python3-scikit-rf installed:
    /usr/bin/python3 make_skrf_reference.py > skrf_reference.txt

Per file: the port and point counts, the sums of |Re| and |Im| over every element of every
point, the sum of the frequencies, and the full matrices of a few points spread over the
sweep. For a file with noise parameters, every noise point as scikit-rf holds it (its noise
correlation matrix turned back into the minimum noise figure in dB, the optimum source
reflection at 50 ohm and the noise resistance in ohms), in ascending frequency order. HFSS files carry per-port impedances in comments that scikit-rf applies; our readers
take the option line's impedance only, so for those files the reference is computed here
from the numbers written in the file.
"""
import cmath
import math
import os
import re
import sys

import numpy

numpy.complex = complex  # scikit-rf 0.15 still uses the removed alias
import skrf  # noqa: E402

ROOT = os.path.dirname(skrf.__file__)
FOLDERS = ["tests", "io/tests", "data", "media/tests", "calibration/tests"]
PATTERN = re.compile(r".*\.(s\d+p|ts)$", re.IGNORECASE)
HFSS = re.compile(r"(HFSS_|hfss_oneport|hfss_twoport|hfss_18\.2|hfss_19\.2|hfss_threeport_DB|"
                  r"hfss_threeport_MA|wr1p5_1in_swg_)")
SAMPLES = 8


def corpus():
    files = set()
    for folder in FOLDERS:
        for dirpath, _, names in os.walk(os.path.join(ROOT, folder)):
            for name in names:
                if PATTERN.match(name):
                    files.add(os.path.relpath(os.path.join(dirpath, name), ROOT))
    return sorted(files)


def renormalize_to_50(s, r):
    """S at real impedance r on every port to S at 50 ohm (textbook formulas via Z)."""
    n = s.shape[-1]
    eye = numpy.eye(n)
    out = numpy.empty_like(s)
    for k in range(s.shape[0]):
        z = r * (eye + s[k]) @ numpy.linalg.inv(eye - s[k])
        out[k] = (z - 50 * eye) @ numpy.linalg.inv(z + 50 * eye)
    return out


def read_as_written(path, ports):
    """The numbers of the file with the option line's impedance, independent of skrf."""
    numbers, option = [], None
    with open(path, encoding="latin-1") as f:
        for line in f:
            line = line.split("!", 1)[0].strip()
            if not line:
                continue
            if line.startswith("#"):
                option = line[1:].split()
                continue
            numbers.extend(float(t) for t in line.split())
    unit, kind, fmt = (t.lower() for t in option[:3])
    r = float(option[4]) if len(option) >= 5 else 50.0
    scale = {"hz": 1, "khz": 1e3, "mhz": 1e6, "ghz": 1e9, "thz": 1e12}[unit]
    per = 1 + 2 * ports * ports
    points = len(numbers) // per
    f = numpy.empty(points)
    s = numpy.empty((points, ports, ports), dtype=complex)
    for p in range(points):
        v = numbers[p * per:(p + 1) * per]
        f[p] = v[0] * scale
        for e in range(ports * ports):
            a, b = v[1 + 2 * e], v[2 + 2 * e]
            if fmt == "ri":
                z = complex(a, b)
            else:
                m = 10 ** (a / 20) if fmt == "db" else a
                z = cmath.rect(m, math.radians(b))
            i, j = divmod(e, ports)
            if ports == 2:
                i, j = j, i
            s[p, i, j] = z
    if r != 50:
        s = renormalize_to_50(s, r)
    return f, s


def noise_points(net):
    """scikit-rf's noise correlation matrices at the noise frequencies (no interpolation onto
    the network's grid), turned back into figures with scikit-rf's own formulas."""
    kt = skrf.constants.K_BOLTZMANN * skrf.constants.T0
    n = net.noise
    ratio = n[:, 0, 1] / n[:, 0, 0]
    y_opt = numpy.sqrt(n[:, 1, 1] / n[:, 0, 0] - numpy.imag(ratio) ** 2) + 1j * numpy.imag(ratio)
    nfmin = numpy.real(1.0 + (n[:, 0, 1] + n[:, 0, 0] * numpy.conj(y_opt)) / (2 * kt))
    rn = numpy.real(n[:, 0, 0] / (4 * kt))
    z_opt = 1.0 / y_opt
    g_opt = (z_opt - 50) / (z_opt + 50)
    rows = [(float(f), float(10 * numpy.log10(m)), float(g.real), float(g.imag), float(r))
            for f, m, g, r in zip(net.noise_freq.f, nfmin, g_opt, rn)]
    return sorted(rows, key=lambda row: row[0])


def main():
    out = sys.stdout
    out.write("# scikit-rf %s reference, written by make_skrf_reference.py\n" % skrf.__version__)
    for rel in corpus():
        path = os.path.join(ROOT, rel)
        out.write("FILE %s\n" % rel)
        try:
            net = skrf.Network(path)
        except Exception as e:  # noqa: BLE001 - the reason is recorded
            out.write("SKRF-ERROR %s\n" % type(e).__name__)
            continue
        if HFSS.search(rel):
            f, s = read_as_written(path, net.nports)
            out.write("SOURCE file-numbers\n")
        else:
            if not numpy.allclose(net.z0, 50, rtol=0, atol=0):
                net.renormalize(50)
            f, s = net.f, net.s
            out.write("SOURCE skrf\n")
        n, m = s.shape[-1], s.shape[0]
        out.write("SIZE %d %d\n" % (n, m))
        out.write("SUM %r %r %r\n" % (float(numpy.abs(s.real).sum()),
                                       float(numpy.abs(s.imag).sum()), float(f.sum())))
        picks = sorted(set(int(round(k * (m - 1) / (SAMPLES - 1))) for k in range(SAMPLES)))
        for p in picks:
            values = " ".join("%r %r" % (z.real, z.imag) for z in s[p].reshape(-1))
            out.write("POINT %d %r %s\n" % (p + 1, float(f[p]), values))
        if net.noise is not None and net.noise_freq is not None:
            for row in noise_points(net):
                out.write("NOISE %r %r %r %r %r\n" % row)
    out.write("END\n")


if __name__ == "__main__":
    main()
