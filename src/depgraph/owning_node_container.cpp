/*
 * Holds the container's items as owned pointers. FindItem searches them by name and, when allowed,
 * makes one through CreateItem and adopts it via AddItem. RemoveItem takes the item out of the
 * list before it disconnects it, and the item is destroyed when that call returns.
 */
#include "depgraph/owning_node_container.h"

TOwningNodeContainer::~TOwningNodeContainer() {
  // Each RemoveItem erases the item it finds, so removing from the back empties the list.
  while (!items_.empty())
    RemoveItem(*items_.back(), kRemoveFull);
}

TBiGraphNode* TOwningNodeContainer::FindItem(const std::string& name, bool create) {
  for (const auto& item : items_) {
    if (item->GetName() == name) return item.get();
  }
  if (!create) return nullptr;
  std::unique_ptr<TBiGraphNode> made = CreateItem(name);
  return made ? &AddItem(std::move(made)) : nullptr;
}

TBiGraphNode& TOwningNodeContainer::AddItem(std::unique_ptr<TBiGraphNode> item) {
  TBiGraphNode& ref = *item;
  // Adopt runs before the item is listed, so FindItem's namesake search sees only the older items.
  Adopt(ref);
  items_.push_back(std::move(item));
  return ref;
}

bool TOwningNodeContainer::RemoveItem(TBiGraphNode& item, int mode) {
  for (auto it = items_.begin(); it != items_.end(); ++it) {
    if (it->get() != &item) continue;
    // The item leaves the list before Disconnect runs, so nothing Disconnect triggers finds it
    // here by name; `owned` destroys it at return.
    std::unique_ptr<TBiGraphNode> owned = std::move(*it);
    items_.erase(it);
    owned->Disconnect(mode);
    return true;
  }
  return false;
}

int TOwningNodeContainer::PurgeUnused() {
  int removed = 0;
  bool again = true;
  while (again) {
    again = false;
    for (const auto& item : items_) {
      if (item->GetUseCount() == 0) {
        RemoveItem(*item, kRemoveFull);
        ++removed;
        again = true;
        // A removal invalidates the iterators and may drop other items' use counts to 0, so the
        // scan starts over.
        break;
      }
    }
  }
  return removed;
}

std::unique_ptr<TBiGraphNode> TOwningNodeContainer::CreateItem(const std::string& /*name*/) {
  return nullptr;
}
