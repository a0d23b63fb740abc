/*
 * Builds the legend's entries from the document's measurement templates and its records, and
 * derives from them the trace order, the entry count and each entry's error state.
 * CountLegendEntries counts from each template's expanded count without reading records, so it
 * need not match the size of LegendEntries; Draw takes the smaller of the two.
 */
#include "graph/legend_entries.h"

#include <algorithm>

#include "graph/output_document.h"

namespace quill {

std::vector<KLegendEntry> LegendEntries(const TOutputDocument& document) {
  std::vector<KLegendEntry> entries;
  const auto& templates = document.Templates();
  const int records = document.MeasurementCount();
  for (std::size_t t = 0; t < templates.size(); ++t) {
    const TMeasurementTemplate& entry = templates[t];
    const bool perFile = entry.allFiles && (entry.flags & TMeasurementTemplate::kAllInLegend) != 0;
    std::vector<int> own;
    for (int i = 1; i <= records; ++i) {
      // Records name their template from 1, hence t + 1.
      if (document.Record(i).templateIndex == static_cast<std::int32_t>(t + 1)) own.push_back(i);
    }
    if (perFile) {
      for (int i : own)
        entries.push_back({{i}, false});
    } else {
      // A template with no records still gives one entry with empty records, which
      // LegendEntryInError reports as failed.
      entries.push_back({std::move(own), entry.allFiles});
    }
  }
  return entries;
}

std::vector<int> TraceOrder(const TOutputDocument& document) {
  std::vector<int> order;
  for (const KLegendEntry& entry : LegendEntries(document))
    order.insert(order.end(), entry.records.begin(), entry.records.end());
  return order;
}

std::int32_t CountLegendEntries(const TOutputDocument& document) {
  std::int32_t count = 0;
  for (const TMeasurementTemplate& entry : document.Templates()) {
    const bool perFile = entry.allFiles && (entry.flags & TMeasurementTemplate::kAllInLegend) != 0;
    count += perFile ? std::max<std::int32_t>(entry.expandedCount, 0) : 1;
  }
  return count;
}

bool LegendEntryInError(const TOutputDocument& document, const KLegendEntry& entry) {
  if (entry.records.empty()) return true;
  if (!entry.shared) return document.GetRecordError(entry.records.front());
  return std::all_of(entry.records.begin(), entry.records.end(),
                     [&](int i) { return document.GetRecordError(i); });
}

}  // namespace quill
