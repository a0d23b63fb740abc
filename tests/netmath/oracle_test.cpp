// Our conversions against scikit-rf's, from values it computed once
// (oracle/make_fixture.py writes the fixture; the test itself needs no Python).

#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "netmath/conversions.h"
#include "netmath/s_matrix.h"
#include "test_matrices.h"

namespace {

// One fixture record holds the conversion name, the port count n, n impedances on each side, and
// the n x n input and expected output.
struct OracleCase {
  std::string function;
  unsigned ports = 0;
  KComplexVector zfrom;
  KComplexVector zto;
  KComplexMatrix in;
  KComplexMatrix out;
};

// Checks the leading word against key, then reads (real, imag) pairs until extraction fails. A
// trailing lone number is dropped.
std::vector<complex> ReadValues(const std::string& line, const std::string& key) {
  std::istringstream stream(line);
  std::string word;
  stream >> word;
  EXPECT_EQ(word, key);
  std::vector<complex> values;
  double re = 0.0;
  double im = 0.0;
  while (stream >> re >> im)
    values.emplace_back(re, im);
  return values;
}

// Each record is a "case <function> <ports>" header followed by the zfrom, zto, in and out lines
// in that fixed order. Blank and '#' lines are skipped only where a header is expected. Matrices
// fill row by row, so entry (i, j) comes from index (i-1)*n + j-1; with n = 2, entry (2,1) comes
// from index 2.
std::vector<OracleCase> ReadFixture() {
  std::ifstream file(std::string(QUILL_TEST_DATA_DIR) + "/oracle/conversions_fixture.txt");
  EXPECT_TRUE(file.good());
  std::vector<OracleCase> cases;
  std::string line;
  while (std::getline(file, line)) {
    if (line.empty() || line[0] == '#') continue;
    OracleCase c;
    std::istringstream head(line);
    std::string word;
    head >> word >> c.function >> c.ports;
    EXPECT_EQ(word, "case");
    const unsigned n = c.ports;
    std::string zfrom, zto, in, out;
    std::getline(file, zfrom);
    std::getline(file, zto);
    std::getline(file, in);
    std::getline(file, out);
    const auto from_values = ReadValues(zfrom, "zfrom");
    const auto to_values = ReadValues(zto, "zto");
    const auto in_values = ReadValues(in, "in");
    const auto out_values = ReadValues(out, "out");
    // A count mismatch adds one failure and stops reading, and the cases read so far are kept.
    if (from_values.size() != n || to_values.size() != n || in_values.size() != n * n ||
        out_values.size() != n * n) {
      ADD_FAILURE() << "damaged fixture at " << line;
      break;
    }
    c.zfrom.Resize(n);
    c.zto.Resize(n);
    c.in.Resize(n, n);
    c.out.Resize(n, n);
    for (unsigned i = 1; i <= n; ++i) {
      c.zfrom[i] = from_values[i - 1];
      c.zto[i] = to_values[i - 1];
      for (unsigned j = 1; j <= n; ++j) {
        c.in(i, j) = in_values[(i - 1) * n + j - 1];
        c.out(i, j) = out_values[(i - 1) * n + j - 1];
      }
    }
    cases.push_back(std::move(c));
  }
  return cases;
}

// Returns true for lengths 0 and 1, since the loop starts at the second entry.
bool AllEqual(const KComplexVector& z) {
  for (unsigned i = 2; i <= z.Length(); ++i) {
    if (z[i] != z[1]) return false;
  }
  return true;
}

// Reads z[1], so z must have at least one entry.
bool AllFifty(const KComplexVector& z) {
  return AllEqual(z) && z[1] == kReferenceImpedance50;
}

// Maps a fixture name onto this library's call. s2y and s2z always use the 50 ohm reference, and
// s2z goes through Y. renormalize_s passes nullptr for any side whose impedances are all 50 ohm.
// An unknown name adds a failure and returns a default matrix.
KComplexMatrix Ours(const OracleCase& c) {
  KComplexMatrix result;
  if (c.function == "s2y") {
    SToY(c.in, kReferenceImpedance50, result);
  } else if (c.function == "s2z") {
    KComplexMatrix y;
    SToY(c.in, kReferenceImpedance50, y);
    YToZ(y, result);
  } else if (c.function == "y2s") {
    // Equal impedances take the scalar form (and 50 ohm its exact path).
    if (AllEqual(c.zfrom)) {
      YToS(c.in, result, c.zfrom[1]);
    } else {
      YToS(c.in, result, c.zfrom);
    }
  } else if (c.function == "z2s") {
    if (AllEqual(c.zfrom)) {
      ZToS(c.in, result, c.zfrom[1]);
    } else {
      ZToS(c.in, result, c.zfrom);
    }
  } else if (c.function == "renormalize_s") {
    RenormalizeS(c.in, AllFifty(c.zfrom) ? nullptr : &c.zfrom, AllFifty(c.zto) ? nullptr : &c.zto,
                 result);
  } else if (c.function == "h2s") {
    HToS(c.in, result);
  } else {
    ADD_FAILURE() << "unknown function " << c.function;
  }
  return result;
}

TEST(Oracle, ConversionsAgreeWithScikitRf) {
  const auto cases = ReadFixture();
  // At least 40 cases must load, so a missing or truncated fixture cannot pass with an empty loop.
  ASSERT_GE(cases.size(), 40U);
  for (const auto& c : cases) {
    const KComplexMatrix ours = Ours(c);
    // 1e-12 relative; entries near zero are compared against the matrix's own scale,
    // since a conversion leaves rounding noise of that order in an exact zero.
    double scale = 0.0;
    for (unsigned i = 1; i <= c.ports; ++i) {
      for (unsigned j = 1; j <= c.ports; ++j)
        scale = std::fmax(scale, abs(c.out(i, j)));
    }
    // For example, if the largest expected entry has modulus 2, every entry gets an absolute floor
    // of 2e-13 on top of the 1e-12 relative tolerance.
    EXPECT_TRUE(netmath_test::MatricesNear(ours, c.out, 1e-12, 1e-13 * scale))
        << c.function << " " << c.ports << " ports";
  }
}

}  // namespace
