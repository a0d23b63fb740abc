#!/usr/bin/python3
"""Checks `quillvue-cli convert` on the real Touchstone files that Debian's
python3-scikit-rf ships: every file the program reads is written in each version and
format (and as Y and Z), read back by the program, and compared with the original as the
program reads it: exactly equal in RI where the file is at 50 ohm (the reader holds S at
50 ohm, so a file at another reference goes through one renormalisation there and back),
within 1e-12 relative otherwise. scikit-rf then reads every written version 1 S file (this
scikit-rf reads neither version 2 nor Y or Z files) and must hold the program's values at
the file's reference impedance. Files with an even port count are also written as
mixed-mode data: the numbers written must be scikit-rf's se2gmm of the original, and the
program must read the file back as the original single-ended network.

Usage: convert_oracle.py QUILLVUE_CLI
Exit status 0 when everything agrees, 1 on a mismatch, 77 when skipped."""

import csv
import io
import os
import subprocess
import sys
import tempfile

SKIP = 77
REL = 1e-12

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


def written_points(path, ports):
    """The RI numbers of a written file's network data, point by point, as matrices."""
    numbers = []
    with open(path) as f:
        for line in f:
            line = line.split("!")[0].strip()
            if not line or line.startswith("#"):
                continue
            if line.startswith("["):
                if line.lower().startswith("[end]") or line.lower().startswith("[noise data]"):
                    break
                continue
            numbers.extend(float(x) for x in line.split())
    per_point = 1 + 2 * ports * ports
    data = numpy.array(numbers).reshape(-1, per_point)
    values = data[:, 1::2] + 1j * data[:, 2::2]
    m = values.reshape(len(data), ports, ports)
    # A 2-port lists 11 21 12 22: column by column.
    return m.transpose(0, 2, 1) if ports == 2 else m


def run(cli, args):
    return subprocess.run([cli] + args, capture_output=True, text=True)


def read_back(cli, path, ports, options=()):
    """The program's S of a file (at 50 ohm, or at --z0), as text and as complex numbers."""
    labels = ["S[%d,%d]" % (i, j) for i in range(1, ports + 1) for j in range(1, ports + 1)]
    proc = run(cli, ["eval"] + list(options) + [path] + labels)
    if proc.returncode != 0:
        return None, None, proc.stderr.strip()
    rows = list(csv.reader(io.StringIO(proc.stdout)))[1:]
    f = numpy.array([float(r[0]) for r in rows])
    values = numpy.array([[float(x) for x in r[1:]] for r in rows])
    s = (values[:, 0::2] + 1j * values[:, 1::2]).reshape(len(rows), ports, ports)
    return proc.stdout, (f, s), ""


def ports_of(cli, path):
    proc = run(cli, ["check", path])
    if proc.returncode != 0 or " ports," not in proc.stdout:
        return 0, None
    text = proc.stdout
    ports = int(text.split(":")[-1].split(" ports,")[0].split()[-1])
    reference = None
    if ", reference " in text:
        reference = [float(x) for x in text.split(", reference ")[1].split(" ohm")[0].split()]
    return ports, reference


def close(a, b):
    floor = REL * max(1.0, numpy.max(numpy.abs(b)) if b.size else 1.0)
    return numpy.all(numpy.abs(a - b) <= REL * numpy.abs(b) + floor)


def option_reference(path):
    """The reference impedance of a version 1 file's option line."""
    with open(path, errors="replace") as f:
        for line in f:
            line = line.split("!")[0].strip()
            if line.startswith("#"):
                tokens = line[1:].lower().split()
                if "r" in tokens and tokens.index("r") + 1 < len(tokens):
                    return float(tokens[tokens.index("r") + 1])
                return 50.0
    return 50.0


def main():
    if len(sys.argv) != 2:
        print(__doc__)
        return 2
    cli = sys.argv[1]
    failures = []
    files = 0
    written = 0
    skrf_checked = 0
    with tempfile.TemporaryDirectory() as tmp:
        for path in touchstone_files(skrf):
            ports, declared = ports_of(cli, path)
            if ports == 0:
                continue  # the reader refuses it (a complex reference impedance)
            text, original, error = read_back(cli, path, ports)
            if original is None:
                continue
            files += 1
            name = os.path.basename(path)
            references = declared if declared else [option_reference(path)]
            at50 = all(r == 50.0 for r in references)
            for version in ("1", "2"):
                if version == "1" and len(set(references)) > 1:
                    continue
                for fmt in ("ri", "ma", "db"):
                    out = os.path.join(tmp, "w%s_%s.s%dp" % (version, fmt, ports))
                    proc = run(cli, ["convert", "--version", version, "--format", fmt, path, out])
                    if proc.returncode != 0:
                        failures.append("%s v%s %s: convert failed: %s" % (name, version, fmt,
                                                                           proc.stderr.strip()))
                        continue
                    written += 1
                    back_text, back, error = read_back(cli, out, ports)
                    if back is None:
                        failures.append("%s v%s %s: written file not read: %s" % (name, version,
                                                                                  fmt, error))
                        continue
                    if fmt == "ri" and at50:
                        if back_text != text:
                            failures.append("%s v%s ri: not read back exactly" % (name, version))
                    elif not (numpy.array_equal(back[0], original[0]) and close(back[1], original[1])):
                        failures.append("%s v%s %s: differs by %.3g" % (
                            name, version, fmt, numpy.max(numpy.abs(back[1] - original[1]))))
                    if version == "2":
                        continue  # this scikit-rf reads version 1 files only
                    # scikit-rf reads what was written, at the written reference.
                    try:
                        ntwk = skrf.Network(out)
                    except Exception as e:
                        failures.append("%s v%s %s: scikit-rf cannot read it: %s" % (
                            name, version, fmt, e))
                        continue
                    z0 = ",".join("%r" % r for r in references)
                    _, ours, error = read_back(cli, path, ports, ["--z0", z0])
                    if ours is None:
                        failures.append("%s: eval --z0 %s failed: %s" % (name, z0, error))
                        continue
                    skrf_checked += 1
                    if not numpy.allclose(ntwk.f, ours[0], rtol=1e-15, atol=0) or not close(
                            ntwk.s, ours[1]):
                        failures.append("%s v%s %s: scikit-rf reads other values (%.3g)" % (
                            name, version, fmt, numpy.max(numpy.abs(ntwk.s - ours[1]))))
            # Mixed-mode data: scikit-rf's se2gmm of the original, read back single-ended.
            if ports % 2 == 0 and ports <= 8 and not name.startswith(BY_DESIGN):
                out = os.path.join(tmp, "mixed.s%dp" % ports)
                proc = run(cli, ["convert", "--mixed-mode", "--format", "ri", path, out])
                if proc.returncode != 0:
                    failures.append("%s mixed-mode: %s" % (name, proc.stderr.strip()))
                else:
                    written += 1
                    _, back, error = read_back(cli, out, ports)
                    if back is None or not close(back[1], original[1]):
                        failures.append("%s mixed-mode: not read back (%s)" % (name, error))
                    ntwk = skrf.Network(path)
                    # Differential 2R and common R/2 at the file's R, as the file's own
                    # reference is kept (scikit-rf takes 100 and 25 ohm unless told).
                    z = ntwk.z0[:, :1]
                    z0_mm = numpy.hstack([numpy.repeat(2 * z, ports // 2, axis=1),
                                          numpy.repeat(z / 2, ports // 2, axis=1)])
                    try:
                        ntwk.se2gmm(ports // 2, z0_mm=z0_mm)
                    except Exception as e:  # its port impedance matrix is singular for some files
                        print("scikit-rf's se2gmm fails on %s (%s); not compared" % (name, e))
                        ntwk = None
                    if ntwk is not None:
                        mixed = written_points(out, ports)
                        skrf_checked += 1
                        if mixed.shape != ntwk.s.shape or not close(mixed, ntwk.s):
                            failures.append("%s mixed-mode: differs from se2gmm (%s)" % (
                                name, numpy.max(numpy.abs(mixed - ntwk.s))
                                if mixed.shape == ntwk.s.shape else "shape"))
            # Y and Z go through their own conversion; the program reads them back.
            for parameter in ("y", "z"):
                out = os.path.join(tmp, "p_%s.s%dp" % (parameter, ports))
                if os.path.exists(out):
                    os.remove(out)
                proc = run(cli, ["convert", "--version", "2", "--parameter", parameter, path, out])
                if proc.returncode != 0:
                    # A network without that matrix is refused with the frequency named.
                    if "-parameters at " not in proc.stderr or os.path.exists(out):
                        failures.append("%s %s: %s" % (name, parameter, proc.stderr.strip()))
                    continue
                written += 1
                _, back, error = read_back(cli, out, ports)
                if back is None:
                    failures.append("%s %s: not read back (%s)" % (name, parameter, error))
                    continue
                # Through Y or Z and back S keeps the digits the conversions' conditioning
                # leaves: eps times the condition numbers of I - S and I + S.
                eye = numpy.eye(ports)
                for k in range(len(original[1])):
                    s_k = original[1][k]
                    cond = max(numpy.linalg.cond(eye - s_k), numpy.linalg.cond(eye + s_k), 1.0)
                    err = numpy.max(numpy.abs(back[1][k] - s_k))
                    if not err <= 1e-13 * cond * max(1.0, numpy.max(numpy.abs(s_k))):
                        failures.append("%s %s: point %d differs by %.3g (condition %.3g)" % (
                            name, parameter, k + 1, err, cond))
                        break
    for line in failures:
        print("FAIL " + line)
    print("%d files, %d files written and read back, %d compared with scikit-rf, %d failures" % (
        files, written, skrf_checked, len(failures)))
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
