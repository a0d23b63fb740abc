#pragma once
// The double-precision complex number of the network maths. Its own type rather than
// std::complex so that division is Smith's method everywhere (no intermediate overflows,
// and a zero divisor raises the processor's division-by-zero flag like a real division)
// and the phase of 0 + 0j is 0 whatever the signs of the zeros.

#include <cmath>
#include <complex>

class complex {
 public:
  /// Real and imaginary part; a complex built from a real has imaginary part 0.
  constexpr complex(double re = 0.0, double im = 0.0) noexcept : re_(re), im_(im) {}
  /// Interchange with the standard type (for library functions we do not provide).
  explicit constexpr complex(const std::complex<double>& z) noexcept
      : re_(z.real()), im_(z.imag()) {}
  constexpr std::complex<double> ToStd() const noexcept { return {re_, im_}; }

  constexpr double real() const noexcept { return re_; }
  constexpr double imag() const noexcept { return im_; }
  constexpr void real(double re) noexcept { re_ = re; }
  constexpr void imag(double im) noexcept { im_ = im; }

  constexpr complex& operator+=(const complex& z) noexcept {
    re_ += z.re_;
    im_ += z.im_;
    return *this;
  }
  constexpr complex& operator-=(const complex& z) noexcept {
    re_ -= z.re_;
    im_ -= z.im_;
    return *this;
  }
  constexpr complex& operator*=(const complex& z) noexcept {
    const double re = re_ * z.re_ - im_ * z.im_;
    im_ = re_ * z.im_ + im_ * z.re_;
    re_ = re;
    return *this;
  }
  complex& operator/=(const complex& z) noexcept;
  constexpr complex& operator+=(double x) noexcept {
    re_ += x;
    return *this;
  }
  constexpr complex& operator-=(double x) noexcept {
    re_ -= x;
    return *this;
  }
  constexpr complex& operator*=(double x) noexcept {
    re_ *= x;
    im_ *= x;
    return *this;
  }
  constexpr complex& operator/=(double x) noexcept {
    re_ /= x;
    im_ /= x;
    return *this;
  }

 private:
  double re_;
  double im_;
};

constexpr double real(const complex& z) noexcept {
  return z.real();
}
constexpr double imag(const complex& z) noexcept {
  return z.imag();
}
/// Complex conjugate.
constexpr complex conj(const complex& z) noexcept {
  return {z.real(), -z.imag()};
}
/// Squared modulus re² + im².
constexpr double norm(const complex& z) noexcept {
  return z.real() * z.real() + z.imag() * z.imag();
}
/// Modulus, the square root of re² + im².
inline double abs(const complex& z) noexcept {
  return std::sqrt(norm(z));
}
/// Phase atan2(im, re) in radians; 0 for a zero of either sign.
inline double arg(const complex& z) noexcept {
  if (z.real() == 0.0 && z.imag() == 0.0) return 0.0;
  return std::atan2(z.imag(), z.real());
}
/// The complex of modulus r and phase theta (radians).
inline complex polar(double r, double theta) noexcept {
  return {r * std::cos(theta), r * std::sin(theta)};
}

constexpr complex operator+(const complex& z) noexcept {
  return z;
}
constexpr complex operator-(const complex& z) noexcept {
  return {-z.real(), -z.imag()};
}

constexpr complex operator+(complex a, const complex& b) noexcept {
  return a += b;
}
constexpr complex operator-(complex a, const complex& b) noexcept {
  return a -= b;
}
constexpr complex operator*(complex a, const complex& b) noexcept {
  return a *= b;
}
constexpr complex operator+(complex a, double x) noexcept {
  return a += x;
}
constexpr complex operator-(complex a, double x) noexcept {
  return a -= x;
}
constexpr complex operator*(complex a, double x) noexcept {
  return a *= x;
}
constexpr complex operator/(complex a, double x) noexcept {
  return a /= x;
}
constexpr complex operator+(double x, const complex& a) noexcept {
  return {x + a.real(), a.imag()};
}
constexpr complex operator-(double x, const complex& a) noexcept {
  return {x - a.real(), -a.imag()};
}
constexpr complex operator*(double x, const complex& a) noexcept {
  return {x * a.real(), x * a.imag()};
}

/// Smith's method: scale by the larger part of the divisor so that no intermediate
/// overflows. A divisor of 0 + 0j divides each part by zero (infinity or NaN, with the
/// processor's flags raised), as the floating-point error handling expects.
inline complex operator/(const complex& a, const complex& b) noexcept {
  const double c = b.real();
  const double d = b.imag();
  if (std::fabs(c) >= std::fabs(d)) {
    if (c == 0.0) return {a.real() / c, a.imag() / c};
    const double r = d / c;
    const double den = c + d * r;
    return {(a.real() + a.imag() * r) / den, (a.imag() - a.real() * r) / den};
  }
  const double r = c / d;
  const double den = c * r + d;
  return {(a.real() * r + a.imag()) / den, (a.imag() * r - a.real()) / den};
}
inline complex operator/(double x, const complex& b) noexcept {
  return complex(x) / b;
}
inline complex& complex::operator/=(const complex& z) noexcept {
  return *this = *this / z;
}

constexpr bool operator==(const complex& a, const complex& b) noexcept {
  return a.real() == b.real() && a.imag() == b.imag();
}
constexpr bool operator!=(const complex& a, const complex& b) noexcept {
  return !(a == b);
}
