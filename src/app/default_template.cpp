/*
 * Stores the default template's location relative to the program's directory and turns it back
 * into a full path when read. Example for MakeProgramRelative: programDir "/opt/q/bin/" and chosen
 * "/opt/q/tpl/a.prj" share "/opt/q/", which has 3 slashes with the last at index 6. programDir has
 * 4 slashes, so one "../" is added, giving "../tpl/a.prj".
 */
#include "app/default_template.h"

#include <algorithm>

#include "platform/profile.h"

namespace {
constexpr const char* kSection = "Default Template";
constexpr const char* kKey = "loc";
constexpr std::size_t kMaxChars = 259;
}  // namespace

std::string MakeProgramRelative(const std::string& programDir, const std::string& chosen) {
  const auto dirSlashes = std::count(programDir.begin(), programDir.end(), '/');
  // Compared as they are: Linux file names are case-sensitive.
  std::ptrdiff_t shared = 0;
  std::size_t lastShared = std::string::npos;
  for (std::size_t i = 0; i < programDir.size() && i < chosen.size() && programDir[i] == chosen[i];
       ++i) {
    if (chosen[i] == '/') {
      ++shared;
      lastShared = i;
    }
  }
  if (shared == 0) return chosen;
  std::string result;
  for (auto i = shared; i < dirSlashes; ++i)
    result += "../";
  return result + chosen.substr(lastShared + 1);
}

std::string DefaultTemplatePath(const KProfile& ini, const std::string& programDir) {
  std::string loc = ini.GetString(kSection, kKey, "", kMaxChars);
  if (loc.empty()) return loc;
  std::replace(loc.begin(), loc.end(), '\\', '/');
  // An absolute stored path is returned as it is; any other path is joined to programDir.
  if (loc.front() == '/') return loc;
  return programDir + loc;
}

void StoreDefaultTemplate(KProfile& ini, const std::string& programDir, const std::string& chosen) {
  ini.WriteString(kSection, kKey, MakeProgramRelative(programDir, chosen));
  ini.Flush();
}
