#pragma once
// UI services on Qt: QMessageBox, QFileDialog, QInputDialog and the override cursor.
// Boxes are parented to the active window so they stay on top of it.

#include <QStringList>

#include "platform/ui_services.h"

class QWidget;

namespace quill::qt {
/// A "Desc (*.a)|*.a;*.b|" filter as Qt's name filters "Desc (*.a *.b)": the description's
/// own pattern part is replaced, not repeated, and "*.*" means every file.
QStringList NameFilters(const std::string& filter);
}  // namespace quill::qt

class KQtUIServices : public KUIServices {
 public:
  KMsgAnswer MessageBox(const std::string& caption, const std::string& text, KMsgIcon icon,
                        KMsgButtons buttons) override;
  std::optional<KFileDialogResult> OpenFileDialog(const KFileDialogOptions& options) override;
  std::optional<KFileDialogResult> SaveFileDialog(const KFileDialogOptions& options) override;
  std::optional<std::string> InputDialog(const std::string& caption, const std::string& prompt,
                                         const std::string& initial) override;
  std::optional<int> ListDialog(const std::string& caption, const std::string& prompt,
                                const std::vector<std::string>& items, int initial) override;
  void BeginWaitCursor() override;
  void EndWaitCursor() override;
  void Beep() override;
  /// The menu font's line with the bar's padding above and below it.
  int MenuBarHeight() const override;

 private:
  std::optional<KFileDialogResult> FileDialog(const KFileDialogOptions& options, bool save);
  int waitDepth_ = 0;
};
