#pragma once
// The default project template ("Default Template"/"loc"): stored relative to the
// program's directory, resolved against it when read.

#include <string>

class KProfile;

/// The chosen path relative to programDir (which ends with '/'): everything after the
/// last '/' both share, preceded by "../" once for each '/' of programDir beyond the
/// shared ones; the chosen path unchanged when they share no '/'.
std::string MakeProgramRelative(const std::string& programDir, const std::string& chosen);

/// The stored location resolved against programDir; empty when none is stored.
/// Backslashes of a file written elsewhere count as separators.
std::string DefaultTemplatePath(const KProfile& ini, const std::string& programDir);
void StoreDefaultTemplate(KProfile& ini, const std::string& programDir, const std::string& chosen);
