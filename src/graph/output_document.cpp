/*
 * Keeps a graph's measurement entries (templates) and expands them into 1-based records, each
 * naming one measurement; an All-Files entry becomes one record per project data file, got from
 * the dataFileNames_ callback. Each change to the entry list ends in RebuildRecords, which unlinks
 * every record, rebuilds the list and so renumbers it. Records are linked lazily: Resolve looks a
 * node up by name and caches it until DetachAll or DetachSource clears the link. Markers refer to
 * traces by record name, so removing entries and saving templates also filter markers. Legend
 * names are derived from the entries and the expanded records.
 */
#include "graph/output_document.h"

#include <algorithm>
#include <memory>
#include <set>
#include <stdexcept>

#include "depgraph/node_functions.h"
#include "draw/drag_codes.h"
#include "graph/graph_kind.h"
#include "graph/grid_menu_handler.h"
#include "platform/doc_manager.h"
#include "platform/object_stream_reader.h"
#include "platform/object_stream_writer.h"

namespace quill {

TOutputDocument::TOutputDocument(KDocManager& manager, std::string name, int graphType)
    : TGridDocBase(manager, std::move(name)) {
  settings_.SetGraphType(graphType);
  Page().AttachDocument(this);
  Handler().SetMenuHandler(std::make_unique<KGridMenHan>(*this));
}

TOutputDocument::~TOutputDocument() {
  // The scope object lives to the end of the destructor, so both DestroyViews and DetachAll run
  // inside it.
  const KDocManager::TeardownScope teardown(GetDocManager());
  // Views go while the whole graph is there: a closing view still talks to its document
  // (status fields, records).
  DestroyViews();
  // Runs after the views are gone; it takes this document out of each linked node's dependents.
  DetachAll();
}

// ---- Entries and records

bool TOutputDocument::AddTemplate(const std::string& name) {
  TMeasurementTemplate entry(name);
  // Duplicates are found by the template's equality; a duplicate returns false and leaves the
  // records as they were.
  if (std::find(templates_.begin(), templates_.end(), entry) != templates_.end()) return false;
  templates_.push_back(std::move(entry));
  // Records are renumbered here, so any record index taken before this call may now name another
  // record.
  RebuildRecords();
  return true;
}

bool TOutputDocument::RemoveTemplate(const std::string& name) {
  const auto found = std::find(templates_.begin(), templates_.end(), TMeasurementTemplate(name));
  if (found == templates_.end()) return false;
  // The entry's markers go with it; a delta marker on one of them reads plainly.
  const int entry = static_cast<int>(found - templates_.begin()) + 1;
  std::vector<KMarker> kept;
  std::vector<std::int32_t> gone;
  for (const KMarker& m : markers_) {
    const int record = FindTraceRecord(m.trace);
    // FindTraceRecord returns 0 for an unknown trace, so only the name test can match then.
    // Markers are sorted before the erase below because record templateIndex values still count
    // against the unchanged entry list.
    const bool ofEntry = m.trace == name || (record != 0 && Record(record).templateIndex == entry);
    if (ofEntry)
      gone.push_back(m.number);
    else
      kept.push_back(m);
  }
  // A second pass, because a reference can point to a marker dropped later in the first loop.
  for (KMarker& m : kept)
    if (std::find(gone.begin(), gone.end(), m.reference) != gone.end()) m.reference = 0;
  markers_ = std::move(kept);
  templates_.erase(found);
  RebuildRecords();
  return true;
}

bool TOutputDocument::ReplaceTemplate(const std::string& oldName, const std::string& newName) {
  // Renaming to the same name succeeds with nothing changed.
  if (oldName == newName) return true;
  const auto old = std::find(templates_.begin(), templates_.end(), TMeasurementTemplate(oldName));
  if (old == templates_.end()) return false;
  if (std::find(templates_.begin(), templates_.end(), TMeasurementTemplate(newName)) !=
      templates_.end())
    return RemoveTemplate(oldName);
  // Renaming in place keeps the entry's position and so its axis, flags and legend texts.
  old->SetName(newName);
  RebuildRecords();
  return true;
}

void TOutputDocument::DetachAll() {
  // Only the links are cleared; record names stay, so a later Resolve can look them up again.
  for (TMeasurementRecord& record : records_) {
    if (record.node != nullptr) {
      TBiGraphNode* node = record.node;
      node->RemoveDependent(*this);
      record.node = nullptr;
      record.measurement = nullptr;
    }
  }
}

bool TOutputDocument::RebuildRecords() {
  // With no data file callback the records stay as they were and false is returned.
  if (!dataFileNames_) return false;
  DetachAll();
  records_.clear();
  std::set<std::string> names;
  const auto append = [&](const std::string& name, std::size_t templateIndex) {
    // The name set spans both passes, so the first entry to claim a name owns the record;
    // templateIndex is stored 1-based.
    if (!names.insert(name).second) return false;
    TMeasurementRecord record;
    record.name = name;
    record.templateIndex = static_cast<std::int32_t>(templateIndex + 1);
    records_.push_back(std::move(record));
    return true;
  };
  // Single-file entries go first so that they win a name over an All-Files expansion.
  for (std::size_t t = 0; t < templates_.size(); ++t) {
    if (!templates_[t].allFiles) append(templates_[t].name, t);
  }
  const std::vector<std::string> files = dataFileNames_();
  for (std::size_t t = 0; t < templates_.size(); ++t) {
    TMeasurementTemplate& entry = templates_[t];
    if (!entry.allFiles) continue;
    // Starts at the file count and loses one per skipped file. Example: files a and b, a
    // single-file entry named "a:S21" and an All-Files entry labelled S21 give records "a:S21"
    // (entry 1) and "b:S21" (entry 2), and entry 2 gets expandedCount 1. No files give 0 and no
    // records.
    entry.expandedCount = static_cast<std::int32_t>(files.size());
    const std::string label = entry.LabelPart();
    for (const std::string& file : files) {
      // A file already shown by a single-file entry is not shown twice.
      if (!append(file + ":" + label, t)) --entry.expandedCount;
    }
  }
  return true;
}

TMeasurementRecord* TOutputDocument::RecordAt(int i) {
  // Out of range gives nullptr here, while Record throws.
  if (i < 1 || i > MeasurementCount()) return nullptr;
  return &records_[static_cast<std::size_t>(i - 1)];
}

const TMeasurementRecord& TOutputDocument::Record(int i) const {
  if (i < 1 || i > MeasurementCount()) throw std::out_of_range("measurement record index");
  return records_[static_cast<std::size_t>(i - 1)];
}

TMeasurementTemplate& TOutputDocument::Template(int i) {
  if (i < 1 || i > static_cast<int>(templates_.size()))
    throw std::out_of_range("measurement template index");
  return templates_[static_cast<std::size_t>(i - 1)];
}

void TOutputDocument::CopyTemplateOptions(const std::vector<TMeasurementTemplate>& list) {
  // Options are copied by position over the shorter list only; names and allFiles are never
  // touched.
  const std::size_t n = std::min(list.size(), templates_.size());
  for (std::size_t i = 0; i < n; ++i) {
    templates_[i].leftAxis = list[i].leftAxis;
    templates_[i].flags = list[i].flags;
    templates_[i].legendMeasName = list[i].legendMeasName;
    templates_[i].legendDataName = list[i].legendDataName;
  }
}

KGraphMeasurement* TOutputDocument::Resolve(TMeasurementRecord& record) {
  // A cached link is returned without a lookup.
  if (record.measurement != nullptr) return record.measurement;
  TBiGraphNode* node = LookupSource(record.name, true);
  if (node == nullptr) return nullptr;
  record.node = node;
  // A node that is not a KGraphMeasurement stays linked (so it can be detached) but gives nullptr,
  // and the next call looks it up again.
  record.measurement = dynamic_cast<KGraphMeasurement*>(node);
  return record.measurement;
}

KGraphMeasurement* TOutputDocument::FindMeasurement(const std::string& name) {
  for (TMeasurementRecord& record : records_) {
    if (record.name != name) continue;
    if (KGraphMeasurement* m = Resolve(record)) return m;
    // Only the first record with that name is tried; an unresolvable match and no match both end
    // in the level-3 error.
    break;
  }
  SetError(3, "Cannot find measurement '" + name + "'");
  return nullptr;
}

void TOutputDocument::ResolveAll() {
  for (TMeasurementRecord& record : records_)
    Resolve(record);
}

std::string TOutputDocument::SourceName(int i) {
  TMeasurementRecord* record = RecordAt(i);
  if (record == nullptr) return {};
  if (KGraphMeasurement* m = Resolve(*record)) return m->GetSourceName();
  // Unresolved records fall back to the part of their stored name.
  return SourcePartOf(record->name);
}

std::string TOutputDocument::MeasurementLabel(int i) {
  TMeasurementRecord* record = RecordAt(i);
  if (record == nullptr) return {};
  if (KGraphMeasurement* m = Resolve(*record)) return m->GetLabel();
  return LabelPartOf(record->name);
}

int TOutputDocument::TraceCount(int i) {
  TMeasurementRecord* record = RecordAt(i);
  if (record == nullptr) return -1;
  KGraphMeasurement* m = Resolve(*record);
  // An unresolved record is marked in error without an error message; only a measurement in error
  // state sets the level-2 message.
  if (m == nullptr) {
    record->inError = true;
    return -1;
  }
  if (m->InErrorState()) {
    SetError(2, "Error in measurement");
    record->inError = true;
    return -1;
  }
  // A successful count clears an earlier error mark.
  record->inError = false;
  return m->TraceDataCount();
}

bool TOutputDocument::IsOnLeftAxis(int i) const {
  const std::int32_t t = Record(i).templateIndex;
  // An entry index outside the list counts as the left axis.
  if (t < 1 || static_cast<std::size_t>(t) > templates_.size()) return true;
  return templates_[static_cast<std::size_t>(t - 1)].leftAxis;
}

const TOutputData* TOutputDocument::TraceData(int i, int k) {
  if (TraceCount(i) < 0) return nullptr;
  // TraceCount returning 0 or more means the record exists and its measurement is resolved, which
  // this dereference relies on.
  return RecordAt(i)->measurement->GetTraceData(k);
}

bool TOutputDocument::IsPowerQuantity(int i) {
  TMeasurementRecord* record = RecordAt(i);
  KGraphMeasurement* m = record != nullptr ? Resolve(*record) : nullptr;
  return m != nullptr && m->IsPowerQuantity();
}

std::string TOutputDocument::ValueUnitName(int i) {
  TMeasurementRecord* record = RecordAt(i);
  KGraphMeasurement* m = record != nullptr ? Resolve(*record) : nullptr;
  return m != nullptr ? m->ValueUnitName() : std::string();
}

double TOutputDocument::ValueUnitToSi(int i) {
  TMeasurementRecord* record = RecordAt(i);
  KGraphMeasurement* m = record != nullptr ? Resolve(*record) : nullptr;
  // 1.0 leaves values unscaled when there is no measurement.
  return m != nullptr ? m->ValueUnitToSi() : 1.0;
}

int TOutputDocument::FindTraceRecord(const std::string& trace) const {
  for (std::size_t i = 0; i < records_.size(); ++i)
    if (records_[i].name == trace) return static_cast<int>(i + 1);
  // Only an "All Files" source name goes on to match entries by name.
  if (SourcePartOf(trace) != kAllFilesSource) return 0;
  for (std::size_t i = 0; i < records_.size(); ++i) {
    const int entry = records_[i].templateIndex;
    // The first record of the entry wins. Example: files a and b with an All-Files entry "All
    // Files:S21" map to "a:S21", or to "b:S21" when a single-file entry already holds "a:S21".
    if (entry >= 1 && entry <= static_cast<int>(templates_.size()) &&
        templates_[static_cast<std::size_t>(entry - 1)].name == trace)
      return static_cast<int>(i + 1);
  }
  return 0;
}

void TOutputDocument::SetRecordError(int i, bool flag) {
  if (TMeasurementRecord* record = RecordAt(i)) record->inError = flag;
}

bool TOutputDocument::GetRecordError(int i) const {
  // Out of range reads as not in error.
  return i >= 1 && i <= MeasurementCount() && records_[static_cast<std::size_t>(i - 1)].inError;
}

// ---- Legend

std::vector<std::string> TOutputDocument::BuildLegendNames() const {
  // " (L)"/" (R)" suffixes only when a rectangular graph uses both Y axes.
  const bool suffixes =
      settings_.graphType == kGraphRect && settings_.rect.leftInUse && settings_.rect.rightInUse;
  std::vector<std::string> names;
  for (std::size_t t = 0; t < templates_.size(); ++t) {
    const TMeasurementTemplate& entry = templates_[t];
    const bool perFile = entry.allFiles && (entry.flags & TMeasurementTemplate::kAllInLegend) != 0;
    std::vector<std::string> dataNames;
    if (perFile) {
      // One data name per record of the entry, in record order; an entry with no files adds no
      // legend names.
      for (const TMeasurementRecord& record : records_) {
        if (record.templateIndex == static_cast<std::int32_t>(t + 1))
          dataNames.push_back(SourcePartOf(record.name));
      }
    } else {
      dataNames.push_back((entry.flags & TMeasurementTemplate::kDefaultDataName) != 0
                              ? entry.SourcePart()
                              : entry.legendDataName);
    }
    const std::string measName = (entry.flags & TMeasurementTemplate::kDefaultMeasName) != 0
                                     ? entry.LabelPart()
                                     : entry.legendMeasName;
    const std::string suffix = !suffixes ? "" : entry.leftAxis ? " (L)" : " (R)";
    for (const std::string& dataName : dataNames) {
      switch (settings_.legendMode) {
        case kLegendDataName:
          names.push_back(dataName + suffix);
          break;
        case kLegendMeasurementName:
          names.push_back(measName + suffix);
          break;
        // Two names per data name: the measurement name with suffix, then the data name without.
        // Example: a left-axis S21 entry on file a with both axes in use gives "S21 (L)" and "a".
        default:
          names.push_back(measName + suffix);
          names.push_back(dataName);
          break;
      }
    }
  }
  return names;
}

int TOutputDocument::RebuildLegendNames() {
  std::vector<std::string> names = BuildLegendNames();
  int changed = 0;
  // A new count means new texts too: a legend that was laid out while it had no entries
  // has nothing measured yet.
  if (names.size() != legendNames_.size())
    changed |= kLegendCountChanged | kLegendTextChanged;
  else if (names != legendNames_)
    changed |= kLegendTextChanged;
  if (settings_.legendChanged) changed |= kLegendTextChanged;
  // Any change, including a forced one from legendChanged, stores the names and resets the flag.
  if (changed != 0) {
    legendNames_ = std::move(names);
    settings_.legendChanged = false;
  }
  return changed;
}

// ---- Updates

void TOutputDocument::UpdateMeasurementSlots() {
  ResolveAll();
}

namespace {
// The same event number the table view refills on.
constexpr int kGraphUpdated = 120;
}  // namespace

void TOutputDocument::NotifyGraphViews(int event) {
  // The data changed: tracking markers search again before the views draw them.
  if (event == kGraphUpdated && !markers_.empty()) TrackMarkers(*this);
  NotifyViews(event, 0);
}

void TOutputDocument::SetMarkers(std::vector<KMarker> markers) {
  markers_ = std::move(markers);
  // The page is drawn again: markers change no scale and no legend.
  NotifyDragViews({vnDragInvalidate, std::nullopt, 0});
}

// ---- Node links

void TOutputDocument::ForEachSource(TBiGraphNodeFunctionObject& fn) {
  // Nodes are collected first so that fn may change records_ (for example through DetachSource)
  // during the calls; a node shared by several records is passed once per record.
  std::vector<TBiGraphNode*> nodes;
  for (const TMeasurementRecord& record : records_) {
    if (record.node != nullptr) nodes.push_back(record.node);
  }
  for (TBiGraphNode* node : nodes)
    fn(*node);
}

bool TOutputDocument::DetachSource(TBiGraphNode& source) {
  bool found = false;
  for (TMeasurementRecord& record : records_) {
    // Every record linked to the source is cleared; the records stay and can resolve again.
    if (record.node == &source) {
      record.node = nullptr;
      record.measurement = nullptr;
      found = true;
    }
  }
  return found;
}

// ---- Persistent form

namespace {
void WriteTemplate(KObjectStreamWriter& out, const TMeasurementTemplate& t) {
  // Seven fields in this order; ReadTemplates reads them in the same order.
  out.WriteString(t.name);
  out.WriteInt32(t.allFiles ? 1 : 0);
  out.WriteInt32(t.expandedCount);
  out.WriteInt32(t.leftAxis ? 1 : 0);
  out.WriteString(t.legendMeasName);
  out.WriteString(t.legendDataName);
  out.WriteInt32(t.flags);
}
}  // namespace

void TOutputDocument::WriteContent(KObjectStreamWriter& out, bool asTemplate) {
  const bool previous = templateMode_;
  // templateMode_ is set only while WriteTo runs, so WriteTemplates writes only All-Files entries,
  // and it is restored whether or not writing failed.
  templateMode_ = asTemplate;
  if (!WriteTo(out)) out.Fail();
  templateMode_ = previous;
  // Saved with the project: the undo history ends here (a template is no save of it).
  if (out.Failed()) return;
  if (asTemplate)
    Container().ChangeState(7);
  else
    MarkSaved();
}

void TOutputDocument::ReadContent(KObjectStreamReader& in) {
  Container().DeselectAll();
  // The container is emptied before reading; ChangeState(0) only follows a successful read.
  Container().Clear();
  if (!ReadFrom(in)) {
    in.Fail();
    return;
  }
  Container().ChangeState(0);
}

// A template keeps the markers of All-Files entries, named by the entry, so that they land on
// the first data file of the project the template is used in.
namespace {
std::vector<KMarker> MarkersToWrite(const TOutputDocument& graph, bool asTemplate) {
  if (!asTemplate) return graph.Markers();
  std::vector<KMarker> kept;
  for (KMarker m : graph.Markers()) {
    const int i = graph.FindTraceRecord(m.trace);
    // Markers whose trace names no record are dropped.
    if (i == 0) continue;
    const int entry = graph.Record(i).templateIndex;
    if (entry < 1 || entry > static_cast<int>(graph.Templates().size())) continue;
    const TMeasurementTemplate& t = graph.Templates()[static_cast<std::size_t>(entry - 1)];
    if (!t.allFiles) continue;
    // Named by the entry so that FindTraceRecord maps them to the first data file when read back.
    m.trace = t.name;
    kept.push_back(std::move(m));
  }
  // A delta marker whose reference was left out stands alone.
  for (KMarker& m : kept)
    if (std::none_of(kept.begin(), kept.end(),
                     [&](const KMarker& r) { return r.number == m.reference; }))
      m.reference = 0;
  return kept;
}
}  // namespace

bool TOutputDocument::HasMarkers(bool asTemplate) const {
  // Uses the same filtered list as WriteMarkers, so the two always agree.
  return !MarkersToWrite(*this, asTemplate).empty();
}

void TOutputDocument::WriteMarkers(KObjectStreamWriter& out, bool asTemplate) const {
  WriteMarkerList(out, MarkersToWrite(*this, asTemplate));
}

void TOutputDocument::ReadMarkers(KObjectStreamReader& in, std::string* error) {
  std::vector<KMarker> markers = ReadMarkerList(in, error);
  // A failed read keeps the current markers.
  if (!in.Failed()) markers_ = std::move(markers);
}

void TOutputDocument::WriteTemplates(KObjectStreamWriter& out) const {
  std::int32_t count = 0;
  for (const TMeasurementTemplate& t : templates_) {
    // Counted with the same test as the writing loop, so the stored count matches the entries
    // written.
    if (!templateMode_ || t.allFiles) ++count;
  }
  out.WriteInt32(count);
  for (const TMeasurementTemplate& t : templates_) {
    if (!templateMode_ || t.allFiles) WriteTemplate(out, t);
  }
}

void TOutputDocument::ReadTemplates(KObjectStreamReader& in) {
  // Each template takes at least its seven fields of four bytes.
  const std::uint32_t count = in.ReadCount32(28);
  std::vector<TMeasurementTemplate> read;
  for (std::uint32_t i = 0; i < count && !in.Failed(); ++i) {
    TMeasurementTemplate t;
    t.SetName(in.ReadString());
    t.allFiles = in.ReadInt32() != 0;
    t.expandedCount = in.ReadInt32();
    t.leftAxis = in.ReadInt32() != 0;
    t.legendMeasName = in.ReadString();
    t.legendDataName = in.ReadString();
    t.flags = in.ReadInt32();
    // A stored name decides the kind of entry; an equal entry is not added twice.
    t.allFiles = TMeasurementTemplate(t.name).allFiles;
    if (std::find(read.begin(), read.end(), t) == read.end()) read.push_back(std::move(t));
  }
  // On failure the current entries and records stay untouched.
  if (in.Failed()) return;
  // Old records are unlinked before the entry list is replaced; without a data file callback
  // RebuildRecords then does nothing and the records stay empty.
  DetachAll();
  records_.clear();
  templates_ = std::move(read);
  RebuildRecords();
}

}  // namespace quill
