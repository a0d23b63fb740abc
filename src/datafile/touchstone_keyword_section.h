#pragma once
// What the two source files of the Touchstone reader (touchstone_reader.cpp for the option
// line and the data of files without keywords, touchstone_keyword_section.cpp for files
// with keywords) share.

#include <cstddef>

namespace touchstone_detail {

/// The longest option-line token or keyword read; longer ones are refused.
inline constexpr std::size_t kTokenLimit = 128;

}  // namespace touchstone_detail
