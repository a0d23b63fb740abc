#pragma once
// How the format dialog reads and shows numbers in its edits.

#include <optional>
#include <string>

namespace quill {

/// Number edits are read up to this many characters.
inline constexpr std::size_t kNumberTextChars = 79;

/// The text as a number when the whole text (its first kNumberTextChars characters)
/// reads as one: leading blanks are allowed, anything left over (a trailing blank too)
/// is not, and an empty text reads as 0. Infinite and not-a-number texts are refused,
/// since no limit or step can be one.
std::optional<double> ReadNumberText(const std::string& text);

/// Six significant digits in the shorter of plain and exponential notation, without
/// trailing zeros (as %g writes, but independent of the locale).
std::string NumberText(double value);

}  // namespace quill
