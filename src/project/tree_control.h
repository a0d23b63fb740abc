#pragma once
// The tree control the tree views fill: items with a text, a kind code and an icon.
// The windowed control keeps what the user did to the items (expanded, selected); the
// views only add, delete and select.

#include <cstdint>
#include <string>
#include <vector>

/// A handle of a tree item; kTreeRoot stands for the invisible root (and "no item").
using KTreeItem = std::uint64_t;
inline constexpr KTreeItem kTreeRoot = 0;

/// One wanted child item of a rebuild.
struct KChildInfo {
  std::string text;
  std::uint32_t kind = 0;
  int icon = 0;
  int selectedIcon = 0;
};

class KTreeControl {
 public:
  virtual ~KTreeControl();
  /// The children of `parent` in order (kTreeRoot: the top level).
  virtual std::vector<KTreeItem> Children(KTreeItem parent) const = 0;
  /// Appends a child and returns it.
  virtual KTreeItem AddChild(KTreeItem parent, const KChildInfo& info) = 0;
  /// Deletes the item and everything under it.
  virtual void DeleteItem(KTreeItem item) = 0;
  /// Deletes every item.
  virtual void Clear() = 0;
  virtual std::string Text(KTreeItem item) const = 0;
  virtual std::uint32_t Kind(KTreeItem item) const = 0;
  virtual int Icon(KTreeItem item) const = 0;
  /// The parent item, kTreeRoot at the top level.
  virtual KTreeItem Parent(KTreeItem item) const = 0;
  /// The selected item, or kTreeRoot when nothing is selected.
  virtual KTreeItem Selected() const = 0;
  virtual void Select(KTreeItem item) = 0;
  virtual bool IsExpanded(KTreeItem item) const = 0;
  virtual void SetExpanded(KTreeItem item, bool expanded) = 0;

  /// The items the window shows, top to bottom: those under expanded parents only, and of
  /// a window those in its visible area. The base has no window: every item under expanded
  /// parents.
  virtual std::vector<KTreeItem> ShownItems() const;

  /// The first child of `parent` with that text, or kTreeRoot.
  KTreeItem FindChild(KTreeItem parent, const std::string& text) const;
  /// Makes the children of `parent` match `wanted`: children whose text is wanted stay as
  /// they are, the others go, and each missing entry is appended and selected.
  void SyncChildren(KTreeItem parent, const std::vector<KChildInfo>& wanted);
};

/// A tree kept in memory: used when no window is attached, and by tests.
class KMemoryTreeControl : public KTreeControl {
 public:
  std::vector<KTreeItem> Children(KTreeItem parent) const override;
  KTreeItem AddChild(KTreeItem parent, const KChildInfo& info) override;
  void DeleteItem(KTreeItem item) override;
  void Clear() override;
  std::string Text(KTreeItem item) const override;
  std::uint32_t Kind(KTreeItem item) const override;
  int Icon(KTreeItem item) const override;
  KTreeItem Parent(KTreeItem item) const override;
  KTreeItem Selected() const override { return selected_; }
  void Select(KTreeItem item) override { selected_ = item; }
  bool IsExpanded(KTreeItem item) const override;
  void SetExpanded(KTreeItem item, bool expanded) override;

 private:
  struct Node {
    KTreeItem id;
    KTreeItem parent;
    KChildInfo info;
    bool expanded = false;
  };
  const Node* Find(KTreeItem item) const;
  std::vector<Node> nodes_;  // in insertion order, which is child order per parent
  KTreeItem next_ = 1;
  KTreeItem selected_ = kTreeRoot;
};
