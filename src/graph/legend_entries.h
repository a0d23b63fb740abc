#pragma once
// The legend entries of a graph, in template order: what each one stands for and which
// trace format draws it. Entry k uses trace format k.

#include <cstdint>
#include <vector>

namespace quill {

class TOutputDocument;

struct KLegendEntry {
  /// Record indices (1-based) of the measurements the entry stands for.
  std::vector<int> records;
  /// An All-Files entry without "All in legend": one entry for all of its files.
  bool shared = false;
};

/// A single-file entry gives one entry, an All-Files entry with "All in legend" one per
/// expanded file, any other All-Files entry one for all of its files.
std::vector<KLegendEntry> LegendEntries(const TOutputDocument& document);

/// The record indices (1-based) in trace order: legend order, an entry's records in
/// the project's file order.
std::vector<int> TraceOrder(const TOutputDocument& document);

/// The legend entry count as the legend counts it: the expanded count of every All-Files
/// entry with "All in legend", 1 for every other entry.
std::int32_t CountLegendEntries(const TOutputDocument& document);

/// Whether entry `entry` draws as failed: a one-record entry when its record is in
/// error, a shared entry only when every one of its records is.
bool LegendEntryInError(const TOutputDocument& document, const KLegendEntry& entry);

}  // namespace quill
