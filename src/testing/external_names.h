#pragma once
// Measurement names of reference output files, mapped onto this program's labels.

#include <string>

namespace quill {

/// S21 -> S[2,1], VSWR1 -> VSWR[1], MAG -> GMax, MSG and K unchanged; "?" otherwise.
std::string MapExternalName(const std::string& name);
/// The label of a mapped name shown in a unit: DB(|S[2,1]|), |S[2,1]|, Ang(...), Re(...),
/// Im(...); scalar figures only take DB(...).
std::string ExternalLabel(const std::string& name, const std::string& unit);

}  // namespace quill
