/*
 * Checks how version 1 Touchstone text is read through ReadTouchstone. Each test builds file text,
 * reads it, and compares either the whole error string or what the reader reports through
 * FrequencyAt, ElementsAt, PortCount, RecordCount and FormatVersion, with points numbered from 1.
 * The cases cover option-line errors and settings, the port count taken from the first point, the
 * wrapped layout TouchstonePoint writes, the 2-port element order, and layout errors that name the
 * line of the text.
 */
#include <gtest/gtest.h>

#include <complex>
#include <string>
#include <vector>

#include "reader_test_util.h"

namespace {

using quill::test::Matrix;
using quill::test::ReadTouchstone;
using quill::test::TouchstonePoint;
using C = std::complex<double>;

TEST(Touchstone, OptionLineErrors) {
  struct Case {
    const char* header;
    const char* message;
  };
  // Every header is followed by the 1-port point "1 0 0", so each error comes from the header
  // itself. Tokens after '#' are counted as words: "# GHz S" gives 2 and "# GHz S MA R 50 x" gives
  // 6. A sixth token is refused even when it is a number.
  const Case cases[] = {
      {"! nothing else\n", "No header found"},
      {"# GHz S\n", "Header has wrong number of tokens, 2 tokens found"},
      {"# GHz S MA R 50 x\n", "Header has wrong number of tokens, 6 tokens found"},
      {"# S GHz MA R 50\n", "Unrecognized frequency multiplier: S"},
      {"# GHz Q MA\n", "Unrecognized matrix type: Q"},
      {"# GHz S XY\n", "Unrecognized complex modifier: XY"},
      {"# GHz S MA 50\n", "Use \"R\" in header, not50"},
      {"# GHz S MA R 0\n", "Reference impedance must be greater than zero"},
      {"# GHz S MA R -5\n", "Reference impedance must be greater than zero"},
      {"# GHz S MA R 5O\n", "Reference impedance must be a number: 5O"},
      {"# GHz S MA R inf\n", "Reference impedance must be a number: inf"},
      {"# GHz S MA R (50+0j)\n", "Reference impedance must be a number: (50+0j)"},
      {"# GHz S MA R 50 0\n", "Header has wrong number of tokens, 6 tokens found"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.header);
    // The whole message must match, and SCOPED_TRACE names the failing header.
    EXPECT_EQ(ReadTouchstone(std::string(c.header) + "1 0 0\n").error, c.message);
  }
  // A token still open at the end of the input is dropped.
  EXPECT_EQ(ReadTouchstone("# GHz S").error, "Header has wrong number of tokens, 1 tokens found");
  // Only the first 127 characters of a 130-character token are quoted in the message.
  const std::string longToken(130, 'x');
  EXPECT_EQ(ReadTouchstone("# " + longToken + "\n").error,
            "Token too large: " + longToken.substr(0, 127));
}

TEST(Touchstone, OptionLineSettings) {
  struct Case {
    const char* header;
    double frequency;  ///< of a point written as 2
  };
  // Each header is followed by the point "2 1 0", so the expected frequency is 2 times the unit,
  // e.g. 2e6 for MHz. Unit, parameter and format are matched in any case. '#' may touch the unit,
  // the R value may be left off, and comments may trail or come before the option line.
  const Case cases[] = {
      {"# GHz S MA R 50\n", 2e9},    {"# hz s ri\n", 2},     {"# MHz S RI R\n", 2e6},
      {"#khz S MA\n", 2e3},          {"# THZ s ma\n", 2e12}, {"# PHz S MA ! comment\n", 2e15},
      {"!c1\n! c2\n# Hz S RI\n", 2},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.header);
    const auto r = ReadTouchstone(std::string(c.header) + "2 1 0\n");
    ASSERT_TRUE(r.ok()) << r.error;
    EXPECT_EQ(r.reader->FrequencyAt(1), c.frequency);
    // In RI "1 0" is 1+0j, and in MA it is magnitude 1 at 0 degrees, so every format gives the
    // same element.
    EXPECT_EQ(r.reader->ElementsAt(1)[0], C(1, 0));
  }
}

TEST(Touchstone, PortCountFromTheFirstPoint) {
  // Port counts go up to 9, and comment and blank lines between points must leave the count taken
  // from the first point unchanged.
  for (int n = 1; n <= 9; ++n) {
    SCOPED_TRACE(n);
    const auto m1 = Matrix(n, 0.1);
    const auto m2 = Matrix(n, 0.2);
    const auto m3 = Matrix(n, 0.3);
    const auto r = ReadTouchstone("# Hz S RI\n" + TouchstonePoint(1, m1) + "! between\n\n" +
                                  TouchstonePoint(2, m2) + TouchstonePoint(3, m3));
    ASSERT_TRUE(r.ok()) << r.error;
    ASSERT_EQ(r.reader->PortCount(), n);
    ASSERT_EQ(r.reader->RecordCount(), 3);
    for (int k = 0; k < n * n; ++k) {
      // Matrix and ElementsAt are compared index by index, so both hold the n*n elements in the
      // same flat order.
      EXPECT_EQ(r.reader->ElementsAt(1)[k], m1[static_cast<std::size_t>(k)]);
      EXPECT_EQ(r.reader->ElementsAt(2)[k], m2[static_cast<std::size_t>(k)]);
      EXPECT_EQ(r.reader->ElementsAt(3)[k], m3[static_cast<std::size_t>(k)]);
    }
  }
}

TEST(Touchstone, FivePortLineLayout) {
  const std::string point = TouchstonePoint(1, Matrix(5, 0.1));
  std::vector<int> counts;
  std::size_t start = 0;
  // The written point is split at each newline, and the space-separated tokens on each line are
  // counted. For 5 ports the first line holds 9 tokens (the frequency and four pairs), then 2 (the
  // fifth pair of row 1). Each later row follows as 8 and then 2.
  while (start < point.size()) {
    const std::size_t end = point.find('\n', start);
    int count = 0;
    bool inToken = false;
    for (std::size_t i = start; i < end; ++i) {
      // A token is counted at its first non-space character, that is, at the start of the line or
      // after a space.
      if (point[i] != ' ' && !inToken) ++count;
      inToken = point[i] != ' ';
    }
    counts.push_back(count);
    start = end + 1;
  }
  EXPECT_EQ(counts, (std::vector<int>{9, 2, 8, 2, 8, 2, 8, 2, 8, 2}));
}

TEST(Touchstone, TwoPortIsColumnMajor) {
  // The text lists 11, 21, 12, 22, and ElementsAt gives rows in order. The expected values
  // therefore show that version 1 2-port data are read column by column: index 1 is (1,2) = 12 and
  // index 2 is (2,1) = 21.
  const auto r = ReadTouchstone("# Hz S RI\n1 11 0 21 0 12 0 22 0\n");
  ASSERT_TRUE(r.ok()) << r.error;
  const C* s = r.reader->ElementsAt(1);
  EXPECT_EQ(s[0].real(), 11);
  EXPECT_EQ(s[1].real(), 12);  // (1,2)
  EXPECT_EQ(s[2].real(), 21);  // (2,1)
  EXPECT_EQ(s[3].real(), 22);
}

TEST(Touchstone, LayoutErrorsNameTheLine) {
  const std::string h = "! c\n# Hz S RI\n";  // lines 1 and 2
  // p3a is one whole 3-port point: the frequency and three pairs on the first line, then three
  // pairs on each of two continuation lines.
  const std::string p3a = "1 1 0 1 0 1 0\n 1 0 1 0 1 0\n 1 0 1 0 1 0\n";
  struct Case {
    std::string body;
    std::string message;
  };
  const Case cases[] = {
      {"1 2\n", "Incorrect number of entries for first frequency point"},
      {"1 2 3 4 5\n", "Incorrect number of entries for first frequency point"},  // m = 2
      {"1 0 0 0 0\n 0 0 0 0\n", "Incorrect number of lines for matrix"},
      {"1 1 0 1 0 1 0\n 1 0 1 0 1 0 1 0 1 0 1 0 1 0\n",
       "Incorrect number of entries for first frequency point"},
      // 3-port with its rows spread 6+2 / 4 / 4 / 4 over lines: lines do not match
      {"1 1 0 1 0 1 0\n1 0 1 0\n 1 0 1 0\n 1 0 1 0\n", "Incorrect number of lines for matrix"},
      // 5-port whose first row is spread 8+4 / 6 instead of 8 / 2
      {"1 0 0 0 0 0 0 0 0\n0 0 0 0\n0 0 0 0 0 0\n0 0\n0 0 0 0 0 0 0 0\n0 0\n"
       "0 0 0 0 0 0 0 0\n0 0\n0 0 0 0 0 0 0 0\n0 0\n2 0 0 0 0 0 0 0 0\n",
       "Error reading line 13, expecting 2 entries on this line"},
      // five numbers above the network data's frequencies start no noise block
      {"1 0 0 0 0 0 0 0 0\n2 0 0 0 0 0 0 0 0\n3 0 0 0 0\n",
       "Error reading line 5: expecting 9 entries on this line"},
      {"1 0 0\n2 0 0 ! ok\n3 x 0\n", "Error reading line 5: cannot convert 'x' to a number"},
      {"1 0 x\n", "Error reading line 3, cannot convert 'x' to a number"},
      {p3a + "2 1 0 1 0 1 0\n 1 0 1 0 1 0\n", "Not enough lines for current frequency point"},
      {p3a + "2 1 0 1 0 1 0\n 1 0 1 0\n", "Error reading line 7: expecting 6 entries on this line"},
      {p3a + "2 1 0 1 0 1 0 0 0\n", "Error reading line 6: expecting 7 entries on this line"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.body);
    EXPECT_EQ(ReadTouchstone(h + c.body).error, c.message);
  }
  // A 3-port whose first point ends the file is complete.
  const auto r = ReadTouchstone(h + p3a);
  ASSERT_TRUE(r.ok()) << r.error;
  EXPECT_EQ(r.reader->PortCount(), 3);
}

TEST(Touchstone, AVersionOneFileNamingItsVersionReadsAsBefore) {
  // Before the option line everything but comments is skipped, as it always was.
  const auto r = ReadTouchstone("[Version] 1.1\n# GHz S MA R 50\n1 0.5 0\n");
  ASSERT_TRUE(r.ok()) << r.error;
  // The skipped [Version] line leaves FormatVersion at "1".
  EXPECT_EQ(r.reader->FormatVersion(), "1");
  // After the option line a keyword is read as point data, so '[Number' fails number conversion.
  EXPECT_EQ(ReadTouchstone("[Version] 1.0\n# GHz S MA R 50\n[Number of Ports] 1\n1 0.5 0\n").error,
            "Error reading line 2, cannot convert '[Number' to a number");
}

TEST(Touchstone, TwoPointsWithoutFinalNewline) {
  // The last point has no closing newline and is still counted.
  const auto r = ReadTouchstone("# Hz S RI\n1 0.5 0\n2 0.25 0");
  ASSERT_TRUE(r.ok()) << r.error;
  EXPECT_EQ(r.reader->RecordCount(), 2);
}

}  // namespace
