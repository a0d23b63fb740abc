#pragma once
// The project's main view: the "Data Files" and "Graphs" branches with the measurements of
// each graph, and the commands on the selected item.

#include <cstdint>
#include <memory>
#include <string>

#include "project/tree_view_base.h"

class KProjectBase;

/// Kind codes stored with the tree items, and the masks the commands test.
enum KTreeKind : std::uint32_t {
  kTreeMeasurement = 0x8,
  kTreeDataFile = 0x40,
  kTreeDataFilesBranch = 0x80,
  kTreeRectGraph = 0x1000,
  kTreeSmithGraph = 0x2000,
  kTreePolarGraph = 0x4000,
  kTreeTableGraph = 0x8000,
  kTreeGraphsBranch = 0x10000,
  kTreeMaskGraph = 0xF000,
  kTreeMaskDataFile = 0x50,
  kTreeMaskDeletable = 0xF058,
};

class KProjTreeView : public KTreeViewBase {
 public:
  static constexpr int kViewMenu = 6540;
  static constexpr int kImageList = 6550;
  static constexpr int kCmdReadOnly = 6533;
  static constexpr int kCmdUseInterpolation = 6534;
  static constexpr int kCmdDisplayOptions = 6535;
  static constexpr int kCmdSaveDataAs = 6536;
  static constexpr int kRenameMaxLength = 80;

  explicit KProjTreeView(KDocument& document);
  ~KProjTreeView() override;

  std::string GetViewName() const override;
  /// The view's menu (kViewMenu) has no popups of its own: nothing to merge.
  int GetMenuId() const override { return 0; }
  std::vector<int> GetToolBarButtons() const override { return ToolBarButtons(); }

  void Rebuild() override;
  void OpenSelected() override;
  std::vector<KPopupItem> PopupMenu(KTreeItem item) override;

  /// The project shown, or null when none exists.
  KProjectBase* Project() const;
  /// The data file name of a data file item: its text up to the first "[", trimmed.
  static std::string DataFileName(const std::string& itemText);
  /// The text of command 5206.
  std::string ProjectState();
  /// The tool bar buttons the view adds while active.
  static const std::vector<int>& ToolBarButtons();

 private:
  std::uint32_t SelectedKind();
  bool Enabled(int command);
  void Rename(bool dataFile);
  void DeleteSelected();

  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};
