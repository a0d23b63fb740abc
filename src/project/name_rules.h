#pragma once
// Rules for the names the user gives to graphs and data files.

#include <string>

/// The text without leading and trailing blanks (spaces and tabs).
std::string TrimBlanks(const std::string& text);
/// True for a character of the set "A-Za-z0-9_ " that names may be typed with.
bool IsNameCharacter(char c);
/// True when every character of `name` is a name character.
bool HasOnlyNameCharacters(const std::string& name);
