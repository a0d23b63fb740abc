/*
 * Translates measurement names and units from reference output files into this program's trace
 * labels, so that the traces read from such a file can be paired with snapshot traces by label.
 * MapExternalName gives the bare name and ExternalLabel wraps it for the unit shown.
 */
#include "testing/external_names.h"

namespace quill {

namespace {
bool StartsWith(const std::string& s, const char* prefix) {
  return s.rfind(prefix, 0) == 0;
}
}  // namespace

std::string MapExternalName(const std::string& name) {
  if (StartsWith(name, "VSW")) {
    // VSWR and its port digit; a name too short to carry one maps to nothing.
    if (name.size() < 5) return "?";
    // The fifth character is the port digit, and only that one character is kept: "VSWR1" gives
    // "VSWR[1]".
    return "VSWR[" + name.substr(4, 1) + "]";
  }
  if (name == "MSG" || name == "K") return name;
  if (name == "MAG") return "GMax";
  if (!name.empty() && std::string("GHSYZ").find(name[0]) != std::string::npos) {
    if (name.size() < 3) return "?";
    // "S21" gives "S[2,1]": the first letter, then the next two characters as indices; anything
    // after the third character is dropped.
    return name.substr(0, 1) + "[" + name.substr(1, 1) + "," + name.substr(2, 1) + "]";
  }
  return "?";
}

std::string ExternalLabel(const std::string& name, const std::string& unit) {
  if (name == "K" || name == "GMax" || name == "MSG" || StartsWith(name, "VSW"))
    return unit == "DB" ? "DB(" + name + ")" : name;
  if (unit == "DB") return "DB(|" + name + "|)";
  if (unit == "MAG") return "|" + name + "|";
  if (unit == "ANG") return "Ang(" + name + ")";
  if (unit == "REAL") return "Re(" + name + ")";
  if (unit == "IMAG") return "Im(" + name + ")";
  return name;
}

}  // namespace quill
