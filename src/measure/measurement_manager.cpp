/*
 * Holds the project's measurements in a 1-based owning container and finds them by node name with
 * a linear scan. Names with ':' that are not found go to the catalogue, which parses them and
 * builds a measurement. Add keeps node names unique by returning the existing match instead of the
 * new object.
 */
#include "measure/measurement_manager.h"

#include "measure/measurement_catalogue.h"

TMeasurementManager::TMeasurementManager()
    : TOwningNodeContainer(kContainerMeasurements, "MeasurementManager") {}

TMeasurement* TMeasurementManager::Find(const std::string& name) const {
  // Indices run from 1 to ItemCount inclusive, and the first match wins.
  for (size_t i = 1; i <= ItemCount(); ++i) {
    TBiGraphNode& item = ItemAt(i);
    if (item.GetName() == name) return static_cast<TMeasurement*>(&item);
  }
  return nullptr;
}

TMeasurement& TMeasurementManager::At(int32_t i) const {
  return static_cast<TMeasurement&>(ItemAt(static_cast<size_t>(i)));
}

TMeasurement* TMeasurementManager::FindOrCreate(const std::string& name) {
  if (TMeasurement* found = Find(name)) return found;
  // Names without ':' can be found but are never built.
  if (name.find(':') == std::string::npos) return nullptr;
  std::unique_ptr<TMeasurement> made = MeasurementCatalogue().CreateFromName(name);
  // The node name the catalogue builds may differ from the name given, so Add can return an entry
  // that is already held.
  return made ? Add(std::move(made)) : nullptr;
}

TBiGraphNode* TMeasurementManager::FindItem(const std::string& name, bool create) {
  return create ? FindOrCreate(name) : Find(name);
}

std::unique_ptr<TBiGraphNode> TMeasurementManager::CreateItem(const std::string& name) {
  if (name.find(':') == std::string::npos) return nullptr;
  return MeasurementCatalogue().CreateFromName(name);
}

TMeasurement* TMeasurementManager::Add(std::unique_ptr<TMeasurement> m) {
  if (!m) return nullptr;
  // A name may be spelt in several ways (blanks, an ignored modifier); the built node name
  // is the one that must stay unique.
  if (TMeasurement* existing = Find(m->GetName())) return existing;
  TMeasurement* added = m.get();
  AddItem(std::move(m));
  return added;
}

bool TMeasurementManager::Remove(TMeasurement& m, int mode) {
  return RemoveItem(m, mode);
}

void TMeasurementManager::RemoveAll(int mode) {
  // Removing the last item each time leaves the lower indices unchanged.
  while (ItemCount() > 0)
    RemoveItem(ItemAt(ItemCount()), mode);
}

bool TMeasurementManager::UpdateAll(int mode) {
  bool all = true;
  for (size_t i = 1; i <= ItemCount(); ++i)
    all = At(static_cast<int32_t>(i)).UpdateData(mode) && all;
  return all;
}
