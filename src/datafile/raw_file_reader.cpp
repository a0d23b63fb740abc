/*
 * Reads header-less numeric files whose layout comes entirely from a KFileFormatBuffer rather than
 * from the file. ReadHeader copies the format's settings into the reader's state. ReadFirstPoint
 * then fixes how many numbers make a point, and ReadNextPoint reads each later point through
 * ExtractNumber and StorePoint. With one matrix per line, the port count is inferred from the
 * first non-empty line. Otherwise it comes from the format, and points are read as a plain stream
 * of numbers regardless of line breaks.
 */
#include "datafile/raw_file_reader.h"

#include <string>

#include "datafile/decimal_number.h"
#include "platform/integer_sqrt.h"
#include "units/units.h"

KRawFileReader::KRawFileReader(KTextInput& input, const KFileFormatBuffer& format)
    : KDataFileReader(input, '!'), format_(format) {}

void KRawFileReader::ReadHeader() {
  static const int kKinds[] = {kKindS, kKindY, kKindZ};
  static const int kFormats[] = {kRealImag, kMagAngle, kRealOnly};
  // Codes outside 0..2 fall back to the first kind (S) and to the second number format
  // (magnitude/angle).
  const auto type = static_cast<std::size_t>(
      format_.dataType >= 0 && format_.dataType < 3 ? format_.dataType : 0);
  const auto numbers = static_cast<std::size_t>(
      format_.numberFormat >= 0 && format_.numberFormat < 3 ? format_.numberFormat : 1);
  matrixKind_ = kKinds[type];
  numberFormat_ = kFormats[numbers];
  angleMultiplier_ = CodeFactor(kUnitAngle, format_.angleUnit);
  frequencyMultiplier_ = CodeFactor(kUnitFrequency, format_.frequencyUnit);
  dB_ = format_.dB;
  portCount_ = format_.matrixSize;
  referenceImpedance_ = format_.impedance;
  optionLineReference_ = format_.impedance;
  rowMajor_ = format_.rowMajor;
  oneMatrixPerLine_ = format_.oneMatrixPerLine;
}

void KRawFileReader::ReadFirstPoint() {
  if (!oneMatrixPerLine_) {
    lineNumber_ = 0;
    const std::int64_t n = portCount_ > 0 ? portCount_ : 0;
    // A point is the frequency plus one number per element, or two per element in complex formats:
    // 2 ports give 5 or 9.
    valuesPerPoint_ = numberFormat_ == kRealOnly ? n * n + 1 : n * n * 2 + 1;
    if (n > 0) ReadNextPoint();
    return;
  }
  int c = 0;
  try {
    do {
      c = ReadLineValues();
    } while (c == 0);
  } catch (const KXBaseMsg& e) {
    throw KXCompleteMsg("Error reading line " + std::to_string(lineNumber_) + ", " + e.what());
  }
  if (c < 0) {
    portCount_ = 0;
    return;
  }
  valuesPerPoint_ = c;
  // Inferring the order: 9 values in a complex format give (9-1)/2 = 4 elements, so 2 ports; 5
  // values real-only also give 2. A single value leaves no elements and is rejected by the
  // valuesPerPoint_ check.
  std::int64_t m = c - 1;
  if (numberFormat_ != kRealOnly) {
    if ((c - 1) % 2 != 0) {
      throw KXCompleteMsg("Incorrect number of entries for first frequency point");
    }
    m = (c - 1) / 2;
  }
  const std::int64_t n = quill::IntegerSqrt(m);
  if (n * n != m || valuesPerPoint_ < 2) {
    throw KXCompleteMsg("Incorrect number of entries for first frequency point");
  }
  portCount_ = static_cast<int>(n);
  lineNumber_ = 1;  // from here on it counts frequency points
  StorePoint();
}

bool KRawFileReader::ExtractNumber(double& value) {
  // Numbers are taken as a stream would: a token may hold several ("1.0-2.0"), and
  // what follows a number in the same token is looked at next.
  if (rest_.empty()) {
    const int c = input_.SkipSpace();
    if (c == KTextInput::kEnd) return false;
    rest_.assign(input_.Token());
    restPos_ = 0;
  }
  const std::string_view text = std::string_view(rest_).substr(restPos_);
  const std::size_t length = DecimalPrefixLength(text);
  if (length == 0) {
    const std::string bad(text.substr(0, 1));
    // The token is dropped before throwing, so a later call starts on a fresh token.
    rest_.clear();
    ThrowConversion(bad);
  }
  if (!ParseDecimal(text.substr(0, length), value)) {
    const std::string number(text.substr(0, length));
    rest_.clear();
    ThrowConversion(number);
  }
  restPos_ += length;
  if (restPos_ >= rest_.size()) rest_.clear();
  return true;
}

void KRawFileReader::ReadNextPoint() {
  ++lineNumber_;
  try {
    for (std::int64_t k = 0; k < valuesPerPoint_; ++k) {
      double value = 0.0;
      if (!ExtractNumber(value)) {
        // Running out mid-point, or on a read error, is an error. Running out before the first
        // number of a point ends the data quietly, with nothing stored.
        if (input_.HardError() || k > 0) throw KXBaseMsg("unexpected end of file");
        return;  // end of data between points
      }
      PushValue(value);
    }
  } catch (const KXBaseMsg& e) {
    throw KXCompleteMsg("Error reading frequency point " + std::to_string(lineNumber_) + ", " +
                        e.what());
  }
  StorePoint();
}
