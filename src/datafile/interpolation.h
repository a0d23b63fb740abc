#pragma once
// Resampling of a sweep onto a uniform frequency grid by windowed diagonal rational
// interpolation (Bulirsch-Stoer), one complex matrix element at a time.

#include <vector>

#include "netmath/complex.h"

/// M frequencies from first to last in equal steps; the last is exactly `last`.
std::vector<double> UniformGrid(double first, double last, int m);

/// Interpolates the values y (one per input frequency x, ascending, n of them) at the
/// output frequencies xo (ascending) into yo. window is raised to 3 and lowered to n.
/// Throws TEvalError "Math error in interpolation" when the rational form breaks down.
void InterpolateElement(const std::vector<double>& x, const std::vector<complex>& y,
                        const std::vector<double>& xo, std::vector<complex>& yo, int window);
