#!/usr/bin/env python3
"""Writes the demo data files of examples/ from small circuit models.

Every file is computed, not measured: a two-port amplifier built from a
transistor-like model with feedback, a coupled-resonator band-pass filter,
a Wilkinson power splitter and a resonant one-port antenna. Run it from any
folder; it writes next to itself. Needs only numpy.
"""
import os

import numpy as np

HERE = os.path.dirname(os.path.abspath(__file__))
Z0 = 50.0


def y_to_s(y, z0=Z0):
    n = y.shape[-1]
    eye = np.eye(n)
    return np.linalg.solve((eye + z0 * y).T, (eye - z0 * y).T).T


def abcd_to_s(a, z0=Z0):
    A, B, C, D = a[0, 0], a[0, 1], a[1, 0], a[1, 1]
    den = A + B / z0 + C * z0 + D
    return np.array([[(A + B / z0 - C * z0 - D) / den, 2 * (A * D - B * C) / den],
                     [2 / den, (-A + B / z0 - C * z0 + D) / den]])


def series(z):
    return np.array([[1, z], [0, 1]], dtype=complex)


def shunt(y):
    return np.array([[1, 0], [y, 1]], dtype=complex)


def amplifier(f):
    """A packaged FET at a 50 ohm bias point: hybrid-pi with Cgs, Cgd, gm, Rds,
    gate and source inductances, and a lossy input match."""
    w = 2 * np.pi * f
    gm, cgs, cgd, rds, ri = 0.06, 0.5e-12, 0.04e-12, 250.0, 4.0
    tau = 3e-12
    lg, ls, ld = 0.4e-9, 0.05e-9, 0.3e-9
    # Intrinsic Y of the FET.
    zg = ri + 1 / (1j * w * cgs)
    y11 = 1 / zg + 1j * w * cgd
    y12 = -1j * w * cgd
    y21 = gm * np.exp(-1j * w * tau) / (1 + 1j * w * cgs * ri) - 1j * w * cgd
    y22 = 1 / rds + 1j * w * cgd + 1j * w * 0.12e-12
    y = np.array([[y11, y12], [y21, y22]])
    z = np.linalg.inv(y)
    z = z + 1j * w * ls * np.ones((2, 2))
    z[0, 0] += 1j * w * lg
    z[1, 1] += 1j * w * ld
    s = y_to_s(np.linalg.inv(z))
    # A resistive shunt at the input keeps the device stable at low frequencies.
    a_in = shunt(1 / (150 + 1j * w * 2e-9))
    s = cascade(abcd_to_s(a_in), s)
    return s


def cascade(sa, sb):
    def s_to_t(s):
        return np.array([[-(s[0, 0] * s[1, 1] - s[0, 1] * s[1, 0]) / s[1, 0], s[0, 0] / s[1, 0]],
                         [-s[1, 1] / s[1, 0], 1 / s[1, 0]]])

    def t_to_s(t):
        return np.array([[t[0, 1] / t[1, 1], t[0, 0] - t[0, 1] * t[1, 0] / t[1, 1]],
                         [1 / t[1, 1], -t[1, 0] / t[1, 1]]])
    return t_to_s(s_to_t(sa) @ s_to_t(sb))


def bandpass(f):
    """Third-order 0.5 dB Chebyshev band-pass, 2.4 GHz centre, 300 MHz wide,
    lumped resonators with finite Q."""
    g = [1.5963, 1.0967, 1.5963]
    f0, bw = 2.4e9, 300e6
    w0 = 2 * np.pi * f0
    fbw = bw / f0
    w = 2 * np.pi * f
    q = 120.0
    a = np.eye(2, dtype=complex)
    for k, gk in enumerate(g):
        if k % 2 == 0:  # shunt parallel resonator
            c = gk / (fbw * w0 * Z0)
            l = 1 / (w0 ** 2 * c)
            r = q * w0 * l
            a = a @ shunt(1j * w * c + 1 / (1j * w * l) + 1 / r)
        else:  # series resonator
            l = gk * Z0 / (fbw * w0)
            c = 1 / (w0 ** 2 * l)
            r = w0 * l / q
            a = a @ series(r + 1j * w * l + 1 / (1j * w * c))
    return abcd_to_s(a)


def wilkinson(f):
    """Equal-split Wilkinson divider at 2 GHz: two quarter-wave 70.7 ohm lines and
    a 100 ohm isolation resistor, by nodal analysis."""
    f0 = 2.0e9
    zl = Z0 * np.sqrt(2)
    bl = np.pi / 2 * f / f0
    loss = 0.02 * f / f0
    gl = loss + 1j * bl
    yself = 1 / (zl * np.tanh(gl))
    ymut = -1 / (zl * np.sinh(gl))
    y = np.zeros((3, 3), dtype=complex)
    for port in (1, 2):
        y[0, 0] += yself
        y[port, port] += yself
        y[0, port] += ymut
        y[port, 0] += ymut
    yr = 1 / 100.0
    y[1, 1] += yr
    y[2, 2] += yr
    y[1, 2] -= yr
    y[2, 1] -= yr
    return y_to_s(y)


def antenna(f):
    """A resonant dipole-like one-port: series RLC around 2.45 GHz with a
    frequency-dependent radiation resistance."""
    f0 = 2.45e9
    w = 2 * np.pi * f
    w0 = 2 * np.pi * f0
    r = 42.0 * (f / f0) ** 2 + 1.5
    l = 12e-9
    c = 1 / (w0 ** 2 * l)
    z = r + 1j * w * l + 1 / (1j * w * c)
    return np.array([[(z - Z0) / (z + Z0)]])


def fmt_ma(x):
    return "%.6g %.6g" % (abs(x), np.degrees(np.angle(x)))


def fmt_db(x):
    return "%.6g %.6g" % (20 * np.log10(max(abs(x), 1e-30)), np.degrees(np.angle(x)))


def fmt_ri(x):
    return "%.9g %.9g" % (x.real, x.imag)


def write_touchstone(name, comment, freqs, model, unit, fmt, fmt_name):
    scale = {"GHZ": 1e9, "MHZ": 1e6, "HZ": 1.0}[unit]
    path = os.path.join(HERE, name)
    with open(path, "w") as out:
        for line in comment:
            out.write("! %s\n" % line)
        out.write("# %s S %s R 50\n" % (unit, fmt_name))
        for f in freqs:
            s = model(f)
            n = s.shape[0]
            head = "%.6g" % (f / scale)
            if n == 2:
                vals = [s[0, 0], s[1, 0], s[0, 1], s[1, 1]]
                out.write(head + " " + " ".join(fmt(v) for v in vals) + "\n")
            else:
                for i in range(n):
                    row = [fmt(s[i, j]) for j in range(n)]
                    lines = [row[k:k + 4] for k in range(0, n, 4)]
                    for li, chunk in enumerate(lines):
                        prefix = head + " " if (i == 0 and li == 0) else "  "
                        out.write(prefix + " ".join(chunk) + "\n")


def write_raw(name, freqs, model):
    """Raw layout in the default raw data format: GHz, S in dB/degrees, row by row,
    one matrix per line."""
    path = os.path.join(HERE, name)
    with open(path, "w") as out:
        for f in freqs:
            s = model(f)
            vals = [s[i, j] for i in range(s.shape[0]) for j in range(s.shape[1])]
            out.write("%.6g " % (f / 1e9) + " ".join(fmt_db(v) for v in vals) + "\n")


def main():
    write_touchstone("amp.s2p", ["QuillView demo: FET amplifier stage, model data",
                                 "50 ohm reference, 0.2 to 12 GHz"],
                     np.linspace(0.2e9, 12e9, 119), amplifier, "GHZ", fmt_ma, "MA")
    write_touchstone("bpf.s2p", ["QuillView demo: 3rd-order Chebyshev band-pass, 2.4 GHz"],
                     np.linspace(1.5e9, 3.3e9, 181), bandpass, "GHZ", fmt_db, "DB")
    write_touchstone("splitter.s3p", ["QuillView demo: Wilkinson splitter, 2 GHz"],
                     np.linspace(1.0e9, 3.0e9, 81), wilkinson, "GHZ", fmt_ri, "RI")
    write_touchstone("antenna.s1p", ["QuillView demo: resonant antenna, 2.45 GHz"],
                     np.linspace(2.0e9, 2.9e9, 91), antenna, "MHZ", fmt_db, "DB")
    write_raw("amp_raw.prn", np.linspace(0.5e9, 10e9, 39), amplifier)


if __name__ == "__main__":
    main()
