/*
 * Owns the project's open data file documents and its data file records in two separate vectors,
 * both searched by name. AddDocument gives each document a unique name, adds a record only when
 * none has that name, then adopts the document and links it to the simulator container if one is
 * set. RemoveDocument undoes the link and disconnects the document, but leaves its record in
 * place.
 */
#include "project/sim_data_manager.h"

#include <algorithm>

#include "project/name_rules.h"

TSimDataManager::TSimDataManager()
    : TGraphNodeContainer(kContainerDataFiles, "SimDataDocManager", kKeepSameNamed) {
  records_.reserve(5);
  documents_.reserve(5);
}

TSimDataManager::~TSimDataManager() {
  // Each pass fully removes the last document, so the vector shrinks to empty; full mode destroys
  // the document instead of parking it.
  while (!documents_.empty())
    RemoveDocument(*documents_.back(), kRemoveFull);
}

TBiGraphNode* TSimDataManager::FindItem(const std::string& name, bool /*create*/) {
  return FindDocument(name);
}

bool TSimDataManager::AddDocument(std::unique_ptr<TSimDataDocument> document, bool confirmDelete,
                                  std::int32_t kind) {
  const std::string base = TrimBlanks(document->GetName());
  std::string name = base;
  int count = 0;
  // With documents amp and amp1 open, a new amp first matches amp and becomes amp1, and the scan
  // restarts; it then matches amp1 and becomes amp2; nothing matches amp2, so that name is used.
  for (std::size_t i = 0; i < documents_.size();) {
    if (documents_[i]->GetName() == name) {
      name = base + std::to_string(++count);
      i = 0;  // compare the new name from the first document again
    } else {
      ++i;
    }
  }
  document->SetNameQuiet(name);
  // An existing record of that name is kept unchanged, so its path and flags are not replaced by
  // this document's.
  if (FindRecord(name) == nullptr) {
    TSimDataRecord record;
    record.name = name;
    record.path = document->GetFilePath();
    record.confirmDelete = confirmDelete;
    record.kind = kind;
    record.useInterpolation = document->UseInterpolation();
    record.readOnly = document->IsReadOnly();
    AddRecord(std::move(record));
  }
  document->SetDocumentTitle(name);
  Adopt(*document);
  if (simulators_ != nullptr) document->LinkContainer(*simulators_);
  documents_.push_back(std::move(document));
  return true;
}

bool TSimDataManager::RemoveDocument(TSimDataDocument& document, int mode) {
  auto it = std::find_if(documents_.begin(), documents_.end(),
                         [&](const auto& d) { return d.get() == &document; });
  if (it == documents_.end()) return false;
  std::unique_ptr<TSimDataDocument> owned = std::move(*it);
  documents_.erase(it);
  if (simulators_ != nullptr) owned->UnlinkContainer(*simulators_);
  owned->Disconnect(mode == kRemoveFull ? kRemoveFull : kRemoveOrdinary);
  // An ordinary removal while a view is still open parks the document, so the view keeps a live
  // object; otherwise owned is destroyed at the end of this call.
  if (mode != kRemoveFull && owned->ViewCount() > 0) parked_.push_back(std::move(owned));
  return true;
}

TSimDataDocument* TSimDataManager::FindDocument(const std::string& name) const {
  for (const auto& document : documents_) {
    if (document->GetName() == name) return document.get();
  }
  return nullptr;
}

TSimDataRecord* TSimDataManager::FindRecord(const std::string& name) {
  for (auto& record : records_) {
    if (record.name == name) return &record;
  }
  return nullptr;
}

void TSimDataManager::AddRecord(TSimDataRecord record) {
  record.owner = this;
  records_.push_back(std::move(record));
}

bool TSimDataManager::RemoveRecord(const std::string& name) {
  auto it = std::find_if(records_.begin(), records_.end(),
                         [&](const TSimDataRecord& r) { return r.name == name; });
  if (it == records_.end()) return false;
  records_.erase(it);
  return true;
}
