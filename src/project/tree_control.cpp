/*
 * Implements the generic tree operations and an in-memory tree. ShownItems, FindChild and
 * SyncChildren work only through the virtual interface, so they behave the same on any control.
 * The memory tree keeps all nodes in one flat vector and finds them by linear search. For an
 * unknown item it returns empty text, zero, kTreeRoot or not expanded.
 */
#include "project/tree_control.h"

#include <algorithm>

KTreeControl::~KTreeControl() = default;

std::vector<KTreeItem> KTreeControl::ShownItems() const {
  std::vector<KTreeItem> shown;
  // An explicit stack: a deep tree cannot exhaust the call stack.
  std::vector<KTreeItem> pending;
  const std::vector<KTreeItem> top = Children(kTreeRoot);
  // The children are pushed in reverse, so the first child is popped first and the result is
  // top-to-bottom pre-order.
  pending.assign(top.rbegin(), top.rend());
  while (!pending.empty()) {
    const KTreeItem item = pending.back();
    pending.pop_back();
    shown.push_back(item);
    if (!IsExpanded(item)) continue;
    const std::vector<KTreeItem> children = Children(item);
    pending.insert(pending.end(), children.rbegin(), children.rend());
  }
  return shown;
}

KTreeItem KTreeControl::FindChild(KTreeItem parent, const std::string& text) const {
  for (KTreeItem child : Children(parent)) {
    if (Text(child) == text) return child;
  }
  // kTreeRoot also means that no child has that text.
  return kTreeRoot;
}

// Each existing child uses up one matching wanted entry, so a second child with the same text is
// deleted unless wanted lists that text twice.
void KTreeControl::SyncChildren(KTreeItem parent, const std::vector<KChildInfo>& wanted) {
  std::vector<KChildInfo> missing = wanted;
  for (KTreeItem child : Children(parent)) {
    const std::string text = Text(child);
    auto it = std::find_if(missing.begin(), missing.end(),
                           [&](const KChildInfo& info) { return info.text == text; });
    if (it != missing.end()) {
      missing.erase(it);
    } else {
      DeleteItem(child);
    }
  }
  // Each appended item is selected in turn, so the last missing entry ends up selected.
  for (const KChildInfo& info : missing)
    Select(AddChild(parent, info));
}

std::vector<KTreeItem> KMemoryTreeControl::Children(KTreeItem parent) const {
  std::vector<KTreeItem> children;
  for (const Node& node : nodes_) {
    if (node.parent == parent) children.push_back(node.id);
  }
  return children;
}

KTreeItem KMemoryTreeControl::AddChild(KTreeItem parent, const KChildInfo& info) {
  // Ids start at 1 and only grow, and Clear does not reset them, so a memory-tree id is never
  // reused and never equals kTreeRoot.
  nodes_.push_back(Node{next_, parent, info, false});
  return next_++;
}

void KMemoryTreeControl::DeleteItem(KTreeItem item) {
  // Descendants are deleted first, depth first, so no node is left behind whose parent is gone.
  for (KTreeItem child : Children(item))
    DeleteItem(child);
  nodes_.erase(std::remove_if(nodes_.begin(), nodes_.end(),
                              [item](const Node& node) { return node.id == item; }),
               nodes_.end());
  // Deleting the selected item leaves nothing selected.
  if (selected_ == item) selected_ = kTreeRoot;
}

void KMemoryTreeControl::Clear() {
  nodes_.clear();
  selected_ = kTreeRoot;
}

const KMemoryTreeControl::Node* KMemoryTreeControl::Find(KTreeItem item) const {
  auto it = std::find_if(nodes_.begin(), nodes_.end(),
                         [item](const Node& node) { return node.id == item; });
  return it != nodes_.end() ? &*it : nullptr;
}

std::string KMemoryTreeControl::Text(KTreeItem item) const {
  const Node* node = Find(item);
  return node != nullptr ? node->info.text : std::string();
}

std::uint32_t KMemoryTreeControl::Kind(KTreeItem item) const {
  const Node* node = Find(item);
  return node != nullptr ? node->info.kind : 0u;
}

int KMemoryTreeControl::Icon(KTreeItem item) const {
  const Node* node = Find(item);
  return node != nullptr ? node->info.icon : 0;
}

KTreeItem KMemoryTreeControl::Parent(KTreeItem item) const {
  const Node* node = Find(item);
  return node != nullptr ? node->parent : kTreeRoot;
}

bool KMemoryTreeControl::IsExpanded(KTreeItem item) const {
  const Node* node = Find(item);
  return node != nullptr && node->expanded;
}

void KMemoryTreeControl::SetExpanded(KTreeItem item, bool expanded) {
  for (Node& node : nodes_) {
    if (node.id == item) node.expanded = expanded;
  }
}
