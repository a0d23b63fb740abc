/*
 * Builds and parses the label part of measurement names. ParseMeasurementName trims the name and
 * splits it at the first ':' into source name and label. It strips blanks from the label, peels an
 * outer DB(...) and then one complex-modifier wrap, and finally reads the kind name and the
 * bracketed port list. GD and UPH wrappers take their own branch, which folds the function into
 * the short name. BuildLabel writes short name, port list, modifier wrap and DB wrap from the
 * inside out, the same layers the parser peels from the outside in.
 */
#include "measure/measurement_name.h"

#include <climits>

namespace quill::measure {
namespace {

bool IsBlank(char c) {
  return c == ' ' || c == '\t';
}

std::string Trim(const std::string& s) {
  size_t b = 0;
  size_t e = s.size();
  // Only spaces and tabs count, and a name made only of blanks trims to an empty string.
  while (b < e && IsBlank(s[b]))
    ++b;
  while (e > b && IsBlank(s[e - 1]))
    --e;
  return s.substr(b, e - b);
}

bool StartsWith(const std::string& s, const char* prefix) {
  // rfind from position 0 only tests for the prefix at the start.
  return s.rfind(prefix, 0) == 0;
}

// Removes prefix, and closing when it is the last character.
void Unwrap(std::string& s, size_t prefixLength, char closing) {
  s.erase(0, prefixLength);
  // The closing character goes only when it is last, so "DB(S[2,1]" just loses "DB(".
  if (!s.empty() && s.back() == closing) s.pop_back();
}

// atol semantics (leading digits after an optional sign, 0 if none), saturated to int32 so
// that an absurd port number stays absurd instead of overflowing.
int32_t LeadingInteger(const std::string& s) {
  size_t i = 0;
  bool negative = false;
  // One leading sign is taken; a piece holding only a sign reads as 0.
  if (i < s.size() && (s[i] == '+' || s[i] == '-')) negative = s[i++] == '-';
  long long value = 0;
  for (; i < s.size() && s[i] >= '0' && s[i] <= '9'; ++i) {
    value = value * 10 + (s[i] - '0');
    // The clamp runs after each digit, so "99999999999" yields 2147483647, and with '-' the result
    // is -2147483647.
    if (value > INT_MAX) value = INT_MAX;
  }
  return static_cast<int32_t>(negative ? -value : value);
}

// The kind name and the bracketed port list of label (no list: no ports).
bool ParsePortList(const std::string& label, ParsedName& parsed) {
  const size_t bracket = label.find('[');
  if (bracket == std::string::npos) {
    parsed.shortName = label;
    return true;
  }
  parsed.shortName = label.substr(0, bracket);
  // A '[' not closed by the final character fails, as in "S[2,1" or "S[2]x".
  if (label.back() != ']') return false;
  // Takes the text between '[' and the final ']'; for "S[2,1]" bracket is 1 and the size is 6,
  // giving "2,1".
  const std::string list = label.substr(bracket + 1, label.size() - bracket - 2);
  size_t start = 0;
  // The <= lets the last piece after the final comma be read; "S[]" gives an empty first piece and
  // so no ports, and "2,1," gives ports 2 and 1.
  while (start <= list.size()) {
    size_t comma = list.find(',', start);
    if (comma == std::string::npos) comma = list.size();
    const std::string piece = list.substr(start, comma - start);
    if (piece.empty()) break;  // an empty piece ends the list
    // The check comes before push_back, so an eleventh number fails the parse.
    if (parsed.ports.size() == kMaxPortNumbers) return false;
    // A piece without leading digits, such as "x", reads as port 0.
    parsed.ports.push_back(LeadingInteger(piece));
    start = comma + 1;
  }
  return true;
}

}  // namespace

std::string BuildLabel(const std::string& shortName, const std::vector<int32_t>& ports,
                       int32_t complexModifier, int32_t dbFlag, bool wrapModifier) {
  std::string text = shortName;
  // Example: "S", ports {2,1}, kMagnitude, dbFlag 1 and wrapModifier true give "DB(|S[2,1]|)".
  for (size_t i = 0; i < ports.size(); ++i) {
    text += i == 0 ? "[" : ",";
    text += std::to_string(ports[i]);
  }
  if (!ports.empty()) text += "]";
  // kNoModifier or any unknown value leaves the text unwrapped.
  if (wrapModifier) {
    switch (complexModifier) {
      case kRealPart:
        text = "Re(" + text + ")";
        break;
      case kImagPart:
        text = "Im(" + text + ")";
        break;
      case kMagnitude:
        text = "|" + text + "|";
        break;
      case kAngle:
        text = "Ang(" + text + ")";
        break;
      default:
        break;
    }
  }
  // Only a dbFlag of exactly 1 adds the wrap.
  if (dbFlag == 1) text = "DB(" + text + ")";
  return text;
}

std::optional<ParsedName> ParseMeasurementName(const std::string& name) {
  ParsedName parsed;
  const std::string trimmed = Trim(name);
  // Only the first ':' splits, so later colons stay in the label.
  const size_t colon = trimmed.find(':');
  std::string label;
  // Without ':' the whole trimmed name serves as both source name and label.
  if (colon == std::string::npos) {
    parsed.sourceName = trimmed;
    label = trimmed;
  } else {
    parsed.sourceName = trimmed.substr(0, colon);
    label = trimmed.substr(colon + 1);
  }
  // "S[2, 1]" and "S[2,1]" become the same label; the source name keeps its inner blanks.
  std::erase_if(label, IsBlank);

  // DB is peeled before the modifier, so "DB(|S[2,1]|)" parses while "|DB(S[2,1])|" fails in
  // ParsePortList.
  if (StartsWith(label, "DB(")) {
    parsed.dbFlag = 1;
    Unwrap(label, 3, ')');
  }
  // The else-if chain peels at most one modifier.
  if (StartsWith(label, "Re(")) {
    parsed.complexModifier = kRealPart;
    Unwrap(label, 3, ')');
  } else if (StartsWith(label, "Im(")) {
    parsed.complexModifier = kImagPart;
    Unwrap(label, 3, ')');
  } else if (StartsWith(label, "|")) {
    parsed.complexModifier = kMagnitude;
    Unwrap(label, 1, '|');
  } else if (StartsWith(label, "Ang(")) {
    parsed.complexModifier = kAngle;
    Unwrap(label, 4, ')');
  }

  // Phase functions wrap a port parameter: GD(S[2,1]), GD(S[2,1],N), UPH(S[2,1]). Their
  // catalogue name is the function with the parameter's kind, GD(S); the aperture of GD
  // is its third port number (0 when absent).
  for (const char* function : {"GD", "UPH"}) {
    const std::string open = std::string(function) + "(";
    if (!StartsWith(label, open.c_str())) continue;
    if (label.back() != ')') return std::nullopt;
    // Trace for "GD(S[2,1],3)": inner is "S[2,1],3", close is 5, tail is ",3", inner becomes
    // "S[2,1]", ports are 2 and 1, shortName is "GD(S)" and port 3 is appended.
    std::string inner = label.substr(open.size(), label.size() - open.size() - 1);
    const size_t close = inner.rfind(']');
    if (close == std::string::npos) return std::nullopt;
    const std::string tail = inner.substr(close + 1);
    inner.erase(close + 1);
    // The wrapped parameter must carry exactly two ports.
    if (!ParsePortList(inner, parsed) || parsed.ports.size() != 2) return std::nullopt;
    parsed.shortName = open + parsed.shortName + ")";
    const bool delay = std::string(function) == "GD";
    if (tail.empty()) {
      if (delay) parsed.ports.push_back(0);
    } else if (!delay || tail.size() < 2 || tail[0] != ',') {
      return std::nullopt;
    } else {
      // A non-numeric aperture such as ",x" reads as 0.
      parsed.ports.push_back(LeadingInteger(tail.substr(1)));
    }
    return parsed;
  }
  // Plain labels such as "S[2,1]" or "K" end here.
  if (!ParsePortList(label, parsed)) return std::nullopt;
  return parsed;
}

}  // namespace quill::measure
