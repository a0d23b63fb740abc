/*
 * Reads and writes the four integer keys of the window-position section through KProfile; the read
 * defaults fail the restore check when nothing was saved.
 */
#include "app/window_position.h"

#include "platform/profile.h"

namespace {
constexpr const char* kSection = "Window Position";
}

std::optional<KWindowPosition> RestoredWindowPosition(const KProfile& ini) {
  KWindowPosition pos;
  pos.x = ini.GetInt(kSection, "X", 0);
  pos.y = ini.GetInt(kSection, "Y", 0);
  pos.w = ini.GetInt(kSection, "W", -1);
  pos.h = ini.GetInt(kSection, "H", -1);
  // With H and Y absent they default to -1 and 0, so an empty section gives nullopt.
  if (pos.h >= 1 && pos.y >= 1) return pos;
  return std::nullopt;
}

bool SaveWindowPosition(KProfile& ini, const KWindowPosition& pos) {
  ini.WriteInt(kSection, "X", pos.x);
  ini.WriteInt(kSection, "Y", pos.y);
  ini.WriteInt(kSection, "W", pos.w);
  ini.WriteInt(kSection, "H", pos.h);
  return ini.Flush();
}
