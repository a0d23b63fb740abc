/*
 * Converts one frequency point's n×n matrix, given row by row, into S-parameters at 50 ohm on
 * every port. Each function copies the input into static working matrices reused between calls,
 * converts inside quill::fp::Guarded, and copies the result back out row by row.
 */
#include "datafile/s50_conversion.h"

#include "datafile/data_file_reader.h"
#include "netmath/conversions.h"
#include "netmath/s_matrix.h"
#include "platform/fp_errors.h"

void ConvertToS50(int kind, double r, int n, const std::complex<double>* in,
                  std::complex<double>* out) {
  const auto un = static_cast<unsigned>(n);
  // Kept between points: a file converts every point at the same size.
  static KComplexMatrix a;
  static KComplexMatrix s;
  a.Resize(un, un);
  // The static matrix may carry a decomposition from the previous point; it is dropped before the
  // new elements go in.
  a.ResetDecomposition();
  for (unsigned i = 1; i <= un; ++i) {
    // Matrix indices run from 1, the flat arrays from 0.
    for (unsigned j = 1; j <= un; ++j)
      a(i, j) = complex(in[(i - 1) * un + (j - 1)]);
  }
  quill::fp::Guarded([&] {
    switch (kind) {
      case kKindS:
        RenormalizeS(a, complex(r, 0.0), kReferenceImpedance50, s);
        break;
      case kKindY:
        a.DivideBy(r);  // the file holds Y*R
        YToS(a, s, kReferenceImpedance50);
        break;
      case kKindZ:
        a.ScaleBy(r);  // the file holds Z/R
        ZToS(a, s, kReferenceImpedance50);
        break;
      case kKindH:
        // h11 is an impedance and h22 an admittance, so the normalised file values are scaled back
        // by r in opposite directions; g swaps the two roles.
        a(1, 1) *= r;
        a(2, 2) /= r;
        HToS(a, s);
        break;
      default:  // g
        a(1, 1) /= r;
        a(2, 2) *= r;
        GToS(a, s);
        break;
    }
  });
  for (unsigned i = 1; i <= un; ++i) {
    for (unsigned j = 1; j <= un; ++j)
      out[(i - 1) * un + (j - 1)] = s(i, j).ToStd();
  }
}

void RenormalizeToS50(const std::vector<double>& references, const std::complex<double>* in,
                      std::complex<double>* out) {
  const auto un = static_cast<unsigned>(references.size());
  static KComplexMatrix a;
  static KComplexMatrix s;
  static KComplexVector from;
  a.Resize(un, un);
  a.ResetDecomposition();
  from.Resize(un);
  for (unsigned i = 1; i <= un; ++i) {
    from[i] = complex(references[i - 1], 0.0);
    for (unsigned j = 1; j <= un; ++j)
      a(i, j) = complex(in[(i - 1) * un + (j - 1)]);
  }
  quill::fp::Guarded([&] { RenormalizeS(a, &from, nullptr, s); });
  for (unsigned i = 1; i <= un; ++i) {
    for (unsigned j = 1; j <= un; ++j)
      out[(i - 1) * un + (j - 1)] = s(i, j).ToStd();
  }
}
