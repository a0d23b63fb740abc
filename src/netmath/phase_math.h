#pragma once
// Unwrapped phase and its derivative over a sweep, the way numpy does them, so that group
// delay agrees with what an engineer computes beside the viewer.

#include <span>

/// Unwraps phases in radians in place as numpy.unwrap does: from the first point's value,
/// each step is brought into [-pi, pi) (a step of exactly pi keeps its sign) unless it is
/// already smaller than pi in size.
void UnwrapPhase(std::span<double> phase);

/// d(phase)/d(omega) as numpy.gradient(phase, omega) takes it: second-order central
/// differences on uneven spacing inside, first-order one-sided at both ends. Needs at
/// least two points; out has the size of phase.
void PhaseGradient(std::span<const double> phase, std::span<const double> omega,
                   std::span<double> out);

/// d(phase)/d(omega) over an aperture of n points each side:
/// (phase[i+n] - phase[i-n]) / (omega[i+n] - omega[i-n]), the indices clipped to the data.
void PhaseSlopeOverAperture(std::span<const double> phase, std::span<const double> omega, int n,
                            std::span<double> out);
