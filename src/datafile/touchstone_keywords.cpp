/*
 * Checks the keyword lines of a Touchstone 2.x header one at a time and keeps what they declare
 * for the reader. Take sorts each normalized keyword: it refuses misplaced or unknown ones,
 * records the rest in seen_ so that a repeat is refused, then parses the value into the public
 * fields. [Reference] may continue onto later lines: Take sets referencesWanted_ to the port
 * count, and the caller feeds further lines to TakeReferences while WantsReferences holds. At
 * [Network Data] the caller runs CheckComplete, which ends with EndReferences.
 */
#include "datafile/touchstone_keywords.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <climits>

#include "datafile/data_file_reader.h"
#include "datafile/decimal_number.h"

namespace {

using Msg = KDataFileReader::KXBaseMsg;

// Normalized reads no more than this many characters of a keyword, which bounds the text it
// copies.
constexpr std::size_t kKeywordLimit = 64;

bool IsBlank(char c) {
  // Matches space, tab, newline, vertical tab, form feed and carriage return by value, so the
  // result never depends on the locale.
  return c == ' ' || (c >= '\t' && c <= '\r');
}

// Splits text on runs of blanks, so empty or all-blank text gives no tokens; the views point into
// text and last only as long as its storage.
std::vector<std::string_view> Tokens(std::string_view text) {
  std::vector<std::string_view> tokens;
  std::size_t p = 0;
  while (p < text.size()) {
    while (p < text.size() && IsBlank(text[p]))
      ++p;
    const std::size_t start = p;
    while (p < text.size() && !IsBlank(text[p]))
      ++p;
    if (p > start) tokens.push_back(text.substr(start, p - start));
  }
  return tokens;
}

std::string Lower(std::string_view text) {
  std::string out(text);
  std::transform(out.begin(), out.end(), out.begin(), [](char c) {
    // Changes only ASCII letters; any other byte is kept as it is.
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
  });
  return out;
}

struct Name {
  const char* normalized;
  const char* display;
};
// Maps each normalized keyword to the form used in messages; IsKnown and Display search it in
// order, and order does not matter.
constexpr Name kNames[] = {
    {"version", "[Version]"},
    {"number of ports", "[Number of Ports]"},
    {"two-port data order", "[Two-Port Data Order]"},
    {"number of frequencies", "[Number of Frequencies]"},
    {"number of noise frequencies", "[Number of Noise Frequencies]"},
    {"reference", "[Reference]"},
    {"matrix format", "[Matrix Format]"},
    {"mixed-mode order", "[Mixed-Mode Order]"},
    {"begin information", "[Begin Information]"},
    {"end information", "[End Information]"},
    {"network data", "[Network Data]"},
    {"noise data", "[Noise Data]"},
    {"end", "[End]"},
};

}  // namespace

// Skips leading blanks because out is still empty, folds each run of blanks into one space, and
// drops a trailing space at the end: "  Number   of\tPorts " gives "number of ports".
std::string KTouchstoneKeywords::Normalized(std::string_view keyword) {
  std::string out;
  for (const char c : keyword.substr(0, kKeywordLimit)) {
    if (IsBlank(c)) {
      if (!out.empty() && out.back() != ' ') out.push_back(' ');
    } else {
      out.push_back(c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c);
    }
  }
  if (!out.empty() && out.back() == ' ') out.pop_back();
  return out;
}

std::string KTouchstoneKeywords::Display(const std::string& normalized) {
  for (const Name& name : kNames) {
    if (normalized == name.normalized) return name.display;
  }
  // A keyword outside the table is shown in brackets through ShownToken rather than copied as it
  // is.
  return "[" + KDataFileReader::ShownToken(normalized) + "]";
}

bool KTouchstoneKeywords::IsKnown(const std::string& normalized) {
  return std::any_of(std::begin(kNames), std::end(kNames),
                     [&](const Name& n) { return normalized == n.normalized; });
}

// seen_ holds each keyword that Take has accepted, so the second occurrence of any keyword throws.
void KTouchstoneKeywords::Once(const std::string& keyword) {
  if (std::find(seen_.begin(), seen_.end(), keyword) != seen_.end()) {
    throw Msg(Display(keyword) + " appears twice");
  }
  seen_.push_back(keyword);
}

void KTouchstoneKeywords::NeedPorts(const std::string& keyword) const {
  // ports stays 0 until [Number of Ports] is taken, because Count never returns less than 1.
  if (ports == 0) throw Msg(Display(keyword) + " must follow [Number of Ports]");
}

// Requires exactly one token, read in full as a base-10 integer from 1 to max. "8" gives 8; "0",
// "4.0", "+4", "4 5" and values that overflow a long all throw the same range message.
long KTouchstoneKeywords::Count(const std::string& keyword, std::string_view rest, long max) {
  const auto tokens = Tokens(rest);
  long value = 0;
  if (tokens.size() == 1) {
    const std::string_view t = tokens[0];
    const auto result = std::from_chars(t.data(), t.data() + t.size(), value);
    if (result.ec == std::errc() && result.ptr == t.data() + t.size() && value >= 1 &&
        value <= max) {
      return value;
    }
  }
  throw Msg(Display(keyword) + " must be a whole number from 1 to " + std::to_string(max));
}

// The order of the checks matters: [Network Data] ends the header before any other test runs, and
// [Noise Data] or [End] here means they came too early. [Version] counts as a repeat because a
// second one can only appear after the first. The information markers are refused like unknown
// keywords.
bool KTouchstoneKeywords::Take(const std::string& keyword, std::string_view rest) {
  if (keyword == "network data") {
    if (!Tokens(rest).empty()) throw Msg("[Network Data] takes no value");
    return false;
  }
  if (keyword == "noise data" || keyword == "end") {
    throw Msg(Display(keyword) + " must follow [Network Data]");
  }
  if (keyword == "version") throw Msg("[Version] appears twice");
  if (!IsKnown(keyword) || keyword == "end information" || keyword == "begin information") {
    throw Msg("Unknown keyword " + Display(keyword));
  }
  // The keyword is recorded before its value is checked.
  Once(keyword);
  if (keyword == "number of ports") {
    // The cast is lossless because Count caps the value at kMaxPorts.
    ports = static_cast<int>(Count(keyword, rest, kMaxPorts));
  } else if (keyword == "number of frequencies") {
    frequencies = Count(keyword, rest, INT_MAX);
  } else if (keyword == "number of noise frequencies") {
    noiseFrequencies = Count(keyword, rest, INT_MAX);
  } else if (keyword == "two-port data order") {
    NeedPorts(keyword);
    // The order only makes sense for two ports, so [Number of Ports] must already say 2.
    if (ports != 2) throw Msg("[Two-Port Data Order] is only allowed in 2-port files");
    const auto tokens = Tokens(rest);
    // The tokens are compared with case kept, unlike [Matrix Format], whose value is lowered
    // first.
    if (tokens.size() != 1 || (tokens[0] != "12_21" && tokens[0] != "21_12")) {
      throw Msg("[Two-Port Data Order] must be 12_21 or 21_12");
    }
    order12 = tokens[0] == "12_21";
    // orderSeen_ lets CheckComplete insist on this keyword in 2-port files, since order12 alone
    // cannot tell "absent" from 21_12.
    orderSeen_ = true;
  } else if (keyword == "matrix format") {
    const auto tokens = Tokens(rest);
    const std::string value = tokens.size() == 1 ? Lower(tokens[0]) : std::string();
    if (value == "full") {
      matrixFormat = kMatrixFull;
    } else if (value == "lower") {
      matrixFormat = kMatrixLower;
    } else if (value == "upper") {
      matrixFormat = kMatrixUpper;
    } else {
      throw Msg("[Matrix Format] must be Full, Lower or Upper");
    }
  } else if (keyword == "reference") {
    NeedPorts(keyword);
    // Expects one value per port in total. The values on this line are taken now, and any still
    // missing must follow on the next lines.
    referencesWanted_ = ports;
    TakeReferences(rest);
  } else if (keyword == "mixed-mode order") {
    NeedPorts(keyword);
    TakeMixedModeOrder(rest);
  }
  return true;
}

// Needs one token per port. S takes one port, and D and C take two ports separated by a comma. For
// 4 ports, "D1,2 C1,2 S3 S4" passes: ports 1 and 2 get one use from each D and C entry, and ports
// 3 and 4 get two from their S entry.
void KTouchstoneKeywords::TakeMixedModeOrder(std::string_view rest) {
  const auto tokens = Tokens(rest);
  if (tokens.size() != static_cast<std::size_t>(ports)) {
    throw Msg("[Mixed-Mode Order] needs " + std::to_string(ports) + " entries, " +
              std::to_string(tokens.size()) + " found");
  }
  const auto formError = [](std::string_view token) {
    return Msg(
        "[Mixed-Mode Order] entries are D or C with two ports or S with one (D1,2 C1,2 "
        "S3), not " +
        KDataFileReader::ShownToken(token));
  };
  // Parses one port number, which must fill its text and lie from 1 to ports; otherwise it throws.
  const auto number = [&](std::string_view text, std::string_view token) {
    int value = 0;
    const auto result = std::from_chars(text.data(), text.data() + text.size(), value);
    if (text.empty() || result.ec != std::errc() || result.ptr != text.data() + text.size())
      throw formError(token);
    if (value < 1 || value > ports) {
      throw Msg("[Mixed-Mode Order] names port " + std::to_string(value) + " of a " +
                std::to_string(ports) + "-port file");
    }
    return value;
  };
  // uses is indexed by port number from 1 to ports, so slot 0 is never touched. An S adds 2, and
  // each D or C entry adds 1 to both of its ports.
  std::vector<int> uses(static_cast<std::size_t>(ports) + 1, 0);
  for (const std::string_view token : tokens) {
    KModeEntry entry;
    entry.mode = token.empty() ? '?' : static_cast<char>(std::toupper(token[0]));
    const std::string_view numbers = token.substr(std::min<std::size_t>(1, token.size()));
    const std::size_t comma = numbers.find(',');
    if (entry.mode == 'S' && comma == std::string_view::npos) {
      entry.p = number(numbers, token);
      uses[static_cast<std::size_t>(entry.p)] += 2;
    } else if ((entry.mode == 'D' || entry.mode == 'C') && comma != std::string_view::npos) {
      entry.p = number(numbers.substr(0, comma), token);
      entry.n = number(numbers.substr(comma + 1), token);
      if (entry.p == entry.n)
        throw Msg("[Mixed-Mode Order] pairs port " + std::to_string(entry.p) + " with itself");
      ++uses[static_cast<std::size_t>(entry.p)];
      ++uses[static_cast<std::size_t>(entry.n)];
    } else {
      throw formError(token);
    }
    mixedModeOrder.push_back(entry);
  }
  // Each pair must come as both modes, and every port must be used once as a port or pair.
  for (const KModeEntry& e : mixedModeOrder) {
    if (e.mode == 'S') continue;
    // The match must name the same two ports in the same order, so D1,2 is not paired by C2,1.
    const KModeEntry other{e.mode == 'D' ? 'C' : 'D', e.p, e.n};
    const bool paired =
        std::find(mixedModeOrder.begin(), mixedModeOrder.end(), other) != mixedModeOrder.end();
    if (!paired) {
      throw Msg("[Mixed-Mode Order] gives " + std::string(1, e.mode) + std::to_string(e.p) + "," +
                std::to_string(e.n) + " without " + std::string(1, other.mode) +
                std::to_string(e.p) + "," + std::to_string(e.n));
    }
  }
  // Every port needs exactly 2 uses. A repeated entry or a port named in two pairs goes over 2,
  // and a port left out stays under it.
  for (int port = 1; port <= ports; ++port) {
    if (uses[static_cast<std::size_t>(port)] != 2) {
      throw Msg("[Mixed-Mode Order] must name port " + std::to_string(port) +
                " once, as S or in one D and C pair");
    }
  }
}

void KTouchstoneKeywords::TakeReferences(std::string_view line) {
  // Throws on a value beyond the declared port count. Each value must parse as a decimal above
  // zero; NaN fails the test as well.
  for (const std::string_view token : Tokens(line)) {
    if (referencesWanted_ == 0) {
      throw Msg("[Reference] needs " + std::to_string(ports) + " values, more found");
    }
    double value = 0.0;
    if (!ParseDecimal(token, value) || !(value > 0.0)) {
      throw Msg("[Reference] values must be numbers greater than zero, not " +
                KDataFileReader::ShownToken(token));
    }
    references.push_back(value);
    --referencesWanted_;
  }
}

// The checks run in a fixed order, so the first missing item is the one reported. frequencies
// stays 0 only when its keyword never came.
void KTouchstoneKeywords::CheckComplete(bool optionLine) const {
  if (!optionLine) throw Msg("the option line (#) must come before [Network Data]");
  if (ports == 0) throw Msg("[Number of Ports] is missing");
  if (ports == 2 && !orderSeen_) throw Msg("[Two-Port Data Order] is missing");
  if (frequencies == 0) throw Msg("[Number of Frequencies] is missing");
  EndReferences();
}

void KTouchstoneKeywords::EndReferences() const {
  // Throws when fewer values arrived than ports were declared. The message shows how many were
  // found.
  if (referencesWanted_ > 0) {
    throw Msg("[Reference] needs " + std::to_string(ports) + " values, " +
              std::to_string(references.size()) + " found");
  }
}
