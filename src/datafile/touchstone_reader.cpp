/*
 * Reads Touchstone network data from a text input. ReadHeader first tries a [Version] line and
 * hands files with keywords to the keyword path. Otherwise it rewinds, finds the '#' option line,
 * splits it into tokens, and sets the frequency unit, matrix kind, number format and reference
 * impedance from them. For a file without keywords, ReadFirstPoint works out the port count from
 * how many numbers the first point holds and checks their layout. ReadNextPoint then reads each
 * later point, as one 2-port line or several lines for each row, and switches 2-port files to
 * noise records. pendingTaken_ lets a line read ahead begin the next point once.
 */
#include "datafile/touchstone_reader.h"

#include <algorithm>
#include <cstdint>
#include <string_view>

#include "datafile/decimal_number.h"
#include "datafile/touchstone_keyword_section.h"
#include "platform/integer_sqrt.h"

namespace {

// Only ASCII letters are lowered.
std::string Lower(std::string_view text) {
  std::string out(text);
  for (char& c : out) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  return out;
}

// Option-line tokens appear in messages; bytes that cannot be shown are not copied.
std::string Shown(std::string_view token) {
  for (const char ch : token) {
    const auto c = static_cast<unsigned char>(ch);
    if (c < 0x20 || c > 0x7e) return "undisplayable character";
  }
  return std::string(token);
}

}  // namespace

KEesofFileReader::KEesofFileReader(KTextInput& input) : KDataFileReader(input, '!') {
  angleMultiplier_ = 0.017453292519943295;  // angles are always degrees
}

std::string KEesofFileReader::FormatVersion() const {
  // A file without keywords reports version "1".
  return keywords_ ? keywords_->version : std::string("1");
}

std::vector<double> KEesofFileReader::ReferenceImpedances() const {
  if (!keywords_) return {};
  if (!keywords_->references.empty()) return keywords_->references;
  // With no [Reference] line, every port gets the value held in optionReference_.
  return std::vector<double>(static_cast<std::size_t>(keywords_->ports), optionReference_);
}

void KEesofFileReader::ReadHeader() {
  // All per-file state is reset, so a second call reads the file afresh.
  keywords_.reset();
  section_ = Section::kNetwork;
  noiseBlock_ = false;
  portReferences_.clear();
  matrixFormat_ = kMatrixFull;
  lineNumber_ = 0;
  if (ReadVersionLine()) {
    ReadKeywordHeader();
    return;
  }
  // Without keywords the header is read as it always was, from the first byte.
  input_.Rewind();
  // ReadVersionLine may already have counted lines, so the count starts again after the rewind.
  lineNumber_ = 0;
  for (;;) {
    const int c = input_.Get();
    if (c == KTextInput::kEnd) throw KXCompleteMsg("No header found");
    if (c == '#') break;
    // A comment character skips the rest of its line; any other byte before '#' is passed over one
    // at a time.
    if (c == commentChar_) {
      input_.SkipLine();
      ++lineNumber_;
    }
  }
  std::vector<std::string> tokens;
  ReadOptionTokens(tokens);
  ApplyOptionTokens(tokens);
  ++lineNumber_;
  // A noise block references its optimum reflection to R and normalises its resistance.
  noiseReference_ = referenceImpedance_;
  noiseResistanceScale_ = referenceImpedance_;
}

// Tokens end at a blank or the comment character. A comment or newline ends the line, and the end
// of input returns with the tokens gathered so far.
void KEesofFileReader::ReadOptionTokens(std::vector<std::string>& tokens) {
  std::string current;
  for (;;) {
    const int c = input_.Get();
    if (c == KTextInput::kEnd) return;  // an unterminated last token is dropped
    if (c == commentChar_ || KTextInput::IsSpace(c)) {
      if (!current.empty()) tokens.push_back(std::move(current));
      current.clear();
      if (c == commentChar_) {
        input_.SkipLine();
        return;
      }
      if (c == '\n') return;
      continue;
    }
    current.push_back(static_cast<char>(c));
    // A token that reaches kTokenLimit (128) characters throws, and the message shows its first
    // 127.
    if (current.size() >= touchstone_detail::kTokenLimit) {
      throw KXCompleteMsg("Token too large: " + Shown(std::string_view(current).substr(0, 127)));
    }
  }
}

// The items come in a fixed order: unit, matrix kind, format, then an optional "R" and its value.
// "GHz S MA R 50" has 5 tokens, and "GHz S MA" has 3 and keeps 50 ohm.
void KEesofFileReader::ApplyOptionTokens(const std::vector<std::string>& tokens) {
  const std::size_t count = tokens.size();
  if (count < 3 || count > 5) {
    throw KXCompleteMsg("Header has wrong number of tokens, " + std::to_string(count) +
                        " tokens found");
  }
  static const std::pair<const char*, double> kUnits[] = {
      {"hz", 1.0}, {"khz", 1e3}, {"mhz", 1e6}, {"ghz", 1e9}, {"thz", 1e12}, {"phz", 1e15}};
  const std::string unit = Lower(tokens[0]);
  const auto u = std::find_if(std::begin(kUnits), std::end(kUnits),
                              [&](const auto& e) { return unit == e.first; });
  if (u == std::end(kUnits)) {
    throw KXCompleteMsg("Unrecognized frequency multiplier: " + Shown(tokens[0]));
  }
  frequencyMultiplier_ = u->second;

  static const char* const kKinds[] = {"g", "h", "s", "y", "z"};
  const std::string kind = Lower(tokens[1]);
  const auto k = std::find(std::begin(kKinds), std::end(kKinds), kind);
  if (k == std::end(kKinds)) throw KXCompleteMsg("Unrecognized matrix type: " + Shown(tokens[1]));
  // The index follows kKinds, so g is 0, h is 1, s is 2, y is 3 and z is 4.
  matrixKind_ = static_cast<int>(k - std::begin(kKinds));

  const std::string format = Lower(tokens[2]);
  if (format == "ma") {
    numberFormat_ = kMagAngle;
    dB_ = false;
  } else if (format == "db") {
    numberFormat_ = kMagAngle;
    dB_ = true;
  } else if (format == "ri") {
    numberFormat_ = kRealImag;
    dB_ = false;
  } else {
    throw KXCompleteMsg("Unrecognized complex modifier: " + Shown(tokens[2]));
  }

  // The default is set before the optional tokens, so "R" with no value still gives 50.
  referenceImpedance_ = 50.0;
  optionLineReference_ = 50.0;
  if (count == 3) return;
  if (Lower(tokens[3]) != "r") throw KXCompleteMsg("Use \"R\" in header, not" + Shown(tokens[3]));
  if (count == 4) return;
  double r = 0.0;
  if (!ParseDecimal(tokens[4], r)) {
    throw KXCompleteMsg("Reference impedance must be a number: " + Shown(tokens[4]));
  }
  // The negated test also refuses NaN.
  if (!(r > 0.0)) throw KXCompleteMsg("Reference impedance must be greater than zero");
  referenceImpedance_ = r;
  optionLineReference_ = r;
}

void KEesofFileReader::ThrowEntries(int expected) const {
  // The message has no line number; ReadFirstPoint and ReadNextPoint add it when they catch the
  // exception.
  throw KXBaseMsg("expecting " + std::to_string(expected) + " entries on this line");
}

void KEesofFileReader::ReadFirstPoint() {
  if (keywords_) {
    ReadNextPoint();
    return;
  }
  try {
    int c1 = 0;
    do {
      // Blank lines report 0 values and are skipped. A negative count means the input ended with
      // no points, which leaves portCount_ at 0.
      c1 = ReadLineValues();
    } while (c1 == 0);
    if (c1 < 0) {
      portCount_ = 0;
      return;
    }
    if (c1 % 2 == 0) throw KXCompleteMsg("Incorrect number of entries for first frequency point");
    std::vector<int> counts{c1};
    std::int64_t total = c1;
    for (;;) {
      const int c = ReadLineValues();
      if (c == 0) continue;
      if (c < 0) break;
      // A later line of the first point holds an even count below the first line's. An odd count,
      // or one at least as long, starts the next point and stays queued for it.
      if (c % 2 == 1 || c >= c1) break;  // the first line of the next point
      counts.push_back(c);
      total += c;
    }
    // The values are one frequency plus 2n² numbers. A 3-port point read as 7, 6, 6 gives a total
    // of 19, so m is 9 and n is 3.
    const std::int64_t m = (total - 1) / 2;
    const std::int64_t n = quill::IntegerSqrt(m);
    if (n * n != m) throw KXCompleteMsg("Incorrect number of entries for first frequency point");
    portCount_ = static_cast<int>(n);
    // Only 2-port data come in column order (11 21 12 22); every other size is written row by row.
    rowMajor_ = n != 2;
    CheckFirstPointLayout(counts);
    StorePoint();
  } catch (const KXBaseMsg& e) {
    throw KXCompleteMsg("Error reading line " + std::to_string(lineNumber_) + ", " + e.what());
  }
}

void KEesofFileReader::CheckFirstPointLayout(const std::vector<int>& counts) const {
  const std::int64_t n = portCount_;
  const auto lines = static_cast<std::int64_t>(counts.size());
  if (n == 2) {
    if (lines != 1) throw KXCompleteMsg("Incorrect number of lines for matrix");
    if (counts[0] != 9) ThrowEntries(9);
    return;
  }
  // Each row starts on a new line and holds at most four complex values per line.
  const std::int64_t perRow = (2 * n + 7) / 8;
  if (lines != perRow * n) throw KXCompleteMsg("Incorrect number of lines for matrix");
  std::size_t index = 0;
  for (std::int64_t row = 0; row < n; ++row) {
    for (std::int64_t k = 0; k < perRow; ++k, ++index) {
      std::int64_t expected = k < perRow - 1 ? 8 : 2 * n - 8 * (perRow - 1);
      if (index == 0) ++expected;
      if (counts[index] != expected) ThrowEntries(static_cast<int>(expected));
    }
  }
}

int KEesofFileReader::NextPointLine() {
  // Only the first line of a point can be waiting in the queue (read as the stopping
  // line of the first point).
  const bool queued = !pendingTaken_ && QueuedCount() > 0;
  // Only the first call for a point may take the queued line; later calls in the same point read
  // new lines.
  pendingTaken_ = true;
  if (queued) return static_cast<int>(QueuedCount());
  int c = 0;
  do {
    c = ReadLineValues();
  } while (c == 0);
  return c;
}

void KEesofFileReader::ReadNextPoint() {
  try {
    // Reset for each point, so the line left queued by the previous point begins this one.
    pendingTaken_ = false;
    if (keywords_) {
      ReadKeywordData();
    } else if (portCount_ == 2) {
      ReadNextTwoPort();
    } else {
      ReadNextMultiPort();
    }
  } catch (const KXBaseMsg& e) {
    throw KXCompleteMsg("Error reading line " + std::to_string(lineNumber_) + ": " + e.what());
  }
}

void KEesofFileReader::ReadNextTwoPort() {
  const int c = NextPointLine();
  // At the end of input nothing is stored.
  if (c < 0) return;
  if (noiseBlock_) {
    // Once the noise block has started, every line must hold exactly 5 values.
    if (c != 5) ThrowEntries(5);
    StoreNoise();
    return;
  }
  // Noise parameters follow the network data on lines of five numbers, starting at a
  // frequency the network data already reached.
  if (c == 5 && PeekValue() * frequencyMultiplier_ <= HighestFrequency()) {
    noiseBlock_ = true;
    StoreNoise();
    return;
  }
  // A 5-value line above the highest network frequency falls through to here, where it is refused
  // for not holding 9 values.
  if (c != 9) ThrowEntries(9);
  StorePoint();
}

void KEesofFileReader::ReadNextMultiPort() {
  const int n = portCount_;
  bool first = true;
  bool ended = false;
  // Each row holds 2n numbers, read as lines of 8 while more than 8 remain and then one line with
  // the rest; the point's first line carries one extra value for the frequency. For n = 6 the
  // lines are 9, 4, 8, 4 and so on.
  for (int row = 0; row < n && !ended; ++row) {
    int remaining = 2 * n;
    while (remaining > 8) {
      const int c = NextPointLine();
      if (c < 0) {
        ended = true;
        break;
      }
      const int expected = first ? 9 : 8;
      if (c != expected) ThrowEntries(expected);
      first = false;
      remaining -= 8;
    }
    if (ended) break;
    const int c = NextPointLine();
    if (c < 0) {
      ended = true;
      break;
    }
    const int expected = remaining + (first ? 1 : 0);
    if (c != expected) ThrowEntries(expected);
    first = false;
  }
  // Input that ends partway through a point throws. Input that ends with nothing queued stores
  // nothing and returns quietly.
  if (ended && QueuedCount() > 0) {
    throw KXCompleteMsg("Not enough lines for current frequency point");
  }
  if (QueuedCount() > 0) StorePoint();
}
