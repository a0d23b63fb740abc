#pragma once
// The largest singular value of a complex matrix (the passivity check of S).

#include "netmath/complex_matrix.h"

/// The largest singular value of the n x n matrix m: the square root of the largest
/// eigenvalue of the Hermitian matrix m^H m. Its eigenvalues are found by the cyclic Jacobi
/// method (Golub and Van Loan, Matrix Computations, 8.5) on the real symmetric 2n x 2n
/// matrix [[Re H, -Im H], [Im H, Re H]], which has every eigenvalue of H twice. Jacobi's
/// method is backward stable and needs no ordering of close eigenvalues, which lossless
/// networks (all singular values 1) have. 0 for an empty matrix.
double LargestSingularValue(const KComplexMatrix& m);
