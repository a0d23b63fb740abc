#pragma once
// Gain and stability figures of one frequency point, from S at 50 ohm. All results are
// linear (power ratios for GMax and MSG, pure numbers for K and B1, a voltage ratio for
// VSWR). The only unguarded divisions are the ones noted: a zero divisor raises the
// floating-point division flag, which the caller's floating-point guard reports.

#include "netmath/complex.h"
#include "netmath/complex_matrix.h"

/// Stability factor K = (1 - |S11|^2 - |S22|^2 + |D|^2) / (2 |S12 S21|), D = S11 S22 - S12 S21,
/// limited to 1000. No test for S12 S21 = 0 (division by zero).
double StabilityK(const complex& s11, const complex& s12, const complex& s21, const complex& s22);
double StabilityK(const KComplexMatrix& s);

/// Auxiliary stability factor B1 = 1 + |S11|^2 - |S22|^2 - |D|^2.
double StabilityB1(const complex& s11, const complex& s12, const complex& s21, const complex& s22);
double StabilityB1(const KComplexMatrix& s);

/// Maximum stable gain |S21| / max(|S12|, 1e-100).
double MSG(const complex& s12, const complex& s21);
double MSG(const KComplexMatrix& s);

/// Maximum available gain: unilateral formula when |S12| < 1e-40 (divides by
/// (1 - |S11|^2)(1 - |S22|^2) without a test); 0 when |S21| is 0; the MSG when K <= 1
/// (K unlimited here); the first-order form |S21|/|S12| * 0.5/K when K > 1e7; otherwise
/// |S21|/|S12| * (K - sqrt(K^2 - 1)).
double GMax(const complex& s11, const complex& s12, const complex& s21, const complex& s22);
double GMax(const KComplexMatrix& s);

/// VSWR (1 + |S_ii|) / (1 - |S_ii|) of port i (1 <= i <= n); +-1e15 when |1 - |S_ii|| is
/// below 1e-15, negative for |S_ii| > 1.
double VSWR(const KComplexMatrix& s, unsigned port);

/// Edwards-Sinsky stability measures: MU1 = (1 - |S11|^2) / (|S22 - D conj(S11)| + |S12 S21|)
/// (the load side), MU2 = (1 - |S22|^2) / (|S11 - D conj(S22)| + |S12 S21|) (the source
/// side), D = S11 S22 - S12 S21. No test for a zero divisor.
double StabilityMu1(const KComplexMatrix& s);
double StabilityMu2(const KComplexMatrix& s);

/// Mason's unilateral power gain U = |S21/S12 - 1|^2 / (2 K |S21/S12| - 2 Re(S21/S12)) with
/// K unlimited. No test for S12 = 0 or a zero divisor.
double UnilateralGainU(const KComplexMatrix& s);

/// The largest |S[i,j] - S[j,i]| over i < j: 0 for a reciprocal network (and a 1-port).
double ReciprocityError(const KComplexMatrix& s);
