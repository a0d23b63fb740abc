/*
 * Keeps an initialisation file as its list of lines and answers reads and writes by scanning that
 * list. SectionLine finds the first matching header, Find walks that section's key lines up to the
 * next header, and the getters split the found line again. Writes change or insert one line and
 * set dirty_; Flush then writes the whole list back through a temporary file. A refused load sets
 * loadError_, and Flush then never writes.
 */
#include "platform/profile.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <fstream>
#include <system_error>

namespace {

// Strips spaces, tabs and carriage returns from both ends; a blank string gives an empty one.
std::string Trim(const std::string& text) {
  const auto first = text.find_first_not_of(" \t\r");
  if (first == std::string::npos) return {};
  const auto last = text.find_last_not_of(" \t\r");
  return text.substr(first, last - first + 1);
}

bool SameName(const std::string& a, const std::string& b) {
  // Compares byte by byte without regard to case, going through unsigned char so that bytes above
  // 127 never reach tolower as negative values. Strings of different lengths never match.
  return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
    return std::tolower(static_cast<unsigned char>(x)) ==
           std::tolower(static_cast<unsigned char>(y));
  });
}

/// The section name of a "[name]" line, or false.
bool SectionName(const std::string& line, std::string& name) {
  const std::string t = Trim(line);
  // "[ Window Position ]" gives "Window Position"; "[]" gives an empty name but still counts as a
  // header, so it ends the section before it.
  if (t.size() < 2 || t.front() != '[' || t.back() != ']') return false;
  name = Trim(t.substr(1, t.size() - 2));
  return true;
}

/// Splits a "key=value" line.
bool KeyValue(const std::string& line, std::string& key, std::string& value) {
  const auto eq = line.find('=');
  if (eq == std::string::npos) return false;
  key = Trim(line.substr(0, eq));
  value = Trim(line.substr(eq + 1));
  // A key starting with ';' marks a comment line even when it holds '=', and a line with nothing
  // before '=' has no key.
  return !key.empty() && key.front() != ';';
}

}  // namespace

KProfile::KProfile(std::filesystem::path file) : file_(std::move(file)) {
  std::error_code ec;
  // A missing file is no error: the profile starts empty, loadError_ stays empty, and Flush may
  // create the file.
  if (!std::filesystem::exists(file_, ec)) return;
  const auto size = std::filesystem::file_size(file_, ec);
  if (ec) {
    loadError_ = "cannot read " + file_.string();
    return;
  }
  if (size > kMaxFileBytes) {
    loadError_ = file_.string() + " is larger than an initialisation file can be";
    return;
  }
  std::ifstream in(file_, std::ios::binary);
  if (!in) {
    loadError_ = "cannot open " + file_.string();
    return;
  }
  std::string line;
  while (std::getline(in, line)) {
    if (line.find('\0') != std::string::npos) {
      lines_.clear();
      loadError_ = file_.string() + " is not a text file";
      return;
    }
    // Drops the CR of CRLF lines; Flush writes lines back ending in '\n' only.
    if (!line.empty() && line.back() == '\r') line.pop_back();
    lines_.push_back(line);
  }
}

std::ptrdiff_t KProfile::SectionLine(const std::string& section) const {
  std::string name;
  for (std::size_t i = 0; i < lines_.size(); ++i)
    if (SectionName(lines_[i], name) && SameName(name, section))
      return static_cast<std::ptrdiff_t>(i);
  return -1;
}

const std::string* KProfile::Find(const std::string& section, const std::string& key) const {
  const auto start = SectionLine(section);
  if (start < 0) return nullptr;
  std::string name;
  std::string k;
  std::string v;
  // Only the first section of that name is searched, and the first matching key in it wins.
  for (auto i = static_cast<std::size_t>(start) + 1; i < lines_.size(); ++i) {
    if (SectionName(lines_[i], name)) break;
    if (KeyValue(lines_[i], k, v) && SameName(k, key)) return &lines_[i];
  }
  return nullptr;
}

int KProfile::GetInt(const std::string& section, const std::string& key, int def) const {
  const std::string* line = Find(section, key);
  if (!line) return def;
  std::string k;
  std::string v;
  KeyValue(*line, k, v);
  int value = 0;
  const char* first = v.data();
  // from_chars does not take a leading '+', so it is skipped here and "+700" gives 700. "7x" gives
  // 7 because trailing text is ignored. An empty value, "abc" or an out-of-range number gives def.
  if (!v.empty() && v.front() == '+') ++first;
  const auto [ptr, ec] = std::from_chars(first, v.data() + v.size(), value);
  if (ec != std::errc() || ptr == first) return def;
  return value;
}

std::string KProfile::GetString(const std::string& section, const std::string& key,
                                const std::string& def, std::size_t maxChars) const {
  const std::string* line = Find(section, key);
  std::string value = def;
  if (line) {
    std::string k;
    KeyValue(*line, k, value);
    // Only a value read from the file is unquoted; def is used as given but is cut to maxChars in
    // the same way.
    if (value.size() >= 2 && value.front() == '"' && value.back() == '"')
      value = value.substr(1, value.size() - 2);
  }
  if (value.size() > maxChars) value.resize(maxChars);
  return value;
}

void KProfile::WriteInt(const std::string& section, const std::string& key, int value) {
  WriteString(section, key, std::to_string(value));
}

void KProfile::WriteString(const std::string& section, const std::string& key,
                           const std::string& value) {
  // Line breaks in a value would start new keys of their own.
  std::string clean = value;
  std::replace_if(
      clean.begin(), clean.end(), [](char c) { return c == '\n' || c == '\r'; }, ' ');
  const std::string newLine = key + "=" + clean;
  auto start = SectionLine(section);
  if (start < 0) {
    // Puts a blank line before a new section header unless the file already ends with a blank
    // line.
    if (!lines_.empty() && !Trim(lines_.back()).empty()) lines_.emplace_back();
    lines_.push_back("[" + section + "]");
    lines_.push_back(newLine);
    dirty_ = true;
    return;
  }
  std::string name;
  std::string k;
  std::string v;
  auto insertAt = static_cast<std::size_t>(start) + 1;
  for (auto i = insertAt; i < lines_.size(); ++i) {
    if (SectionName(lines_[i], name)) break;
    if (KeyValue(lines_[i], k, v)) {
      if (SameName(k, key)) {
        // Writing the same text again leaves dirty_ as it was, so Flush does not rewrite the file
        // for it.
        if (lines_[i] != newLine) dirty_ = true;
        lines_[i] = newLine;
        return;
      }
      // A new key goes after the section's last key line, so blank or comment lines at the
      // section's end stay below it.
      insertAt = i + 1;
    }
  }
  lines_.insert(lines_.begin() + static_cast<std::ptrdiff_t>(insertAt), newLine);
  dirty_ = true;
}

bool KProfile::Flush() {
  if (!loadError_.empty()) return false;
  if (!dirty_) return true;
  // Written beside the file and renamed over it, so a failed write leaves the old file.
  std::filesystem::path temp = file_;
  temp += ".tmp";
  {
    std::ofstream out(temp, std::ios::binary | std::ios::trunc);
    if (!out) return false;
    for (const auto& line : lines_)
      out << line << '\n';
    out.flush();
    if (!out) return false;
  }
  std::error_code ec;
  // When the rename fails, the temporary file is removed and dirty_ stays set, so a later Flush
  // tries again.
  std::filesystem::rename(temp, file_, ec);
  if (ec) {
    std::filesystem::remove(temp, ec);
    return false;
  }
  dirty_ = false;
  return true;
}
