#!/usr/bin/python3
"""Writes conversions_fixture.txt: reference values of scikit-rf for the network-maths
tests, so that the C++ tests check our conversions against an independent
implementation without needing Python.

Run with Debian's Python and python3-scikit-rf:
    /usr/bin/python3 tests/netmath/oracle/make_fixture.py

Fixture format, one block per case:
    case <function> <ports>
    zfrom <re im> per port     (reference impedance of the input; renormalize: z_old)
    zto <re im> per port       (renormalize: z_new; otherwise equal to zfrom)
    in <re im> per element     (row-major)
    out <re im> per element    (row-major)
"""

import os

import numpy

numpy.complex = complex  # this scikit-rf still uses the alias removed from numpy 1.24
import skrf  # noqa: E402

rng = numpy.random.default_rng(20261213)


def random_s(n):
    mag = rng.uniform(0.0, 0.9 / numpy.sqrt(n), size=(n, n))
    phase = rng.uniform(-numpy.pi, numpy.pi, size=(n, n))
    return mag * numpy.exp(1j * phase)


def random_complex(n, scale):
    return scale * (rng.normal(size=(n, n)) + 1j * rng.normal(size=(n, n)))


def fmt(values):
    return " ".join(f"{v.real!r} {v.imag!r}" for v in numpy.ravel(values))


cases = []


def add(function, zfrom, zto, matrix_in, matrix_out):
    cases.append((function, zfrom, zto, matrix_in, matrix_out))


def per_port(value, n):
    return numpy.full(n, complex(value))


for n in (1, 2, 3, 4, 6):
    z50 = per_port(50, n)
    s = random_s(n)
    add("s2y", z50, z50, s, skrf.s2y(s[None], 50)[0])
    s = random_s(n)
    add("s2z", z50, z50, s, skrf.s2z(s[None], 50)[0])

    y = random_complex(n, 0.02)
    add("y2s", z50, z50, y, skrf.y2s(y[None], 50)[0])
    y = random_complex(n, 0.01)
    z75 = per_port(75, n)
    add("y2s", z75, z75, y, skrf.y2s(y[None], z75)[0])

    z = random_complex(n, 50.0)
    add("z2s", z50, z50, z, skrf.z2s(z[None], 50)[0])
    z = random_complex(n, 50.0)
    zports = numpy.array([20.0 + 15.0 * i for i in range(n)], dtype=complex)
    add("z2s", zports, zports, z, skrf.z2s(z[None], zports)[0])

    s = random_s(n)
    zold = numpy.array([75.0 - 10.0 * i for i in range(n)], dtype=complex)
    add("renormalize_s", zold, z50, s, skrf.renormalize_s(s[None], zold, z50)[0])
    s = random_s(n)
    zold = numpy.array([30.0 + 5.0 * i + 1j * (10.0 - 7.0 * i) for i in range(n)])
    znew = numpy.array([60.0 - 4.0 * i - 1j * (3.0 + i) for i in range(n)])
    add("renormalize_s", zold, znew, s, skrf.renormalize_s(s[None], zold, znew)[0])

z50 = per_port(50, 2)
for scale in ((50.0, 1.0, 1.0, 0.02), (5.0, 0.3, 8.0, 0.002)):
    h = random_complex(2, 1.0) * numpy.array([[scale[0], scale[1]], [scale[2], scale[3]]])
    add("h2s", z50, z50, h, skrf.h2s(h[None], 50)[0])

here = os.path.dirname(os.path.abspath(__file__))
with open(os.path.join(here, "conversions_fixture.txt"), "w") as out:
    out.write(f"# scikit-rf {skrf.__version__} reference values; written by make_fixture.py\n")
    for function, zfrom, zto, matrix_in, matrix_out in cases:
        out.write(f"case {function} {matrix_in.shape[0]}\n")
        out.write(f"zfrom {fmt(zfrom)}\n")
        out.write(f"zto {fmt(zto)}\n")
        out.write(f"in {fmt(matrix_in)}\n")
        out.write(f"out {fmt(matrix_out)}\n")
