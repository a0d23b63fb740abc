#pragma once
// How the data file dialogs read numbers typed into their edits.

#include <optional>
#include <string>

/// The leading integer of text (after blanks, with an optional sign), when it is nonzero
/// or the whole text reads as zero; nothing otherwise ("abc", "", "0x").
std::optional<int> DialogInteger(const std::string& text);
/// The text as a decimal number when the whole text (blanks aside) is one.
std::optional<double> DialogDecimal(const std::string& text);
/// The caption of every dialog input warning.
inline constexpr const char* kParameterEntryError = "Parameter Entry Error";
