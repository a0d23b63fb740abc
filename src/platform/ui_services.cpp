/*
 * Splits a '|'-separated filter string into description/pattern pairs.
 */
#include "platform/ui_services.h"

std::vector<KFilterPair> SplitFilter(const std::string& filter) {
  std::vector<std::string> parts;
  std::size_t start = 0;
  while (start < filter.size()) {
    const auto bar = filter.find('|', start);
    if (bar == std::string::npos) {
      parts.push_back(filter.substr(start));
      break;
    }
    parts.push_back(filter.substr(start, bar - start));
    start = bar + 1;
  }
  std::vector<KFilterPair> pairs;
  // Parts pair up in order: for "A|*.a|B|" the split gives A, *.a, B, because the trailing bar
  // adds no empty part, so B is dropped.
  for (std::size_t i = 0; i + 1 < parts.size(); i += 2)
    pairs.push_back({parts[i], parts[i + 1]});
  return pairs;
}
