#pragma once
// The shortest text of a double as WriteShortest wrote it before it called std::to_chars:
// {fmt}'s shortest digits, read back and laid out as std::to_chars lays them out. A second
// implementation to hold WriteShortest to, and the benchmark's other contestant.
// A program that includes this must link fmt_shortest.cpp and {fmt}.

namespace quill::testing {

/// Writes value at out as std::to_chars(out, end, value) does and returns the end of the
/// text; out must have room for quill::kShortestDoubleMaxChars characters.
char* WriteShortestThroughFmt(char* out, double value);

}  // namespace quill::testing
