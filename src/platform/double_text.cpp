#include "platform/double_text.h"

#include <charconv>

namespace quill {

// The standard library's own shortest text: faster than {fmt}'s digits laid out again as
// to_chars lays them out (bench/platform/double_text_bench.cpp), and the same bytes.
char* WriteShortest(char* out, double value) {
  return std::to_chars(out, out + kShortestDoubleMaxChars, value).ptr;
}

}  // namespace quill
