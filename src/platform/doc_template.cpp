/*
 * Tests a file name against a type's ';'-separated wildcard filter, one pattern at a time.
 */
#include "platform/doc_template.h"

#include <cctype>
#include <filesystem>

namespace {

char Lower(char c) {
  return static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
}

/// '*' and '?' globbing, case-blind. Iterative with one back-track point: no recursion
/// depth driven by the name.
bool Glob(const std::string& pattern, const std::string& name) {
  // After a mismatch, the pattern restarts just past the last '*', one name character later, so
  // that star takes 0, 1, 2… characters. Trailing stars then match the empty rest.
  std::size_t p = 0;
  std::size_t n = 0;
  std::size_t star = std::string::npos;
  std::size_t mark = 0;
  while (n < name.size()) {
    if (p < pattern.size() && (pattern[p] == '?' || Lower(pattern[p]) == Lower(name[n]))) {
      ++p;
      ++n;
    } else if (p < pattern.size() && pattern[p] == '*') {
      star = p++;
      mark = n;
    } else if (star != std::string::npos) {
      p = star + 1;
      n = ++mark;
    } else {
      return false;
    }
  }
  while (p < pattern.size() && pattern[p] == '*')
    ++p;
  return p == pattern.size();
}

}  // namespace

bool KDocTemplate::Matches(const std::string& path) const {
  const std::string name = std::filesystem::path(path).filename().string();
  std::size_t start = 0;
  // "<=" lets the last piece be read. Empty pieces such as the end of "*.prj;" are skipped, and an
  // empty filter matches nothing.
  while (start <= filter.size()) {
    const auto end = filter.find(';', start);
    const std::string one =
        filter.substr(start, end == std::string::npos ? std::string::npos : end - start);
    if (!one.empty() && Glob(one, name)) return true;
    if (end == std::string::npos) break;
    start = end + 1;
  }
  return false;
}
