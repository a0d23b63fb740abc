#!/usr/bin/python3
"""Checks `quillvue-cli eval` against scikit-rf on the real Touchstone files that Debian's
python3-scikit-rf ships: S, Y, Z in every modifier and in dB; h, g and ABCD of 2-ports;
GMax, K, B1, MSG (textbook formulas on scikit-rf's S and Y where this scikit-rf has no such
figure or takes a road that fails for some networks) and VSWR; the unwrapped phase and group
delay of S against numpy.unwrap and numpy.gradient on scikit-rf's S; MU1, MU2 and Mason's U
of 2-ports by their formulas on scikit-rf's S (its own K for U); PASS against
numpy.linalg.svd and RECIP by a direct scan of S; S at other reference impedances
(eval --z0, one value and one per port) against the power-wave renormalisation formula,
itself checked against scikit-rf's renormalize where that is well conditioned; the
mixed-mode SDD, SDC, SCD and SCC of files with an even port count, with both port pairings
(eval --pairs), in dB and as group delay, against scikit-rf's se2gmm; the noise parameters
NFMIN, RN, GOPT and NF50 of the files with noise data against its nfmin_db, rn, g_opt
and nf.

Values must agree within 1e-9 relative, with an absolute floor tied to the size of the
quantity (an exact zero comes back as ~1e-12 after any conversion), or within what the
data determine: S is compared first, and the largest relative difference between the two
programs' readings of the file (plus rounding) is the uncertainty eps that every derived
value inherits multiplied by its condition number (see expected_columns). Near a singular
conversion that bound grows past the value itself; no point is dropped for being
ill-conditioned, but none is held to more digits than the data carry.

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
UNIT_ROUNDOFF = 2.0 ** -53
# The natural size of each kind: a conversion's absolute floor is tied to it.
NATURAL = {"S": 1.0, "Y": 1.0 / 50, "Z": 50.0, "H": 1.0, "G": 1.0, "ABCD": 1.0}

try:
    import numpy

    numpy.complex = complex  # this scikit-rf still uses the aliases numpy removed
    numpy.bool = bool
    import skrf
except Exception as e:  # pragma: no cover - depends on the machine
    print("SKIPPED: scikit-rf is not available (%s)" % e)
    sys.exit(SKIP)

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "support"))
from skrf_corpus import BY_DESIGN, touchstone_files  # noqa: E402


def element_pairs(n):
    if n <= 4:
        return [(i, j) for i in range(1, n + 1) for j in range(1, n + 1)]
    # Large files: the diagonal and the first row and column are enough to see the maths.
    pairs = {(i, i) for i in range(1, n + 1)}
    pairs |= {(1, j) for j in range(1, n + 1)} | {(i, 1) for i in range(1, n + 1)}
    return sorted(pairs)


def norm2(a):
    """Spectral norm of each matrix of a stack."""
    return numpy.array([numpy.linalg.norm(x, 2) for x in a])


def inverse_norm(a):
    """Norm of the inverse of each matrix of a stack: 1 / smallest singular value."""
    with numpy.errstate(divide="ignore"):
        return 1.0 / numpy.array([numpy.linalg.svd(x, compute_uv=False)[-1] for x in a])


def maxabs(a):
    return numpy.max(numpy.abs(a.reshape(len(a), -1)), axis=1)


def y_derived(y):
    """h, g and ABCD of 2-ports by the textbook formulas on Y. scikit-rf's own h and ABCD
    go through Z, which a series element (a network without an impedance matrix) lacks."""
    y11, y12, y21, y22 = y[:, 0, 0], y[:, 0, 1], y[:, 1, 0], y[:, 1, 1]
    det = y11 * y22 - y12 * y21
    def stack(a, b, c, d):
        return numpy.stack([numpy.stack([a, b], -1), numpy.stack([c, d], -1)], -2)
    with numpy.errstate(all="ignore"):
        return {
            "H": stack(1 / y11, -y12 / y11, y21 / y11, det / y11),
            "G": stack(det / y22, y12 / y22, -y21 / y22, 1 / y22),
            "ABCD": stack(-y22 / y21, -1 / y21, -det / y21, -y11 / y21),
        }


def gmax_of(k, s11, s12, s21, s22):
    """GMax by its textbook branches, K - sqrt(K^2 - 1) in the form that does not cancel."""
    if abs(s12) < 1e-40:
        return abs(s21) ** 2 / ((1 - abs(s11) ** 2) * (1 - abs(s22) ** 2))
    if abs(s21) == 0:
        return 0.0
    ratio = abs(s21) / abs(s12)
    if k <= 1:
        return ratio
    if k > 1e7:
        return ratio * 0.5 / k
    return ratio / (k + math.sqrt((k - 1) * (k + 1)))


def expected_columns(ntwk, eps):
    """label -> (kind, expected values, allowed absolute error per point, magnitude).

    Two correct programs agree only as far as the data determine the result. eps is the
    relative difference of the two readings of the file's S (measured on the S columns)
    plus the rounding of the conversion; a quantity whose condition number is kappa (its
    relative change per relative change of S) may then differ by 2 * kappa * eps, one
    share for each program. That first-order bound is allowed beside the fixed 1e-9
    relative tolerance; near a singular conversion it exceeds the value itself, and there
    the data determine nothing to compare."""
    n = ntwk.number_of_ports
    s = ntwk.s
    eye = numpy.eye(n)
    def safe(f):
        # An exactly singular conversion (an ideal short or open) fails in both programs.
        try:
            with numpy.errstate(all="ignore"):
                return f()
        except numpy.linalg.LinAlgError:
            return numpy.full(s.shape, numpy.nan, dtype=complex)

    mats = {"S": s, "Y": safe(lambda: ntwk.y), "Z": safe(lambda: ntwk.z)}
    s_size = numpy.maximum(norm2(s), 1.0)
    # Condition of Y = (I - S)(I + S)^-1 / 50 and Z = 50 (I + S)(I - S)^-1 in S: a change
    # dS moves them by about ||(I +- S)^-1|| ||dS|| relative to their size.
    kappa = {"S": numpy.ones(len(s)),
             "Y": 2 * inverse_norm(eye + s) * s_size,
             "Z": 2 * inverse_norm(eye - s) * s_size}
    if n == 2:
        y = mats["Y"]
        mats.update(y_derived(y))
        ysize = maxabs(y)
        with numpy.errstate(all="ignore"):
            # h, g and ABCD divide by one element of Y: its relative error adds to theirs.
            for kind, (i, j) in (("H", (0, 0)), ("G", (1, 1)), ("ABCD", (1, 0))):
                kappa[kind] = kappa["Y"] * (1 + ysize / numpy.abs(y[:, i, j]))
    cols = {}
    # Where 2 kappa eps reaches 1 the data determine no digit of the kind: a program may
    # just as well call the point singular.
    with numpy.errstate(all="ignore"):
        undetermined = {kind: numpy.nan_to_num(2 * kappa[kind] * eps, nan=numpy.inf) >= 1
                        for kind in mats}
    for kind, m in mats.items():
        pairs = element_pairs(n) if kind in ("S", "Y", "Z") else element_pairs(2)
        # Errors of a conversion scale with the whole matrix, not with one small element:
        # the absolute floor is tied to the largest element of the kind.
        scale = max(scale_of(m), NATURAL[kind])
        with numpy.errstate(all="ignore"):
            bound = numpy.nan_to_num(2 * kappa[kind] * eps * maxabs(m), nan=numpy.inf)
        floor = 1e-3 * scale
        for i, j in pairs:
            v = m[:, i - 1, j - 1]
            mag = numpy.abs(v)
            tol = numpy.maximum(REL * numpy.maximum(mag, floor), bound)
            e = "%s[%d,%d]" % (kind, i, j)
            cols[e] = ("complex", v, tol, mag)
            cols["Re(%s)" % e] = ("real", v.real, tol, mag)
            cols["Im(%s)" % e] = ("real", v.imag, tol, mag)
            cols["|%s|" % e] = ("real", mag, tol, mag)
            cols["Ang(%s)" % e] = ("angle", numpy.angle(v, deg=True), tol, mag)
            cols["DB(|%s|)" % e] = ("db20", 20 * numpy.log10(numpy.maximum(mag, 1e-40)), tol, mag)
    for p in range(1, n + 1):
        # VSWR = (1 + |S|) / (1 - |S|), limited to +-1e15 within 1e-15 of total reflection;
        # its slope 2 / (1 - |S|)^2 is its sensitivity to |S|.
        a = numpy.abs(s[:, p - 1, p - 1])
        with numpy.errstate(all="ignore"):
            vswr = numpy.where(numpy.abs(1 - a) >= 1e-15, ntwk.s_vswr[:, p - 1, p - 1],
                               numpy.where(1 - a >= 0, 1e15, -1e15))
            tol = numpy.maximum(REL * numpy.abs(vswr), 2 * 2 * eps * s_size / (1 - a) ** 2)
        cols["VSWR[%d]" % p] = ("real", vswr, numpy.nan_to_num(tol, nan=numpy.inf), None)
    if n == 2:
        s11, s12, s21, s22 = s[:, 0, 0], s[:, 0, 1], s[:, 1, 0], s[:, 1, 1]
        delta = s11 * s22 - s12 * s21
        with numpy.errstate(divide="ignore", invalid="ignore"):
            k_raw = (1 - abs(s11) ** 2 - abs(s22) ** 2 + abs(delta) ** 2) / (2 * abs(s12 * s21))
            # K is a difference of terms of size about 1 over 2|S12 S21|: each term is
            # known to about 2 eps of its size, the divisor to 2 eps.
            terms = 1 + abs(s11) ** 2 + abs(s22) ** 2 + abs(delta) ** 2
            dk = 2 * (2 * eps * terms / (2 * abs(s12 * s21)) + 2 * eps * numpy.abs(k_raw))
            if numpy.all(numpy.abs(s12 * s21) > 0):
                # scikit-rf's own stability factor, limited as ours is.
                ref = numpy.minimum(ntwk.stability, 1000.0)
                cols["K"] = ("real", ref, numpy.maximum(REL * numpy.maximum(abs(ref), 1.0), dk),
                             None)
            # B1 and K are differences of terms of size about 1: that is their floor.
            b1 = 1 + abs(s11) ** 2 - abs(s22) ** 2 - abs(delta) ** 2
            cols["B1"] = ("real", b1, REL * numpy.maximum(abs(b1), 1.0), None)
            msg = abs(s21) / numpy.maximum(abs(s12), 1e-100)
            cols["MSG"] = ("real", msg, REL * abs(msg), None)
            gmax, gtol = [], []
            for a11, a12, a21, a22, k, d in zip(s11, s12, s21, s22, k_raw, dk):
                g = gmax_of(k, a11, a12, a21, a22)
                # Near K = 1 GMax has an infinite slope in K: the interval that K's own
                # uncertainty maps to is the honest tolerance there.
                spread = max(abs(gmax_of(kk, a11, a12, a21, a22) - g) for kk in (k - d, k + d)) \
                    if numpy.isfinite(d) else 0.0
                gmax.append(g)
                gtol.append(max(REL * abs(g), spread))
            gmax, gtol = numpy.array(gmax), numpy.array(gtol)
            if numpy.all(numpy.isfinite(gmax)):
                cols["GMax"] = ("real", gmax, gtol, None)
                cols["DB(GMax)"] = ("db10", 10 * numpy.log10(numpy.maximum(abs(gmax), 1e-40)),
                                    gtol, numpy.abs(gmax))
    # The passivity and reciprocity checks of any port count; both are of the size of S.
    passivity = numpy.array([numpy.linalg.svd(x, compute_uv=False)[0] for x in s])
    cols["PASS"] = ("real", passivity, REL * numpy.maximum(passivity, 1.0) + 4 * eps * s_size,
                    None)
    recip = numpy.zeros(len(s))
    for i in range(n):
        for j in range(i + 1, n):
            recip = numpy.maximum(recip, numpy.abs(s[:, i, j] - s[:, j, i]))
    cols["RECIP"] = ("real", recip, REL * numpy.maximum(recip, 1e-3 * s_size) + 4 * eps * s_size,
                     None)
    if n == 2:
        s11, s12, s21, s22 = s[:, 0, 0], s[:, 0, 1], s[:, 1, 0], s[:, 1, 1]
        delta = s11 * s22 - s12 * s21
        with numpy.errstate(all="ignore"):
            for label, num, den in (
                    ("MU1", 1 - abs(s11) ** 2, abs(s22 - delta * numpy.conj(s11)) + abs(s12 * s21)),
                    ("MU2", 1 - abs(s22) ** 2, abs(s11 - delta * numpy.conj(s22)) + abs(s12 * s21))):
                mu = num / den
                # Numerator and divisor are known to about 4 eps (their terms are of size 1).
                tol = REL * numpy.maximum(abs(mu), 1.0) + 8 * eps * (1 + abs(mu)) / den
                cols[label] = ("real", mu, numpy.nan_to_num(tol, nan=numpy.inf), None)
            if numpy.all(numpy.abs(s12) > 0):
                ratio = s21 / s12
                k = ntwk.stability  # unlimited
                den = 2 * k * abs(ratio) - 2 * ratio.real
                u = abs(ratio - 1) ** 2 / den
                # U divides by a difference of two terms of size |S21/S12| (times K): each is
                # known to about 4 eps of its size.
                tol = REL * numpy.maximum(abs(u), 1.0) + abs(u) * 8 * eps * (
                    1 + (2 * abs(k) * abs(ratio) + 2 * abs(ratio)) / abs(den))
                cols["U"] = ("real", u, numpy.nan_to_num(tol, nan=numpy.inf), None)
                cols["DB(U)"] = ("db10", 10 * numpy.log10(numpy.maximum(abs(u), 1e-40)),
                                 numpy.nan_to_num(tol, nan=numpy.inf), abs(u))
    if len(ntwk.f) >= 2:
        omega = 2 * numpy.pi * ntwk.f
        with numpy.errstate(all="ignore"):
            dw = numpy.min(numpy.abs(numpy.diff(omega)))
            for i, j in element_pairs(min(n, 2)):
                v = s[:, i - 1, j - 1]
                phase = numpy.unwrap(numpy.angle(v))
                # A phase is known to about (S's uncertainty) / |S| radians; a difference
                # quotient of two of them divides twice that by the smallest step.
                dphi = 2 * eps * s_size / numpy.abs(v)
                e = "S[%d,%d]" % (i, j)
                uph = numpy.degrees(phase)
                cols["UPH(%s)" % e] = ("real", uph, numpy.nan_to_num(numpy.maximum(
                    REL * numpy.maximum(numpy.abs(uph), 180.0), numpy.degrees(dphi)),
                    nan=numpy.inf), None)
                gd = -numpy.gradient(phase, omega)
                dgd = 4 * numpy.max(dphi) / dw if dw > 0 else numpy.inf
                scale = numpy.max(numpy.abs(gd)) if numpy.all(numpy.isfinite(gd)) else numpy.inf
                cols["GD(%s)" % e] = ("real", gd, numpy.nan_to_num(numpy.full(len(gd), max(
                    REL * scale, dgd)), nan=numpy.inf), None)
                # The slope over 2 points each side, the indices clipped at both ends.
                k = numpy.arange(len(phase))
                lo, hi = numpy.maximum(k - 2, 0), numpy.minimum(k + 2, len(phase) - 1)
                gd2 = -(phase[hi] - phase[lo]) / (omega[hi] - omega[lo])
                cols["GD(%s,2)" % e] = ("real", gd2, numpy.nan_to_num(numpy.full(len(gd), max(
                    REL * scale, dgd)), nan=numpy.inf), None)
    return cols, undetermined


def run_eval(cli, path, labels, options=()):
    proc = subprocess.run([cli, "eval"] + list(options) + [path] + labels, capture_output=True,
                          text=True)
    return proc.returncode, proc.stdout, proc.stderr


def scale_of(values):
    finite_values = numpy.abs(values[numpy.isfinite(values)])
    return float(numpy.max(finite_values)) if len(finite_values) else 0.0


def group_of(label):
    if label.startswith(("GD(", "UPH(")):
        return "phase"
    if label in ("PASS", "RECIP"):
        return "checks"
    if label in ("MU1", "MU2", "U", "DB(U)"):
        return "mu"
    for kind in ("ABCD", "S", "Y", "Z", "H", "G"):
        if ("%s[" % kind) in label:
            return kind
    return "figures"


def finite(column):
    return bool(numpy.all(numpy.isfinite(column[1])))


def agrees(kind, got, ref, tol, mag):
    """Whether one value agrees within the absolute tolerance tol of its linear value."""
    if kind in ("complex", "real"):
        return abs(got - ref) <= tol
    if mag is not None and tol >= mag:
        return True  # the data do not determine its phase or level
    if kind == "angle":
        d = abs(got - ref) % 360.0
        return min(d, 360.0 - d) <= max(REL * 180.0, math.degrees(tol / mag))
    # dB: within 1e-9 relative in dB, or as linear values within the tolerance.
    power = 10.0 if kind == "db10" else 20.0
    if abs(got - ref) <= REL * max(abs(ref), 1.0):
        return True
    return mag is not None and abs(10.0 ** (got / power) - mag) <= tol


def check_group(cli, path, ntwk, cols):
    """Returns (compared, problems, relative S difference) or (None, error text, 0)."""
    labels = list(cols)
    code, out, err = run_eval(cli, path, labels)
    if code != 0:
        return None, err.strip(), 0.0
    rows = list(csv.reader(io.StringIO(out)))
    header, data = rows[0], [[float(x) for x in r] for r in rows[1:]]
    problems = []
    if len(data) != len(ntwk.f):
        return 1, ["point count %d, expected %d" % (len(data), len(ntwk.f))], 0.0
    for k, f in enumerate(ntwk.f):
        if abs(data[k][0] - f) > REL * max(abs(f), 1.0):
            problems.append("frequency %d: %r vs %r" % (k + 1, data[k][0], f))
    compared = 0
    s_diff = 0.0
    s_size = numpy.maximum(maxabs(ntwk.s), 1.0)
    for label, (kind, ref, tol, mag) in cols.items():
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
            if kind == "complex" and group_of(label) == "S":
                s_diff = max(s_diff, abs(g - e) / s_size[k])
            compared += 1
            if not agrees(kind, g, e, tol[k], None if mag is None else mag[k]):
                problems.append("%s point %d: %r vs %r (allowed %.3g)" % (label, k + 1, g, e, tol[k]))
    return compared, problems, s_diff


def check_file(cli, path, ntwk):
    """Returns (compared, problems, eps), or (None, reason, 0) when our reader refuses it."""
    n = ntwk.number_of_ports
    # First S alone, at 1e-9: how far the two readings of the file differ sets eps.
    s_cols = {k: v for k, v in expected_columns(ntwk, 0.0)[0].items() if group_of(k) == "S"}
    compared, problems, s_diff = check_group(cli, path, ntwk, s_cols)
    if compared is None:
        return None, [problems.splitlines()[0] if problems else "no message"], 0.0
    eps = s_diff + 4 * n * UNIT_ROUNDOFF
    groups = {}
    cols, undetermined = expected_columns(ntwk, eps)
    for label, column in cols.items():
        groups.setdefault(group_of(label), {})[label] = column
    for group in ("Y", "Z", "H", "G", "ABCD", "figures", "phase", "checks", "mu"):
        cols = groups.get(group)
        if not cols:
            continue
        done, found, _ = check_group(cli, path, ntwk, cols)
        if done is None:
            # A trace fails as a whole. Refusing is right where scikit-rf fails too, or
            # where some point's conversion is undetermined by the data (see above).
            singular = "Singular matrix" in found and bool(numpy.any(undetermined.get(group, False)))
            if all(finite(column) for column in cols.values()) and not singular:
                problems.append("%s failed although scikit-rf computes it: %s"
                                % (group, found.splitlines()[0]))
            continue
        compared += done
        problems += found
    return compared, problems, eps


def renormalised_by_waves(s, z_new):
    """S of a network whose ports are referred to 50 ohm, referred to the real impedances
    z_new instead, from the definitions of the power waves and without Z (which a network
    with an open port lacks): with V = sqrt(R)(a + b) and I = (a - b) / sqrt(R) at the old
    reference R, the new waves are a' = (V + R'I) / (2 sqrt(R')) and b' = (V - R'I) /
    (2 sqrt(R')); with b = S a, S' = B' A'^-1 where A' and B' map a onto a' and b'."""
    n = s.shape[-1]
    r_old = numpy.full(n, 50.0)
    r_new = numpy.asarray(z_new, dtype=float)
    eye = numpy.eye(n)
    v = numpy.sqrt(r_old)[:, None] * (eye + s)
    i = (eye - s) / numpy.sqrt(r_old)[:, None]
    a_new = (v + r_new[:, None] * i) / (2 * numpy.sqrt(r_new)[:, None])
    b_new = (v - r_new[:, None] * i) / (2 * numpy.sqrt(r_new)[:, None])
    # S' A' = B'  <=>  A'^T S'^T = B'^T
    return numpy.swapaxes(numpy.linalg.solve(numpy.swapaxes(a_new, -1, -2),
                                             numpy.swapaxes(b_new, -1, -2)), -1, -2)


def check_renormalised(cli, path, ntwk, eps):
    """S at other real reference impedances (eval --z0, one value and one per port) against
    the power-wave formula above on scikit-rf's S, for every file; and that formula against
    scikit-rf's renormalize wherever scikit-rf's own road through Z = 50 (I + S)(I - S)^-1
    keeps the digits compared (near a thru or an open, I - S is singular there; it is not
    for the waves). Returns (compared, problems)."""
    n = ntwk.number_of_ports
    if n > 4:
        return 0, []
    compared, problems = 0, []
    s_size = numpy.maximum(norm2(ntwk.s), 1.0)
    # scikit-rf loses about unit roundoff times the condition of I - S, twice over.
    skrf_loss = 4 * UNIT_ROUNDOFF * inverse_norm(numpy.eye(n) - ntwk.s) * s_size
    for z in ([75.0], [25.0, 100.0, 35.0, 150.0][:n]):
        zs = numpy.array(z * n if len(z) == 1 else z)
        with numpy.errstate(all="ignore"):
            expected = renormalised_by_waves(ntwk.s, zs)
        gamma = numpy.diag((zs - 50.0) / (zs + 50.0))
        # S' = P (S - G)(I - G S)^-1 P^-1: a change of S is amplified by about
        # ||(I - G S)^-1||^2 and the spread of the wave scalings P.
        with numpy.errstate(all="ignore"):
            amplify = inverse_norm(numpy.eye(n) - gamma @ ntwk.s) ** 2 * (
                max(zs) / min(zs))
        ref = ntwk.copy()
        try:
            with numpy.errstate(all="ignore"):
                ref.renormalize(z[0] if len(z) == 1 else zs)
            by_skrf = ref.s
        except numpy.linalg.LinAlgError:
            by_skrf = numpy.full(ntwk.s.shape, numpy.nan, dtype=complex)
        labels = ["S[%d,%d]" % (i, j) for i, j in element_pairs(n)]
        code, out, err = run_eval(cli, path, labels, ["--z0", ",".join("%r" % v for v in z)])
        if code != 0:
            problems.append("--z0 %s failed: %s" % (z, err.strip().splitlines()[0]))
            continue
        rows = list(csv.reader(io.StringIO(out)))
        header, data = rows[0], [[float(x) for x in r] for r in rows[1:]]
        for label, (i, j) in zip(labels, element_pairs(n)):
            ci, cq = header.index(label + " re"), header.index(label + " im")
            for k, row in enumerate(data):
                e = expected[k, i - 1, j - 1]
                if not numpy.isfinite(e):
                    problems.append("--z0 %s %s point %d: the wave formula has no value"
                                    % (z, label, k + 1))
                    continue
                tol = REL * max(abs(e), 1e-3) + 4 * eps * s_size[k] * amplify[k]
                compared += 1
                if not abs(complex(row[ci], row[cq]) - e) <= tol:
                    problems.append("--z0 %s %s point %d: %r vs %r (allowed %.3g)"
                                    % (z, label, k + 1, complex(row[ci], row[cq]), e, tol))
                # The formula itself, where scikit-rf determines the digits.
                r = by_skrf[k, i - 1, j - 1]
                if numpy.isfinite(r) and skrf_loss[k] * amplify[k] <= REL * 1e-3:
                    compared += 1
                    if not abs(r - e) <= tol:
                        problems.append("--z0 %s %s point %d: wave formula %r vs scikit-rf %r"
                                        % (z, label, k + 1, e, r))
    return compared, problems


def mixed_mode_of(ntwk, pairing):
    """scikit-rf's se2gmm of the network (50 ohm ports: 100 ohm differential, 25 ohm common),
    after renumbering the ports so that its pairs (1 & 2, 3 & 4, ...) are ours: for
    "halves" logical port k is ports k and k + N."""
    n = ntwk.number_of_ports
    half = n // 2
    mm = ntwk.copy()
    if pairing == "halves":
        order = [p for k in range(half) for p in (k, k + half)]
        mm.renumber(order, list(range(n)))
    mm.se2gmm(half)
    return mm.s


def check_mixed_mode(cli, path, ntwk, eps):
    """SDD, SDC, SCD and SCC of a file with an even number of ports, with both pairings,
    against scikit-rf's se2gmm: every element as a complex value and in dB, and the group
    delay of SDD[2,1] (SDD[1,1] of a 2-port) against numpy.gradient on its phase. Returns
    (compared, problems)."""
    n = ntwk.number_of_ports
    if n % 2 != 0 or n > 8:
        return 0, []
    half = n // 2
    compared, problems = 0, []
    # Each element is half a sum of four elements of S: it inherits their uncertainty.
    s_size = numpy.maximum(norm2(ntwk.s), 1.0)
    for pairing in ("adjacent", "halves"):
        with numpy.errstate(all="ignore"):
            mm = mixed_mode_of(ntwk, pairing)
        cols = {}
        blocks = {"SDD": (0, 0), "SDC": (0, half), "SCD": (half, 0), "SCC": (half, half)}
        for kind, (r, c) in blocks.items():
            for i in range(1, half + 1):
                for j in range(1, half + 1):
                    v = mm[:, r + i - 1, c + j - 1]
                    tol = REL * numpy.maximum(numpy.abs(v), 1e-3) + 4 * eps * s_size
                    e = "%s[%d,%d]" % (kind, i, j)
                    cols[e] = ("complex", v, tol, numpy.abs(v))
                    cols["DB(|%s|)" % e] = ("db20", 20 * numpy.log10(numpy.maximum(
                        numpy.abs(v), 1e-40)), tol, numpy.abs(v))
        if len(ntwk.f) >= 2:
            i, j = (2, 1) if half >= 2 else (1, 1)
            v = mm[:, i - 1, j - 1]
            omega = 2 * numpy.pi * ntwk.f
            phase = numpy.unwrap(numpy.angle(v))
            with numpy.errstate(all="ignore"):
                gd = -numpy.gradient(phase, omega)
                dphi = 2 * eps * s_size / numpy.abs(v)
                dw = numpy.min(numpy.abs(numpy.diff(omega)))
                dgd = 4 * numpy.max(dphi) / dw if dw > 0 else numpy.inf
                scale = numpy.max(numpy.abs(gd))
            cols["GD(SDD[%d,%d])" % (i, j)] = ("real", gd, numpy.nan_to_num(
                numpy.full(len(gd), max(REL * scale, dgd)), nan=numpy.inf), None)
        # The group delay alone: a sweep with a repeated frequency has none, here as there.
        for group in ({k: v for k, v in cols.items() if not k.startswith("GD(")},
                      {k: v for k, v in cols.items() if k.startswith("GD(")}):
            if not group:
                continue
            code, out, err = run_eval(cli, path, list(group), ["--pairs", pairing])
            if code != 0:
                if all(finite(column) for column in group.values()):
                    problems.append("mixed mode (%s pairs) failed although scikit-rf computes "
                                    "it: %s" % (pairing, err.strip().splitlines()[0]))
                continue
            rows = list(csv.reader(io.StringIO(out)))
            header, data = rows[0], [[float(x) for x in r] for r in rows[1:]]
            for label, (kind, ref, tol, mag) in group.items():
                if kind == "complex":
                    ci, cq = header.index(label + " re"), header.index(label + " im")
                    got = [complex(r[ci], r[cq]) for r in data]
                else:
                    ci = header.index(label)
                    got = [r[ci] for r in data]
                for k, g in enumerate(got):
                    if not numpy.isfinite(ref[k]):
                        continue
                    compared += 1
                    if not agrees(kind, g, ref[k], tol[k], None if mag is None else mag[k]):
                        problems.append("%s pairs %s point %d: %r vs %r (allowed %.3g)"
                                        % (pairing, label, k + 1, g, ref[k], tol[k]))
    return compared, problems


def check_noise(cli, path, ntwk, eps):
    """NFMIN, RN, GOPT and NF50 of a file with noise data, at the noise frequencies, against
    scikit-rf's nfmin_db, rn, g_opt and nf (which it takes from the noise correlation
    matrix, interpolated linearly onto a network's frequencies: evaluated on a network
    whose frequencies are the noise frequencies, that interpolation is the identity), at
    50 ohm and with the display reference at 75 ohm. Returns (compared, problems)."""
    if not ntwk.noisy:
        return 0, []
    fn = ntwk.noise_freq.f
    compared, problems = 0, []
    for r in (50.0, 75.0):
        nn = skrf.Network(frequency=ntwk.noise_freq, s=numpy.zeros((len(fn), 2, 2)), z0=r)
        nn.noise = ntwk.noise
        nn.noise_freq = ntwk.noise_freq
        with numpy.errstate(all="ignore"):
            nfmin = nn.nfmin_db
            rn = nn.rn
            gopt = nn.g_opt
            nf = 10 * numpy.log10(numpy.real(nn.nf(numpy.full(len(fn), r, dtype=complex))))
        # The correlation matrix is built from the file's rounded values: what they
        # determine is about 1e-12 of each quantity's size; the file's own digits
        # are the comparison's floor for the noise figures (dB of size ~1).
        cols = {"NFMIN": ("real", nfmin, REL * numpy.maximum(abs(nfmin), 1.0), None),
                "RN": ("real", rn, REL * numpy.maximum(abs(rn), 1.0), None),
                "GOPT": ("complex", gopt, REL * numpy.maximum(abs(gopt), 1e-3), abs(gopt)),
                "NF50": ("real", nf, REL * numpy.maximum(abs(nf), 1.0), None)}
        options = [] if r == 50.0 else ["--z0", "%r" % r]
        code, out, err = run_eval(cli, path, list(cols), options)
        if code != 0:
            problems.append("noise at %r ohm failed: %s" % (r, err.strip().splitlines()[0]))
            continue
        rows = list(csv.reader(io.StringIO(out)))
        header, data = rows[0], [[float(x) for x in row] for row in rows[1:]]
        if len(data) != len(fn):
            problems.append("noise: %d points, expected %d" % (len(data), len(fn)))
            continue
        for k, f in enumerate(fn):
            if abs(data[k][0] - f) > REL * f:
                problems.append("noise frequency %d: %r vs %r" % (k + 1, data[k][0], f))
        for label, (kind, ref, tol, mag) in cols.items():
            if kind == "complex":
                ci, cq = header.index(label + " re"), header.index(label + " im")
                got = [complex(row[ci], row[cq]) for row in data]
            else:
                ci = header.index(label)
                got = [row[ci] for row in data]
            for k, g in enumerate(got):
                compared += 1
                if not agrees(kind, g, ref[k], tol[k], None if mag is None else mag[k]):
                    problems.append("%s at %r ohm, noise point %d: %r vs %r (allowed %.3g)"
                                    % (label, r, k + 1, g, ref[k], tol[k]))
    return compared, problems


def main():
    if len(sys.argv) != 2:
        print(__doc__)
        return 2
    cli = sys.argv[1]
    compared_files = refused = by_design = total = 0
    worst_eps = 0.0
    failures = []
    for path in touchstone_files(skrf):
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
        compared, problems, eps = check_file(cli, path, ntwk)
        worst_eps = max(worst_eps, eps)
        if compared is None:
            refused += 1
            print("not read by us: %s (%s)" % (path, "; ".join(problems)))
            continue
        for check in (check_renormalised, check_mixed_mode, check_noise):
            done, found = check(cli, path, ntwk, eps)
            compared += done
            problems += found
        compared_files += 1
        total += compared
        if problems:
            failures.append((path, problems))
    print("compared %d values in %d files; %d files refused by our reader; %d skipped by design;"
          " largest reading difference of S %.3g" % (total, compared_files, refused, by_design,
                                                       worst_eps))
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
