#pragma once
// The graph document: the measurement entries the user added, the records they expand
// to (All-Files entries stand for every data file of the project), trace formats and
// legend names.

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "graph/graph_measurement.h"
#include "graph/grid_doc_base.h"
#include "graph/marker.h"

namespace quill {

class TOutputDocument : public TGridDocBase {
 public:
  /// The names of the project's data files, in project order.
  using TDataFileNames = std::function<std::vector<std::string>()>;

  /// Legend change bits.
  enum : int { kLegendTextChanged = 1, kLegendCountChanged = 2 };

  TOutputDocument(KDocManager& manager, std::string name, int graphType);
  ~TOutputDocument() override;

  /// Connects the graph to its project's data files; without it All-Files entries
  /// cannot expand and RebuildRecords does nothing.
  void SetDataFileNames(TDataFileNames names) { dataFileNames_ = std::move(names); }

  // --- Entries and records ------------------------------------------------------------------
  bool AddTemplate(const std::string& name) override;
  bool RemoveTemplate(const std::string& name) override;
  bool ReplaceTemplate(const std::string& oldName, const std::string& newName) override;
  bool RebuildRecords() override;
  /// The record's measurement, resolved; "Cannot find measurement '...'" at level 3 when
  /// there is none of that name.
  KGraphMeasurement* FindMeasurement(const std::string& name);
  void ResolveAll();

  int MeasurementCount() const override { return static_cast<int>(records_.size()); }
  std::string RecordName(int i) const override { return Record(i).name; }
  const TMeasurementRecord& Record(int i) const;
  TMeasurementTemplate& Template(int i);
  const std::vector<TMeasurementTemplate>& Templates() const override { return templates_; }
  void CopyTemplateOptions(const std::vector<TMeasurementTemplate>& list) override;

  std::string SourceName(int i) override;
  std::string MeasurementLabel(int i) override;
  /// Number of traces of measurement i; -1 (and the record in error) when it cannot be
  /// resolved or is in error ("Error in measurement" at level 2).
  int TraceCount(int i) override;
  const TOutputData* TraceData(int i, int k) override;
  bool IsOnLeftAxis(int i) const override;
  bool IsPowerQuantity(int i) override;
  std::string ValueUnitName(int i) override;
  double ValueUnitToSi(int i);
  /// The record a marker's trace names: the record of that name, or for a template's
  /// "All Files:LABEL" the entry's first data file; 0 when there is none.
  int FindTraceRecord(const std::string& trace) const;
  void SetRecordError(int i, bool flag) override;
  bool GetRecordError(int i) const override;

  /// Trace format k, k clamped to 1 ... 50; the list grows with defaults up to k.
  KTraceFormat& TraceFormat(int k) { return settings_.TraceFormat(k); }

  /// The legend names as the graph shows them now, without storing them.
  std::vector<std::string> BuildLegendNames() const;
  /// Rebuilds the legend names; returns the change bits (0: unchanged).
  int RebuildLegendNames();

  bool TemplateMode() const { return templateMode_; }
  void SetTemplateMode(bool on) { templateMode_ = on; }

  void UpdateMeasurementSlots() override;
  void NotifyGraphViews(int event) override;

  // --- Markers ------------------------------------------------------------------------------
  const std::vector<KMarker>& Markers() const { return markers_; }
  /// Replaces the markers and redraws the graph's views.
  void SetMarkers(std::vector<KMarker> markers);
  /// The same without telling the views (tracking during an update, which redraws anyway).
  void SetMarkersQuiet(std::vector<KMarker> markers) { markers_ = std::move(markers); }
  /// Where the last popup of the data area was asked for (page units) and the marker it
  /// hit (0: none), for the popup's Add Marker and Delete Marker.
  void SetPopupPlace(std::optional<KPointF> point, std::int32_t marker) {
    popupPoint_ = point;
    popupMarker_ = marker;
  }
  std::optional<KPointF> PopupPoint() const { return popupPoint_; }
  std::int32_t PopupMarker() const { return popupMarker_; }

  // --- Project file -------------------------------------------------------------------------
  void WriteContent(KObjectStreamWriter& out, bool asTemplate) override;
  void ReadContent(KObjectStreamReader& in) override;
  bool HasMarkers(bool asTemplate) const override;
  void WriteMarkers(KObjectStreamWriter& out, bool asTemplate) const override;
  void ReadMarkers(KObjectStreamReader& in, std::string* error) override;

  // --- Node links ---------------------------------------------------------------------------
  void ForEachSource(TBiGraphNodeFunctionObject& fn) override;
  bool DetachSource(TBiGraphNode& source) override;

 protected:
  void WriteTemplates(KObjectStreamWriter& out) const override;
  void ReadTemplates(KObjectStreamReader& in) override;

 private:
  TMeasurementRecord* RecordAt(int i);
  /// The record's measurement, looked up (and made) by name through the container chain.
  KGraphMeasurement* Resolve(TMeasurementRecord& record);
  void DetachAll();

  std::vector<TMeasurementRecord> records_;
  std::vector<TMeasurementTemplate> templates_;
  std::vector<KMarker> markers_;
  std::optional<KPointF> popupPoint_;
  std::int32_t popupMarker_ = 0;
  bool templateMode_ = false;
  TDataFileNames dataFileNames_;
};

}  // namespace quill
