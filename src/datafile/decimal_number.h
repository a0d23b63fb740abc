#pragma once
// The one number form data files may hold: an optional sign ('+' or '-'), digits with
// an optional decimal point (at least one digit), and an optional exponent of e or E
// with an optional sign and at least one digit. "inf", "nan" and hexadecimal forms are
// not numbers here. A value too small for a double reads as zero; one too large fails.

#include <cstddef>
#include <string_view>

/// Converts the whole text; false when it is not exactly one number in range.
bool ParseDecimal(std::string_view text, double& value);

/// Length of the longest prefix of text that has the form of a number (0 if none).
std::size_t DecimalPrefixLength(std::string_view text);
