/*
 * Trims blanks and checks the character set of names typed for graphs and data files; the tree
 * view and the graph dialog both call these.
 */
#include "project/name_rules.h"

#include <algorithm>

std::string TrimBlanks(const std::string& text) {
  const auto isBlank = [](char c) { return c == ' ' || c == '\t'; };
  auto first = std::find_if_not(text.begin(), text.end(), isBlank);
  // For " \tab\t" the iterators bracket "ab"; for an empty or all-blank text, first is not before
  // last, so the result is empty.
  auto last = std::find_if_not(text.rbegin(), text.rend(), isBlank).base();
  return first < last ? std::string(first, last) : std::string();
}

bool IsNameCharacter(char c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_' ||
         c == ' ';
}

bool HasOnlyNameCharacters(const std::string& name) {
  return std::all_of(name.begin(), name.end(), IsNameCharacter);
}
