#pragma once
// The shortest decimal text of a double that reads back as the same double, laid out as
// std::to_chars(first, last, value) lays it out, for writers of large numeric tables.

namespace quill {

/// The longest text WriteShortest writes ("-2.2250738585072014e-308" and the like).
inline constexpr int kShortestDoubleMaxChars = 24;

/// Writes value at out exactly as std::to_chars(out, end, value) does (shortest digits
/// that round-trip, the nearest of them, ties to even; fixed or scientific notation,
/// whichever is shorter, fixed on a tie) and returns the end of the text. out must have
/// room for kShortestDoubleMaxChars characters.
char* WriteShortest(char* out, double value);

}  // namespace quill
