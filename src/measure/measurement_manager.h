#pragma once
// The project's container of measurements: one object per measurement name, created from
// the name on demand, updated together and dropped when no graph uses it.

#include <memory>
#include <string>

#include "depgraph/owning_node_container.h"
#include "measure/measurement.h"

class TMeasurementManager : public TOwningNodeContainer {
 public:
  TMeasurementManager();

  /// The measurement of that node name; otherwise, for a name with ":", one built by the
  /// catalogue and added. Null when neither works.
  TMeasurement* FindOrCreate(const std::string& name);
  /// The container look-up: FindOrCreate when create is set, else find only.
  TBiGraphNode* FindItem(const std::string& name, bool create) override;
  /// Takes ownership. When one of the same node name exists, m is destroyed and the
  /// existing one is returned; otherwise m is appended and adopted.
  TMeasurement* Add(std::unique_ptr<TMeasurement> m);
  /// Unregisters, removes and destroys m (kRemoveFull: full disconnection). False when m
  /// is not held here.
  bool Remove(TMeasurement& m, int mode);
  void RemoveAll(int mode);
  /// UpdateData(mode) on every measurement; true when all succeeded.
  bool UpdateAll(int mode);
  /// The project's update step: every changed measurement is computed.
  void UpdateChangedItems() override { UpdateAll(1); }

  /// The measurement of that node name, or null.
  TMeasurement* Find(const std::string& name) const;
  int32_t Count() const { return static_cast<int32_t>(ItemCount()); }
  /// Measurement i (1-based).
  TMeasurement& At(int32_t i) const;

 protected:
  std::unique_ptr<TBiGraphNode> CreateItem(const std::string& name) override;
};
