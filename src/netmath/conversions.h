#pragma once
// Conversions between network-parameter kinds. S-parameters are power-wave
// S-parameters; with equal real reference impedances this is the ordinary definition.
// Every conversion reads its input into work copies first, so the output may be the
// input matrix itself; the output is resized to n x n when needed and holds no
// decomposition afterwards. A conversion that throws leaves the output partly written.

#include "netmath/base_vector.h"
#include "netmath/complex.h"
#include "netmath/complex_matrix.h"

/// S = (I - z*Y)(I + zY)^-1 with z on every port (the 50 + 0j case is exact real scaling).
/// Throws TEvalError "Singular matrix" / "Nearly singular matrix" when I + zY is singular.
void YToS(const KComplexMatrix& y, KComplexMatrix& s, const complex& z);
/// YToS with one reference impedance per port (z.Length() == n); power-wave scaling
/// f_i / f_j with f_i = 1 / (2 sqrt(Re z_i)).
void YToS(const KComplexMatrix& y, KComplexMatrix& s, const KComplexVector& z);

/// S = (Z - z*)(Z + z)^-1 with z on every port. Throws TEvalError when Z + zI is singular.
void ZToS(const KComplexMatrix& z_params, KComplexMatrix& s, const complex& z);
/// ZToS with one reference impedance per port.
void ZToS(const KComplexMatrix& z_params, KComplexMatrix& s, const KComplexVector& z);

/// S at 50 ohm of a 2 x 2 hybrid matrix (h11 ohms, h22 siemens). Divides by its
/// determinant without a test: a zero divisor raises the floating-point division flag.
void HToS(const KComplexMatrix& h, KComplexMatrix& s);
/// S at 50 ohm of a 2 x 2 inverse-hybrid matrix (g11 siemens, g22 ohms): g is inverted
/// (TEvalError when singular) and passed to HToS.
void GToS(const KComplexMatrix& g, KComplexMatrix& s);

/// Renormalises S from the per-port impedances `from` to `to` (null means 50 + 0j on
/// every port). Both null, or the same vector: a plain copy. Throws TEvalError when
/// I - Gamma S is singular.
void RenormalizeS(const KComplexMatrix& s, const KComplexVector* from, const KComplexVector* to,
                  KComplexMatrix& out);
/// RenormalizeS with one impedance on every port before and after; a value of exactly
/// 50 + 0j takes the 50 ohm path (50 to 50 is a copy).
void RenormalizeS(const KComplexMatrix& s, const complex& from, const complex& to,
                  KComplexMatrix& out);

/// Y = (I - S)(zS + z*I)^-1; with z = 50: (1/50)(I - S)(I + S)^-1.
/// Throws TEvalError when zS + z*I is singular (a port that is an ideal short).
void SToY(const KComplexMatrix& s, const complex& z, KComplexMatrix& y);

/// Z = (zS + z*I)(I - S)^-1; with z = 50: 50 (I + S)(I - S)^-1. Straight from S, a large Z
/// (a near open) keeps the digits that inverting a nearly singular Y would lose.
/// Throws TEvalError when I - S is singular (a network without an impedance matrix).
void SToZ(const KComplexMatrix& s, const complex& z, KComplexMatrix& zOut);

/// Z = Y^-1 (any port count). Throws TEvalError when Y is singular.
void YToZ(const KComplexMatrix& y, KComplexMatrix& z);

/// Element (i, j) of the hybrid matrix of a 2-port Y: 1/y11, -y12/y11, y21/y11, det Y/y11.
/// Divides without a test (y11 = 0 raises the floating-point division flag).
complex YToH(const KComplexMatrix& y, unsigned i, unsigned j);
/// Element (i, j) of the inverse-hybrid matrix: det Y/y22, y12/y22, -y21/y22, 1/y22.
complex YToG(const KComplexMatrix& y, unsigned i, unsigned j);
/// Element (i, j) of the chain matrix: A = -y22/y21, B = -1/y21, C = -det Y/y21,
/// D = -y11/y21.
complex YToABCD(const KComplexMatrix& y, unsigned i, unsigned j);
