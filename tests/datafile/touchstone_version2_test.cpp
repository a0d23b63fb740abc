// Touchstone files with keywords ([Version] 2.0), noise-parameter blocks, per-port
// reference impedances and more than nine ports.
#include <gtest/gtest.h>

#include <cmath>
#include <complex>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <unistd.h>

#include "datafile/data_file_kind.h"
#include "datafile/file_data_document.h"
#include "reader_test_util.h"

namespace {

using quill::test::Matrix;
using quill::test::ReadTouchstone;
using quill::test::TouchstonePoint;
using C = std::complex<double>;

// One point written row by row, every row on its own line, all of a row on that line.
std::string RowPoint(double f, const std::vector<C>& m, int n) {
  // std::to_string writes the frequency in fixed notation. Each part is written with %.17g, enough
  // digits for a double to read back as the same value. m is row-major, so row i is m[i*n] to
  // m[i*n+n-1].
  std::string text = std::to_string(f);
  char buf[64];
  for (int i = 0; i < n; ++i) {
    for (int j = 0; j < n; ++j) {
      const C z = m[static_cast<std::size_t>(i * n + j)];
      std::snprintf(buf, sizeof buf, " %.17g %.17g", z.real(), z.imag());
      text += buf;
    }
    text += '\n';
  }
  return text;
}

std::string Header(int ports, int points, const std::string& extra = "") {
  return "[Version] 2.0\n# Hz S RI R 50\n[Number of Ports] " + std::to_string(ports) + "\n" +
         (ports == 2 ? "[Two-Port Data Order] 12_21\n" : "") + "[Number of Frequencies] " +
         std::to_string(points) + "\n" + extra + "[Network Data]\n";
}

// There are two 2-port points, at 1 Hz and 2 Hz, each on one line in 12_21 order: S11 = S22 = 1
// and S12 = S21 = 0.
const std::string kTwoPortPoints = "1 1 0 0 0 0 0 1 0\n2 1 0 0 0 0 0 1 0\n";

TEST(TouchstoneVersion2, GrammarErrorsNameTheLineAndTheKeyword) {
  struct Case {
    std::string text;
    std::string message;
  };
  const std::string v = "[Version] 2.0\n# Hz S RI R 50\n";  // lines 1 and 2
  const Case cases[] = {
      {v + "[Number of Frequencies] 1\n[Network Data]\n1 0 0\n",
       "Error reading line 4: [Number of Ports] is missing"},
      {v + "[Number of Ports] 0\n",
       "Error reading line 3: [Number of Ports] must be a whole "
       "number from 1 to 999"},
      {v + "[Number of Ports] two\n",
       "Error reading line 3: [Number of Ports] must be a whole number from 1 to 999"},
      {v + "[Number of Ports] 3\n[Reference] 50 50\n[Number of Frequencies] 1\n",
       "Error reading line 5: [Reference] needs 3 values, 2 found"},
      {v + "[Number of Ports] 2\n[Reference] 50 50 50\n",
       "Error reading line 4: [Reference] needs 2 values, more found"},
      {v + "[Number of Ports] 1\n[Reference]\n50\n25\n",
       "Error reading line 6: expecting a keyword or the option line"},
      {v + "[Number of Ports] 1\n[Reference] 0\n",
       "Error reading line 4: [Reference] values must be numbers greater than zero, not 0"},
      {v + "[Reference] 50\n", "Error reading line 3: [Reference] must follow [Number of Ports]"},
      {v + "[Number of Ports] 2\n[Number of Frequencies] 1\n[Network Data]\n",
       "Error reading line 5: [Two-Port Data Order] is missing"},
      {v + "[Number of Ports] 3\n[Two-Port Data Order] 12_21\n",
       "Error reading line 4: [Two-Port Data Order] is only allowed in 2-port files"},
      {v + "[Number of Ports] 2\n[Two-Port Data Order] 12-21\n",
       "Error reading line 4: [Two-Port Data Order] must be 12_21 or 21_12"},
      {v + "[Number of Ports] 1\n[Network Data]\n",
       "Error reading line 4: [Number of Frequencies] is missing"},
      {v + "[Number of Ports] 1\n[Number of Ports] 1\n",
       "Error reading line 4: [Number of Ports] appears twice"},
      {v + "[Mixed-Mode Order] D2,1 C2,1\n",
       "Error reading line 3: [Mixed-Mode Order] must follow [Number of Ports]"},
      {v + "[Number of Ports] 4\n[Mixed-Mode Order] D1,2 C1,2 S3\n",
       "Error reading line 4: [Mixed-Mode Order] needs 4 entries, 3 found"},
      {v + "[Number of Ports] 2\n[Mixed-Mode Order] D1,3 C1,3\n",
       "Error reading line 4: [Mixed-Mode Order] names port 3 of a 2-port file"},
      {v + "[Number of Ports] 2\n[Mixed-Mode Order] X1,2 C1,2\n",
       "Error reading line 4: [Mixed-Mode Order] entries are D or C with two ports or S with one "
       "(D1,2 C1,2 S3), not X1,2"},
      {v + "[Number of Ports] 2\n[Mixed-Mode Order] D1 C1,2\n",
       "Error reading line 4: [Mixed-Mode Order] entries are D or C with two ports or S with one "
       "(D1,2 C1,2 S3), not D1"},
      {v + "[Number of Ports] 2\n[Mixed-Mode Order] D1,1 C1,2\n",
       "Error reading line 4: [Mixed-Mode Order] pairs port 1 with itself"},
      {v + "[Number of Ports] 3\n[Mixed-Mode Order] D1,2 C2,1 S3\n",
       "Error reading line 4: [Mixed-Mode Order] gives D1,2 without C1,2"},
      {v + "[Number of Ports] 3\n[Mixed-Mode Order] S1 S1 S3\n",
       "Error reading line 4: [Mixed-Mode Order] must name port 1 once, as S or in one D and C "
       "pair"},
      {"[Version] 2.0\n# Hz Y RI R 50\n[Number of Ports] 1\n[Mixed-Mode Order] S1\n"
       "[Number of Frequencies] 1\n[Network Data]\n1 0 0\n",
       "Error reading line 6: [Mixed-Mode Order] is allowed with S-parameters only"},
      {v + "[Matrix Format] Diagonal\n",
       "Error reading line 3: [Matrix Format] must be Full, Lower or Upper"},
      {v + "[Bogus] 1\n", "Error reading line 3: Unknown keyword [bogus]"},
      {v + "[Number of Ports 1\n", "Error reading line 3: a keyword needs its closing ']'"},
      {v + "[Number of Ports] 1\n", "Error reading line 3: [Network Data] is missing"},
      {v + "[End]\n", "Error reading line 3: [End] must follow [Network Data]"},
      {"[Version] 2.0\n[Number of Ports] 1\n[Number of Frequencies] 1\n[Network Data]\n",
       "Error reading line 4: the option line (#) must come before [Network Data]"},
      {v + "# Hz S RI\n", "Error reading line 3: the option line appears twice"},
      {"[Version] 3.0\n", "Error reading line 1: [Version] must be 2.0 or 2.1, not 3.0"},
      {v + "[Begin Information]\n[Number of Ports] 1\n",
       "Error reading line 4: [Begin Information] has no [End Information]"},
      // Lower matrix of a 3-port: 1 + 2 * 6 numbers a point, here one short.
      {Header(3, 1, "[Matrix Format] Lower\n") + "1 1 0\n1 0 1 0\n1 0 1 0 1\n",
       "Error reading line 9: [Network Data] ends inside a frequency point"},
      {Header(3, 2, "[Matrix Format] Lower\n") + "1 1 0\n1 0 1 0\n1 0 1 0 1 0\n",
       "Error reading line 9: [Number of Frequencies] is 2, but [Network Data] holds 1"},
      {Header(1, 3) + "1 0 0\n2 0 0\n[End]\n",
       "Error reading line 8: [Number of Frequencies] is 3, but [Network Data] holds 2"},
      {Header(1, 1) + "1 0 0\n2 0 0\n",
       "Error reading line 7: [Number of Frequencies] is 1, but [Network Data] holds 2"},
      {Header(1, 3) + "1 0 0\n2 0 0",  // no [End], no final newline
       "Error reading line 7: [Number of Frequencies] is 3, but [Network Data] holds 2"},
      {Header(1, 1) + "1 0 0\n[End]\n! fine\n\n2 0 0\n", "Error reading line 10: data after [End]"},
      {Header(1, 1) + "1 0 x\n", "Error reading line 6: cannot convert 'x' to a number"},
      {Header(1, 1) + "1 0 0\n[Number of Ports] 1\n",
       "Error reading line 7: [Number of Ports] is not allowed after [Network Data]"},
      {Header(1, 1) + "1 0 0\n[Noise Data]\n",
       "Error reading line 7: [Noise Data] is only allowed in 2-port files"},
      {Header(2, 2) + kTwoPortPoints + "[Noise Data]\n",
       "Error reading line 9: [Number of Noise Frequencies] is missing"},
      {Header(2, 2, "[Number of Noise Frequencies] 2\n") + kTwoPortPoints + "[End]\n",
       "Error reading line 10: [Number of Noise Frequencies] is given, but [Noise Data] is "
       "missing"},
      {Header(2, 2, "[Number of Noise Frequencies] 2\n") + kTwoPortPoints +
           "[Noise Data]\n1 2 0.5 10 0.2\n[End]\n",
       "Error reading line 12: [Number of Noise Frequencies] is 2, but [Noise Data] holds 1"},
      {Header(2, 2, "[Number of Noise Frequencies] 1\n") + kTwoPortPoints +
           "[Noise Data]\n1 2 0.5 10\n",
       "Error reading line 11: [Noise Data] ends inside a noise point"},
      {"[Version] 2.0\n# Hz H RI\n[Number of Ports] 3\n[Number of Frequencies] 1\n"
       "[Network Data]\n1 0 0 0 0 0 0\n0 0 0 0 0 0\n0 0 0 0 0 0\n",
       "H-parameters are supported for 2-ports only"},
  };
  // Each case is a whole file, so every message, including its line number, comes from the reader.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(ReadTouchstone(c.text).error, c.message);
  }
}

// Points and keywords given the same data must agree with version 1 text.
TEST(TouchstoneVersion2, SameDataAsVersion1GivesTheSameRecords) {
  // Keyword spelling and case are free, comments may stand anywhere, points may wrap.
  for (const int n : {1, 2, 3, 5}) {
    SCOPED_TRACE(n);
    const auto m1 = Matrix(n, 0.1);
    const auto m2 = Matrix(n, 0.2);
    const auto v1 =
        ReadTouchstone("# MHz S RI R 50\n" + TouchstonePoint(2, m1) + TouchstonePoint(1, m2));
    ASSERT_TRUE(v1.ok()) << v1.error;
    // 21_12 lists the 2-port column by column, the order version 1 uses, so both files carry the
    // same numbers.
    const std::string order = n == 2 ? "[two-port  DATA order] 21_12 ! as version 1\n" : "";
    // Version 2 with the 2-port in 21_12 order reads the same numbers as version 1.
    const auto v2 = ReadTouchstone(
        "! leading comment\n\n[version] 2.0\n# MHz S RI R 50\n[NUMBER OF PORTS]  " +
        std::to_string(n) + "\n" + order +
        "[Number of Frequencies] 2\n[Begin Information]\n[Number of Ports] 7\n"
        "[End Information]\n[Network Data]\n" +
        TouchstonePoint(2, m1) + "! between\n" + TouchstonePoint(1, m2) + "[End]\n! after\n");
    // The [Number of Ports] 7 inside the information block is ignored, since the file reads with n
    // ports.
    ASSERT_TRUE(v2.ok()) << v2.error;
    ASSERT_EQ(v2.reader->RecordCount(), 2);
    ASSERT_EQ(v2.reader->PortCount(), n);
    for (int p = 1; p <= 2; ++p) {
      EXPECT_EQ(v2.reader->FrequencyAt(p), v1.reader->FrequencyAt(p));
      for (int k = 0; k < n * n; ++k)
        EXPECT_EQ(v2.reader->ElementsAt(p)[k], v1.reader->ElementsAt(p)[k]);
    }
    EXPECT_EQ(v2.reader->FormatVersion(), "2.0");
    EXPECT_EQ(v1.reader->FormatVersion(), "1");
    // The option line's R 50 is given to every port when no [Reference] line is present.
    EXPECT_EQ(v2.reader->ReferenceImpedances(), std::vector<double>(static_cast<size_t>(n), 50));
  }
}

TEST(TouchstoneVersion2, TwoPortOrderTrianglesAndWrappedPoints) {
  // 12_21 lists a 2-port row by row; Lower and Upper give one triangle of a symmetric
  // matrix; a point may end inside a line.
  struct Case {
    std::string extra;
    std::string data;
    int ports;
  };
  const Case cases[] = {
      {"", "1 11 0 12 0 21 0 22 0\n", 2},
      {"[Matrix Format] Full\n", "1 11 0 12 0\n 21 0 22 0\n", 2},
      {"[Matrix Format] lower\n", "1 11 0\n21 0 22 0\n", 2},
      {"[Matrix Format] UPPER\n", "1 11 0 12 0\n22 0\n", 2},
      {"[Matrix Format] Lower\n", "1 11 0 21 0 22 0 31 0 32 0 33 0\n", 3},
      {"[Matrix Format] Upper\n", "1 11 0 12 0 13 0\n22 0 23 0\n33 0\n", 3},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.extra + c.data);
    // Header(ports, 1, extra) declares a single point, so each case holds exactly one.
    const auto r = ReadTouchstone(Header(c.ports, 1, c.extra) + c.data);
    ASSERT_TRUE(r.ok()) << r.error;
    const C* s = r.reader->ElementsAt(1);
    const int n = c.ports;
    // Each given value is 10*row + column of the place it stands in the file. A triangle must be
    // mirrored: for a Lower 3-port, (1,3) reads 31, because only (3,1) is given.
    for (int i = 1; i <= n; ++i) {
      for (int j = 1; j <= n; ++j) {
        // A triangle names each element by the place it is given at.
        int expected = 10 * i + j;
        // "ower" matches both "lower" and "Lower". Upper is matched by its two spellings
        // separately.
        if (c.extra.find("ower") != std::string::npos)
          expected = 10 * std::max(i, j) + std::min(i, j);
        if (c.extra.find("UPPER") != std::string::npos ||
            c.extra.find("Upper") != std::string::npos)
          expected = 10 * std::min(i, j) + std::max(i, j);
        EXPECT_EQ(s[(i - 1) * n + (j - 1)], C(expected, 0)) << i << "," << j;
      }
    }
  }
  // Two 1-port points on one line.
  const auto r = ReadTouchstone(Header(1, 2) + "1 0.5 0 2 0.25 0\n");
  ASSERT_TRUE(r.ok()) << r.error;
  // The second point starts mid-line, after the first point's three numbers.
  EXPECT_EQ(r.reader->ElementsAt(2)[0], C(0.25, 0));
}

// S at real reference impedances r (power waves) to S at 50 ohm through Z, for 2 x 2.
std::vector<C> RenormalizedTo50(const std::vector<C>& s, double r1, double r2) {
  // This builds Z = G (I - S)^-1 (I + S) G with G = diag(sqrt r1, sqrt r2), and then S' = (Z -
  // 50)(Z + 50)^-1. Each 2x2 inverse is the adjugate over the determinant. As a 1-port check, S =
  // 0 at 25 ohm gives Z = 25 and S' = (25 - 50)/(25 + 50) = -1/3.
  const C a = 1.0 - s[0], b = -s[1], c = -s[2], d = 1.0 - s[3];  // I - S
  const C det = a * d - b * c;
  const C i00 = d / det, i01 = -b / det, i10 = -c / det, i11 = a / det;  // (I - S)^-1
  const C p00 = 1.0 + s[0], p01 = s[1], p10 = s[2], p11 = 1.0 + s[3];    // I + S
  const double g[2] = {std::sqrt(r1), std::sqrt(r2)};
  C z[4] = {i00 * p00 + i01 * p10, i00 * p01 + i01 * p11, i10 * p00 + i11 * p10,
            i10 * p01 + i11 * p11};
  // Scaling element (i,j) by sqrt(r_i r_j) turns the normalised Z into ohms for real references.
  for (int i = 0; i < 2; ++i) {
    for (int j = 0; j < 2; ++j)
      z[i * 2 + j] *= g[i] * g[j];
  }
  // (Z - 50)(Z + 50)^-1
  const C e = z[0] + 50.0, f = z[1], h = z[2], k = z[3] + 50.0;
  const C dt = e * k - f * h;
  const C j00 = k / dt, j01 = -f / dt, j10 = -h / dt, j11 = e / dt;
  const C m00 = z[0] - 50.0, m01 = z[1], m10 = z[2], m11 = z[3] - 50.0;
  // The result is row-major (s11, s12, s21, s22), the order ElementsAt uses.
  return {m00 * j00 + m01 * j10, m00 * j01 + m01 * j11, m10 * j00 + m11 * j10,
          m10 * j01 + m11 * j11};
}

TEST(TouchstoneVersion2, PerPortReferencesAreRenormalisedTo50) {
  const std::vector<C> s = {C(0.3, -0.2), C(0.6, 0.1), C(0.55, 0.12), C(-0.1, 0.4)};
  // The data are in 12_21 order, so their numbers match s element by element.
  const std::string data = "1e9 0.3 -0.2 0.6 0.1 0.55 0.12 -0.1 0.4\n";
  struct Case {
    std::string reference;
    double r1, r2;
  };
  // [Reference] values may spread over lines with comments and blank lines between them. With no
  // [Reference], R 20 serves both ports, so equal references other than 50 are renormalised too.
  const Case cases[] = {
      {"[Reference] 25 75\n", 25, 75},
      {"[Reference]\n25 ! first port\n\n75\n", 25, 75},
      {"[Reference] 75 75\n", 75, 75},
      {"", 20, 20},  // the option line's R on every port
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.reference);
    const auto r = ReadTouchstone(
        "[Version] 2.0\n# Hz S RI R 20\n[Number of Ports] 2\n[Two-Port Data Order] 12_21\n" +
        c.reference + "[Number of Frequencies] 1\n[Network Data]\n" + data + "[End]");
    ASSERT_TRUE(r.ok()) << r.error;
    EXPECT_EQ(r.reader->ReferenceImpedances(), (std::vector<double>{c.r1, c.r2}));
    const auto expected = RenormalizedTo50(s, c.r1, c.r2);
    // The expected values are computed in a different order of operations, so the match is within
    // 1e-13, not exact.
    for (int k = 0; k < 4; ++k)
      EXPECT_LT(std::abs(r.reader->ElementsAt(1)[k] - expected[static_cast<size_t>(k)]), 1e-13);
  }
}

TEST(TouchstoneVersion2, YAndZAreNotNormalised) {
  // A 1-port Y of 0.01 S (100 ohm) is S = (1 - 0.5)/(1 + 0.5) = 1/3 at 50 ohm, whatever R.
  for (const char* file :
       {"[Version] 2.0\n# Hz Y RI R 75\n[Number of Ports] 1\n[Number of Frequencies] 1\n"
        "[Network Data]\n1 0.01 0\n",
        "[Version] 2.0\n# Hz Z RI R 75\n[Number of Ports] 1\n[Reference] 10\n"
        "[Number of Frequencies] 1\n[Network Data]\n1 100 0\n",
        "# Hz Y RI R 75\n1 0.75 0\n"}) {
    // The third file is version 1, whose Y is normalised to R: 0.75 / 75 = 0.01 S, the same 100
    // ohm as the first. The version 2 Z of 100 ohm ignores both R 75 and [Reference] 10.
    SCOPED_TRACE(file);
    const auto r = ReadTouchstone(file);
    ASSERT_TRUE(r.ok()) << r.error;
    EXPECT_LT(std::abs(r.reader->ElementsAt(1)[0] - C(1.0 / 3.0, 0)), 1e-15);
  }
}

TEST(TouchstoneVersion2, NoiseBlocksAreKeptAt50Ohm) {
  // Minimum noise figure, optimum reflection (magnitude, degrees) and noise resistance:
  // version 1 normalises the resistance to R, version 2 gives ohms. At R = 50 the
  // reflection is kept; at R = 25 a reflection of 0 (25 ohm) is -1/3 at 50 ohm.
  struct Case {
    std::string text;
    double f, nf;
    C gamma;
    double rn;
  };
  const std::string v1 = "# GHz S RI R 50\n1 0 0 1 0 1 0 0 0\n2 0 0 1 0 1 0 0 0\n";
  // In the first case front() is the 1 GHz point, though the 2 GHz noise line comes first. Version
  // 1 resistances are multiplied by R: 0.2 at R 50 and 0.4 at R 25 both give 10 ohm. The version 2
  // case renormalises the reflection from port 1's 25 ohm and keeps 30 ohm as given.
  const Case cases[] = {
      {v1 + "! noise\n2 1.5 0.5 90 0.4\n1 1.2 0.5 180 0.2\n", 1e9, 1.2, C(-0.5, 0), 10},
      {v1 + "1.5 1.2 0.5 180 0.2\n", 1.5e9, 1.2, C(-0.5, 0), 10},
      {"# GHz S RI R 25\n1 0 0 1 0 1 0 0 0\n1 2.5 0 0 0.4\n", 1e9, 2.5, C(-1.0 / 3.0, 0), 10},
      {Header(2, 2, "[Number of Noise Frequencies] 1\n[Reference] 25 50\n") + kTwoPortPoints +
           "[Noise Data]\n5 0.8 0 45 30\n[End]\n",
       5, 0.8, C(-1.0 / 3.0, 0), 30},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    const auto r = ReadTouchstone(c.text);
    ASSERT_TRUE(r.ok()) << r.error;
    EXPECT_EQ(r.reader->PortCount(), 2);
    ASSERT_FALSE(r.reader->Noise().empty());
    const KNoiseRecord& n = r.reader->Noise().front();
    EXPECT_EQ(n.frequency, c.f);
    EXPECT_EQ(n.minimumNoiseFigure, c.nf);
    EXPECT_LT(std::abs(n.optimumReflection - c.gamma), 1e-15) << n.optimumReflection;
    EXPECT_NEAR(n.noiseResistance, c.rn, 1e-12);
  }
  // The network data stay as they were; noise lines have five numbers each.
  const auto r = ReadTouchstone(v1 + "1 1.2 0.5 180 0.2\n1.5 0 0 1 0 1 0 0 0\n");
  EXPECT_EQ(r.error, "Error reading line 5: expecting 5 entries on this line");
  // A frequency of 3 lies above the last network frequency, so the line is read as a network point
  // needing 9 entries.
  EXPECT_EQ(ReadTouchstone(v1 + "3 1.2 0.5 180 0.2\n").error,
            "Error reading line 4: expecting 9 entries on this line");
  // A second five-number line at 2 GHz is another noise point, and the network records stay at 2.
  const auto kept = ReadTouchstone(v1 + "1 1.2 0.5 180 0.2\n2 1 0 0 1\n");
  ASSERT_TRUE(kept.ok()) << kept.error;
  EXPECT_EQ(kept.reader->RecordCount(), 2);
  EXPECT_EQ(kept.reader->Noise().size(), 2u);
}

TEST(TouchstoneVersion2, TwelvePortFilesByExtension) {
  const int n = 12;
  const auto m1 = Matrix(n, 0.1);
  const auto m2 = Matrix(n, 0.2);
  // The process id in the directory name keeps simultaneous runs out of each other's files.
  const std::filesystem::path dir =
      std::filesystem::temp_directory_path() / ("quill_ts12_" + std::to_string(::getpid()));
  std::filesystem::create_directories(dir);
  const auto write = [&](const std::string& name, const std::string& text) {
    // The temporary ofstream is closed at the end of this statement, so the text is on disk before
    // the path is returned.
    std::ofstream(dir / name) << text;
    return (dir / name).string();
  };
  // The version 1 file is named by its port count in the extension (.s12p). The version 2 file
  // uses .ts, and ReaderKindForFile must pick the Touchstone reader for both.
  const std::string v1 =
      write("twelve.s12p", "# Hz S RI\n" + TouchstonePoint(1, m1) + TouchstonePoint(2, m2));
  const std::string v2 =
      write("twelve.ts", Header(n, 2) + RowPoint(1, m1, n) + RowPoint(2, m2, n) + "[End]\n");
  for (const std::string& path : {v1, v2}) {
    SCOPED_TRACE(path);
    ASSERT_EQ(ReaderKindForFile(path), kReaderTouchstone);
    // The document is opened through the path and kind, so the extension decides how it is read.
    KFileDataDocument doc(path, "twelve", ReaderKindForFile(path));
    ASSERT_EQ(doc.PortCount(), n);
    ASSERT_EQ(doc.PointCount(), 2);
    for (int k = 0; k < n * n; ++k)
      EXPECT_LT(std::abs(doc.SMatrixAt(2)[k] - m2[static_cast<size_t>(k)]), 1e-15);
  }
  // remove_all deletes the directory and both files once the checks are done.
  std::filesystem::remove_all(dir);
}

}  // namespace
