/*
 * Shows a TOutputDocument to the grids as measurements numbered from 1 in legend order. Refresh
 * builds the list, pairing each record with the 1-based trace format of its legend entry and its
 * template's axis side, and each per-measurement query maps m through that list to a document
 * record. Results go back to the document: the plot box, weight widths and errors, with the plot
 * box converted by the page mapping and draw failures sent to the sink when one is set. The list
 * changes only in Refresh, so it must run again after the legend's records change.
 */
#include "render/output_graph_source.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "graph/legend_entries.h"
#include "graph/marker_text.h"
#include "graph/output_document.h"

namespace quill {

KOutputGraphSource::KOutputGraphSource(TOutputDocument& document) : document_(document) {
  Refresh();
}

void KOutputGraphSource::Refresh() {
  entries_.clear();
  // Trace order is legend order: template order, All-Files expansions in the project's
  // file order; legend entry k draws with trace format k.
  const std::vector<KLegendEntry> legend = LegendEntries(document_);
  // Entry k gives format k + 1 to every record it lists, so a legend entry with three records
  // yields three measurements that share one format.
  for (std::size_t k = 0; k < legend.size(); ++k) {
    for (int i : legend[k].records) {
      const TMeasurementRecord& record = document_.Record(i);
      const bool left =
          document_.Templates()[static_cast<std::size_t>(record.templateIndex - 1)].leftAxis;
      entries_.push_back({i, static_cast<std::int32_t>(k + 1), left});
    }
  }
}

const KOutputGraphSource::Entry& KOutputGraphSource::At(std::int32_t m) const {
  // Out-of-range indices throw, so callers must stay within 1 to MeasurementCount.
  if (m < 1 || m > MeasurementCount()) throw std::out_of_range("measurement index");
  return entries_[static_cast<std::size_t>(m - 1)];
}

std::int32_t KOutputGraphSource::RecordIndex(std::int32_t m) const {
  return At(m).record;
}

KGridData& KOutputGraphSource::Settings() {
  return document_.Settings();
}

std::int32_t KOutputGraphSource::MeasurementCount() const {
  return static_cast<std::int32_t>(entries_.size());
}

std::string KOutputGraphSource::MeasurementName(std::int32_t m) const {
  return document_.RecordName(At(m).record);
}

bool KOutputGraphSource::IsMeasurementHidden(std::int32_t m) const {
  return document_.GetRecordError(At(m).record);
}

bool KOutputGraphSource::IsOnLeftAxis(std::int32_t m) const {
  return At(m).leftAxis;
}

std::string KOutputGraphSource::ValueUnitName(std::int32_t m) const {
  return document_.ValueUnitName(At(m).record);
}

std::vector<KMarkerMark> KOutputGraphSource::MarkerMarks() const {
  std::vector<KMarkerMark> marks;
  if (document_.Markers().empty()) return marks;
  // Readings without a value, or whose record is not in the list, are skipped; the mark's
  // measurement is the first matching entry's position plus one, so the third entry gives 3.
  for (const KMarkerReading& r : ReadMarkers(document_)) {
    if (!r.hasValue) continue;
    const int record = document_.FindTraceRecord(r.trace);
    const auto it = std::find_if(entries_.begin(), entries_.end(),
                                 [&](const Entry& e) { return e.record == record; });
    if (it == entries_.end()) continue;
    marks.push_back({static_cast<std::int32_t>(it - entries_.begin() + 1), r.frequency,
                     MarkerLabel(document_, r)});
  }
  return marks;
}

std::int32_t KOutputGraphSource::FormatIndex(std::int32_t m) const {
  return At(m).format;
}

std::int32_t KOutputGraphSource::TraceCount(std::int32_t m) const {
  return document_.TraceCount(At(m).record);
}

const TOutputData* KOutputGraphSource::Trace(std::int32_t m, std::int32_t t) const {
  return document_.TraceData(At(m).record, t);
}

std::string KOutputGraphSource::DefaultTitle() const {
  return document_.GetName();
}

double KOutputGraphSource::FrequencyUnitScale() const {
  return document_.FrequencyUnitScale();
}

std::string KOutputGraphSource::FrequencyUnitName() const {
  return document_.FrequencyUnitName();
}

void KOutputGraphSource::SetPlotBox(const KRectF& devicePixels) {
  if (toPage_) {
    document_.SetPlotBox(toPage_(devicePixels));
    return;
  }
  // Without a page mapping the device rectangle is rounded to the nearest whole units as it
  // stands.
  document_.SetPlotBox(TRect{static_cast<std::int32_t>(std::lround(devicePixels.left)),
                             static_cast<std::int32_t>(std::lround(devicePixels.top)),
                             static_cast<std::int32_t>(std::lround(devicePixels.right)),
                             static_cast<std::int32_t>(std::lround(devicePixels.bottom))});
}

void KOutputGraphSource::SetWeightWidth(std::int32_t position, std::int32_t width) {
  // Positions outside 1 to 64 are ignored; the list grows with zeros, so position 5 on a 2-long
  // list makes it 5 long with 0 at the third and fourth places.
  if (position < 1 || position > 64) return;
  std::vector<std::int32_t>& widths = document_.WeightWidths();
  if (widths.size() < static_cast<std::size_t>(position))
    widths.resize(static_cast<std::size_t>(position), 0);
  widths[static_cast<std::size_t>(position - 1)] = width;
}

void KOutputGraphSource::ShowDrawFailure(const std::string& message) {
  if (failureSink_) {
    failureSink_(message);
    return;
  }
  // Without a sink the failure is filed at level 3, prefixed with the document's name.
  document_.SetError(3, document_.GetName() + " - " + message);
}

void KOutputGraphSource::ReportError(std::int32_t level, const std::string& text) {
  document_.SetError(level, text);
}

}  // namespace quill
