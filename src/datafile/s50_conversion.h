#pragma once
// Turns the matrix of one frequency point, as a file gives it, into S-parameters
// referenced to 50 ohm on every port.

#include <complex>
#include <vector>

/// in and out hold n*n elements row by row. kind is a KMatrixKind; r the file's
/// reference (S) or normalisation (Y, Z, h, g) impedance. Throws TEvalError on a
/// singular matrix.
void ConvertToS50(int kind, double r, int n, const std::complex<double>* in,
                  std::complex<double>* out);
/// S at one real reference impedance per port (references.size() ports) to S at 50 ohm.
void RenormalizeToS50(const std::vector<double>& references, const std::complex<double>* in,
                      std::complex<double>* out);
