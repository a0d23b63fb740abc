/*
 * Tests KRawFileReader through ReadRaw, which runs the reader over text in memory under a given
 * KFileFormatBuffer. In the default layout each line holds a frequency and one whole matrix, and
 * the port count follows from how many values the line holds. The tests also cover fixed-size
 * matrices that spread over lines in either element order, and the message given for each kind of
 * bad or short input.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "reader_test_util.h"

namespace {

using quill::test::ReadRaw;
using C = std::complex<double>;

TEST(RawReader, DefaultFormatInfersTwoPortsRowMajorDbDegreesGHz) {
  const KFileFormatBuffer format;  // dB mag/angle, degrees, GHz, one matrix per line
  // Nine numbers make a frequency and four dB/angle pairs, so two ports. 0 dB at 0 degrees is 1,
  // and -6.0206 dB is 20·log10(0.5), so at 90 degrees that element is 0.5j.
  const auto r = ReadRaw("1.5 0 0 -6.0205999132796239 90 0 0 0 0\n", format);
  ASSERT_TRUE(r.ok()) << r.error;
  ASSERT_EQ(r.reader->PortCount(), 2);
  EXPECT_EQ(r.reader->FrequencyAt(1), 1.5e9);
  const C* s = r.reader->ElementsAt(1);
  EXPECT_NEAR(std::abs(s[0] - C(1, 0)), 0, 1e-15);
  EXPECT_NEAR(std::abs(s[1] - C(0, 0.5)), 0, 1e-15);  // (1,2): row by row
}

TEST(RawReader, FormatsAndLayouts) {
  KFileFormatBuffer realOnly;
  // numberFormat 2 reads each element as one real number, so four values after the frequency make
  // two ports.
  realOnly.numberFormat = 2;
  realOnly.dB = false;
  realOnly.frequencyUnit = 6;
  // The line starting with '!' is skipped. The second point spreads over two lines, and its fourth
  // element is 0.8.
  const auto a = ReadRaw("! head\n1 0.1 0.2 0.3 0.4\n2 0.5 0.6\n0.7 0.8\n", realOnly);
  ASSERT_TRUE(a.ok()) << a.error;
  EXPECT_EQ(a.reader->PortCount(), 2);
  ASSERT_EQ(a.reader->RecordCount(), 2);
  EXPECT_EQ(a.reader->ElementsAt(2)[3], C(0.8, 0));

  KFileFormatBuffer sized;
  sized.oneMatrixPerLine = false;
  sized.matrixSize = 3;
  sized.numberFormat = 0;
  sized.dB = false;
  sized.rowMajor = false;
  std::string text;
  for (int k = 0; k < 38; ++k)
    text += std::to_string(k % 19) + ((k % 5 == 4) ? "\n" : " ");
  const auto b = ReadRaw(text, sized);
  ASSERT_TRUE(b.ok()) << b.error;
  EXPECT_EQ(b.reader->PortCount(), 3);
  ASSERT_EQ(b.reader->RecordCount(), 2);
  // After frequency 0 the pairs run (1,2), (3,4), (5,6), (7,8). The fourth pair is element (1,2)
  // when listed column by column, and it is stored at flat index 1.
  EXPECT_EQ(b.reader->ElementsAt(1)[1], C(7, 8));  // column by column: (1,2) is the 4th value
}

TEST(RawReader, Errors) {
  KFileFormatBuffer sized;
  sized.oneMatrixPerLine = false;
  sized.matrixSize = 1;
  sized.numberFormat = 0;
  KFileFormatBuffer perLine;
  struct Case {
    std::string text;
    const KFileFormatBuffer* format;
    std::string message;
  };
  // With matrixSize 1 in real/imaginary form a point is three numbers, so point 2 starts at the
  // fourth. Per line with the default format, one port takes 3 numbers and two ports take 9, so 4,
  // 7 or 1 numbers do not fit. In that layout a bad token is reported by line rather than by
  // point. "1e999" overflows and is refused like text.
  const Case cases[] = {
      {"1 2 3\n4 5 ! x\n", &sized,
       "Error reading frequency point 2, cannot convert '!' to a number"},
      {"1 2 3\n4 5\n", &sized, "Error reading frequency point 2, unexpected end of file"},
      {"1 2 3 4x", &sized, "Error reading frequency point 2, cannot convert 'x' to a number"},
      {"1 2 \x7f", &sized,
       "Error reading frequency point 1, cannot convert 'undisplayable character' to a number"},
      {"1 2 1e999", &sized, "Error reading frequency point 1, cannot convert '1e999' to a number"},
      {"", &sized, "No data found"},
      {"\n! c\n", &perLine, "No data found"},
      {"1 2 3 4\n", &perLine, "Incorrect number of entries for first frequency point"},
      {"1 2 3 4 5 6 7\n", &perLine, "Incorrect number of entries for first frequency point"},
      {"1\n", &perLine, "Incorrect number of entries for first frequency point"},
      {"1 2 x\n", &perLine, "Error reading line 1, cannot convert 'x' to a number"},
      {"1 2 3\n4 5 6\n7 8", &perLine, "Error reading frequency point 3, unexpected end of file"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(ReadRaw(c.text, *c.format).error, c.message);
  }
  // Two numbers in one token read as a stream would read them.
  const auto r = ReadRaw("1 2 3\n4 0.5-10\n", sized);
  ASSERT_TRUE(r.ok()) << r.error;
  // "0.5-10" is read as 0.5 and -10, which completes point 2.
  EXPECT_EQ(r.reader->RecordCount(), 2);
}

}  // namespace
