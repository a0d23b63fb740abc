#pragma once
// The project's data file manager: the data file records and the open data file documents.

#include <cstddef>
#include <memory>
#include <string>
#include <vector>

#include "depgraph/graph_node_container.h"
#include "depgraph/sim_data_document.h"
#include "project/sim_data_record.h"

/// Container of kind 3 named "SimDataDocManager"; adopting never invalidates namesakes.
class TSimDataManager : public TGraphNodeContainer {
 public:
  TSimDataManager();
  ~TSimDataManager() override;

  /// The open document of that name (lookups from simulators end here).
  TBiGraphNode* FindItem(const std::string& name, bool create) override;

  /// The container documents link while they belong to the project (the simulator manager).
  void SetSimulatorManager(TGraphNodeContainer* simulators) { simulators_ = simulators; }

  /// Trims and uniquifies the document's name (amp, amp1, amp2 ...), creates its record
  /// when no record has that name, titles, adopts and owns the document. Always true.
  bool AddDocument(std::unique_ptr<TSimDataDocument> document, bool confirmDelete,
                   std::int32_t kind);
  /// Unlinks and disconnects the document (mode 2: fully) and destroys it when the mode is
  /// 2 or it has no view left. False when it is not one of the open documents.
  bool RemoveDocument(TSimDataDocument& document, int mode);

  /// The open document of that name, or null.
  TSimDataDocument* FindDocument(const std::string& name) const;
  /// The record of that name, or null.
  TSimDataRecord* FindRecord(const std::string& name);
  /// Appends a record (owner set here).
  void AddRecord(TSimDataRecord record);
  /// Removes the record of that name; false when there is none.
  bool RemoveRecord(const std::string& name);

  std::size_t RecordCount() const { return records_.size(); }
  /// Record i, 1-based.
  const TSimDataRecord& RecordAt(std::size_t i) const { return records_.at(i - 1); }
  TSimDataRecord& RecordAt(std::size_t i) { return records_.at(i - 1); }
  std::size_t DocumentCount() const { return documents_.size(); }
  /// Open document i, 1-based.
  TSimDataDocument& DocumentAt(std::size_t i) const { return *documents_.at(i - 1); }

 private:
  std::vector<TSimDataRecord> records_;
  std::vector<std::unique_ptr<TSimDataDocument>> documents_;
  // Removed in ordinary mode while a window still showed them; kept alive until the end.
  std::vector<std::unique_ptr<TSimDataDocument>> parked_;
  TGraphNodeContainer* simulators_ = nullptr;
};
