// Mixed-mode S-parameters: which ports form a logical port, and the transform checked by
// going back: single-ended S built from a known mixed-mode matrix M as S = Q^T M Q (Q the
// orthogonal map from single-ended to mixed-mode waves) gives M back element by element.

#include "netmath/mixed_mode.h"

#include <gtest/gtest.h>

#include <cmath>
#include <random>

#include "test_matrices.h"

namespace {

TEST(MixedMode, PairsPortsAdjacentOrByHalves) {
  struct Case {
    KPortPairing pairing;
    unsigned ports, k;
    std::optional<std::pair<unsigned, unsigned>> pair;
  };
  const Case cases[] = {
      {kPairAdjacent, 4, 1, {{1, 2}}}, {kPairAdjacent, 4, 2, {{3, 4}}},
      {kPairHalves, 4, 1, {{1, 3}}},   {kPairHalves, 4, 2, {{2, 4}}},
      {kPairAdjacent, 6, 3, {{5, 6}}}, {kPairHalves, 6, 3, {{3, 6}}},
      {kPairAdjacent, 4, 3, {}},       {kPairHalves, 4, 0, {}},
      {kPairAdjacent, 3, 1, {}},  // an odd port count has no pairs
  };
  for (const Case& c : cases)
    EXPECT_EQ(PairedPorts(c.pairing, c.ports, c.k), c.pair) << c.ports << " " << c.k;
}

TEST(MixedMode, GivesBackTheMixedModeMatrixASingleEndedOneWasBuiltFrom) {
  std::mt19937_64 rng(7);
  for (KPortPairing pairing : {kPairAdjacent, kPairHalves}) {
    for (unsigned n : {2u, 4u, 6u}) {
      const unsigned pairs = n / 2;
      const KComplexMatrix mixed = netmath_test::RandomS(n, rng);
      // Row r of Q: mixed-mode wave r (differential 1..N, then common 1..N) in single-ended
      // waves.
      std::vector<std::vector<double>> q(n, std::vector<double>(n, 0.0));
      const double h = 1.0 / std::sqrt(2.0);
      for (unsigned k = 1; k <= pairs; ++k) {
        const auto [p, m] = *PairedPorts(pairing, n, k);
        q[k - 1][p - 1] = h;
        q[k - 1][m - 1] = -h;
        q[pairs + k - 1][p - 1] = h;
        q[pairs + k - 1][m - 1] = h;
      }
      KComplexMatrix single(n, n);
      for (unsigned i = 0; i < n; ++i) {
        for (unsigned j = 0; j < n; ++j) {
          complex sum = 0.0;
          for (unsigned a = 0; a < n; ++a) {
            for (unsigned b = 0; b < n; ++b)
              sum += q[a][i] * mixed(a + 1, b + 1) * q[b][j];
          }
          single(i + 1, j + 1) = sum;
        }
      }
      for (unsigned i = 1; i <= pairs; ++i) {
        for (unsigned j = 1; j <= pairs; ++j) {
          const struct {
            KSignalMode out, in;
            unsigned row, col;
          } blocks[] = {{kModeDifferential, kModeDifferential, i, j},
                        {kModeDifferential, kModeCommon, i, pairs + j},
                        {kModeCommon, kModeDifferential, pairs + i, j},
                        {kModeCommon, kModeCommon, pairs + i, pairs + j}};
          for (const auto& b : blocks) {
            const complex got = MixedModeElement(single, pairing, b.out, b.in, i, j);
            EXPECT_LT(abs(got - mixed(b.row, b.col)), 1e-15)
                << "pairing " << pairing << ", " << n << " ports, block " << b.out << b.in << " ["
                << i << "," << j << "]";
          }
        }
      }
    }
  }
}

}  // namespace
