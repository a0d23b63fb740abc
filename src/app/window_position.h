#pragma once
// The main window's saved place in "Window Position" of the initialisation file.

#include <optional>

class KProfile;

struct KWindowPosition {
  int x = 0;
  int y = 0;
  int w = -1;
  int h = -1;
};

/// The saved position, only when it is worth restoring: H >= 1 and Y >= 1 (X and W are
/// taken as they are).
std::optional<KWindowPosition> RestoredWindowPosition(const KProfile& ini);
/// Writes X, Y, W, H and flushes the file; false when it could not be written.
bool SaveWindowPosition(KProfile& ini, const KWindowPosition& pos);
