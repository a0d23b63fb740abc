#pragma once
// The checks a given or dropped file name passes before it is opened.

#include <optional>
#include <string>

struct KDroppedFileCheck {
  std::string path;       ///< resolved against the program's directory
  std::string title;      ///< file part with extension
  std::string error;      ///< the "File Open Error" text, empty when the name is good
  std::string extension;  ///< with the dot, as given (".S2P")
};

/// Resolves name (a relative name against the current directory when it exists there, else
/// against programDir, which ends with '/') and checks it:
/// a valid file name, an existing file, an extension.
KDroppedFileCheck CheckDroppedFile(const std::string& name, const std::string& programDir);

/// Touchstone when the extension (dot included) names a Touchstone file by the rule of
/// ReaderKindForFile (".s2p", ".s12p", ".ts"); raw otherwise.
bool IsTouchstoneExtension(const std::string& extension);
