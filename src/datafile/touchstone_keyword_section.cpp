// The part of the Touchstone reader that reads files by their keywords: the [Version] line,
// the keyword header up to [Network Data], and the data blocks with their counts checked.

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <string>
#include <vector>

#include "datafile/touchstone_keyword_section.h"
#include "datafile/touchstone_reader.h"

namespace {

// A keyword line holds at most one value per port; longer lines are not read whole.
constexpr std::size_t kLineLimit = 256 * 1024;

/// The matrix that takes single-ended waves to the modes of [Mixed-Mode Order]:
/// a_d = (a_p - a_n) / sqrt(2), a_c = (a_p + a_n) / sqrt(2), a single-ended port as it is.
std::vector<double> ModeTransform(const KTouchstoneKeywords& k) {
  // Rows follow the entries of [Mixed-Mode Order], columns the single-ended ports. For example, a
  // D entry with p 1 and n 3 in row 0 puts sqrt(0.5) at column 0 and -sqrt(0.5) at column 2, while
  // an S entry on port 2 puts 1 at column 1.
  const auto n = static_cast<std::size_t>(k.ports);
  std::vector<double> t(n * n, 0.0);
  const double h = std::sqrt(0.5);
  for (std::size_t row = 0; row < k.mixedModeOrder.size(); ++row) {
    const KTouchstoneKeywords::KModeEntry& e = k.mixedModeOrder[row];
    const auto p = static_cast<std::size_t>(e.p - 1);
    if (e.mode == 'S') {
      t[row * n + p] = 1.0;
      continue;
    }
    const auto m = static_cast<std::size_t>(e.n - 1);
    t[row * n + p] = h;
    t[row * n + m] = e.mode == 'D' ? -h : h;
  }
  return t;
}

}  // namespace

void KEesofFileReader::FinishRead() {
  // A version 1 file never creates keywords_, and a section already ended by [End] or by the end
  // of data has been checked. Otherwise, reaching the end of input finishes the open section with
  // its counts checked.
  if (!keywords_ || section_ == Section::kDone) return;
  try {
    EndSection(false);
    section_ = Section::kDone;
  } catch (const KXBaseMsg& e) {
    ThrowAtLine(e.what());
  }
}

void KEesofFileReader::ThrowAtLine(const std::string& message) const {
  throw KXCompleteMsg("Error reading line " + std::to_string(lineNumber_) + ": " + message);
}

bool KEesofFileReader::ReadKeyword(std::string& keyword) {
  std::string raw;
  for (;;) {
    const int c = input_.Peek();
    // Reading stops, leaving the byte untaken, at the end of input, at a newline, or once the name
    // exceeds kTokenLimit. The closing ']' is taken but not kept.
    if (c == KTextInput::kEnd || c == '\n' || raw.size() > touchstone_detail::kTokenLimit)
      return false;
    input_.Get();
    if (c == ']') break;
    raw.push_back(static_cast<char>(c));
  }
  keyword = KTouchstoneKeywords::Normalized(raw);
  return true;
}

std::string KEesofFileReader::ReadRestOfLine() {
  std::string rest;
  for (;;) {
    const int c = input_.Get();
    if (c == KTextInput::kEnd || c == '\n') return rest;
    if (c == commentChar_) {
      input_.SkipLine();
      return rest;
    }
    // The rest of the overlong line is skipped before the error, so the input stands at the next
    // line.
    if (rest.size() >= kLineLimit) {
      input_.SkipLine();
      ThrowAtLine("line too long");
    }
    rest.push_back(static_cast<char>(c));
  }
}

int KEesofFileReader::NextContentLine() {
  for (;;) {
    // lineNumber_ counts every line looked at, blank and comment lines included; the first byte of
    // a content line is returned untaken.
    ++lineNumber_;
    const int c = input_.SkipBlanks();
    if (c == '\n') {
      input_.Get();
      continue;
    }
    if (c == commentChar_) {
      input_.SkipLine();
      continue;
    }
    return c;
  }
}

bool KEesofFileReader::ReadVersionLine() {
  const int c = NextContentLine();
  if (c != '[') return false;  // the end, or a line that is not a keyword
  input_.Get();
  std::string keyword;
  if (!ReadKeyword(keyword) || keyword != "version") return false;
  const std::string rest = ReadRestOfLine();
  const std::size_t start = rest.find_first_not_of(" \t\r\v\f");
  const std::size_t end = rest.find_last_not_of(" \t\r\v\f");
  const std::string value =
      start == std::string::npos ? std::string() : rest.substr(start, end - start + 1);
  // A file that names version 1 has no keywords to read.
  if (value.size() >= 1 && value[0] == '1') return false;
  // Only the exact texts are accepted: "2" or "2.00" are rejected.
  if (value != "2.0" && value != "2.1") {
    ThrowAtLine("[Version] must be 2.0 or 2.1, not " +
                (value.empty() ? std::string("empty") : ShownToken(value)));
  }
  keywords_ = std::make_unique<KTouchstoneKeywords>();
  keywords_->version = value;
  return true;
}

void KEesofFileReader::ReadKeywordHeader() {
  KTouchstoneKeywords& k = *keywords_;
  bool option = false;
  try {
    for (;;) {
      const int c = NextContentLine();
      if (c == KTextInput::kEnd) {
        --lineNumber_;  // no line was there
        throw KXBaseMsg("[Network Data] is missing");
      }
      // Reference impedances may continue over several lines. Any line not starting with '[' or
      // '#' is taken as more of them, and the first line that does start so closes the list.
      if (k.WantsReferences()) {
        if (c != '[' && c != '#') {
          k.TakeReferences(ReadRestOfLine());
          continue;
        }
        k.EndReferences();
      }
      if (c == '#') {
        // A second option line is an error, and CheckComplete is told whether one was seen.
        if (option) throw KXBaseMsg("the option line appears twice");
        input_.Get();
        std::vector<std::string> tokens;
        ReadOptionTokens(tokens);
        ApplyOptionTokens(tokens);
        option = true;
        continue;
      }
      if (c != '[') throw KXBaseMsg("expecting a keyword or the option line");
      input_.Get();
      std::string keyword;
      if (!ReadKeyword(keyword)) throw KXBaseMsg("a keyword needs its closing ']'");
      const std::string rest = ReadRestOfLine();
      if (keyword == "begin information") {
        SkipInformation();
        continue;
      }
      // Take returns false for the keyword that ends the header, which leaves the loop with that
      // keyword's line already read.
      if (!k.Take(keyword, rest)) break;
    }
    k.CheckComplete(option);
  } catch (const KXBaseMsg& e) {
    ThrowAtLine(e.what());
  }
  // ApplyKeywords sits outside the try because it adds the line number itself through ThrowAtLine.
  ApplyKeywords();
}

void KEesofFileReader::SkipInformation() {
  for (;;) {
    ++lineNumber_;
    const int c = input_.SkipBlanks();
    if (c == KTextInput::kEnd) {
      --lineNumber_;
      throw KXBaseMsg("[Begin Information] has no [End Information]");
    }
    if (c == '[') {
      input_.Get();
      std::string keyword;
      if (ReadKeyword(keyword) && keyword == "end information") {
        ReadRestOfLine();
        return;
      }
    }
    input_.SkipLine();
  }
}

void KEesofFileReader::ApplyKeywords() {
  const KTouchstoneKeywords& k = *keywords_;
  portCount_ = k.ports;
  // Only a 2-port file can be stored other than row by row, and only when order12 is false.
  rowMajor_ = k.ports != 2 || k.order12;
  matrixFormat_ = k.matrixFormat;
  // The option line's impedance is kept before referenceImpedance_ is changed below.
  optionReference_ = referenceImpedance_;
  const std::vector<double> references = ReferenceImpedances();
  noiseReference_ = references.front();
  noiseResistanceScale_ = 1.0;  // version 2 gives the noise resistance in ohms
  if (!k.mixedModeOrder.empty()) {
    if (matrixKind_ != kKindS) ThrowAtLine("[Mixed-Mode Order] is allowed with S-parameters only");
    modeTransform_ = ModeTransform(k);
  }
  // Equal S references collapse into referenceImpedance_ (50, 50 gives 50); unequal ones (50, 75)
  // are kept per port in portReferences_.
  if (matrixKind_ != kKindS) {
    // Version 2 gives Y, Z, h and g in ohms and siemens, not normalised.
    referenceImpedance_ = 1.0;
  } else if (std::all_of(references.begin(), references.end(),
                         [&](double r) { return r == references.front(); })) {
    referenceImpedance_ = references.front();
  } else {
    portReferences_ = references;
  }
}

void KEesofFileReader::ReadKeywordData() {
  if (section_ == Section::kDone) {
    ReadAfterEnd();
    return;
  }
  // A noise point is always five numbers.
  const std::size_t perPoint = section_ == Section::kNoise ? 5 : NumbersPerPoint();
  for (;;) {
    const int c = input_.SkipBlanks();
    if (c == '[') {
      ++lineNumber_;
      input_.Get();
      std::string keyword;
      if (!ReadKeyword(keyword)) throw KXBaseMsg("a keyword needs its closing ']'");
      ReadRestOfLine();
      TakeDataKeyword(keyword);
      return;
    }
    // The end of input, or a negative count from ReadLineValues, closes the section with its
    // counts checked and marks it done.
    const int count = c == KTextInput::kEnd ? -1 : ReadLineValues();
    if (count < 0) {
      EndSection(false);
      section_ = Section::kDone;
      return;
    }
    // A point may end inside a line; the numbers after it start the next point.
    bool stored = false;
    // Values queue up across lines. With 9 numbers per point, a line that brings the queue to 18
    // stores two points, while a queue of 7 stores none and the loop reads the next line.
    while (QueuedCount() >= perPoint) {
      if (section_ == Section::kNoise) {
        StoreNoise();
      } else {
        StorePoint();
      }
      stored = true;
    }
    // Each call returns after at least one stored point, and drops the taken values from the queue
    // once rather than once per point.
    if (stored) {
      CompactQueue();
      return;
    }
  }
}

void KEesofFileReader::TakeDataKeyword(const std::string& keyword) {
  if (keyword == "noise data") {
    if (section_ == Section::kNoise) throw KXBaseMsg("[Noise Data] appears twice");
    // The network block is checked first, told that noise follows, so a declared noise count is no
    // error.
    EndSection(true);
    if (portCount_ != 2) throw KXBaseMsg("[Noise Data] is only allowed in 2-port files");
    if (keywords_->noiseFrequencies == 0) {
      throw KXBaseMsg("[Number of Noise Frequencies] is missing");
    }
    section_ = Section::kNoise;
    return;
  }
  if (keyword == "end") {
    EndSection(false);
    section_ = Section::kDone;
    ReadAfterEnd();
    return;
  }
  const std::string name = KTouchstoneKeywords::Display(keyword);
  // An unknown keyword and a known one in the wrong place give different messages.
  if (!KTouchstoneKeywords::IsKnown(keyword)) throw KXBaseMsg("Unknown keyword " + name);
  throw KXBaseMsg(name + " is not allowed after [Network Data]");
}

void KEesofFileReader::EndSection(bool noiseFollows) {
  const KTouchstoneKeywords& k = *keywords_;
  if (section_ == Section::kNoise) {
    // Leftover queued numbers mean the last noise point is incomplete.
    if (QueuedCount() > 0) throw KXBaseMsg("[Noise Data] ends inside a noise point");
    const auto found = static_cast<long>(Noise().size());
    if (found != k.noiseFrequencies) {
      throw KXBaseMsg("[Number of Noise Frequencies] is " + std::to_string(k.noiseFrequencies) +
                      ", but [Noise Data] holds " + std::to_string(found));
    }
    return;
  }
  if (QueuedCount() > 0) throw KXBaseMsg("[Network Data] ends inside a frequency point");
  // For example, [Number of Frequencies] 3 with two points read gives "[Number of Frequencies] is
  // 3, but [Network Data] holds 2".
  if (RecordCount() != k.frequencies) {
    throw KXBaseMsg("[Number of Frequencies] is " + std::to_string(k.frequencies) +
                    ", but [Network Data] holds " + std::to_string(RecordCount()));
  }
  if (!noiseFollows && k.noiseFrequencies > 0) {
    throw KXBaseMsg("[Number of Noise Frequencies] is given, but [Noise Data] is missing");
  }
}

void KEesofFileReader::ReadAfterEnd() {
  for (;;) {
    const int c = input_.SkipBlanks();
    if (c == KTextInput::kEnd) return;
    ++lineNumber_;
    // After [End], only blank and comment lines may follow; lineNumber_ counts them, so the error
    // names the offending line.
    if (c == commentChar_ || c == '\n') {
      input_.SkipLine();
      continue;
    }
    throw KXBaseMsg("data after [End]");
  }
}
