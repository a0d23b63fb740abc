/*
 * Tests the decimal number parsers and the line tokenizer used by the data file readers, then how
 * a Touchstone reader stores and orders its points. ParseDecimal must accept a whole string only
 * when it is a plain finite decimal, and DecimalPrefixLength measures the longest decimal at the
 * start of a text. ShortDecimal is a fast path that must agree bit for bit with std::from_chars
 * wherever it accepts a number. ReadLineValues is reached through a subclass that exposes the
 * reader's protected value queue.
 */
#include <gtest/gtest.h>

#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <random>
#include <string>

#include "datafile/decimal_number.h"
#include "datafile/touchstone_reader.h"
#include "reader_test_util.h"

namespace {

using quill::test::ReadTouchstone;

TEST(DecimalNumber, AcceptsExactlyTheDecimalForm) {
  struct Case {
    const char* text;
    bool ok;
    double value;
  };
  // Underflow is accepted as zero with its sign kept, while overflow, inf, nan, hex and partial
  // forms are rejected.
  const Case cases[] = {
      {"1.5", true, 1.5},      {"-2E-3", true, -2e-3},
      {"7", true, 7},          {"+7", true, 7},
      {"+1e+2", true, 100},    {".5", true, 0.5},
      {"5.", true, 5},         {"1e-400", true, 0},
      {"-1e-400", true, -0.0}, {"4.9e-324", true, 4.9e-324},
      {"1e400", false, 0},     {"inf", false, 0},
      {"-inf", false, 0},      {"nan", false, 0},
      {"NaN", false, 0},       {"0x1p3", false, 0},
      {"1e", false, 0},        {"1e+", false, 0},
      {".", false, 0},         {"+", false, 0},
      {"", false, 0},          {"1.0!x", false, 0},
      {"--1", false, 0},       {"1,5", false, 0},
      {"1.5.", false, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    // The -99 start value shows whether an accepted parse really wrote the result.
    double v = -99;
    EXPECT_EQ(ParseDecimal(c.text, v), c.ok);
    if (c.ok) {
      EXPECT_EQ(v, c.value);
    }
  }
  // "1.0-2" stops before the minus sign, giving 3; "1e5x" gives 3; "1ex" gives only the 1, since
  // an exponent mark without digits is not part of the number.
  EXPECT_EQ(DecimalPrefixLength("1.0-2"), 3u);
  EXPECT_EQ(DecimalPrefixLength("1e5x"), 3u);
  EXPECT_EQ(DecimalPrefixLength("1ex"), 1u);
  EXPECT_EQ(DecimalPrefixLength("x1"), 0u);
}

TEST(DecimalNumber, AMillionDigitsConvert) {
  // Even with a million digits, the parse must land on the double nearest to 1/3.
  std::string digits = "0." + std::string(1000000, '3');
  double v = 0;
  ASSERT_TRUE(ParseDecimal(digits, v));
  EXPECT_DOUBLE_EQ(v, 1.0 / 3.0);
  EXPECT_FALSE(ParseDecimal(std::string(1000000, '9'), v));  // 1e1000000 overflows
}

// The short-number conversion must give the library's value bit for bit wherever it
// takes a number, and must take the forms files are mostly written in.
TEST(DecimalNumber, ShortFormMatchesTheLibraryBitForBit) {
  // Fixed seeds keep the 200000 generated texts the same on every run.
  std::mt19937_64 random(12345);
  std::uniform_real_distribution<double> mantissa(-10.0, 10.0);
  std::uniform_int_distribution<int> power(-30, 30);
  std::uniform_int_distribution<int> precision(1, 19);
  std::uniform_int_distribution<int> style(0, 3);
  const char* const styles[] = {"%.*g", "%.*e", "%.*f", "%.*E"};
  int taken = 0;
  int checked = 0;
  char text[128];
  for (int k = 0; k < 200000; ++k) {
    // Values run from about 1e-30 up to about 1e31 in magnitude.
    const double x = mantissa(random) * std::pow(10.0, power(random));
    const int s = style(random);
    // Fixed notation gets precision % 12, that is 0 to 11 decimals; the other styles get 1 to 19
    // significant digits.
    std::snprintf(text, sizeof text, styles[s], s == 2 ? precision(random) % 12 : precision(random),
                  x);
    const char* end = text + std::strlen(text);
    double fast = 0.0;
    const char* stop = ShortDecimal(text, end, fast);
    // A null result means the fast path declined the text; such texts are neither checked nor
    // counted.
    if (stop == nullptr) continue;
    ++checked;
    double reference = 0.0;
    // from_chars does not accept a leading '+', so the reference conversion starts after it.
    const char* begin = text[0] == '+' ? text + 1 : text;
    const auto r = std::from_chars(begin, end, reference, std::chars_format::general);
    ASSERT_EQ(r.ec, std::errc()) << text;
    // Both conversions must stop at the same character, and memcmp compares the bit patterns, so
    // -0.0 and 0.0 would count as different.
    ASSERT_EQ(r.ptr, stop) << text;
    ASSERT_EQ(std::memcmp(&fast, &reference, sizeof fast), 0) << text;
    // Counts the short texts, 16 characters or fewer, that the fast path accepted; at least 10000
    // are required.
    if (std::strlen(text) <= 16) ++taken;
  }
  EXPECT_GT(checked, 100000);
  EXPECT_GT(taken, 10000);

  // Forms it declines are left to the general conversion, which gives the message.
  for (const char* bad : {"", "+", "-", ".", "e5", "1e", "1e+", "inf", "nan", "1e99999",
                          "12345678901234567890", "9007199254740993", "1e23", "1e-23"}) {
    double v = 0.0;
    const char* end = bad + std::strlen(bad);
    const char* stop = ShortDecimal(bad, end, v);
    // A stop before the end also means that the text was not fully consumed, which hands it to the
    // general conversion.
    EXPECT_TRUE(stop == nullptr || stop != end) << bad;
  }
  double v = 1.0;
  const char* minusZero = "-0.000";
  EXPECT_EQ(ShortDecimal(minusZero, minusZero + 6, v), minusZero + 6);
  // The minus sign survives on a zero result.
  EXPECT_TRUE(v == 0.0 && std::signbit(v));
  const char* limit = "9007199254740992e-22";
  EXPECT_EQ(ShortDecimal(limit, limit + std::strlen(limit), v), limit + std::strlen(limit));
  EXPECT_EQ(v, 9007199254740992e-22);
}

// ReadLineValues is driven through a Touchstone reader on a text without a header.
class LineValues : public ::testing::Test {
 protected:
  // Brings the protected PopValue and QueuedCount into public view and inherits the reader's
  // constructors.
  struct Reader : KEesofFileReader {
    using KDataFileReader::PopValue;
    using KDataFileReader::QueuedCount;
    using KEesofFileReader::KEesofFileReader;
  };
  // The text is stored in the fixture before the input and the reader are built on it; each call
  // replaces all three.
  void Use(const std::string& text) {
    text_ = text;
    input_ = std::make_unique<KTextInput>(text_);
    reader_ = std::make_unique<Reader>(*input_);
  }
  std::string text_;
  std::unique_ptr<KTextInput> input_;
  std::unique_ptr<Reader> reader_;
};

TEST_F(LineValues, NumbersCommentsBlanksAndTheEnd) {
  Use("1e9 0.5\t10\r\n! a comment\n\n  2 ! trailing comment\n3");
  // The first line, ending in \r\n, gives three numbers; the comment line and the blank line each
  // give 0.
  EXPECT_EQ(reader_->ReadLineValues(), 3);
  EXPECT_EQ(reader_->ReadLineValues(), 0);
  EXPECT_EQ(reader_->ReadLineValues(), 0);
  EXPECT_EQ(reader_->ReadLineValues(), 1);
  EXPECT_EQ(reader_->ReadLineValues(), 1);  // a last line without a newline counts
  EXPECT_EQ(reader_->ReadLineValues(), -1);
  // After the end of input the line number is one past the last line: 5 lines, so 6.
  EXPECT_EQ(reader_->LineNumber(), 6);
  // Values queue across calls, oldest first: 3 + 1 + 1 = 5.
  ASSERT_EQ(reader_->QueuedCount(), 5u);
  EXPECT_EQ(reader_->PopValue(), 1e9);
}

TEST_F(LineValues, BadTokensNameTheToken) {
  struct Case {
    std::string text;
    std::string message;
    std::size_t queued;
  };
  // queued counts the values read before the bad token; in "1.0 abc 2", only 1.0 is queued and the
  // 2 is never reached.
  const Case cases[] = {
      {"1.0 abc 2\n5\n", "cannot convert 'abc' to a number", 1},
      {"1.0!x\n", "cannot convert '1.0!x' to a number", 0},
      {"inf\n", "cannot convert 'inf' to a number", 0},
      {"0x10\n", "cannot convert '0x10' to a number", 0},
      {"1 \x01\x02\n", "cannot convert 'undisplayable character' to a number", 1},
      {std::string(300, 'a') + "\n",
       "cannot convert '" + std::string(127, 'a') + "...' to a number", 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text.substr(0, 20));
    Use(c.text);
    try {
      reader_->ReadLineValues();
      ADD_FAILURE() << "no error";
    } catch (const KDataFileReader::KXBaseMsg& e) {
      EXPECT_EQ(std::string(e.what()), c.message);
    }
    EXPECT_EQ(reader_->QueuedCount(), c.queued);
  }
  // The rest of the bad line is skipped.
  Use("1.0 abc 2\n5\n");
  EXPECT_THROW(reader_->ReadLineValues(), KDataFileReader::KXBaseMsg);
  // After the error the next call continues with the following line, "5".
  EXPECT_EQ(reader_->ReadLineValues(), 1);
}

TEST(StorePoint, DbMagnitudeAndAngle) {
  // -6.0206 dB is a magnitude of 0.5; 0 dB at 90 degrees is j; the GHz header turns frequency 2
  // into 2e9.
  const auto r = ReadTouchstone("# GHz S DB\n1 -6.0205999132796239 0\n2 0 90\n");
  ASSERT_TRUE(r.ok()) << r.error;
  ASSERT_EQ(r.reader->RecordCount(), 2);
  EXPECT_NEAR(r.reader->ElementsAt(1)[0].real(), 0.5, 1e-15);
  EXPECT_NEAR(r.reader->ElementsAt(1)[0].imag(), 0.0, 1e-15);
  EXPECT_NEAR(r.reader->ElementsAt(2)[0].real(), 0.0, 1e-15);
  EXPECT_NEAR(r.reader->ElementsAt(2)[0].imag(), 1.0, 1e-15);
  EXPECT_EQ(r.reader->FrequencyAt(2), 2e9);
  // Records are numbered from 1; an index outside the range gives frequency 0 and null elements.
  EXPECT_EQ(r.reader->FrequencyAt(3), 0.0);
  EXPECT_EQ(r.reader->ElementsAt(0), nullptr);
}

TEST(StorePoint, PointsAreSortedStablyByFrequency) {
  // Equal frequencies keep their file order, so 0.21 comes before 0.22.
  const auto r = ReadTouchstone("# Hz S RI\n3 0.3 0\n1 0.1 0\n2 0.21 0\n2 0.22 0\n0.5 0.05 0\n");
  ASSERT_TRUE(r.ok()) << r.error;
  const double expected[][2] = {{0.5, 0.05}, {1, 0.1}, {2, 0.21}, {2, 0.22}, {3, 0.3}};
  ASSERT_EQ(r.reader->RecordCount(), 5);
  for (int i = 1; i <= 5; ++i) {
    EXPECT_EQ(r.reader->FrequencyAt(i), expected[i - 1][0]);
    EXPECT_EQ(r.reader->ElementsAt(i)[0].real(), expected[i - 1][1]);
  }
}

TEST(StorePoint, NoDataFound) {
  // A header alone, or a header followed only by comments and blank lines, is reported as having
  // no data.
  for (const char* text : {"# GHz S MA\n", "# GHz S MA\n! only a comment\n\n"}) {
    EXPECT_EQ(ReadTouchstone(text).error, "No data found") << text;
  }
}

}  // namespace
